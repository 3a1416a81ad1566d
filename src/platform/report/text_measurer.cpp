#include "platform/report/text_measurer.h"

#include <QFontMetricsF>

namespace korva::report {

namespace {
// Glyph advances are whole pixels; at this size a pixel is one design unit of the fonts.
constexpr int kReferencePixels = 2048;

QString cacheKey(const FontSpec& f) { return QStringLiteral("%1|%2|%3").arg(f.family).arg(f.bold).arg(f.italic); }

// Millimetres per reference pixel for a font of the given point size.
double mmPerReferencePixel(const FontSpec& f) { return f.pointSize * 25.4 / 72.0 / kReferencePixels; }
}  // namespace

QtTextMeasurer::QtTextMeasurer() { registerFontSubstitutions(); }

QtTextMeasurer::~QtTextMeasurer() = default;

QFontMetricsF& QtTextMeasurer::metrics(const FontSpec& font) {
  auto& slot = cache_[cacheKey(font)];
  if (!slot) {
    QFont reference = toQFont(font);
    reference.setPixelSize(kReferencePixels);
    slot = std::make_unique<QFontMetricsF>(reference);
  }
  return *slot;
}

double QtTextMeasurer::widthMm(const FontSpec& font, QStringView text) {
  return metrics(font).horizontalAdvance(text.toString()) * mmPerReferencePixel(font);
}

double QtTextMeasurer::lineHeightMm(const FontSpec& font) { return metrics(font).height() * mmPerReferencePixel(font); }

double QtTextMeasurer::ascentMm(const FontSpec& font) { return metrics(font).ascent() * mmPerReferencePixel(font); }

}  // namespace korva::report
