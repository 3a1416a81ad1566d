#pragma once

#include <QString>
#include <QStringView>
#include <map>
#include <memory>

#include "platform/report/font_spec.h"

class QFontMetricsF;
class QImage;

namespace korva::report {

// How the layout measures text, in millimetres. Layout never asks a screen or a printer.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double widthMm(const FontSpec& font, QStringView text) = 0;
  virtual double lineHeightMm(const FontSpec& font) = 0;
  virtual double ascentMm(const FontSpec& font) = 0;
};

// QFontMetricsF on a fixed 254 dpi basis (one device pixel is exactly 0.1 mm), with unhinted
// fonts, so the same report gives the same pages on every machine with the project's fonts.
// Needs a QGuiApplication.
class QtTextMeasurer final : public TextMeasurer {
 public:
  QtTextMeasurer();
  ~QtTextMeasurer() override;

  double widthMm(const FontSpec& font, QStringView text) override;
  double lineHeightMm(const FontSpec& font) override;
  double ascentMm(const FontSpec& font) override;

 private:
  QFontMetricsF& metrics(const FontSpec& font);

  std::unique_ptr<QImage> basis_;
  std::map<QString, std::unique_ptr<QFontMetricsF>> cache_;
};

}  // namespace korva::report
