#include "platform/report/text_measurer.h"

#include <QFontMetricsF>
#include <QImage>

namespace korva::report {

namespace {
// 10000 dots per metre = 254 dpi: a device pixel is 0.1 mm, whatever the screen says.
constexpr int kDotsPerMetre = 10000;
constexpr double kMmPerDevicePixel = 0.1;

QString cacheKey(const FontSpec& f) {
  return QStringLiteral("%1|%2|%3|%4").arg(f.family).arg(f.pointSize).arg(f.bold).arg(f.italic);
}
}  // namespace

QtTextMeasurer::QtTextMeasurer() : basis_(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
  basis_->setDotsPerMeterX(kDotsPerMetre);
  basis_->setDotsPerMeterY(kDotsPerMetre);
  registerFontSubstitutions();
}

QtTextMeasurer::~QtTextMeasurer() = default;

QFontMetricsF& QtTextMeasurer::metrics(const FontSpec& font) {
  auto& slot = cache_[cacheKey(font)];
  if (!slot) slot = std::make_unique<QFontMetricsF>(toQFont(font), basis_.get());
  return *slot;
}

double QtTextMeasurer::widthMm(const FontSpec& font, QStringView text) {
  return metrics(font).horizontalAdvance(text.toString()) * kMmPerDevicePixel;
}

double QtTextMeasurer::lineHeightMm(const FontSpec& font) { return metrics(font).height() * kMmPerDevicePixel; }

double QtTextMeasurer::ascentMm(const FontSpec& font) { return metrics(font).ascent() * kMmPerDevicePixel; }

}  // namespace korva::report
