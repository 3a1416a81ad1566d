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

constexpr double kMinutesPerDay = 24.0 * 60.0;

// Parses "dd/mm/yyyy"; returns false when the text is not a valid date.
bool parseBrazilianDate(const char* text, CivilDate& out);

}  // namespace korva::plantdb
