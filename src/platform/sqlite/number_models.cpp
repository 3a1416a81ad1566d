/*
 * Prints numbers as Roman numerals, hexadecimal or scientific notation, and reads hexadecimal
 * back. Each public function strips FM and parses the format first, so a caller can try one after
 * another until one recognises the model. The value is then rounded and laid out to a width that
 * follows from the model, with the padding blanks dropped under FM. Nothing is kept between calls,
 * and the model is parsed again each time.
 */
#include "platform/sqlite/number_models.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

[[noreturn]] void badModel() {
  throw OracleError(1481, "invalid number format model");
}

char upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The model without a leading FM, and whether it had one.
std::string_view withoutFillMode(std::string_view format, bool& fillMode) {
  // The size is tested before the letters, so a format of one character is not read past its end.
  // The returned view points into the caller's text.
  fillMode = format.size() >= 2 && upper(format[0]) == 'F' && upper(format[1]) == 'M';
  return fillMode ? format.substr(2) : format;
}

// Takes the largest numeral that still fits, again and again. The subtractive pairs stand in the
// table as entries of their own, so 1994 becomes M, CM, XC, IV. The caller checks the range; a
// number below 1 would give an empty text.
std::string roman(int n) {
  static constexpr std::array<std::pair<int, const char*>, 13> kNumerals = {{{1000, "M"},
                                                                             {900, "CM"},
                                                                             {500, "D"},
                                                                             {400, "CD"},
                                                                             {100, "C"},
                                                                             {90, "XC"},
                                                                             {50, "L"},
                                                                             {40, "XL"},
                                                                             {10, "X"},
                                                                             {9, "IX"},
                                                                             {5, "V"},
                                                                             {4, "IV"},
                                                                             {1, "I"}}};
  std::string out;
  for (const auto& [size, numeral] : kNumerals)
    for (; n >= size; n -= size) out += numeral;
  return out;
}

}  // namespace

std::optional<std::string> formatRomanNumeral(double value, std::string_view format) {
  bool fillMode = false;
  const std::string_view model = withoutFillMode(format, fillMode);
  if (model.size() != 2 || upper(model[0]) != 'R' || upper(model[1]) != 'N') return std::nullopt;
  constexpr size_t kWidth = 15;  // MMMDCCCLXXXVIII, the longest numeral
  const double whole = roundHalfAwayFromZero(value, 0);
  if (!(whole >= 1 && whole <= 3999)) return std::string(kWidth, '#');
  std::string out = roman(static_cast<int>(whole));
  // The first letter alone decides the case: rN prints in lower case, Rn in upper case.
  if (std::islower(static_cast<unsigned char>(model[0])))
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return fillMode ? out : std::string(kWidth - out.size(), ' ') + out;
}

namespace {

struct HexModel {
  bool fillMode = false;
  size_t places = 0;         // X and 0 together
  bool leadingZero = false;  // the model opens with 0
  bool lowerCase = false;
};

// A single X anywhere marks the format as hexadecimal. From then on only 0s before the first X and
// Xs after it are accepted: 00XX has four places and a leading zero, while X0 and 9X throw.
std::optional<HexModel> hexModel(std::string_view format) {
  HexModel m;
  const std::string_view model = withoutFillMode(format, m.fillMode);
  const size_t firstX = model.find_first_of("Xx");
  if (firstX == std::string_view::npos) return std::nullopt;
  for (size_t i = 0; i < model.size(); ++i) {
    const bool zero = model[i] == '0' && i < firstX;
    if (!zero && upper(model[i]) != 'X') badModel();
  }
  m.places = model.size();
  m.leadingZero = firstX > 0;
  m.lowerCase = model[firstX] == 'x';
  return m;
}

}  // namespace

std::optional<std::string> formatHexadecimal(double value, std::string_view format) {
  const auto m = hexModel(format);
  if (!m) return std::nullopt;
  // One more than the places, to match the normal output with its leading blank.
  const std::string overflow(m->places + 1, '#');
  const double whole = roundHalfAwayFromZero(value, 0);
  // Past 2^53 a double no longer holds every whole number: its hexadecimal would print digits it
  // does not have.
  if (!(whole >= 0 && whole < 9007199254740992.0)) return overflow;
  // Ample room: a whole number below 2^53 has at most 14 hexadecimal digits.
  char buf[32];
  std::snprintf(buf, sizeof buf, m->lowerCase ? "%llx" : "%llX", static_cast<unsigned long long>(whole));
  std::string digits = buf;
  if (digits.size() > m->places) return overflow;
  // A leading 0 is tested before FM, so the zeros stay even with FM. For 255, 0XXX gives "00FF",
  // FMXXXX gives "FF", and XXXX gives "FF" after three blanks, five characters in all.
  if (m->leadingZero) return std::string(m->places - digits.size(), '0') + digits;
  if (m->fillMode) return digits;
  return std::string(m->places - digits.size() + 1, ' ') + digits;
}

std::optional<double> readHexadecimal(std::string_view text, std::string_view format) {
  const auto m = hexModel(format);
  if (!m) return std::nullopt;
  size_t begin = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  // Surrounding blanks do not count toward the length. The npos test must come first: for an empty
  // or blank text both positions are npos, and the length would work out as 1 and pass.
  if (begin == std::string_view::npos || end - begin + 1 > m->places)
    throw OracleError(1722, "invalid number");
  double value = 0;
  for (size_t i = begin; i <= end; ++i) {
    const char c = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) throw OracleError(1722, "invalid number");
    // Each digit shifts the earlier ones up one place: "FF" is 15, then 15 * 16 + 15 = 255.
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : upper(c) - 'A' + 10);
  }
  return value;
}

