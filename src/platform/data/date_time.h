#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>

namespace korva::data {

// The module's date-time: days since 30/12/1899, the fraction being the time of day.
// Before that day the count is negative and the fraction still adds time (-1.25 is
// 29/12/1899 06:00), the way the database and the host count dates.
// Conversions are exact to the millisecond: a value is rounded to the nearest millisecond
// when it is split into calendar fields, and a moment that rounds to midnight moves to the
// next day.
class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(double days) : days_(days) {}

  // Throws DataError for a day or time that does not exist (31/02, 24:00 and the like).
  static DateTime fromDate(int year, int month, int day);
  static DateTime fromParts(int year, int month, int day, int hour, int minute, int second, int msec = 0);
  static DateTime fromQDate(const QDate& date);
  static DateTime fromQDateTime(const QDateTime& dateTime);  // local wall-clock time, no zone shift

  // "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss"; day and month may have one digit, the time part
  // is optional in parseDateTime and may carry minutes only or ".zzz" milliseconds.
  // Throws DataError with a Portuguese message naming the text when it is not a valid date.
  static DateTime parseDate(const QString& text);
  static DateTime parseDateTime(const QString& text);

  constexpr double days() const { return days_; }

  QDate date() const;
  QTime time() const;
  QDateTime toQDateTime() const;
  DateTime dateOnly() const;  // midnight of the same calendar day

  QString toDateString() const;      // "dd/mm/yyyy"
  QString toDateTimeString() const;  // "dd/mm/yyyy hh:mm:ss"

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.days_ <=> b.days_; }

 private:
  struct Split {
    qint64 calendarDay;  // days since 30/12/1899
    qint64 msecOfDay;
  };
  Split split() const;

  double days_ = 0.0;
};

}  // namespace korva::data
