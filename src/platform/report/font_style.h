#pragma once

#include <QFont>
#include <QString>

namespace korva::report {

enum class Alignment { Left, Center, Right };

// A font as a report author names it. The family names of the plant's documents ("Arial",
// "Verdana") resolve to the metric-compatible free fonts installed with the project.
struct FontStyle {
  QString family = QStringLiteral("Arial");
  double pointSize = 8.0;
  bool bold = false;
  bool italic = false;

  bool operator==(const FontStyle&) const = default;
};

// Maps "Arial" to Liberation Sans and "Verdana" to DejaVu Sans once per process.
void registerFontSubstitutions();

// The QFont for a font description, unhinted so its advances scale linearly with the resolution.
QFont toQFont(const FontStyle& style);

}  // namespace korva::report
