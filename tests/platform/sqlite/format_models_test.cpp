// TO_CHAR and TO_NUMBER number format models through a real session: each case is an Oracle
// statement and the text the server prints, worked out from the model's rules by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

class FormatModelSession : public SharedPlantSession<FormatModelSession> {
 public:
  static std::string tables() { return std::string(); }

 protected:
  static std::vector<std::string> row(const std::string& sql) {
    const auto rows = rowsAsText(*session_, sql);
    return rows.empty() ? std::vector<std::string>{} : rows.front();
  }
};

struct ModelCase {
  const char* name;
  const char* sql;
  std::vector<std::string> row;
};

class FormatModels : public FormatModelSession, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(FormatModels, PrintAsTheServerPrints) {
  session_->state().nls = NlsSettings{};
  try {
    EXPECT_EQ(row(GetParam().sql), GetParam().row) << GetParam().sql;
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << GetParam().sql;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatModels,
    ::testing::Values(
        // A model with no digit place has no room even for the "0" of zero: hashes, one more than
        // the model's places ('FM' none, 'D' and '.' the decimal character).
        ModelCase{
            "NoDigitPlaceForZero",
            "SELECT TO_CHAR(0, 'FM'), TO_CHAR(0, 'S'), TO_CHAR(0, 'MI'), TO_CHAR(0, 'D'), TO_CHAR(0, '.'), "
            "TO_CHAR(0, 'FMMI'), TO_CHAR(0.2, 'FM') FROM DUAL",
            {"#", "#", "#", "##", "##", "#", "#"}},
        ModelCase{
            "NoDigitPlaceForAWholeNumber", "SELECT TO_CHAR(7, 'FM'), TO_CHAR(-7, 'S') FROM DUAL", {"#", "#"}},
        // One digit place is enough for zero.
        ModelCase{"OneDigitPlaceForZero",
                  "SELECT TO_CHAR(0, 'FM9'), TO_CHAR(0, '9'), TO_CHAR(0, 'S9') FROM DUAL",
                  {"0", " 0", "+0"}},
        // S at the start: the sign just before the first digit printed, the blanks of unused places
        // before it (the width stays the model's digits and the sign).
        ModelCase{"SignAtTheStart",
                  "SELECT TO_CHAR(-12, 'S9999'), TO_CHAR(12, 'S9999'), TO_CHAR(0, 'S9999'), TO_CHAR(-12, "
                  "'FMS9999'), TO_CHAR(12, 'S0999'), TO_CHAR(-1234.5, 'S9G999D99') FROM DUAL",
                  {"  -12", "  +12", "   +0", "-12", "+0012", "-1,234.50"}},
        // Places for more digits than a double holds: every digit printed is the number's own
        // (1/3 has 40 digits, 0.1 is exactly one tenth, the long literal keeps its 20 digits).
        ModelCase{"ModelOfMoreThanFifteenDigits",
                  "SELECT TO_CHAR(12345678901234567890, '99999999999999999999'), TO_CHAR(1 / 3, "
                  "'0.99999999999999999999'), TO_CHAR(0.1, 'FM0.000000000000000000') FROM DUAL",
                  {" 12345678901234567890", " 0.33333333333333333333", "0.100000000000000000"}},
        // S at the end: the sign after the digits, a plus for a positive value.
        ModelCase{"SignAtTheEnd",
                  "SELECT TO_CHAR(5, '999S'), TO_CHAR(-5, '999S'), TO_CHAR(-12, 'FM999S') FROM DUAL",
                  {"  5+", "  5-", "12-"}},
        // PR: a negative value in angle brackets, a positive one between blanks.
        ModelCase{"NegativeInAngleBrackets",
                  "SELECT TO_CHAR(-5, '999PR'), TO_CHAR(5, '999PR'), TO_CHAR(-1234.5, 'FM9G999D99PR'), "
                  "TO_CHAR(7, 'FM9PR') FROM DUAL",
                  {"  <5>", "   5 ", "<1,234.5>", "7"}},
        // RN: Roman numerals right-aligned in 15 characters, 'rn' in lower case, hashes outside 1..3999.
        ModelCase{
            "RomanNumerals",
            "SELECT TO_CHAR(1994, 'RN'), TO_CHAR(4, 'FMrn'), TO_CHAR(3999, 'FMRN'), TO_CHAR(3.5, 'FMRN'), "
            "TO_CHAR(0, 'RN'), TO_CHAR(4000, 'FMRN') FROM DUAL",
            {"        MCMXCIV", "iv", "MMMCMXCIX", "IV", "###############", "###############"}},
        // EEEE: one integer digit, the model's fraction digits, a two-digit signed exponent, and room
        // for a sign and a third exponent digit.
        ModelCase{
            "ScientificNotation",
            "SELECT TO_CHAR(1234567, '9.99EEEE'), TO_CHAR(-0.000123, '9.9EEEE'), TO_CHAR(0, '9.9EEEE'), "
            "TO_CHAR(12345, 'FM9EEEE'), TO_CHAR(9.996, '9.99EEEE') FROM DUAL",
            {"  1.23E+06", " -1.2E-04", "  0.0E+00", "1E+04", "  1.00E+01"}},
        // X: hexadecimal of a whole number (rounded), a leading blank unless 0 or FM; hashes when it
        // is negative or too wide.
        ModelCase{"Hexadecimal",
                  "SELECT TO_CHAR(255, 'XX'), TO_CHAR(255, 'xxxx'), TO_CHAR(10, '0XXX'), TO_CHAR(256, 'XX'), "
                  "TO_CHAR(-1, 'XX'), TO_CHAR(255, 'FMXXXX'), TO_CHAR(10.5, 'XX') FROM DUAL",
                  {" FF", "   ff", "000A", "###", "###", "FF", "  B"}},
        ModelCase{"HexadecimalRead",
                  "SELECT TO_NUMBER('ff', 'XX'), TO_NUMBER('1A', 'XXX') + 1 FROM DUAL",
                  {"255", "27"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModelErrorCase {
  const char* name;
  const char* sql;
  int code;
};

class FormatModelErrors : public FormatModelSession, public ::testing::WithParamInterface<ModelErrorCase> {};

TEST_P(FormatModelErrors, FailAsTheServerFails) {
  session_->state().nls = NlsSettings{};
  try {
    row(GetParam().sql);
    FAIL() << "no error: " << GetParam().sql;
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), GetParam().code) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatModelErrors,
    ::testing::Values(ModelErrorCase{"HexadecimalAfterADigit", "SELECT TO_CHAR(1, '9X') FROM DUAL", 1481},
                      ModelErrorCase{"RomanNumeralsWithDigits", "SELECT TO_CHAR(1, 'RN9') FROM DUAL", 1481},
                      ModelErrorCase{"DigitsAfterTheExponent", "SELECT TO_CHAR(1, '9EEEE9') FROM DUAL", 1481},
                      ModelErrorCase{"BracketsNotAtTheEnd", "SELECT TO_CHAR(1, '9PR9') FROM DUAL", 1481},
                      ModelErrorCase{"NoHexadecimalDigit", "SELECT TO_NUMBER('FG', 'XX') FROM DUAL", 1722},
                      ModelErrorCase{"MoreHexadecimalDigitsThanPlaces",
                                     "SELECT TO_NUMBER('FFF', 'XX') FROM DUAL", 1722}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
