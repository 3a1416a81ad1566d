#include "reports/common/band_builder.h"

namespace korva::reports {

report::FontStyle arial(double size, bool bold, bool italic) {
  return report::FontStyle{QStringLiteral("Arial"), size, bold, italic};
}

report::Line* addVerticalRule(report::Band& band, const QString& name, double left, double height) {
  auto* line =
      placeAt(band.add<report::Line>(name, report::Line::Direction::Vertical), {left, 0.0, 0.0, height});
  line->stretchToParent = true;
  return line;
}

}  // namespace korva::reports