namespace {

struct ScientificModel {
  bool fillMode = false;
  bool leadingSign = false, trailingSign = false, trailingMinus = false, angleBrackets = false;
  // nlsDecimal means the mark was written as D and prints as decimalCharacter; a mark written as a
  // point stays a point.
  bool decimal = false, nlsDecimal = false;
  int fractionDigits = 0;
};

// The part after EEEE: nothing, S, MI or PR.
void readScientificTail(std::string_view tail, ScientificModel& m) {
  std::string upperTail;
  for (char c : tail) upperTail += upper(c);
  if (upperTail == "S" && !m.leadingSign)
    m.trailingSign = true;
  else if (upperTail == "MI" && !m.leadingSign)
    m.trailingMinus = true;
  else if (upperTail == "PR" && !m.leadingSign)
    m.angleBrackets = true;
  else if (!upperTail.empty())
    badModel();
}

std::optional<ScientificModel> scientificModel(std::string_view format) {
  ScientificModel m;
  std::string_view model = withoutFillMode(format, m.fillMode);
  size_t e = 0;
  // Finds the first EEEE. Adding 4 to e, not subtracting it from size(), keeps a model shorter
  // than four characters from wrapping around. Without a match the loop ends with e + 4 past the
  // end, which the test after it relies on.
  for (; e + 4 <= model.size(); ++e)
    if (upper(model[e]) == 'E' && upper(model[e + 1]) == 'E' && upper(model[e + 2]) == 'E' &&
        upper(model[e + 3]) == 'E')
      break;
  if (e + 4 > model.size()) return std::nullopt;
  readScientificTail(model.substr(e + 4), m);
  model = model.substr(0, e);
  if (!model.empty() && upper(model[0]) == 'S') {
    m.leadingSign = true;
    model.remove_prefix(1);
  }
  bool integerDigit = false;
  for (char c : model) {
    // Places before the mark are noted but not counted, since one integer digit is printed anyway:
    // 99.99EEEE prints as 9.99EEEE does. A second mark falls through to badModel.
    if (c == '9' || c == '0') {
      if (m.decimal)
        ++m.fractionDigits;
      else
        integerDigit = true;
    } else if ((c == '.' || upper(c) == 'D') && !m.decimal) {
      m.decimal = true;
      m.nlsDecimal = upper(c) == 'D';
    } else {
      badModel();
    }
  }
  // At least one digit place is needed on either side: .9EEEE is accepted, a bare EEEE is not.
  if (!integerDigit && m.fractionDigits == 0) badModel();
  return m;
}

}  // namespace

std::optional<std::string> formatScientific(double value, std::string_view format, char decimalCharacter) {
  const auto m = scientificModel(format);
  if (!m) return std::nullopt;
  // Infinity and NaN must stop here, because casting their logarithm to int below is undefined.
  // Two fraction digits give ten signs, the length of "  1.23E+06".
  if (!std::isfinite(value)) return std::string(static_cast<size_t>(m->fractionDigits) + 8, '#');
  const double magnitude = std::fabs(value);
  // Zero has no logarithm and is given exponent 0. For 1234567 the logarithm is about 6.09, so the
  // exponent is 6 and the mantissa 1.234567 before rounding.
  int exponent = magnitude == 0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
  double mantissa =
      magnitude == 0 ? 0 : roundHalfAwayFromZero(magnitude / std::pow(10.0, exponent), m->fractionDigits);
  if (mantissa >= 10) {  // 9.996 with two places is 10.00: one more in the exponent
    ++exponent;
    // Starts again from the magnitude so that the value is rounded only once: 9.996 becomes 0.9996
    // with exponent 1, and prints as 1.00E+01.
    mantissa = roundHalfAwayFromZero(magnitude / std::pow(10.0, exponent), m->fractionDigits);
  } else if (mantissa != 0 && mantissa < 1) {  // log10 just below a power of ten
    --exponent;
    mantissa = roundHalfAwayFromZero(magnitude / std::pow(10.0, exponent), m->fractionDigits);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", m->fractionDigits, mantissa);
  std::string body = buf;
  // printf writes no point when there are no fraction digits, but a model such as 9.EEEE still
  // shows its mark.
  if (m->decimal && m->fractionDigits == 0) body += '.';
  for (char& c : body)
    if (c == '.') c = m->nlsDecimal ? decimalCharacter : '.';
  // Two digits are a minimum, not a limit: 6 prints as E+06 and 100 as E+100.
  std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  body += buf;
  const bool negative = value < 0 && mantissa != 0;
  // The server keeps room for a three-digit exponent (E+100): a blank before the sign when it has two.
  const std::string room = std::abs(exponent) < 100 && !m->fillMode ? " " : "";
  // Without FM, each sign style gives both signs the same width, so columns line up: with PR,
  // -1234567 is " <1.23E+06>" and 1234567 is "  1.23E+06 ". FM drops the blanks but keeps the
  // signs and brackets.
  if (m->leadingSign) return room + (negative ? "-" : "+") + body;
  if (m->trailingSign) return room + body + (negative ? "-" : "+");
  if (m->trailingMinus) return room + body + (negative ? "-" : m->fillMode ? "" : " ");
  if (m->angleBrackets)
    return negative ? room + "<" + body + ">" : m->fillMode ? body : room + " " + body + " ";
  return room + (negative ? "-" : m->fillMode ? "" : " ") + body;
}

}  // namespace korva::sqlite
