#include "platform/sqlite/text_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/number_models.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 12> kMonthNames = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr std::array<const char*, 7> kDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                              "THURSDAY", "FRIDAY", "SATURDAY"};

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromEpoch(int y, int m, int d) {
  // January and February count as months of the year before, which puts the leap day at the very
  // end of the counted year, where it cannot shift any month.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years: -1 gives -400 / 400 = -1 and
  // yoe 399, where plain division would give era 0 and a negative yoe that wraps as unsigned.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day number in a year starting on 1 March: 1 March gives 2 / 5 + 0 = 0, and 29 February gives
  // (153 * 11 + 2) / 5 + 28 = 365.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of daysFromEpoch, using the same March-based year. Day 0 becomes 719468, which is day
// 135080 of era 4; that yields yoe 369, doy 306 and mp 10, so 1 January, and the year is 369 +
// 1600 + 1 = 1970.
void civilFromEpoch(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1970-01-01 in days since 1899-12-30

// month and day count from 1, but weekday counts from 0 at Sunday, so month lookups subtract 1
// while kDays is indexed directly.
struct Parts {
  int year, month, day, hour, minute, second, weekday;
};

Parts split(double days) {
  // Round to the second so 0.999999 of a day never prints as 23:59:59 of the day before.
  const long long totalSeconds = std::llround(days * 86400.0);
  long long wholeDays = totalSeconds / 86400;
  long long secondOfDay = totalSeconds % 86400;
  // Division truncates toward zero, so a count before day 0 leaves a negative remainder. For -0.25
  // the remainder is -21600, which becomes 64800 on day -1: 1899-12-29 at 18:00.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --wholeDays;
  }
  Parts p{};
  civilFromEpoch(wholeDays - kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(secondOfDay / 3600);
  p.minute = static_cast<int>(secondOfDay / 60 % 60);
  p.second = static_cast<int>(secondOfDay % 60);
  // The inner + 7 lifts the negative remainder of dates before 1970 into range; the 4 is
  // Thursday's index in kDays.
  p.weekday = static_cast<int>(((wholeDays - kEpochOffset) % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return p;
}

// Ignores the case of text but not of prefix, which must be upper case. `at` must not exceed
// text.size(), or the unsigned subtraction wraps and the length check passes wrongly.
bool startsWith(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

std::string pad(int v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

// Date format elements, longest first so "MONTH" wins over "MON" and "MM".
constexpr std::array<std::string_view, 21> kElements = {"HH24", "HH12", "YYYY", "RRRR", "MONTH", "MON", "DAY",
                                                        "DDD",  "DY",   "YYY",  "YY",   "RR",    "MM",  "DD",
                                                        "HH",   "MI",   "SS",   "AM",   "PM",    "Y",   "D"};

// Takes the first table entry that fits, so the table's order decides the result. The returned
// view points into the table and is upper case, whatever the format's spelling; an empty view
// means the character is a literal.
std::string_view elementAt(std::string_view format, size_t at) {
  for (std::string_view e : kElements)
    if (startsWith(format, at, e)) return e;
  return {};
}

std::string capitalized(const char* upperWord, std::string_view formatCase) {
  std::string word = upperWord;
  // "Mon" / "mon": the element's own case decides the case of the name.
  const bool lower = formatCase.size() > 1 && std::islower(static_cast<unsigned char>(formatCase[1]));
  const bool allLower = std::islower(static_cast<unsigned char>(formatCase[0]));
  for (size_t i = 0; i < word.size(); ++i)
    if ((i > 0 && lower) || allLower)
      word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  return word;
}

}  // namespace

namespace {

std::string padded(long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

}  // namespace

std::string formatInterval(double value, bool yearMonth, int leadingDigits, int fractionDigits) {
  const char sign = value < 0 ? '-' : '+';
  if (yearMonth) {
    const long long months = std::llabs(std::llround(value));
    return sign + padded(months / 12, leadingDigits) + "-" + padded(months % 12, 2);
  }
  const long long micros = std::llabs(std::llround(value * 86400.0e6));
  const long long seconds = micros / 1000000;
  std::string out = sign + padded(seconds / 86400, leadingDigits) + " " + padded(seconds / 3600 % 24, 2) +
                    ":" + padded(seconds / 60 % 60, 2) + ":" + padded(seconds % 60, 2);
  if (fractionDigits > 0)
    out += "." + (padded(micros % 1000000, 6) + "000").substr(0, static_cast<size_t>(fractionDigits));
  return out;
}

// Works on the magnitude and restores the sign at the end, so 2.5 and -2.5 at 0 places become 3
// and -3.
double roundHalfAwayFromZero(double value, int places) {
  const double scale = std::pow(10.0, places);
  const double scaled = std::fabs(value) * scale;
  const double floor = std::floor(scaled);
  const double tolerance = 1e-9 * std::max(1.0, scaled);
  const double rounded = scaled - floor >= 0.5 - tolerance ? floor + 1 : floor;
  return std::copysign(rounded / scale, value);
}

// Does no range check: a day beyond the month's end runs on into the next month. readDate relies
// on this to detect such dates.
double daysFromCivil(int year, int month, int day) {
  return static_cast<double>(daysFromEpoch(year, month, day) + kEpochOffset);
}

// Goes through split, so a time less than half a second before midnight already counts as the next
// day.
void civilFromDays(double days, int& year, int& month, int& day) {
  const Parts p = split(days);
  year = p.year;
  month = p.month;
  day = p.day;
}

// Up to 15 significant digits (what a double holds for sure), always positional: the server writes
// 0.00001 as ".00001", never "1e-05", and 1e20 with all its zeros.
std::string formatNumber(double value, char decimalCharacter) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-~" : "~";
  if (value == std::floor(value) && std::fabs(value) < 9e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return std::string(buf) == "-0" ? "0" : buf;
  }
  char buf[64];
  // Usually positional already ("250.5", "0.5"): only the leading zero and the decimal character change.
  const auto shortest =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::general, 15);
  if (std::find(buf, shortest.ptr, 'e') == shortest.ptr) {
    std::string out = value < 0 ? "-" : "";
    const char* p = buf;
    if (p[0] == '0' && p + 1 < shortest.ptr && p[1] == '.') ++p;
    for (; p < shortest.ptr; ++p) out += *p == '.' ? decimalCharacter : *p;
    return out;
  }
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));  // d.dddddddddddddde[+-]x
  std::string digits;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  if (exponent < 0) {
    out += decimalCharacter;  // the server drops the leading zero: .5
    out += std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  const auto integerDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) return out + digits + std::string(integerDigits - digits.size(), '0');
  return out + digits.substr(0, integerDigits) + decimalCharacter + digits.substr(integerDigits);
}

double readNumberWithModel(std::string_view text, std::string_view format, char decimalCharacter,
                           char groupSeparator) {
  if (auto hexadecimal = readHexadecimal(text, format)) return *hexadecimal;
  const auto badModel = [] { throw OracleError(1481, "invalid number format model"); };
  const auto badNumber = [] { throw OracleError(1722, "invalid number"); };
  // The model: its digit places and group positions on each side of the decimal element.
  std::string integerModel, fractionModel;  // '9' for a digit place, 'G' for a group position
  bool decimal = false, leadingSign = false, trailingSign = false, trailingMinus = false, dollar = false;
  bool nlsElements = false, literalElements = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
    const char next = i + 1 < format.size()
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(format[i + 1])))
                          : 0;
    if (c == 'F' && next == 'M' && i == 0) {
      ++i;
    } else if (c == 'M' && next == 'I' && i + 2 == format.size()) {
      trailingMinus = true;
      ++i;
    } else if (c == 'S' && integerModel.empty() && !decimal && !leadingSign && !dollar) {
      leadingSign = true;
    } else if (c == 'S' && i + 1 == format.size() && !leadingSign) {
      trailingSign = true;
    } else if (c == '$' && !dollar) {
      dollar = true;
    } else if (c == '9' || c == '0') {
      (decimal ? fractionModel : integerModel) += '9';
    } else if ((c == 'G' || c == ',') && !decimal) {
      (c == 'G' ? nlsElements : literalElements) = true;
      integerModel += 'G';
    } else if ((c == 'D' || c == '.') && !decimal) {
      (c == 'D' ? nlsElements : literalElements) = true;
      decimal = true;
    } else {
      badModel();
    }
  }
  if (nlsElements && literalElements) badModel();
  const char point = nlsElements ? decimalCharacter : '.';
  const char group = nlsElements ? groupSeparator : ',';
  // The text, front to back: blanks, the sign, $, the integer part, the fraction, the trailing sign.
  size_t t = 0, end = text.size();
  while (t < end && text[t] == ' ') ++t;
  bool negative = false;
  if (trailingMinus || trailingSign) {
    if (t == end) badNumber();
    const char last = text[end - 1];
    if (last == '-')
      negative = true;
    else if (!(trailingMinus ? last == ' ' : last == '+'))
      badNumber();
    --end;
  }
  if (leadingSign) {
    if (t == end || (text[t] != '+' && text[t] != '-')) badNumber();
    negative = text[t++] == '-';
  } else if (!trailingMinus && !trailingSign && t < end && text[t] == '-') {
    negative = true;
    ++t;
  }
  if (dollar && t < end && text[t] == '$') ++t;
  size_t integerEnd = t;
  while (integerEnd < end && text[integerEnd] != point) ++integerEnd;
  // The integer part, right to left against the model's places: a group separator exactly where the
  // model has one, and no more digits than places.
  std::string digits;
  size_t m = integerModel.size();
  for (size_t k = integerEnd; k > t; --k) {
    const char c = text[k - 1];
    if (m == 0) badNumber();
    const char place = integerModel[--m];
    if (place == 'G' ? c != group : !std::isdigit(static_cast<unsigned char>(c))) badNumber();
    if (place == '9') digits.insert(digits.begin(), c);
  }
  if (integerEnd > t && text[t] == group) badNumber();  // a separator with no digit before it
  std::string fraction;
  if (integerEnd < end) {
    if (!decimal) badNumber();
    for (size_t k = integerEnd + 1; k < end; ++k) {
      if (!std::isdigit(static_cast<unsigned char>(text[k])) || fraction.size() == fractionModel.size())
        badNumber();
      fraction += text[k];
    }
  }
  if (digits.empty() && fraction.empty()) badNumber();
  const std::string plain =
      (negative ? "-" : "") + (digits.empty() ? "0" : digits) + "." + (fraction.empty() ? "0" : fraction);
  return std::strtod(plain.c_str(), nullptr);
}

