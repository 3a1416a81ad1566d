/*
 * Translates between the embedded engine and this layer in both directions. For results, a column
 * description becomes a driver type and, through the mapping rules, a field definition; fieldValue
 * then converts each value to that field's type. For parameters, bindValue picks the engine kind
 * from the variant's own type, with no field involved. Nulls map to nulls both ways.
 */
#include "platform/data/engine_values.h"

#include <limits>

namespace korva::data::engine {

DriverColumnType driverColumnType(const sqlite::ColumnInfo& column) {
  switch (column.type) {
    case sqlite::OracleType::Number:
      if (column.scale > 0) return {DriverType::FmtBcd, column.precision, column.scale, 0};
      // A negative scale marks a NUMBER without a fixed scale; it is reported with scale 0 but
      // stays FmtBcd, which keeps it apart from the whole-number Bcd case below.
      if (column.scale < 0) return {DriverType::FmtBcd, column.precision, 0, 0};  // floating NUMBER
      return {DriverType::Bcd, column.precision, 0, 0};
    case sqlite::OracleType::Date:
      return {DriverType::DateTime, 0, 0, 0};
    case sqlite::OracleType::Blob:
      return {DriverType::Blob, 0, 0, 0};
    case sqlite::OracleType::Clob:
      return {DriverType::Memo, 0, 0, 0};
    case sqlite::OracleType::Varchar2:
    case sqlite::OracleType::Char:
    case sqlite::OracleType::Unknown:
      break;
  }
  // Only text columns carry a size; types not recognised are treated as text too.
  return {DriverType::Text, 0, 0, column.size};
}

FieldDef fieldDefFor(const sqlite::ColumnInfo& column) {
  const DriverColumnType driver = driverColumnType(column);
  return FieldDef{QString::fromStdString(column.name), mapColumnType(driver), driver.size, driver.precision,
                  driver.scale};
}

namespace {

// An engine integer is taken straight from storage with all its 64 bits; other kinds go through
// the value's own conversion.
std::int64_t wholeNumber(const sqlite::Value& value) {
  if (value.kind() == sqlite::Value::Kind::Integer) return std::get<std::int64_t>(value.storage());
  return value.toInt64();
}

QByteArray blobBytes(const sqlite::Value& value) {
  if (value.kind() == sqlite::Value::Kind::Blob) {
    const sqlite::Blob& bytes = value.asBlob();
    // The length is passed explicitly, so zero bytes inside the blob do not end the copy.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  }
  return QByteArray::fromStdString(value.toText());
}

}  // namespace

Variant fieldValue(const sqlite::Value& value, FieldType type) {
  if (value.isNull()) return Variant::null();
  switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
      // Goes through 64 bits first so that coerceToFieldType can check the range: 300 in an Int8
      // field throws DataError instead of wrapping.
      return coerceToFieldType(Variant::fromInt64(wholeNumber(value)), type);
    case FieldType::Float64:
      return Variant::fromFloat64(value.toDouble());
    case FieldType::Bcd:
    case FieldType::FmtBcd:
      return Variant::fromDecimal(value.toDouble());
    case FieldType::Currency:
      return Variant::fromCurrency(value.toDouble());
    case FieldType::DateTime:
    case FieldType::TimeStamp:
      return Variant::fromDateTime(DateTime(value.asDays()));
    case FieldType::Boolean:
      // Any non-zero number counts as true, 0.5 included.
      return Variant::fromBoolean(value.toDouble() != 0);
    case FieldType::Blob:
      return Variant::fromBlob(blobBytes(value));
    case FieldType::String:
    case FieldType::Unknown:
      break;
  }
  if (value.kind() == sqlite::Value::Kind::Text) {
    const std::string& text = std::get<std::string>(value.storage());
    return Variant::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
  // A number or other non-text value in a text field is shown in the engine's text form.
  return Variant::fromString(QString::fromStdString(value.toText()));
}

sqlite::Value bindValue(const Variant& value) {
  switch (value.type()) {
    case VariantType::Empty:
    case VariantType::Null:
      return sqlite::Value::null();
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
    case VariantType::Boolean:
      return sqlite::Value::integer(value.toInt64());
    case VariantType::UInt64: {
      const double d = value.toDouble();
      // The limit is 2^63, the first value a signed 64-bit integer cannot hold. From there on the
      // value is bound as a real, which keeps its magnitude but only about 53 bits of precision.
      if (d < 9.2233720368547758e18) return sqlite::Value::integer(value.toInt64());
      return sqlite::Value::real(d);
    }
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Decimal:
    case VariantType::Currency:
      return sqlite::Value::real(value.toDouble());
    case VariantType::DateTime:
      return sqlite::Value::dateTime(value.toDateTime().days());
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr:
      return sqlite::Value::text(value.toString().toStdString());
    case VariantType::ByteArray: {
      const QByteArray bytes = value.toBlob();
      return sqlite::Value::blob(sqlite::Blob(bytes.begin(), bytes.end()));
    }
  }
  return sqlite::Value::null();
}

}  // namespace korva::data::engine
