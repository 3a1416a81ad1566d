/*
 * A hidden picture returns before the flag is set and does not use up the one try; a visible one
 * uses it up whatever the read gives.
 */
#include "reports/common/logo_once.h"

#include <QImage>
#include <optional>

#include "platform/report/components.h"
#include "session/database_routines.h"

namespace korva::reports {

void LogoOnce::load(report::Image& picture) {
  if (!picture.visible || tried_) return;
  tried_ = true;
  if (std::optional<QImage> logo = GetLogotipoEmpresa()) picture.picture = *logo;
}

}  // namespace korva::reports