namespace {

// A value's digits rounded to a model's fraction places: the integer part ("" for none, or "0"), the
// fraction with exactly that many digits, and the value's sign.
struct RoundedDigits {
  std::string integer;
  std::string fraction;
  bool negative = false;
};

RoundedDigits roundedDigits(double value, int fracDigits) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", fracDigits, std::fabs(roundHalfAwayFromZero(value, fracDigits)));
  const std::string digits = buf;
  const size_t dot = digits.find('.');
  return {digits.substr(0, dot), dot == std::string::npos ? "" : digits.substr(dot + 1), value < 0};
}

RoundedDigits roundedDigits(const Decimal& value, int fracDigits) {
  const std::string digits = value.roundedTo(fracDigits).abs().toText();
  const size_t dot = digits.find('.');
  std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
  fraction.resize(static_cast<size_t>(fracDigits), '0');
  return {digits.substr(0, dot), fraction, value.sign() < 0};
}

// The models of digits, group and decimal characters and signs, for a value given by its digits
// once the model's fraction places are known.
template <typename Number>
std::string formatPlainModel(const Number& value, std::string_view format, char decimalCharacter,
                             char groupSeparator) {
  std::string model;
  bool fillMode = false;
  bool sign = false;
  bool trailingSign = false;
  bool trailingMinus = false;
  bool angleBrackets = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
    if (c == 'F' && i + 1 < format.size() && std::toupper(static_cast<unsigned char>(format[i + 1])) == 'M') {
      fillMode = true;
      ++i;
    } else if (c == 'M' && i + 1 < format.size() &&
               std::toupper(static_cast<unsigned char>(format[i + 1])) == 'I') {
      trailingMinus = true;
      ++i;
    } else if (c == 'S' && model.empty() && !sign) {  // first, or first after FM
      sign = true;
    } else if (c == 'S' && i + 1 == format.size() && !sign) {
      trailingSign = true;
    } else if (c == 'P' && i + 2 == format.size() && !sign &&
               std::toupper(static_cast<unsigned char>(format[i + 1])) == 'R') {
      angleBrackets = true;
      ++i;
    } else if (c == '9' || c == '0' || c == 'D' || c == 'G' || c == '.' || c == ',') {
      model += c;
    } else {
      throw OracleError(1481, "invalid number format model");
    }
  }
  const size_t point = model.find_first_of("D.");
  const std::string intModel = model.substr(0, point);
  const std::string fracModel = point == std::string::npos ? "" : model.substr(point + 1);
  int fracDigits = 0;
  for (char c : fracModel)
    if (c == '9' || c == '0') ++fracDigits;
  int intDigits = 0;
  for (char c : intModel)
    if (c == '9' || c == '0') ++intDigits;

  RoundedDigits rounded = roundedDigits(value, fracDigits);
  const bool negative = rounded.negative;
  std::string intPart = std::move(rounded.integer);
  const std::string fracPart = std::move(rounded.fraction);
  if (intPart == "0") intPart.clear();
  const bool isZero = intPart.find_first_not_of('0') == std::string::npos &&
                      fracPart.find_first_not_of('0') == std::string::npos;

  const auto overflow = [&] {
    return std::string(static_cast<size_t>(intDigits + fracDigits + (point != std::string::npos ? 1 : 0) + 1),
                       '#');
  };
  if (static_cast<int>(intPart.size()) > intDigits) return overflow();
  // The integer part, right to left against the model.
  std::string outInt;
  int di = static_cast<int>(intPart.size()) - 1;
  // A leading '0' in the model forces digits from that position on.
  const size_t firstZero = intModel.find('0');
  for (int mi = static_cast<int>(intModel.size()) - 1; mi >= 0; --mi) {
    const char m = intModel[static_cast<size_t>(mi)];
    const bool forced = firstZero != std::string::npos && static_cast<size_t>(mi) >= firstZero;
    if (m == '9' || m == '0') {
      if (di >= 0)
        outInt.insert(outInt.begin(), intPart[static_cast<size_t>(di--)]);
      else if (forced)
        outInt.insert(outInt.begin(), '0');
      else
        outInt.insert(outInt.begin(), ' ');
    } else {
      const char sep = m == 'G' ? groupSeparator : ',';
      const bool digitsLeft =
          di >= 0 || (firstZero != std::string::npos && static_cast<size_t>(mi) > firstZero);
      outInt.insert(outInt.begin(), digitsLeft ? sep : ' ');
    }
  }
  // With no integer digit and no fraction Oracle prints "0", in the last digit place; a model with no
  // digit place at all ('FM', 'S', 'D') has nowhere to write it, so even zero does not fit.
  if (outInt.find_first_not_of(' ') == std::string::npos && fracModel.empty()) {
    if (intDigits == 0) return overflow();
    outInt.back() = '0';
  }
  std::string out = outInt;
  if (point != std::string::npos) {
    out += model[point] == 'D' ? decimalCharacter : '.';
    std::string frac;
    size_t fi = 0;
    for (char m : fracModel) {
      if (m == '9' || m == '0') frac += fi < fracPart.size() ? fracPart[fi++] : '0';
    }
    if (fillMode) {
      // FM trims trailing zeros of '9' positions only.
      size_t keep = frac.size();
      size_t mi = fracModel.size();
      while (keep > 0 && frac[keep - 1] == '0' && mi > 0 && fracModel[mi - 1] == '9') {
        --keep;
        --mi;
      }
      frac.resize(keep);
    }
    out += frac;
  }
  const bool showMinus = negative && !isZero;
  // The sign sits just before the first printed character; a blank stands in for a plus.
  const auto floatingSign = [&out](char c) {
    const size_t first = out.find_first_not_of(' ');
    out.insert(first == std::string::npos ? out.size() : first, 1, c);
  };
  if (sign)
    floatingSign(showMinus ? '-' : '+');
  else if (trailingSign)
    out.push_back(showMinus ? '-' : '+');
  else if (trailingMinus)
    out.push_back(showMinus ? '-' : ' ');
  else if (angleBrackets) {
    floatingSign(showMinus ? '<' : ' ');
    out.push_back(showMinus ? '>' : ' ');
  } else
    floatingSign(showMinus ? '-' : ' ');
  if (fillMode) {
    const size_t first = out.find_first_not_of(' ');
    out = first == std::string::npos ? std::string() : out.substr(first);
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

}  // namespace

