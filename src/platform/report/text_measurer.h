#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringView>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/report/font_style.h"

class QFontMetricsF;

namespace korva::report {

// How the layout measures text, in millimetres. Layout never asks a screen or a printer.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double widthMm(const FontStyle& font, QStringView text) = 0;
  virtual double lineHeightMm(const FontStyle& font) = 0;
  virtual double ascentMm(const FontStyle& font) = 0;
};

// QFontMetricsF of the font at 2048 pixels an em (the design grid of the TrueType fonts), scaled
// to the wanted size: widths are the fonts' design advances, linear in the size, and the same on
// every machine with the project's fonts, whatever its screen. Needs a QGuiApplication.
// Widths are remembered per font and text: reports wrap the same values row after row.
class QtTextMeasurer final : public TextMeasurer {
 public:
  QtTextMeasurer();
  ~QtTextMeasurer() override;

  double widthMm(const FontStyle& font, QStringView text) override;
  double lineHeightMm(const FontStyle& font) override;
  double ascentMm(const FontStyle& font) override;

 private:
  struct Face {
    std::unique_ptr<QFontMetricsF> metrics;
    QHash<QString, double> widths;  // in reference pixels
    // The digits and number punctuation measured without shaping: their advances and the kerning
    // of every pair of them, checked against shaping when the face is set up (empty when the face
    // does more than pair kerning with them). A text of only these then measures as the sum of its
    // advances and of its adjacent pairs' kerning, the same whole pixels shaping gives (serial
    // numbers never repeat, so remembering their widths would not help).
    QHash<QChar, double> plainAdvances;
    QHash<QPair<QChar, QChar>, double> plainKerning;  // only the pairs that kern
  };
  Face& face(const FontStyle& font);
  static void checkPlainCharacters(Face& face);
  static std::optional<double> plainWidth(const Face& face, QStringView text);

  std::map<std::tuple<QString, bool, bool>, Face> faces_;  // family, bold, italic
};

}  // namespace korva::report
