// Function arguments as the server converts them implicitly, and characters counted as characters.
#include "platform/sqlite/function_arguments.h"

#include <cmath>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/nls_argument.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

// ---- conversions as the server does them implicitly -------------------------------------------

std::optional<std::string> textOf(const Value& v, const Session& s) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return std::nullopt;
    case Value::Kind::Text: {
      const std::string& t = std::get<std::string>(v.storage());
      if (t.empty()) return std::nullopt;
      return t;
    }
    case Value::Kind::Integer:
      return std::to_string(std::get<std::int64_t>(v.storage()));
    case Value::Kind::Float:
      return formatNumber(std::get<double>(v.storage()), s.state().nls.decimalCharacter);
    case Value::Kind::DateTime:
      return formatDate(v.asDays(), s.state().nls.dateFormat);
    case Value::Kind::Blob:
      // A tagged BLOB is an exact decimal and prints as a number with the session's decimal
      // character; other BLOBs take the plain conversion below.
      if (const auto number = taggedDecimal(v.asBlob()))
        return number->toText(s.state().nls.decimalCharacter);
      return v.toText();
  }
  return std::nullopt;
}

std::optional<NumericCharacters> numericCharactersOfCall(const Session& s, Args args, size_t at) {
  const NlsSettings& session = s.state().nls;
  if (args.size() <= at) return NumericCharacters{session.decimalCharacter, session.groupSeparator};
  const auto argument = textOf(args[at], s);
  if (!argument) return std::nullopt;
  const NlsSettings call = withNlsArgument(session, *argument);
  return NumericCharacters{call.decimalCharacter, call.groupSeparator};
}

std::optional<double> numberOf(const Value& v, const Session& s) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return std::nullopt;
    case Value::Kind::Integer:
      // Past 2^53 an integer may lose its last digits here: 9007199254740993 becomes
      // 9007199254740992. decimalOf keeps them.
      return static_cast<double>(std::get<std::int64_t>(v.storage()));
    case Value::Kind::Float:
      return std::get<double>(v.storage());
    case Value::Kind::DateTime:
      return v.asDays();
    case Value::Kind::Text: {
      // Text becomes a number with the session's decimal character only: with ',' as decimal
      // character "1.5" is no number, as on the server (ORA-01722).
      std::string t = std::get<std::string>(v.storage());
      if (t.empty()) return std::nullopt;
      const char decimal = s.state().nls.decimalCharacter;
      if (decimal != '.') {
        // The point must be refused before the loop below writes points of its own. With ',' as
        // decimal character, "1,5" turns into "1.5" and is read, while "1.5" stops here.
        if (t.find('.') != std::string::npos) throw OracleError(ora::kInvalidNumber, "invalid number");
        for (char& c : t)
          if (c == decimal) c = '.';
      }
      // These letters occur in hexadecimal, "nan" and "inf", spellings that C's number parsing
      // accepts but a NUMBER does not. E is left out of the list so that "1E5" still passes.
      if (t.find_first_of("xXnNiI") != std::string::npos)
        throw OracleError(ora::kInvalidNumber, "invalid number");
      return Value::text(t).toDouble();  // ORA-01722 when it is no number
    }
    case Value::Kind::Blob:
      return v.toDouble();  // ORA-01722 unless it is one of the engine's exact decimals
  }
  return std::nullopt;
}

std::optional<Decimal> decimalOf(const Value& v, const Session& s) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return std::nullopt;
    case Value::Kind::Integer:
      return Decimal::fromInteger(std::get<std::int64_t>(v.storage()));
    case Value::Kind::Float:
      // A double of 0.1 enters as the decimal 0.1, not as the long binary fraction it stores, so
      // later exact arithmetic starts from the written digits.
      return Decimal::fromDouble(std::get<double>(v.storage()));
    case Value::Kind::DateTime:
      return Decimal::fromDouble(v.asDays());
    case Value::Kind::Blob:
      if (auto number = taggedDecimal(v.asBlob())) return number;
      throw OracleError(ora::kInvalidNumber, "invalid number");
    case Value::Kind::Text: {
      const std::string& t = std::get<std::string>(v.storage());
      if (t.empty()) return std::nullopt;
      const char decimal = s.state().nls.decimalCharacter;
      if (decimal != '.' && t.find('.') != std::string::npos)
        throw OracleError(ora::kInvalidNumber, "invalid number");
      // fromText is given the decimal character, so the text needs no rewriting as in numberOf.
      // Its grammar admits only digits, sign, decimal character and exponent, so no separate
      // letter check is needed.
      auto number = Decimal::fromText(t, decimal);
      if (!number) throw OracleError(ora::kInvalidNumber, "invalid number");
      return number;
    }
  }
  return std::nullopt;
}

Value exactNumberValue(const Decimal& number) {
  // Rounding comes first because it raises the overflow error and settles the digits from which
  // decimalValue picks integer, double or BLOB.
  return decimalValue(number.rounded());
}

// A whole number comes back as an integer, so it prints and binds as the server's NUMBER does.
Value numberValue(double v) {
  checkedNumber(v);
  // The bound lies just under 2^53 (about 9.007e15), where doubles still hold every whole number,
  // so the cast is exact. 3.0 becomes the integer 3, while 2.5 and 1e16 stay doubles.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
    return Value::integer(static_cast<std::int64_t>(v));
  return Value::real(v);
}

// The test is a negated less-than because a comparison with NaN is false: NaN is thus refused
// together with infinity and large magnitudes.
double checkedNumber(double v) {
  // NUMBER holds magnitudes below 1E126; the doubles the engine computes with go further (and to
  // infinity), which the server never shows.
  if (!(std::fabs(v) < 1e126)) throw OracleError(1426, "numeric overflow");
  return v;
}

double checkedDate(double days) {
  static const double first = daysFromCivil(-4712, 1, 1), pastLast = daysFromCivil(10000, 1, 1);
  // The upper end is exclusive: 9999-12-31 with any time of day passes and midnight of 10000-01-01
  // does not. The negated form also refuses NaN.
  if (!(days >= first && days < pastLast))
    throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
  return days;
}

Value textValue(std::u32string_view chars);
Value textValue(std::string text) {
  return text.empty() ? Value::null() : Value::text(std::move(text));
}

// ---- characters: positions and lengths count characters, not bytes ---------------------------

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t n;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c >> 5) == 0x6)
      cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 0xE)
      cp = c & 0x0F, n = 3;
    else if ((c >> 3) == 0x1E)
      cp = c & 0x07, n = 4;
    else
      cp = c, n = 1;  // not UTF-8: keep the byte
    // A sequence cut off by the end of the text gives its lead byte back as one character, which
    // keeps the next loop from reading past the end.
    if (i + n > s.size()) n = 1, cp = c;
    // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 * 64 + 0x29 gives
    // U+00E9. A one-byte character skips the loop.
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += n;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view chars) {
  std::string out;
  for (char32_t cp : chars) {
    // The limits are the most that 7, 11 and 16 payload bits hold, so each character takes the
    // shortest form. A byte decodeUtf8 kept as it was comes back as two: a lone E9 becomes C3 A9.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // U+20AC shows the split: its top four bits give E2, the middle six 82 and the last six AC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

Value textValue(std::u32string_view chars) {
  // Going through the std::string overload makes empty text NULL here too.
  return textValue(encodeUtf8(chars));
}

}  // namespace korva::sqlite