std::string formatNumberWithModel(double value, std::string_view format, char decimalCharacter,
                                  char groupSeparator) {
  if (auto roman = formatRomanNumeral(value, format)) return *roman;
  if (auto hexadecimal = formatHexadecimal(value, format)) return *hexadecimal;
  if (auto scientific = formatScientific(value, format, decimalCharacter)) return *scientific;
  return formatPlainModel(value, format, decimalCharacter, groupSeparator);
}

std::string formatNumberWithModel(const Decimal& value, std::string_view format, char decimalCharacter,
                                  char groupSeparator) {
  const double approximate = value.toDouble();
  if (auto roman = formatRomanNumeral(approximate, format)) return *roman;
  if (auto hexadecimal = formatHexadecimal(approximate, format)) return *hexadecimal;
  if (auto scientific = formatScientific(approximate, format, decimalCharacter)) return *scientific;
  return formatPlainModel(value, format, decimalCharacter, groupSeparator);
}

namespace {

// The elements TO_CHAR writes, longest first so "MONTH" wins over "MON" and "SSSSS" over "SS".
constexpr std::array<std::string_view, 41> kOutputElements = {
    "SSSSS", "Y,YYY", "HH24", "HH12", "YYYY", "RRRR", "IYYY", "MONTH", "YEAR", "A.M.", "P.M.",
    "A.D.",  "B.C.",  "MON",  "DAY",  "DDD",  "YYY",  "IYY",  "DY",    "DD",   "MM",   "MI",
    "SS",    "HH",    "YY",   "RR",   "IY",   "IW",   "WW",   "CC",    "AM",   "PM",   "AD",
    "BC",    "RM",    "Q",    "W",    "J",    "D",    "Y",    "I"};

std::string_view outputElementAt(std::string_view format, size_t at) {
  for (std::string_view e : kOutputElements)
    if (startsWith(format, at, e)) return e;
  return {};
}

// The punctuation the server copies into the text as it stands (besides "quoted text").
bool isDatePunctuation(char c) {
  return std::strchr("-/,.;: \t\n", c) != nullptr && c != '\0';
}

constexpr std::array<const char*, 20> kUnits = {"ZERO",    "ONE",     "TWO",       "THREE",    "FOUR",
                                                "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                                "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                                "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                               "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

// A whole number in English words, as SP writes it: 22 is TWENTY-TWO, 123 ONE HUNDRED TWENTY-THREE.
std::string spelled(long long n) {
  if (n < 0) return "MINUS " + spelled(-n);
  if (n < 20) return kUnits[static_cast<size_t>(n)];
  if (n < 100)
    return std::string(kTens[static_cast<size_t>(n / 10)]) +
           (n % 10 ? std::string("-") + kUnits[static_cast<size_t>(n % 10)] : "");
  struct Scale {
    long long size;
    const char* name;
  };
  for (const Scale scale : {Scale{1000000, "MILLION"}, Scale{1000, "THOUSAND"}, Scale{100, "HUNDRED"}})
    if (n >= scale.size)
      return spelled(n / scale.size) + " " + scale.name +
             (n % scale.size ? " " + spelled(n % scale.size) : "");
  return {};
}

// The ordinal of spelled words: TWENTY-TWO becomes TWENTY-SECOND.
std::string spelledOrdinal(std::string words) {
  const size_t last = words.find_last_of(" -") == std::string::npos ? 0 : words.find_last_of(" -") + 1;
  const std::string word = words.substr(last);
  static constexpr std::array<std::pair<const char*, const char*>, 6> kIrregular = {{{"ONE", "FIRST"},
                                                                                     {"TWO", "SECOND"},
                                                                                     {"THREE", "THIRD"},
                                                                                     {"FIVE", "FIFTH"},
                                                                                     {"EIGHT", "EIGHTH"},
                                                                                     {"NINE", "NINTH"}}};
  words.resize(last);
  for (const auto& [cardinal, ordinal] : kIrregular)
    if (word == cardinal) return words + ordinal;
  if (word == "TWELVE") return words + "TWELFTH";
  if (word.back() == 'Y') return words + word.substr(0, word.size() - 1) + "IETH";
  return words + word + "TH";
}

std::string ordinalSuffix(long long n) {
  const long long lastTwo = std::llabs(n) % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return "TH";
  switch (lastTwo % 10) {
    case 1:
      return "ST";
    case 2:
      return "ND";
    case 3:
      return "RD";
    default:
      return "TH";
  }
}

// Words in the case of the element that asked for them: "DDSP" upper case, "Ddsp" each word
// capitalised, "ddsp" lower case.
std::string inCaseOf(std::string words, std::string_view element) {
  const bool firstLower = std::islower(static_cast<unsigned char>(element[0]));
  const bool restLower = element.size() > 1 && std::islower(static_cast<unsigned char>(element[1]));
  for (size_t i = 0; i < words.size(); ++i) {
    const bool wordStart = i == 0 || words[i - 1] == ' ' || words[i - 1] == '-';
    if (firstLower || (restLower && !wordStart))
      words[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[i])));
  }
  return words;
}

