/*
 * Turns a field value into printed text, choosing the path by the value's type. Numbers go through
 * a pattern split into sections, one of which is parsed into a shape and applied to the magnitude.
 * Dates are written by walking their pattern from left to right. The functions share no state, and
 * values that are neither numbers nor dates ignore the pattern.
 */
#include "platform/report/display_format.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace korva::report {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandsSeparator = u'.';

bool isNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isDateLike(const QVariant& v) {
  return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plain date becomes midnight of that day, so hour codes in its pattern print zeros.
QDateTime toDateTime(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  return v.toDateTime();
}

// Splits "a;b;c" at semicolons outside quotes.
QStringList sections(const QString& pattern) {
  // Quotes stay in the pieces because parseSection still needs them to recognise literals. The
  // last piece is added even when empty, so the list has at least one entry and callers may read
  // the first unchecked: "0.00;" gives "0.00" and "".
  QStringList out;
  QString current;
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      current += c;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      current += c;
    } else if (c == u';') {
      out << current;
      current.clear();
    } else {
      current += c;
    }
  }
  out << current;
  return out;
}

struct NumberShape {
  QString prefix, suffix;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
  bool hasDigits = false;  // a section of literals only prints them as they are
};

// In a pattern the point marks the decimals and the comma the grouping, the reverse of the
// separators that are printed.
bool isPlaceholder(QChar c) {
  return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// Reads one section: literal prefix, the placeholders, literal suffix.
NumberShape parseSection(const QString& section) {
  NumberShape shape;
  int i = 0;
  const int n = static_cast<int>(section.size());
  // Copies text until the first unquoted 0 or #, dropping the quotes. Quoting is how a 0 or # can
  // be part of a literal; an unclosed quote runs to the end of the section.
  auto readLiteral = [&](QString& into) {
    while (i < n && !(section[i] == u'0' || section[i] == u'#')) {
      const QChar c = section[i];
      if (c == u'"' || c == u'\'') {
        const qsizetype end = section.indexOf(c, i + 1);
        into += section.mid(i + 1, (end < 0 ? n : end) - i - 1);
        i = end < 0 ? n : static_cast<int>(end) + 1;
      } else {
        into += c;
        ++i;
      }
    }
  };
  readLiteral(shape.prefix);
  // For "#,##0.0#" the loop ends with grouping on, minInteger 1, minDecimals 1 and maxDecimals 2.
  bool inDecimals = false;
  for (; i < n && isPlaceholder(section[i]); ++i) {
    const QChar c = section[i];
    shape.hasDigits = true;
    if (c == u'.') {
      inDecimals = true;
    } else if (c == u',') {
      if (!inDecimals) shape.grouping = true;
    } else if (inDecimals) {
      ++shape.maxDecimals;
      // A 0 also makes the decimal places before it compulsory: ".#0" needs two decimals.
      if (c == u'0') shape.minDecimals = shape.maxDecimals;
    } else if (c == u'0') {
      ++shape.minInteger;
    }
  }
  readLiteral(shape.suffix);
  return shape;
}

QString groupThousands(const QString& digits) {
  QString out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A separator goes in wherever the digits still to come are a multiple of three: with seven
    // digits that is before positions 1 and 4, giving "1.234.567".
    if (i > 0 && (n - i) % 3 == 0) out += kThousandsSeparator;
    out += digits[i];
  }
  return out;
}

QString applyShape(double magnitude, const NumberShape& shape) {
  if (!shape.hasDigits) return shape.prefix + shape.suffix;
  // QString::number writes a point whatever the locale, so the split below can search for it.
  // Rounding to maxDecimals happens here, before optional zeros are trimmed.
  QString fixed = QString::number(magnitude, 'f', shape.maxDecimals);
  QString integer = fixed;
  QString decimals;
  const qsizetype dot = fixed.indexOf(u'.');
  if (dot >= 0) {
    integer = fixed.left(dot);
    decimals = fixed.mid(dot + 1);
  }
  while (decimals.size() > shape.minDecimals && decimals.endsWith(u'0')) decimals.chop(1);
  // Without a compulsory integer digit the lone zero goes: 0.5 under "#.00" prints ",50".
  if (integer == QStringLiteral("0") && shape.minInteger == 0) integer.clear();
  while (integer.size() < shape.minInteger) integer.prepend(u'0');
  // Grouping follows the padding so that padded zeros are grouped too: 7 under "0,000" becomes
  // "0007", then "0.007".
  if (shape.grouping) integer = groupThousands(integer);
  QString body = integer;
  if (!decimals.isEmpty()) body += kDecimalSeparator + decimals;
  // With "#" alone a zero would have lost its only digit and printed nothing.
  if (body.isEmpty()) body = QStringLiteral("0");
  return shape.prefix + body + shape.suffix;
}

