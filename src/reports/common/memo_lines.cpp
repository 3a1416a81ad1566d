/*
 * Turns memo text into lines and back, and reads a line as a number. Both kinds of line break are
 * brought to one form before splitting, so the result does not depend on where the text came from.
 */
#include "reports/common/memo_lines.h"

#include <limits>

#include "platform/data/data_error.h"

namespace korva::reports {

QStringList LinesOfText(const QString& text) {
  if (text.isEmpty()) return {};
  QString normalized = text;
  // The pair has to go first; otherwise "\r\n" would become two breaks and add a blank line.
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = normalized.split(QLatin1Char('\n'));
  // Drops just one trailing empty piece: "A\n" gives "A", while "A\n\n" gives "A" and an empty
  // line.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString TextOfLines(const QStringList& lines) {
  return lines.join(QLatin1Char('\n'));
}

bool LineCounts(const QString& line) {
  return !line.trimmed().isEmpty();
}

QStringList CountedLines(const QStringList& lines) {
  QStringList counted;
  for (const QString& line : lines) {
    if (LineCounts(line)) counted << line;
  }
  return counted;
}

std::int32_t LineToInteger(const QString& line) {
  const QString text = line.trimmed();
  qsizetype position = 0;
  bool negative = false;
  if (position < text.size() && (text[position] == QLatin1Char('-') || text[position] == QLatin1Char('+'))) {
    negative = text[position] == QLatin1Char('-');
    ++position;
  }
  // A blank line or a lone sign has nothing left here and is rejected.
  const bool hasDigits = position < text.size();
  std::int64_t value = 0;
  bool valid = hasDigits;
  for (; valid && position < text.size(); ++position) {
    const QChar ch = text[position];
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
      valid = false;
      break;
    }
    value = value * 10 + (ch.unicode() - '0');
    // The limit is one above the maximum so that -2147483648 can be read; 2147483648 without a
    // sign passes here and fails the range check below. Stopping here also keeps a long digit
    // string from overflowing the 64-bit value.
    if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) valid = false;
  }
  if (negative) value = -value;
  if (!valid || value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    throw data::DataError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(line));
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace korva::reports
