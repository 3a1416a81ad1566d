/*
 * Converts a stored value to an integer, a double, text or a day count, choosing by the kind the
 * variant holds. Text and BLOBs reach a number through two helpers that throw ORA-01722 when the
 * content is not numeric, and NULL ends in the same error. Conversion to text accepts NULL and
 * gives an empty string.
 */
#include "platform/sqlite/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {
[[noreturn]] void invalidNumber() {
  throw OracleError(ora::kInvalidNumber, "invalid number");
}

// A BLOB is a number only when it is one of the engine's exact decimals.
double blobNumber(const Blob& blob) {
  const auto number = taggedDecimal(blob);
  if (!number) invalidNumber();
  return number->toDouble();
}

// strtod stops at the first character it cannot use: " 1.5 " gives 1.5, while "12 kg" stops at the
// k and throws, as does a text of blanks alone.
double parseNumber(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) invalidNumber();
  while (*end == ' ') ++end;
  if (*end != '\0') invalidNumber();
  return v;
}
}  // namespace

bool Value::isNullOrEmpty() const {
  if (isNull()) return true;
  if (const auto* s = std::get_if<std::string>(&storage_)) return s->empty();
  return false;
}

std::int64_t Value::toInt64() const {
  switch (kind()) {
    case Kind::Integer:
      return std::get<std::int64_t>(storage_);
    case Kind::Float:
      // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
      return static_cast<std::int64_t>(std::llround(std::get<double>(storage_)));
    case Kind::Text:
      return static_cast<std::int64_t>(std::llround(parseNumber(std::get<std::string>(storage_))));
    case Kind::DateTime:
      // The cast drops the time of day: 45000.75 gives 45000, where the same number held as a
      // Float gives 45001.
      return static_cast<std::int64_t>(std::get<DateTime>(storage_).days);
    case Kind::Blob:
      return static_cast<std::int64_t>(std::llround(blobNumber(asBlob())));
    default:
      invalidNumber();
  }
}

double Value::toDouble() const {
  switch (kind()) {
    case Kind::Integer:
      return static_cast<double>(std::get<std::int64_t>(storage_));
    case Kind::Float:
      return std::get<double>(storage_);
    case Kind::Text:
      return parseNumber(std::get<std::string>(storage_));
    case Kind::DateTime:
      return std::get<DateTime>(storage_).days;
    case Kind::Blob:
      return blobNumber(asBlob());
    default:
      invalidNumber();
  }
}

std::string Value::toText() const {
  switch (kind()) {
    case Kind::Null:
      return {};
    case Kind::Integer:
      return std::to_string(std::get<std::int64_t>(storage_));
    case Kind::Float:
      return formatNumber(std::get<double>(storage_));
    case Kind::Text:
      return std::get<std::string>(storage_);
    case Kind::Blob:
      if (const auto number = taggedDecimal(asBlob())) return number->toText();
      // Any other BLOB becomes text byte for byte, with no hex and no change of encoding.
      return std::string(asBlob().begin(), asBlob().end());
    case Kind::DateTime:
      return formatDate(std::get<DateTime>(storage_).days, "DD/MM/YYYY HH24:MI:SS");
  }
  return {};
}

const Blob& Value::asBlob() const {
  // Static, so the returned reference stays valid when the value holds another kind.
  static const Blob kEmpty;
  if (const auto* b = std::get_if<Blob>(&storage_)) return *b;
  return kEmpty;
}

double Value::asDays() const {
  if (const auto* d = std::get_if<DateTime>(&storage_)) return d->days;
  return toDouble();
}

}  // namespace korva::sqlite
