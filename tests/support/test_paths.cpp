/*
 * Supplies the folders tests read from and write to, the source folder being taken from the
 * environment before the built-in path.
 */
#include "support/test_paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

namespace korva::test {

QString sourceDir() {
  const QByteArray fromEnv = qgetenv("KORVA_SOURCE_DIR");
  if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);
  return QStringLiteral(KORVA_TEST_SOURCE_DIR);
}

QString scratchDir() {
  // Static, so its destructor removes the root with all folders in it at process end.
  static std::unique_ptr<QTemporaryDir> root = std::make_unique<QTemporaryDir>();
  const QString dir = root->filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
  QDir().mkpath(dir);
  return dir;
}

}  // namespace korva::test
