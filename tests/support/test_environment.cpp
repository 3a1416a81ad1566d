#include "support/test_environment.h"

#include <QSettings>
#include <QtGlobal>

#include "support/test_paths.h"

namespace korva::test {

void PrepareTestEnvironment() {
  if (qEnvironmentVariableIsEmpty("KORVA_SOURCE_DIR")) qputenv("KORVA_SOURCE_DIR", KORVA_TEST_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("KORVA_BINARY_DIR")) qputenv("KORVA_BINARY_DIR", KORVA_TEST_BINARY_DIR);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests run in parallel processes: each gets settings of its own, so a test that sets a wrong
  // role password never reaches another one (nor the user's real settings).
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratchDir());
}

}  // namespace korva::test
