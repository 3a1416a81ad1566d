#pragma once
// The lines of a filter memo and the rules every filter applies to them.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korva::reports {

// The memo's text as a list of lines: a line break after the last line does not start another
// line, so "A\nB\n" holds two lines and "" none.
QStringList LinesOfText(const QString& text);
// The inverse: the lines joined with line breaks.
QString TextOfLines(const QStringList& lines);

// A line counts when it is not blank after trimming; blank lines are skipped everywhere.
bool LineCounts(const QString& line);
QStringList CountedLines(const QStringList& lines);

// A lot or chamber line as an integer: optional sign, decimal digits, blanks around allowed,
// within 32 bits. Anything else raises a DataError naming the line as typed:
// "'<linha>' não é um valor inteiro válido."
std::int32_t LineToInteger(const QString& line);

}  // namespace korva::reports
