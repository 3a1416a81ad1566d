#include "platform/report/text_measurer.h"

#include <QFontMetricsF>

namespace korva::report {

namespace {
// Glyph advances are whole pixels; at this size a pixel is one design unit of the fonts.
constexpr int kReferencePixels = 2048;

// The widths remembered per face: enough for the distinct values of a long report; past it they
// are forgotten, so a measurer that lives as long as a window does not grow without end.
constexpr qsizetype kRememberedWidths = 65536;

// Characters of numbers, dates and codes: the texts that are measured once each.
constexpr QStringView kPlainCharacters = u"0123456789 ,.-/:";

// Millimetres per reference pixel for a font of the given point size.
double mmPerReferencePixel(const FontStyle& f) {
  return f.pointSize * 25.4 / 72.0 / kReferencePixels;
}
}  // namespace

QtTextMeasurer::QtTextMeasurer() {
  registerFontSubstitutions();
}

QtTextMeasurer::~QtTextMeasurer() = default;

QtTextMeasurer::Face& QtTextMeasurer::face(const FontStyle& font) {
  Face& face = faces_[{font.family, font.bold, font.italic}];
  if (!face.metrics) {
    QFont reference = toQFont(font);
    reference.setPixelSize(kReferencePixels);
    face.metrics = std::make_unique<QFontMetricsF>(reference);
    checkPlainCharacters(face);
  }
  return face;
}

void QtTextMeasurer::checkPlainCharacters(Face& face) {
  for (QChar c : kPlainCharacters) face.plainAdvances.insert(c, face.metrics->horizontalAdvance(QString(c)));
  for (QChar a : kPlainCharacters) {
    for (QChar b : kPlainCharacters) {
      const double kerning =
          face.metrics->horizontalAdvance(QString(a) + b) - face.plainAdvances[a] - face.plainAdvances[b];
      if (kerning != 0) face.plainKerning.insert({a, b}, kerning);
    }
  }
  // Longer runs must add up pair by pair too (no contextual positioning or joining of these).
  for (QStringView probe :
       {u"1111", u"0101 11/11", u"-1.1,1:1", u"10/03/2026 07:18:00", u"000105355947169"}) {
    const QString text = probe.toString();
    if (plainWidth(face, text) != face.metrics->horizontalAdvance(text)) {
      face.plainAdvances.clear();
      face.plainKerning.clear();
      return;
    }
  }
}

std::optional<double> QtTextMeasurer::plainWidth(const Face& face, QStringView text) {
  if (face.plainAdvances.isEmpty()) return std::nullopt;
  double width = 0;
  QChar previous;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const auto advance = face.plainAdvances.constFind(c);
    if (advance == face.plainAdvances.cend()) return std::nullopt;
    width += *advance;
    if (i > 0) width += face.plainKerning.value({previous, c}, 0.0);
    previous = c;
  }
  return width;
}

double QtTextMeasurer::widthMm(const FontStyle& font, QStringView text) {
  Face& f = face(font);
  if (const std::optional<double> plain = plainWidth(f, text)) return *plain * mmPerReferencePixel(font);
  const QString key = text.toString();
  auto known = f.widths.constFind(key);
  if (known == f.widths.constEnd()) {
    if (f.widths.size() >= kRememberedWidths) f.widths.clear();
    known = f.widths.insert(key, f.metrics->horizontalAdvance(key));
  }
  return *known * mmPerReferencePixel(font);
}

double QtTextMeasurer::lineHeightMm(const FontStyle& font) {
  return face(font).metrics->height() * mmPerReferencePixel(font);
}

double QtTextMeasurer::ascentMm(const FontStyle& font) {
  return face(font).metrics->ascent() * mmPerReferencePixel(font);
}

}  // namespace korva::report
