/*
 * Supplies the font, vertical rule and outline titles that report layouts share.
 */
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

void outlineAs(report::Band& band, const report::TextComponent* caption, const report::TextComponent* value) {
  // The texts are read each time the title is asked for, so it follows the current values; both
  // components must live as long as the band's title function.
  band.outlineTitle = [caption, value] { return caption->text() + QLatin1Char(' ') + value->text(); };
}

void outlineAs(report::Band& band, const QString& title) {
  band.outlineTitle = [title] { return title; };
}

}  // namespace korva::reports
