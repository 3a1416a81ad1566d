/*
 * Converts between calendar fields, dd/mm/yyyy text and a day count whose fraction is the time of
 * day. Building a value runs from text through DateScanner into parts, which are checked and then
 * turned into the count by fromParts. Reading a value runs the other way through split, the one
 * place that rounds to milliseconds, so the date, the time and both text forms agree on which day
 * a moment belongs to. A value that cannot be built ends in a DataError.
 */
#include "platform/data/date_time.h"

#include <cmath>
#include <optional>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

constexpr qint64 kMsecPerDay = 86'400'000;
// Julian day of count 0. Subtracting it from a date's Julian day gives the count, so 31/12/1899 is
// 1.
const qint64 kJulianDayOfZero = QDate(1899, 12, 30).toJulianDay();

QString invalidDate(const QString& text) {
  return QStringLiteral("'%1' não é uma data válida.").arg(text);
}

QString invalidDateTime(const QString& text) {
  return QStringLiteral("'%1' não é uma data e hora válida.").arg(text);
}

// A tiny cursor over the text of a date; each read returns nothing when the text does not match.
class DateScanner {
 public:
  explicit DateScanner(const QString& text) : text_(text) {}

  // Takes at most maxDigits digits and leaves the rest unread: number(1, 2) on "123" gives 12 with
  // the 3 still ahead. Digits read before a failure stay consumed, so a caller has to give up
  // instead of trying another reading.
  std::optional<int> number(int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // number; hence the limit to codes below 128.
    while (pos_ < text_.size() && digits < maxDigits && text_[pos_].isDigit() &&
           text_[pos_].unicode() < 128) {
      value = value * 10 + (text_[pos_].unicode() - '0');
      ++pos_;
      ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
  }

  bool skip(QChar c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool skipBlanks() {
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
    return pos_ > start;
  }

  bool atEnd() const { return pos_ == text_.size(); }
  bool peekDigit() const { return pos_ < text_.size() && text_[pos_].isDigit(); }

 private:
  // Refers to the caller's string, which must outlive the scanner.
  const QString& text_;
  qsizetype pos_ = 0;
};

struct DateParts {
  int year, month, day;
};

struct TimeParts {
  int hour = 0, minute = 0, second = 0, msec = 0;
};

// Checks the shape only: 31/02/2024 passes here, and the callers test it against the calendar.
std::optional<DateParts> scanDate(DateScanner& in) {
  const auto day = in.number(1, 2);
  if (!day || !in.skip('/')) return std::nullopt;
  const auto month = in.number(1, 2);
  if (!month || !in.skip('/')) return std::nullopt;
  const auto year = in.number(4, 4);
  if (!year || in.peekDigit()) return std::nullopt;
  return DateParts{*year, *month, *day};
}

// Minutes need two digits, so 7:05 is read and 7:5 is not. Ranges and leftover text are left to
// the caller.
std::optional<TimeParts> scanTime(DateScanner& in) {
  TimeParts t;
  const auto hour = in.number(1, 2);
  if (!hour || !in.skip(':')) return std::nullopt;
  const auto minute = in.number(2, 2);
  if (!minute) return std::nullopt;
  t.hour = *hour;
  t.minute = *minute;
  if (in.skip(':')) {
    const auto second = in.number(2, 2);
    if (!second) return std::nullopt;
    t.second = *second;
    if (in.skip('.')) {
      const auto msec = in.number(3, 3);
      if (!msec) return std::nullopt;
      t.msec = *msec;
    }
  }
  return t;
}

bool validTime(int hour, int minute, int second, int msec) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && msec >= 0 &&
         msec < 1000;
}

}  // namespace

DateTime DateTime::fromDate(int year, int month, int day) {
  return fromParts(year, month, day, 0, 0, 0, 0);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int msec) {
  const QDate date(year, month, day);
  if (!date.isValid() || !validTime(hour, minute, second, msec)) {
    throw DataError(QStringLiteral("Data ou hora inexistente: %1/%2/%3 %4:%5:%6.")
                        .arg(day, 2, 10, QChar('0'))
                        .arg(month, 2, 10, QChar('0'))
                        .arg(year, 4, 10, QChar('0'))
                        .arg(hour, 2, 10, QChar('0'))
                        .arg(minute, 2, 10, QChar('0'))
                        .arg(second, 2, 10, QChar('0')));
  }
  const qint64 dayNumber = date.toJulianDay() - kJulianDayOfZero;
  const qint64 msecOfDay = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
  const double fraction = double(msecOfDay) / double(kMsecPerDay);
  // Below zero the time is subtracted, to keep the day in the whole part: 28/12/1899 18:00 is day
  // -2 with fraction 0.75, stored as -2.75. Adding it would give -1.25, which is 29/12/1899 06:00.
  return DateTime(dayNumber >= 0 ? double(dayNumber) + fraction : double(dayNumber) - fraction);
}

DateTime DateTime::fromQDate(const QDate& date) {
  return fromDate(date.year(), date.month(), date.day());
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime) {
  const QDate d = dateTime.date();
  const QTime t = dateTime.time();
  return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

DateTime DateTime::parseDate(const QString& text) {
  const QString trimmed = text.trimmed();
  DateScanner in(trimmed);
  const auto date = scanDate(in);
  // Testing the calendar before fromDate makes the error quote the text as it was typed.
  if (!date || !in.atEnd() || !QDate(date->year, date->month, date->day).isValid()) {
    throw DataError(invalidDate(text));
  }
  return fromDate(date->year, date->month, date->day);
}

DateTime DateTime::parseDateTime(const QString& text) {
  const QString trimmed = text.trimmed();
  DateScanner in(trimmed);
  const auto date = scanDate(in);
  if (!date) throw DataError(invalidDateTime(text));
  TimeParts time;
  // The text is already trimmed, so blanks at this point mean more text follows, and it must be a
  // time. Without them the time stays 00:00:00.
  if (in.skipBlanks()) {
    const auto scanned = scanTime(in);
    if (!scanned) throw DataError(invalidDateTime(text));
    time = *scanned;
  }
  if (!in.atEnd() || !QDate(date->year, date->month, date->day).isValid() ||
      !validTime(time.hour, time.minute, time.second, time.msec)) {
    throw DataError(invalidDateTime(text));
  }
  return fromParts(date->year, date->month, date->day, time.hour, time.minute, time.second, time.msec);
}

DateTime::Split DateTime::split() const {
  const double whole = std::trunc(days_);
  qint64 calendarDay = qint64(whole);
  qint64 msec = std::llround(std::fabs(days_ - whole) * double(kMsecPerDay));
  // Rounding can reach a full day: 1.9999999999 gives 86,400,000 ms, which becomes day 2 at 00:00.
  // Adding 1 is also right below zero, where -1.9999999999 becomes day 0.
  if (msec >= kMsecPerDay) {
    msec -= kMsecPerDay;
    calendarDay += 1;
  }
  return {calendarDay, msec};
}

QDate DateTime::date() const {
  return QDate::fromJulianDay(kJulianDayOfZero + split().calendarDay);
}

QTime DateTime::time() const {
  return QTime::fromMSecsSinceStartOfDay(int(split().msecOfDay));
}

QDateTime DateTime::toQDateTime() const {
  return QDateTime(date(), time());
}

DateTime DateTime::dateOnly() const {
  return DateTime(double(split().calendarDay));
}

QString DateTime::toDateString() const {
  return date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTime::toDateTimeString() const {
  return date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
         time().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace korva::data
