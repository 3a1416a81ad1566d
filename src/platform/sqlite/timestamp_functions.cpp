// TIMESTAMP and INTERVAL values on the engine's numbers: a TIMESTAMP is a day count (as a DATE) with
// its fraction of a second, an INTERVAL DAY TO SECOND a number of days, an INTERVAL YEAR TO MONTH a
// number of months. Their text, their fields, and dates moved by calendar months.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

std::optional<double> daysOf(const Value& v) {
  if (v.isNullOrEmpty()) return std::nullopt;
  return v.kind() == Value::Kind::Text ? v.toDouble() : v.asDays();
}

// TO_TIMESTAMP(text[, format]): without a format the session's timestamp format.
Value oraToTimestamp(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  const auto format = args.size() > 1 ? textOf(args[1], s) : std::nullopt;
  return Value::dateTime(
      readTimestamp(*text, format.value_or(s.state().nls.timestampFormat), s.serverNow().days));
}

Value oraTimestampToChar(Session& s, Args args) {
  const auto days = daysOf(args[0]);
  if (!days) return Value::null();
  const auto format = textOf(args[1], s);
  if (!numericCharactersOfCall(s, args, 2)) return Value::null();
  return textValue(formatTimestamp(*days, format.value_or(s.state().nls.timestampFormat)));
}

Value oraIntervalText(Session& s, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const auto value = numberOf(args[0], s);
  const bool yearMonth = textOf(args[1], s).value_or("") == "YM";
  return textValue(formatInterval(*value, yearMonth, static_cast<int>(args[2].toDouble()),
                                  static_cast<int>(args[3].toDouble())));
}

// A date moved by whole months keeps its day and time of day; a day its new month does not have is
// ORA-01839 (31 January plus one month), where ADD_MONTHS would take the month's last day.
Value oraAddIntervalMonths(Session& s, Args args) {
  const auto days = daysOf(args[0]);
  const auto months = numberOf(args[1], s);
  if (!days || !months) return Value::null();
  const double whole = std::floor(*days);
  int year, month, day;
  civilFromDays(whole, year, month, day);
  const long long total = static_cast<long long>(year) * 12 + (month - 1) + std::llround(*months);
  const int newYear = static_cast<int>(std::floor(static_cast<double>(total) / 12.0));
  const int newMonth = static_cast<int>(total - static_cast<long long>(newYear) * 12) + 1;
  int y2, m2, d2;
  civilFromDays(daysFromCivil(newYear, newMonth, day), y2, m2, d2);
  if (m2 != newMonth) throw OracleError(1839, "date not valid for month specified");
  return Value::dateTime(checkedDate(daysFromCivil(newYear, newMonth, day) + (*days - whole)));
}

// EXTRACT(field FROM a TIMESTAMP or an INTERVAL): kind 'TS', 'DS' or 'YM'. Seconds keep their
// fraction; an interval's fields carry its sign.
Value oraExtractTime(Session& s, Args args) {
  const auto field = textOf(args[0], s);
  const auto kind = textOf(args[2], s);
  if (!field || !kind || args[1].isNullOrEmpty()) return Value::null();
  if (*kind == "YM") {
    const long long months = std::llround(*numberOf(args[1], s));
    return Value::integer(*field == "YEAR" ? months / 12 : months % 12);
  }
  const double value = *kind == "TS" ? args[1].asDays() : *numberOf(args[1], s);
  if (*kind == "TS" && (*field == "YEAR" || *field == "MONTH" || *field == "DAY")) {
    int year, month, day;
    civilFromDays(std::floor(value), year, month, day);
    return Value::integer(*field == "YEAR" ? year : *field == "MONTH" ? month : day);
  }
  const long long micros =
      std::llround((*kind == "TS" ? value - std::floor(value) : std::fabs(value)) * 86400.0e6);
  const long long sign = *kind == "DS" && value < 0 ? -1 : 1;
  const long long seconds = micros / 1000000;
  if (*field == "DAY") return Value::integer(sign * (seconds / 86400));
  if (*field == "HOUR") return Value::integer(sign * (seconds / 3600 % 24));
  if (*field == "MINUTE") return Value::integer(sign * (seconds / 60 % 60));
  return numberValue(static_cast<double>(sign) * static_cast<double>(micros % 60000000) / 1.0e6);
}

// A day count as whole microseconds: the fraction of its day alone is exact in a double.
long long microsecondsOf(double days) {
  const double whole = std::floor(days);
  return static_cast<long long>(whole) * 86400000000LL + std::llround((days - whole) * 86400.0e6);
}

// TIMESTAMP - TIMESTAMP in days, exact to the microsecond: subtracting the day counts themselves would
// add both of their roundings to the difference.
Value oraTimestampDiff(Session&, Args args) {
  const auto a = daysOf(args[0]), b = daysOf(args[1]);
  if (!a || !b) return Value::null();
  return Value::real(static_cast<double>(microsecondsOf(*a) - microsecondsOf(*b)) / 86400.0e6);
}

constexpr OracleFunction kFunctions[] = {
    {"ORA_TIMESTAMP_DIFF", 2, true, oraTimestampDiff},
    {"ORA_TO_TIMESTAMP", -1, true, oraToTimestamp},
    {"ORA_TIMESTAMP_TO_CHAR", 2, true, oraTimestampToChar},
    {"ORA_TIMESTAMP_TO_CHAR", 3, true, oraTimestampToChar},
    {"ORA_INTERVAL_TEXT", 4, true, oraIntervalText},
    {"ORA_ADD_INTERVAL_MONTHS", 2, true, oraAddIntervalMonths},
    {"ORA_EXTRACT_TIME", 3, true, oraExtractTime},
};

}  // namespace

std::span<const OracleFunction> timestampFunctions() {
  return kFunctions;
}

}  // namespace korva::sqlite