// YEAR: the year read as people say it, in two halves (2025 is TWENTY TWENTY-FIVE); a whole
// thousand or hundred is said as such (2000 TWO THOUSAND, 1900 NINETEEN HUNDRED).
std::string spelledYear(int year) {
  const int high = year / 100, low = year % 100;
  if (high == 0) return spelled(low);
  if (low == 0) return year % 1000 == 0 ? spelled(year / 1000) + " THOUSAND" : spelled(high) + " HUNDRED";
  if (low < 10)
    return year % 1000 < 10 ? spelled(year / 1000) + " THOUSAND " + spelled(low)
                            : spelled(high) + " HUNDRED " + spelled(low);
  return spelled(high) + " " + spelled(low);
}

constexpr std::array<const char*, 12> kRomanMonths = {"I",   "II",   "III", "IV", "V",  "VI",
                                                      "VII", "VIII", "IX",  "X",  "XI", "XII"};

[[noreturn]] void unknownDateFormat() {
  throw OracleError(1821, "date format not recognized");
}

}  // namespace

namespace {

// The fraction of a second of a timestamp, in microseconds (what a day count in a double keeps).
// The day count to the whole second and the microsecond within it. The fraction of the day alone is
// exact in a double, so only the day count's own rounding (a third of a microsecond in this era)
// stands between the value read and the value printed.
struct SplitSecond {
  double wholeSeconds;  // as a day count
  long long microsecond;
};

SplitSecond splitSecond(double days) {
  double whole = std::floor(days);
  long long micros = std::llround((days - whole) * 86400.0e6);
  if (micros >= 86400000000LL) {
    whole += 1;
    micros -= 86400000000LL;
  }
  return {whole + static_cast<double>(micros / 1000000) / 86400.0, micros % 1000000};
}

// FF (nine digits) or FF1..FF9 at `at`: the digits it writes, 0 when there is no such element.
int fractionElementAt(std::string_view format, size_t at, size_t& length) {
  if (!startsWith(format, at, "FF")) return 0;
  const bool counted = at + 2 < format.size() && format[at + 2] >= '1' && format[at + 2] <= '9';
  length = counted ? 3 : 2;
  return counted ? format[at + 2] - '0' : 9;
}

std::string formatDateTime(double days, std::string_view format, bool timestamp);

}  // namespace

