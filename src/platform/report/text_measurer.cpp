#include "platform/report/text_measurer.h"

#include <QFontMetricsF>

namespace korva::report {

namespace {
// Glyph advances are whole pixels; at this size a pixel is one design unit of the fonts.
constexpr int kReferencePixels = 2048;

// The widths remembered per face: enough for the distinct values of a long report; past it they
// are forgotten, so a measurer that lives as long as a window does not grow without end.
constexpr qsizetype kRememberedWidths = 65536;

// Millimetres per reference pixel for a font of the given point size.
double mmPerReferencePixel(const FontStyle& f) {
  return f.pointSize * 25.4 / 72.0 / kReferencePixels;
}
}  // namespace

QtTextMeasurer::QtTextMeasurer() { registerFontSubstitutions(); }

QtTextMeasurer::~QtTextMeasurer() = default;

QtTextMeasurer::Face& QtTextMeasurer::face(const FontStyle& font) {
  Face& face = faces_[{font.family, font.bold, font.italic}];
  if (!face.metrics) {
    QFont reference = toQFont(font);
    reference.setPixelSize(kReferencePixels);
    face.metrics = std::make_unique<QFontMetricsF>(reference);
  }
  return face;
}

double QtTextMeasurer::widthMm(const FontStyle& font, QStringView text) {
  Face& f = face(font);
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