bool roundsToZero(double value, const NumberShape& shape) {
  // The limit is half a unit of the last decimal shown: with two decimals, 0.004 is below 0.005
  // and counts as zero.
  return std::abs(value) < 0.5 * std::pow(10.0, -shape.maxDecimals);
}

QString defaultNumber(const QVariant& v) {
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints "0,3".
    QString text = QString::number(v.toDouble(), 'g', 15);
    text.replace(u'.', kDecimalSeparator);
    return text;
  }
  return v.toString();
}

QString twoDigits(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Counts the character at i itself, so the result is at least 1 and the loop in formatDateTime
// moves forward. Case is ignored: "Dd" is a run of two.
int runLength(const QString& p, int i) {
  int n = 1;
  while (i + n < p.size() && p[i + n].toLower() == p[i].toLower()) ++n;
  return n;
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
  const QStringList parts = sections(pattern);
  const NumberShape positive = parseSection(parts[0]);
  // Checked before the sign, so a tiny negative value also takes the zero section. The decimals of
  // the first section decide what counts as zero.
  if (parts.size() >= 3 && !parts[2].isEmpty() && roundsToZero(value, positive))
    return applyShape(0.0, parseSection(parts[2]));
  if (value < 0 && !roundsToZero(value, positive)) {
    // The negative section gets the magnitude and supplies its own sign or brackets. When it is
    // missing or empty, a minus goes before the positive form.
    if (parts.size() >= 2 && !parts[1].isEmpty()) return applyShape(-value, parseSection(parts[1]));
    return QStringLiteral("-") + applyShape(-value, positive);
  }
  // A negative value that rounds to zero arrives here, and its absolute value keeps "-0,00" from
  // being printed.
  return applyShape(std::abs(value), positive);
}

QString formatDateTime(const QDateTime& value, const QString& pattern) {
  const QDate d = value.date();
  const QTime t = value.time();
  QString out;
  // Tells minutes from months. Only letters reset it, so it survives the colon in "hh:mm", and
  // quoted text leaves it as it was. In "dd/mm/yyyy hh:mm" the first "mm" is the month and the
  // second the minutes.
  bool lastWasHour = false;
  for (int i = 0; i < pattern.size();) {
    const QChar c = pattern[i].toLower();
    if (pattern[i] == u'"' || pattern[i] == u'\'') {
      const qsizetype end = pattern.indexOf(pattern[i], i + 1);
      out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
      i = end < 0 ? static_cast<int>(pattern.size()) : static_cast<int>(end) + 1;
      continue;
    }
    const int run = (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's' || c == u'z')
                        ? runLength(pattern, i)
                        : 1;
    if (c == u'd') {
      out += run >= 2 ? twoDigits(d.day()) : QString::number(d.day());
    } else if (c == u'm' && lastWasHour) {
      out += run >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
    } else if (c == u'm') {
      out += run >= 2 ? twoDigits(d.month()) : QString::number(d.month());
    } else if (c == u'y') {
      // One or two letters give the last two digits, so 2025 prints "25"; longer runs give the
      // whole year.
      out += run <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year());
    } else if (c == u'h') {
      out += run >= 2 ? twoDigits(t.hour()) : QString::number(t.hour());
    } else if (c == u'n') {
      out += run >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
    } else if (c == u's') {
      out += run >= 2 ? twoDigits(t.second()) : QString::number(t.second());
    } else if (c == u'z') {
      out +=
          run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
    } else {
      out += pattern[i];
    }
    if (c == u'h')
      lastWasHour = true;
    else if (c.isLetter())
      lastWasHour = false;
    i += run;
  }
  return out;
}

QString formatValue(const QVariant& value, const QString& pattern, bool blankWhenZero) {
  if (value.isNull() || !value.isValid()) return {};
  if (isNumeric(value)) {
    // Compares the stored value, not the rounded one: 0.001 under "0.00" still prints "0,00".
    if (blankWhenZero && value.toDouble() == 0.0) return {};
    if (pattern.isEmpty()) return defaultNumber(value);
    return formatNumber(value.toDouble(), pattern);
  }
  if (isDateLike(value)) {
    const QDateTime dt = toDateTime(value);
    if (!pattern.isEmpty()) return formatDateTime(dt, pattern);
    // Midnight is taken to mean that there is no time of day, so such a value prints as a date
    // alone.
    const bool hasTime = value.typeId() == QMetaType::QDateTime && dt.time() != QTime(0, 0);
    return formatDateTime(dt, hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"));
  }
  return value.toString();
}

}  // namespace korva::report
