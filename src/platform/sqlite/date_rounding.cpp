/*
 * Truncates and rounds dates held as day counts. unitOf turns the format text into a unit, and
 * spanOf finds the stretch of that unit holding the date, as its start and the start of the next
 * one. Truncating returns the start. Rounding compares the date with roundingPoint, which lies
 * inside the same span, and returns one end or the other. Small tolerances are added before
 * flooring and comparing, because times are binary fractions of a day.
 */
#include "platform/sqlite/date_rounding.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

enum class Unit {
  Century,
  Year,
  IsoYear,
  Quarter,
  Month,
  Week,
  IsoWeek,
  MonthWeek,
  Day,
  WeekDay,
  Hour,
  Minute
};

Unit unitOf(std::string_view format) {
  std::string f;
  for (char c : format) f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (f.empty() || f == "DD" || f == "DDD" || f == "J") return Unit::Day;
  if (f == "CC" || f == "SCC") return Unit::Century;
  if (f == "SYYYY" || f == "YYYY" || f == "YEAR" || f == "SYEAR" || f == "YYY" || f == "YY" || f == "Y")
    return Unit::Year;
  if (f == "IYYY" || f == "IYY" || f == "IY" || f == "I") return Unit::IsoYear;
  if (f == "Q") return Unit::Quarter;
  if (f == "MONTH" || f == "MON" || f == "MM" || f == "RM") return Unit::Month;
  if (f == "WW") return Unit::Week;
  if (f == "IW") return Unit::IsoWeek;
  if (f == "W") return Unit::MonthWeek;
  if (f == "DAY" || f == "DY" || f == "D") return Unit::WeekDay;
  if (f == "HH" || f == "HH12" || f == "HH24") return Unit::Hour;
  if (f == "MI") return Unit::Minute;
  throw OracleError(1899, "bad precision specifier");
}

// Day counts are whole at midnight; 1899-12-30 was a Saturday.
int weekdayFromSunday(double day) {
  // Day 0 gives 6, Saturday, and day 1 gives 0, Sunday. The inner fmod is negative for dates far
  // enough before the epoch, so adding 7 and reducing again keeps the result in 0 to 6.
  return static_cast<int>(std::fmod(std::fmod(day + 6, 7) + 7, 7));
}

// The Monday that starts ISO year `year` (the week holding January 4th).
double isoYearStart(int year) {
  const double jan4 = daysFromCivil(year, 1, 4);
  // (weekday + 6) % 7 counts the days since Monday: 0 for Monday, 6 for Sunday.
  return jan4 - (weekdayFromSunday(jan4) + 6) % 7;
}

// Half-open: `next` is the first moment of the following unit and no longer belongs to this one.
struct Span {
  double start;
  double next;
};

Span spanOf(double days, Unit unit) {
  const double day = std::floor(days + 1e-9);
  int y, m, d;
  civilFromDays(day, y, m, d);
  switch (unit) {
    case Unit::Century: {
      // Centuries start in years ending in 01: 2000 gives 1901, and 2001 gives 2001.
      const int first = (y - 1) / 100 * 100 + 1;
      return {daysFromCivil(first, 1, 1), daysFromCivil(first + 100, 1, 1)};
    }
    case Unit::Year:
      return {daysFromCivil(y, 1, 1), daysFromCivil(y + 1, 1, 1)};
    case Unit::IsoYear: {
      // The days around New Year can belong to a neighbouring ISO year: 2023-01-01, a Sunday,
      // falls in 2022, and 2024-12-31 falls in 2025.
      int iso = y;
      if (day < isoYearStart(iso))
        --iso;
      else if (day >= isoYearStart(iso + 1))
        ++iso;
      return {isoYearStart(iso), isoYearStart(iso + 1)};
    }
    case Unit::Quarter: {
      const int first = (m - 1) / 3 * 3 + 1;
      return {daysFromCivil(y, first, 1),
              first == 10 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, first + 3, 1)};
    }
    case Unit::Month:
      return {daysFromCivil(y, m, 1), m == 12 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, m + 1, 1)};
    case Unit::Week: {
      const double jan1 = daysFromCivil(y, 1, 1);
      // These weeks count from January 1st, whatever weekday that is.
      const double start = jan1 + 7 * std::floor((day - jan1) / 7);
      return {start, start + 7};
    }
    case Unit::IsoWeek: {
      const double start = day - (weekdayFromSunday(day) + 6) % 7;
      return {start, start + 7};
    }
    case Unit::MonthWeek: {
      const double start = daysFromCivil(y, m, 1) + 7 * std::floor((d - 1) / 7.0);
      return {start, start + 7};
    }
    case Unit::WeekDay: {
      const double start = day - weekdayFromSunday(day);
      return {start, start + 7};
    }
    case Unit::Day:
      return {day, day + 1};
    case Unit::Hour: {
      // Works on `days` rather than the floored `day`, which has lost the time. A fraction such as
      // 7/24 may multiply back to just under 7, and the tolerance keeps it in its own hour.
      const double start = std::floor(days * 24 + 1e-7) / 24;
      return {start, start + 1.0 / 24};
    }
    case Unit::Minute: {
      const double start = std::floor(days * 1440 + 1e-6) / 1440;
      return {start, start + 1.0 / 1440};
    }
  }
  return {day, day + 1};
}

// Where ROUND goes up to the next unit.
double roundingPoint(const Span& span, Unit unit) {
  int y, m, d;
  civilFromDays(span.start, y, m, d);
  switch (unit) {
    case Unit::Century:
      return daysFromCivil(y + 50, 1, 1);
    case Unit::Year:
      return daysFromCivil(y, 7, 1);
    case Unit::Quarter:
      // The span starts in month 1, 4, 7 or 10, so m + 1 stays within the year.
      return daysFromCivil(y, m + 1, 16);
    case Unit::Month:
      return daysFromCivil(y, m, 16);
    default:
      return (span.start + span.next) / 2;
  }
}

}  // namespace

double truncateDate(double days, std::string_view format) {
  return spanOf(days, unitOf(format)).start;
}

double roundDate(double days, std::string_view format) {
  const Unit unit = unitOf(format);
  const Span span = spanOf(days, unit);
  // A date exactly on the point goes up: 100.5 in the span 100 to 101 gives 101.
  return days + 1e-9 >= roundingPoint(span, unit) ? span.next : span.start;
}

}  // namespace korva::sqlite
