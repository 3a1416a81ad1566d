/*
 * Converts values between Variants and the text form in which the server exchanges them.
 * bindValue() serves the outgoing side; for results, columnInfo() describes a column and
 * cellValue() reads its cells, both guided by the server's type oid and, where there is one, the
 * translator's output column. That output column takes precedence for intervals, which arrive as
 * numbers and are shown as text. The functions keep no state.
 */
#include "platform/data/server_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/data/date_time.h"
#include "platform/sql/identifier_case.h"
#include "platform/sqlite/text_format.h"

namespace korva::data::server {

namespace {

// Server type oids (pg_type.h).
enum : unsigned {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kFloat4 = 700,
  kFloat8 = 701,
  kUnknown = 705,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTimestamp = 1114,
  kTimestampTz = 1184,
  kNumeric = 1700,
};

// std::to_chars writes the shortest text that reads back as the same double and ignores the
// locale, so 12.5 is "12.5" even where a comma is usual.
std::string numberText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string timestampText(const DateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                time.hour(), time.minute(), time.second());
  std::string text = buffer;
  // Milliseconds are written only when present, always with three digits: 50 ms gives ".050".
  if (time.msec() != 0) {
    std::snprintf(buffer, sizeof buffer, ".%03d", time.msec());
    text += buffer;
  }
  return text;
}

// Reads a fixed-width field and stops at the end of the text: in "2025-03-10", two digits at
// position 5 give 3.
int digits(const std::string& text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count && i < text.size(); ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// "2025-03-10 14:05:09", "2025-03-10 14:05:09.25", "2025-03-10": the day count with its fraction.
double daysOf(const std::string& text) {
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  // A full date and time to the second takes 19 characters, so anything shorter is read as a date
  // alone.
  if (text.size() < 19) return DateTime::fromDate(year, month, day).days();
  const DateTime whole =
      DateTime::fromParts(year, month, day, digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
  double fraction = 0;
  // Parsing starts at the point itself: ".25" is a quarter of a second, and dividing by the 86400
  // seconds of a day turns it into days.
  if (text.size() > 20 && text[19] == '.') fraction = std::strtod(text.c_str() + 19, nullptr);
  return whole.days() + fraction / 86400.0;
}

sqlite::Blob byteaOf(const std::string& text) {
  sqlite::Blob bytes;
  // Setting bit 0x20 lowers a letter, so both cases work: 'F' becomes 'f', then 15. The loop
  // starts at 2 to skip the "\x" prefix, and "\x4f" yields the single byte 79.
  const auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (size_t i = 2; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(nibble(text[i]) << 4 | nibble(text[i + 1])));
  return bytes;
}

sqlite::Value numberOf(const std::string& text) {
  // Up to 17 characters always fit a long long. Longer texts, and those with a point or exponent,
  // become doubles: "12" is an integer, "12.00" a real.
  const bool whole = text.find_first_of(".eE") == std::string::npos && text.size() < 18;
  if (whole) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return sqlite::Value::integer(value);
  }
  return sqlite::Value::real(std::strtod(text.c_str(), nullptr));
}

bool isInterval(const sql::OutputColumn* output) {
  return output && (output->time == sql::TimeKind::DaySecond || output->time == sql::TimeKind::YearMonth);
}

}  // namespace

postgres::ServerValue bindValue(const Variant& value) {
  using Type = postgres::ServerValue::Type;
  switch (value.type()) {
    case VariantType::Empty:
    case VariantType::Null:
      // A null carries no type of its own, whichever kind of field it was meant for.
      return {std::nullopt, Type::Untyped};
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
    case VariantType::Boolean:
      return {std::to_string(value.toInt64()), Type::Numeric};
    case VariantType::UInt64:
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Decimal:
    case VariantType::Currency:
      return {numberText(value.toDouble()), Type::Numeric};
    case VariantType::DateTime:
      return {timestampText(value.toDateTime()), Type::Timestamp};
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr: {
      const QString text = value.toString();
      // An empty text is sent as null, as Oracle treats it.
      if (text.isEmpty()) return {std::nullopt, Type::Untyped};
      return {text.toStdString(), Type::Text};
    }
    case VariantType::ByteArray:
      // Bytes go in the server's hex form, the same one byteaOf() reads: the byte 79 is sent as
      // "\x4f".
      return {"\\x" + value.toBlob().toHex().toStdString(), Type::Untyped};
  }
  return {std::nullopt, Type::Untyped};
}

sqlite::ColumnInfo columnInfo(const postgres::ServerColumnType& type, const sql::OutputColumn* output,
                              const std::string& serverName) {
  sqlite::ColumnInfo info;
  info.name = output ? output->name : sql::upperIdentifier(serverName);
  // Tested before the type oid, since the server's type would make the column a number while
  // cellValue() returns formatted text.
  if (isInterval(output)) {
    info.type = sqlite::OracleType::Varchar2;
    info.size = 30;
    return info;
  }
  const int modifier = type.modifier;
  switch (type.oid) {
    case kNumeric:
      info.type = sqlite::OracleType::Number;
      // The server packs precision and scale into the modifier and adds 4. NUMERIC(10,2) has 10 *
      // 65536 + 2 + 4 = 655366, which unpacks to 10 and 2. A column declared without them has -1
      // and is left at the defaults.
      if (modifier >= 4)
        info.precision = ((modifier - 4) >> 16) & 0xffff, info.scale = (modifier - 4) & 0xffff;
      break;
    case kInt2:
    case kInt4:
    case kInt8:
    case kFloat4:
    case kFloat8:
    case kBool:
      info.type = sqlite::OracleType::Number;
      break;
    case kVarchar:
    case kBpchar:
      info.type = type.oid == kBpchar ? sqlite::OracleType::Char : sqlite::OracleType::Varchar2;
      // The modifier is the declared length plus 4, so VARCHAR(30) comes as 34; without a length,
      // 4000 is used.
      info.size = modifier >= 4 ? modifier - 4 : 4000;
      break;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      info.type = sqlite::OracleType::Date;
      break;
    case kBytea:
      info.type = sqlite::OracleType::Blob;
      break;
    default:
      // text, and a bare NULL or literal the server left untyped: what the translator made of it.
      const bool unknown = output && output->type == sql::ValueType::Unknown;
      info.type = unknown ? sqlite::OracleType::Unknown : sqlite::OracleType::Varchar2;
      info.size = unknown ? 0 : 4000;
      break;
  }
  return info;
}

sqlite::Value cellValue(const std::optional<std::string>& text, const postgres::ServerColumnType& type,
                        const sql::OutputColumn* output) {
  // Null is settled first, so the conversions below can rely on having text.
  if (!text) return sqlite::Value::null();
  if (isInterval(output))
    return sqlite::Value::text(sqlite::formatInterval(std::strtod(text->c_str(), nullptr),
                                                      output->time == sql::TimeKind::YearMonth,
                                                      output->leadingDigits, output->fractionDigits));
  switch (type.oid) {
    case kNumeric:
    case kInt2:
    case kInt4:
    case kInt8:
    case kFloat4:
    case kFloat8:
      return numberOf(*text);
    case kBool:
      // The server writes booleans as "t" and "f"; they become 1 and 0 to suit the Number type
      // given by columnInfo().
      return sqlite::Value::integer(*text == "t" ? 1 : 0);
    case kDate:
    case kTimestamp:
      return sqlite::Value::dateTime(daysOf(*text));
    case kBytea:
      return sqlite::Value::blob(byteaOf(*text));
    default:
      return sqlite::Value::text(*text);
  }
}

}  // namespace korva::data::server