std::string formatDate(double days, std::string_view format) {
  return formatDateTime(days, format, false);
}

std::string formatTimestamp(double days, std::string_view format) {
  return formatDateTime(days, format, true);
}

namespace {

std::string formatDateTime(double days, std::string_view format, bool timestamp) {
  // A timestamp keeps its fraction: its second is the whole second it is in, never rounded up.
  const SplitSecond second = timestamp ? splitSecond(days) : SplitSecond{days, 0};
  const long long microsecond = second.microsecond;
  days = second.wholeSeconds;
  const Parts p = split(days);
  const double dayNumber = std::floor(std::llround(days * 86400.0) / 86400.0);
  const int dayOfYear = static_cast<int>(dayNumber - daysFromCivil(p.year, 1, 1)) + 1;
  // ISO weeks start on Monday; a week belongs to the year its Thursday is in.
  const int isoWeekday = (p.weekday + 6) % 7 + 1;
  const double thursday = dayNumber - isoWeekday + 4;
  int isoYear, isoMonth, isoDay;
  civilFromDays(thursday, isoYear, isoMonth, isoDay);
  const int isoWeek = static_cast<int>(thursday - daysFromCivil(isoYear, 1, 1)) / 7 + 1;
  std::string out;
  // FM toggles fill mode: numbers lose their leading zeros and names their trailing blanks (without
  // it, MONTH and DAY are as wide as the longest name).
  bool fill = false;
  auto name = [&](std::string word, size_t width) {
    if (!fill && word.size() < width) word.append(width - word.size(), ' ');
    return word;
  };
  for (size_t i = 0; i < format.size();) {
    if (startsWith(format, i, "FM")) {
      fill = !fill;
      i += 2;
      continue;
    }
    if (startsWith(format, i, "FX")) {  // exact matching is a matter of reading dates
      i += 2;
      continue;
    }
    if (format[i] == '"') {
      const size_t end = format.find('"', i + 1);
      out += format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1);
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    if (isDatePunctuation(format[i])) {
      out += format[i++];
      continue;
    }
    size_t fractionLength = 0;
    if (const int digits = timestamp ? fractionElementAt(format, i, fractionLength) : 0; digits > 0) {
      const std::string all = pad(static_cast<int>(microsecond), 6) + "000";
      out += all.substr(0, static_cast<size_t>(digits));
      i += fractionLength;
      continue;
    }
    if (timestamp && (format[i] == 'X' || format[i] == 'x')) {  // the radix character
      out += '.';
      ++i;
      continue;
    }
    const std::string_view e = outputElementAt(format, i);
    if (e.empty()) unknownDateFormat();
    const std::string_view asWritten = format.substr(i, e.size());
    i += e.size();
    // The numbers: value and width without fill mode.
    long long value = 0;
    int width = 0;
    if (e == "DD")
      value = p.day, width = 2;
    else if (e == "D")
      value = p.weekday + 1, width = 1;
    else if (e == "DDD")
      value = dayOfYear, width = 3;
    else if (e == "MM")
      value = p.month, width = 2;
    else if (e == "YYYY" || e == "RRRR")
      value = p.year, width = 4;
    else if (e == "YYY")
      value = p.year % 1000, width = 3;
    else if (e == "YY" || e == "RR")
      value = p.year % 100, width = 2;
    else if (e == "Y")
      value = p.year % 10, width = 1;
    else if (e == "IYYY")
      value = isoYear, width = 4;
    else if (e == "IYY")
      value = isoYear % 1000, width = 3;
    else if (e == "IY")
      value = isoYear % 100, width = 2;
    else if (e == "I")
      value = isoYear % 10, width = 1;
    else if (e == "HH24")
      value = p.hour, width = 2;
    else if (e == "HH" || e == "HH12")
      value = p.hour % 12 == 0 ? 12 : p.hour % 12, width = 2;
    else if (e == "MI")
      value = p.minute, width = 2;
    else if (e == "SS")
      value = p.second, width = 2;
    else if (e == "SSSSS")
      value = p.hour * 3600 + p.minute * 60 + p.second, width = 5;
    else if (e == "J")
      value = static_cast<long long>(dayNumber) + 2415019, width = 7;  // 1899-12-30 is day 2415019
    else if (e == "Q")
      value = (p.month - 1) / 3 + 1, width = 1;
    else if (e == "W")
      value = (p.day - 1) / 7 + 1, width = 1;
    else if (e == "WW")
      value = (dayOfYear - 1) / 7 + 1, width = 2;
    else if (e == "IW")
      value = isoWeek, width = 2;
    else if (e == "CC")
      value = (p.year + 99) / 100, width = 2;
    if (width > 0) {
      // TH, SP, SPTH / THSP after a number: ordinal, in words, ordinal words.
      const bool spell = startsWith(format, i, "SP");
      const std::string_view rest = format.substr(std::min(format.size(), i + (spell ? 2 : 0)));
      const bool ordinal = startsWith(rest, 0, "TH");
      const bool spellAfter = !spell && ordinal && startsWith(rest, 2, "SP");
      i += (spell ? 2 : 0) + (ordinal ? 2 : 0) + (spellAfter ? 2 : 0);
      if (spell || spellAfter) {
        const std::string words = ordinal ? spelledOrdinal(spelled(value)) : spelled(value);
        out += inCaseOf(words, asWritten);
        continue;
      }
      out += fill ? std::to_string(value) : pad(static_cast<int>(value), width);
      if (ordinal)
        out += std::islower(static_cast<unsigned char>(asWritten[0])) ? inCaseOf(ordinalSuffix(value), "th")
                                                                      : ordinalSuffix(value);
      continue;
    }
    if (e == "Y,YYY") {
      const std::string digits = pad(p.year, 4);
      out += digits.substr(0, digits.size() - 3) + "," + digits.substr(digits.size() - 3);
    } else if (e == "AM" || e == "PM") {
      out += inCaseOf(p.hour < 12 ? "AM" : "PM", asWritten);
    } else if (e == "A.M." || e == "P.M.") {
      out += inCaseOf(p.hour < 12 ? "A.M." : "P.M.", asWritten);
    } else if (e == "AD" || e == "BC") {
      out += inCaseOf(p.year > 0 ? "AD" : "BC", asWritten);
    } else if (e == "A.D." || e == "B.C.") {
      out += inCaseOf(p.year > 0 ? "A.D." : "B.C.", asWritten);
    } else if (e == "MON") {
      out += capitalized(kMonths[static_cast<size_t>(p.month - 1)], asWritten);
    } else if (e == "MONTH") {
      out += name(capitalized(kMonthNames[static_cast<size_t>(p.month - 1)], asWritten), 9);
    } else if (e == "DAY") {
      out += name(capitalized(kDays[static_cast<size_t>(p.weekday)], asWritten), 9);
    } else if (e == "DY") {
      out += capitalized(std::string(kDays[static_cast<size_t>(p.weekday)]).substr(0, 3).c_str(), asWritten);
    } else if (e == "RM") {
      out += name(inCaseOf(kRomanMonths[static_cast<size_t>(p.month - 1)], asWritten), 4);
    } else if (e == "YEAR") {
      out += inCaseOf(spelledYear(p.year), asWritten);
    }
  }
  return out;
}

}  // namespace

