#pragma once

namespace korva::plantdb {

// A calendar day as the plant database stores DATE values: days since 1899-12-30, the fraction
// being the time of day.
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Days since 1899-12-30 of a proleptic Gregorian date (Howard Hinnant's days_from_civil, shifted).
constexpr long daysSince1899(CivilDate d) {
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d.day) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468 + 25569;
}

// The date of a day count since 1899-12-30 (Howard Hinnant's civil_from_days, shifted).
constexpr CivilDate civilFromDays1899(long days) {
  const long z = days - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(static_cast<long>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}
static_assert(civilFromDays1899(daysSince1899({2024, 2, 29})).day == 29);
static_assert(civilFromDays1899(0).year == 1899 && civilFromDays1899(0).month == 12);
static_assert(civilFromDays1899(daysSince1899({1600, 3, 1})).month == 3);

constexpr double kMinutesPerDay = 24.0 * 60.0;

// Parses "dd/mm/yyyy"; returns false when the text is not a valid date.
bool parseBrazilianDate(const char* text, CivilDate& out);

}  // namespace korva::plantdb
