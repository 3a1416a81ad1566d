#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva::sqlite {

// The number format models that stand apart from the digit-place models of TO_CHAR: Roman numerals,
// hexadecimal and scientific notation. Each returns nullopt when `format` is not its kind of model,
// and the server's "#" overflow when the value does not fit; a malformed model of its kind throws
// OracleError ORA-01481.

// [FM]RN or [FM]rn: 1 to 3999 in Roman numerals (upper or lower case as the element is written),
// right-aligned in 15 characters unless FM.
std::optional<std::string> formatRomanNumeral(double value, std::string_view format);

// [FM][0...]X...: the hexadecimal of a non-negative whole number (rounded), one digit per X or 0;
// leading 0s write leading zeros, X or x the digits' case; without FM or 0 a leading blank.
std::optional<std::string> formatHexadecimal(double value, std::string_view format);
// TO_NUMBER(text, '[FM][0...]X...'): the hexadecimal text, no more digits than the model has.
// Throws ORA-01722 when the text is not one.
std::optional<double> readHexadecimal(std::string_view text, std::string_view format);

// [FM][S]9[.9...]EEEE[S|MI|PR]: one integer digit, as many fraction digits as the model has, and a
// signed exponent of at least two digits: 1234567 with '9.99EEEE' is "  1.23E+06".
std::optional<std::string> formatScientific(double value, std::string_view format, char decimalCharacter);

}  // namespace korva::sqlite
