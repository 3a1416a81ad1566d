// MONTHS_BETWEEN, NEXT_DAY and EXTRACT on the engine's dates (day counts since 1899-12-30).
#include <cctype>
#include <cmath>
#include <string>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

bool isLastDayOfMonth(double day) {
  int y, m, d, y2, m2, d2;
  civilFromDays(day, y, m, d);
  civilFromDays(day + 1, y2, m2, d2);
  return m2 != m;
}

std::optional<double> dateOf(const Value& v) {
  if (v.isNullOrEmpty()) return std::nullopt;
  return v.asDays();
}

// Whole months when both days are the same day of the month or both the last one; otherwise the
// rest counts in 31-day months, time of day included, as the server counts it.
Value oraMonthsBetween(Session&, Args args) {
  const auto a = dateOf(args[0]), b = dateOf(args[1]);
  if (!a || !b) return Value::null();
  int y1, m1, d1, y2, m2, d2;
  civilFromDays(std::floor(*a), y1, m1, d1);
  civilFromDays(std::floor(*b), y2, m2, d2);
  const double months = (y1 - y2) * 12.0 + (m1 - m2);
  if (d1 == d2 || (isLastDayOfMonth(std::floor(*a)) && isLastDayOfMonth(std::floor(*b))))
    return numberValue(months);
  const double rest = ((d1 + (*a - std::floor(*a))) - (d2 + (*b - std::floor(*b)))) / 31.0;
  return numberValue(months + rest);
}

// NEXT_DAY(date, 'MONDAY' or 'MON'): the first such weekday after the date, its time kept.
Value oraNextDay(Session& s, Args args) {
  const auto day = dateOf(args[0]);
  const auto name = textOf(args[1], s);
  if (!day || !name) return Value::null();
  static constexpr const char* kNames[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                           "THURSDAY", "FRIDAY", "SATURDAY"};
  std::string wanted;
  for (char c : *name) wanted += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  int target = -1;
  for (int i = 0; i < 7 && target < 0; ++i) {
    const std::string full = kNames[i];
    if (wanted == full || (wanted.size() >= 3 && full.rfind(wanted, 0) == 0)) target = i;
  }
  if (target < 0) throw OracleError(1846, "not a valid day of the week");
  const double whole = std::floor(*day);
  const int weekday = static_cast<int>(std::fmod(std::fmod(whole + 6, 7) + 7, 7));  // 1899-12-30: Saturday
  const int ahead = (target - weekday + 7) % 7;
  return Value::dateTime(*day + (ahead == 0 ? 7 : ahead));
}

Value oraExtract(Session& s, Args args) {
  const auto field = textOf(args[0], s);
  const auto day = dateOf(args[1]);
  if (!field || !day) return Value::null();
  int y, m, d;
  civilFromDays(*day, y, m, d);
  const long long seconds = std::llround((*day - std::floor(*day)) * 86400.0) % 86400;
  if (*field == "YEAR") return Value::integer(y);
  if (*field == "MONTH") return Value::integer(m);
  if (*field == "DAY") return Value::integer(d);
  if (*field == "HOUR") return Value::integer(seconds / 3600);
  if (*field == "MINUTE") return Value::integer(seconds / 60 % 60);
  return Value::integer(seconds % 60);
}

constexpr OracleFunction kFunctions[] = {
    {"ORA_MONTHS_BETWEEN", 2, true, oraMonthsBetween},
    {"ORA_NEXT_DAY", 2, true, oraNextDay},
    {"ORA_EXTRACT", 2, true, oraExtract},
};

}  // namespace

std::span<const OracleFunction> dateFunctions() {
  return kFunctions;
}

}  // namespace korva::sqlite
