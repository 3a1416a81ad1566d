/*
 * Converts between Value and SQLite's storage classes, outward for statement parameters and
 * function results, inward for result columns and function arguments. The outward functions switch
 * on the value's kind; the inward ones read the storage class first and then share one template,
 * which reaches the column or argument through a small source struct. Text and blob bytes are
 * copied in both directions, so neither side leans on the other's buffers. A date loses its kind
 * on the way out and comes back as one only when the caller asks for OracleType::Date.
 */
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
  const auto& s = value.storage();
  switch (value.kind()) {
    case Value::Kind::Null:
      sqlite3_bind_null(stmt, index);
      break;
    case Value::Kind::Integer:
      sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(s));
      break;
    case Value::Kind::Float:
      sqlite3_bind_double(stmt, index, std::get<double>(s));
      break;
    case Value::Kind::Text: {
      // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the Value may change or
      // die before the statement is stepped.
      const std::string& text = std::get<std::string>(s);
      if (text.empty())
        sqlite3_bind_null(stmt, index);
      else
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::Blob: {
      const Blob& blob = std::get<Blob>(s);
      if (blob.empty())
        sqlite3_bind_null(stmt, index);
      else
        sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::DateTime:
      sqlite3_bind_double(stmt, index, std::get<DateTime>(s).days);
      break;
  }
}

namespace {
// `storage` must be the type read before any conversion, since SQLite's type calls are no longer
// reliable once a value has been converted.
template <typename Source>
Value convert(int storage, Source source, OracleType type) {
  if (storage == SQLITE_NULL) return Value::null();
  // A whole day count may be stored as an integer, so 20000 and 20000.5 both become dates here.
  // Text in a date column falls through and stays text.
  if (type == OracleType::Date && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return Value::dateTime(source.real());
  switch (storage) {
    case SQLITE_INTEGER:
      return Value::integer(source.integer());
    case SQLITE_FLOAT:
      return Value::real(source.real());
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(source.blob());
      return Value::blob(Blob(bytes, bytes + source.bytes()));
    }
    // SQLITE_TEXT ends up here. The length comes from bytes(), so a zero byte inside the text does
    // not cut it short.
    default: {
      const auto* text = reinterpret_cast<const char*>(source.text());
      std::string value(text ? text : "", static_cast<size_t>(source.bytes()));
      return value.empty() ? Value::null() : Value::text(std::move(value));
    }
  }
}

// Borrows the statement, so it is good only while the current row is.
struct ColumnSource {
  sqlite3_stmt* stmt;
  int i;
  double real() const { return sqlite3_column_double(stmt, i); }
  sqlite3_int64 integer() const { return sqlite3_column_int64(stmt, i); }
  const void* blob() const { return sqlite3_column_blob(stmt, i); }
  const unsigned char* text() const { return sqlite3_column_text(stmt, i); }
  int bytes() const { return sqlite3_column_bytes(stmt, i); }
};

struct ValueSource {
  sqlite3_value* v;
  double real() const { return sqlite3_value_double(v); }
  sqlite3_int64 integer() const { return sqlite3_value_int64(v); }
  const void* blob() const { return sqlite3_value_blob(v); }
  const unsigned char* text() const { return sqlite3_value_text(v); }
  int bytes() const { return sqlite3_value_bytes(v); }
};
}  // namespace

Value fromSqliteColumn(sqlite3_stmt* stmt, int column, OracleType type) {
  const int storage = sqlite3_column_type(stmt, column);
  // Text must be fetched before its length (SQLite's documented order).
  if (storage == SQLITE_TEXT) sqlite3_column_text(stmt, column);
  if (storage == SQLITE_BLOB) sqlite3_column_blob(stmt, column);
  return convert(storage, ColumnSource{stmt, column}, type);
}

// No declared type comes with a function argument, so a date passed to a function arrives as a
// plain number of days.
Value fromSqliteValue(sqlite3_value* value) {
  const int storage = sqlite3_value_type(value);
  if (storage == SQLITE_TEXT) sqlite3_value_text(value);
  if (storage == SQLITE_BLOB) sqlite3_value_blob(value);
  return convert(storage, ValueSource{value}, OracleType::Unknown);
}

void setTextResult(sqlite3_context* context, std::string_view text, bool terminated) {
  // Length -1 lets SQLite measure up to the terminator. A three-byte text with a zero in the
  // middle would shrink to one byte that way, so it goes with its length.
  if (terminated && std::memchr(text.data(), 0, text.size()) == nullptr)
    sqlite3_result_text(context, text.data(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void setResult(sqlite3_context* context, const Value& value) {
  const auto& s = value.storage();
  switch (value.kind()) {
    case Value::Kind::Null:
      sqlite3_result_null(context);
      break;
    case Value::Kind::Integer:
      sqlite3_result_int64(context, std::get<std::int64_t>(s));
      break;
    case Value::Kind::Float:
      sqlite3_result_double(context, std::get<double>(s));
      break;
    case Value::Kind::Text: {
      // std::string keeps a zero byte after its last character, which is what passing `true` below
      // relies on.
      const std::string& text = std::get<std::string>(s);
      if (text.empty())
        sqlite3_result_null(context);
      else
        setTextResult(context, text, true);
      break;
    }
    case Value::Kind::Blob: {
      const Blob& blob = std::get<Blob>(s);
      if (blob.empty())
        sqlite3_result_null(context);
      else
        sqlite3_result_blob(context, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::DateTime:
      sqlite3_result_double(context, std::get<DateTime>(s).days);
      break;
  }
}

}  // namespace korva::sqlite
