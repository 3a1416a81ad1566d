/*
 * Builds a QFont from a font description, registering the family substitutions first so that the
 * family names can resolve.
 */
#include "platform/report/font_spec.h"

namespace korva::report {

void registerFontSubstitutions() {
  // The static initialiser runs once, so only the first call does the work.
  static const bool done = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    return true;
  }();
  (void)done;
}

QFont toQFont(const FontSpec& spec) {
  registerFontSubstitutions();
  QFont font(spec.family);
  font.setPointSizeF(spec.pointSize);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

}  // namespace korva::report