namespace {
// The computer's local date as a day count, for a date read without a session's clock.
double localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
}  // namespace

namespace {

double readDateTime(std::string_view text, std::string_view format, std::optional<double> today,
                    bool timestamp) {
  int year = 0, month = 0, day = 1, hour = 0, minute = 0, second = 0;
  long long microsecond = 0;
  bool pm = false, meridian = false, haveYear = false, haveMonth = false, yearCutOff = false;
  // FX: the text must match the format exactly (its separators, each number at its full width unless
  // FM); FM inside FX lifts the width rule again.
  bool exact = false, fill = false;
  size_t t = 0;
  auto readInt = [&](int maxDigits, int& out) {
    size_t n = 0;
    int v = 0;
    while (n < static_cast<size_t>(maxDigits) && t < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[t]))) {
      v = v * 10 + (text[t++] - '0');
      ++n;
    }
    out = v;
    if (n == 0) throw OracleError(1858, "a non-numeric character was found where a numeric was expected");
    if (exact && !fill && n < static_cast<size_t>(maxDigits))
      throw OracleError(1862, "the numeric value does not match the length of the format item");
  };
  for (size_t i = 0; i < format.size();) {
    if (startsWith(format, i, "FM") || startsWith(format, i, "FX")) {
      (startsWith(format, i, "FM") ? fill : exact) = !(startsWith(format, i, "FM") ? fill : exact);
      i += 2;
      continue;
    }
    size_t fractionLength = 0;
    if (const int digits = timestamp ? fractionElementAt(format, i, fractionLength) : 0; digits > 0) {
      i += fractionLength;
      size_t n = 0;
      long long v = 0;
      for (; n < static_cast<size_t>(digits) && t < text.size() &&
             std::isdigit(static_cast<unsigned char>(text[t]));
           ++n)
        v = v * 10 + (text[t++] - '0');
      if (n == 0 && t < text.size())
        throw OracleError(1858, "a non-numeric character was found where a numeric was expected");
      if (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t])))
        throw OracleError(1880, "the fractional seconds must be between 0 and 999999999");
      for (size_t k = n; k < 9; ++k) v *= 10;
      microsecond = (v + 500) / 1000;  // nanoseconds to what a day count keeps
      continue;
    }
    // A DATE has no fraction of a second: FF is no element of its formats.
    if (!timestamp && startsWith(format, i, "FF")) throw OracleError(1821, "date format not recognized");
    const std::string_view e = elementAt(format, i);
    if (e.empty()) {
      const bool radix = timestamp && (format[i] == 'X' || format[i] == 'x');
      const char expected = radix ? '.' : format[i];
      if (exact) {
        if (t < text.size() && text[t] != expected)
          throw OracleError(1861, "literal does not match format string");
        if (t < text.size()) ++t;
      } else if (t < text.size() && !std::isalnum(static_cast<unsigned char>(text[t]))) {
        // A separator in the format matches any one separator (Oracle is lenient here).
        ++t;
      } else if (t < text.size() && expected != text[t]) {
        throw OracleError(1861, "literal does not match format string");
      }
      ++i;
      continue;
    }
    i += e.size();
    // Missing trailing elements default (a date without its time); a year cut off is an error.
    if (t >= text.size()) {
      yearCutOff = yearCutOff || exact || e == "YYYY" || e == "RRRR" || e == "YY" || e == "RR";
      continue;
    }
    if (e == "DD")
      readInt(2, day);
    else if (e == "MM") {
      readInt(2, month);
      haveMonth = true;
    } else if (e == "YYYY") {
      // Four digits of the year as written: '25' is the year 25.
      readInt(4, year);
      haveYear = true;
    } else if (e == "RRRR") {
      const size_t start = t;
      readInt(4, year);
      if (t - start <= 2) year += year < 50 ? 2000 : 1900;
      haveYear = true;
    } else if (e == "YY" || e == "RR") {
      const size_t start = t;
      readInt(4, year);
      if (t - start <= 2) year += (e == "RR" && year >= 50) ? 1900 : 2000;
      haveYear = true;
    } else if (e == "HH24")
      readInt(2, hour);
    else if (e == "HH" || e == "HH12") {
      readInt(2, hour);
      meridian = true;
      if (hour < 1 || hour > 12) throw OracleError(1849, "hour must be between 1 and 12");
    } else if (e == "MI")
      readInt(2, minute);
    else if (e == "SS")
      readInt(2, second);
    else if (e == "AM" || e == "PM") {
      pm = startsWith(text, t, "PM");
      if (!pm && !startsWith(text, t, "AM")) throw OracleError(1855, "AM/A.M. or PM/P.M. required");
      t += 2;
    } else if (e == "MON" || e == "MONTH") {
      bool found = false;
      for (size_t m = 0; m < 12 && !found; ++m) {
        if (!startsWith(text, t, kMonths[m])) continue;
        month = static_cast<int>(m) + 1;
        haveMonth = true;
        t += startsWith(text, t, kMonthNames[m]) ? std::string_view(kMonthNames[m]).size() : 3;
        found = true;
      }
      if (!found) throw OracleError(1843, "not a valid month");
    } else {
      throw OracleError(1821, "date format not recognized");
    }
  }
  while (t < text.size() && text[t] == ' ') ++t;
  if (t != text.size())
    throw OracleError(1830, "date format picture ends before converting entire input string");
  if (yearCutOff) throw OracleError(1840, "input value not long enough for date format");
  if (!haveYear || !haveMonth) {
    int thisYear, thisMonth, thisDay;
    civilFromDays(today ? *today : localToday(), thisYear, thisMonth, thisDay);
    if (!haveYear) year = thisYear;
    if (!haveMonth) month = thisMonth;
  }
  if (meridian && pm && hour < 12) hour += 12;
  if (meridian && !pm && hour == 12) hour = 0;
  if (year == 0) throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  if (month < 1 || month > 12) throw OracleError(1843, "not a valid month");
  if (day < 1 || day > 31) throw OracleError(1847, "day of month must be between 1 and last day of month");
  if (hour > 23) throw OracleError(1850, "hour must be between 0 and 23");
  if (minute > 59) throw OracleError(1851, "minutes must be between 0 and 59");
  if (second > 59) throw OracleError(1852, "seconds must be between 0 and 59");
  // The day must exist in its month (31/02 is no date).
  int y2, m2, d2;
  civilFromDays(daysFromCivil(year, month, day), y2, m2, d2);
  if (m2 != month || d2 != day) throw OracleError(1839, "date not valid for month specified");
  // The time of day as one fraction, so the day count is rounded once.
  return daysFromCivil(year, month, day) +
         ((hour * 3600 + minute * 60 + second) * 1.0e6 + static_cast<double>(microsecond)) / 86400.0e6;
}

}  // namespace

double readDate(std::string_view text, std::string_view format, std::optional<double> today) {
  return readDateTime(text, format, today, false);
}

double readTimestamp(std::string_view text, std::string_view format, std::optional<double> today) {
  return readDateTime(text, format, today, true);
}

std::optional<double> parseDate(std::string_view text, std::string_view format, std::optional<double> today) {
  try {
    return readDate(text, format, today);
  } catch (const OracleError&) {
    return std::nullopt;
  }
}

}  // namespace korva::sqlite
