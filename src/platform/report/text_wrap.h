#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/font_style.h"
#include "platform/report/text_measurer.h"

namespace korva::report {

// Breaks text into lines no wider than widthMm. Line breaks in the text are kept. With
// anywhere=false lines break at blanks, and a word longer than a line breaks after the last comma
// that fits (a list of codes without blanks), or else inside it; with anywhere=true lines break at
// any character (codes and lists without blanks).
QStringList wrapText(TextMeasurer& measurer, const FontStyle& font, const QString& text, double widthMm,
                     bool anywhere);

}  // namespace korva::report
