/*
 * Checks the shape of a date text first, then converts its fields and validates them against the
 * calendar.
 */
#include "plantdb/calendar.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace korva::plantdb {

bool parseBrazilianDate(const char* text, CivilDate& out) {
  if (!text || std::strlen(text) != 10 || text[2] != '/' || text[5] != '/') return false;
  // With the digits verified here, the conversion below can subtract '0' without further tests.
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  auto number = [&](int from, int length) {
    int value = 0;
    for (int i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CivilDate d{number(6, 4), number(3, 2), number(0, 2)};
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range is tested before the month indexes the table of lengths.
  if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  const int last = kDaysInMonth[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  if (d.day > last) return false;
  // Written only on success, so a rejected text leaves the caller's value unchanged.
  out = d;
  return true;
}

}  // namespace korva::plantdb
