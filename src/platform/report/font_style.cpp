/*
 * Turns a font description into a QFont, installing the family substitutions first so the mapping
 * is in place before the font is built.
 */
#include "platform/report/font_style.h"

namespace korva::report {

void registerFontSubstitutions() {
  // The static initialiser runs the lambda on the first call only, even when threads race.
  static const bool done = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    return true;
  }();
  (void)done;
}

QFont toQFont(const FontStyle& style) {
  registerFontSubstitutions();
  QFont font(style.family);
  font.setPointSizeF(style.pointSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

}  // namespace korva::report
