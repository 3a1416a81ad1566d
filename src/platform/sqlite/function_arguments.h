#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/sqlite/nls_settings.h"
#include "platform/sqlite/value.h"

struct sqlite3_context;
struct sqlite3_value;

namespace korva::sqlite {

class Session;
class Decimal;

using Args = std::span<const Value>;

// One Oracle function as a SQLite function of every session.
struct OracleFunction {
  const char* name;
  int args;  // -1: variadic
  // Lets SQLite evaluate a call on constants once per statement; the functions that read the
  // session's NLS settings may say so too, the settings cannot change during a statement.
  bool deterministic;
  Value (*call)(Session&, Args);
  // The most frequent calls answered on SQLite's own values, without building Values: false hands
  // the call to `call` (an argument it does not handle, anything that may raise an error).
  bool (*direct)(sqlite3_context*, int argc, sqlite3_value** argv) = nullptr;
};

// Conversions as the server does them implicitly: text with the session's decimal character (else
// ORA-01722), numbers and dates printed as the server prints them; '' is NULL.
std::optional<std::string> textOf(const Value& v, const Session& s);
// The decimal character and group separator one call of TO_CHAR or TO_NUMBER works with: the
// session's, or its NLS argument's at `at` when it has one; nullopt when that argument is NULL (the
// call's result is NULL). Only the characters, so the usual call copies no text.
struct NumericCharacters {
  char decimal;
  char group;
};
std::optional<NumericCharacters> numericCharactersOfCall(const Session& s, Args args, size_t at);
std::optional<double> numberOf(const Value& v, const Session& s);
// A whole number comes back as an integer, so it prints and binds as the server's NUMBER does.
// A result past the server's NUMBER range (magnitude 1E126 and above, or no number at all) raises
// ORA-01426 numeric overflow.
Value numberValue(double v);
// Numbers with every digit the server keeps: the argument as a decimal (text read with the session's
// decimal character, else ORA-01722), and a result rounded to the server's precision (ORA-01426 from
// 1E126 on) in the form values carry it.
std::optional<Decimal> decimalOf(const Value& v, const Session& s);
Value exactNumberValue(const Decimal& number);
double checkedNumber(double v);
// A DATE result outside the server's calendar (4712 BC to 9999 AD) raises ORA-01841.
double checkedDate(double days);
// Text results: the empty text is NULL.
Value textValue(std::string text);
Value textValue(std::u32string_view chars);

// UTF-8 to code points and back: positions and lengths count characters, not bytes.
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(std::u32string_view chars);

// The further function families, each in its own file, registered with the rest.
std::span<const OracleFunction> numberFunctions();
std::span<const OracleFunction> textFunctions();
std::span<const OracleFunction> dateFunctions();
std::span<const OracleFunction> timestampFunctions();
std::span<const OracleFunction> writtenValueFunctions();
std::span<const OracleFunction> cyclePathFunctions();

}  // namespace korva::sqlite
