/*
 * Holds the rules tied to a field type: its display name, the variant kind it stores and the
 * conversion of a value to that kind. coerceToFieldType relies on variantTypeOf to recognise
 * values that need no work, so a new field type has to be added to both switches consistently.
 */
#include "platform/data/field_type.h"

#include <limits>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

// Narrows through 64 bits and compares before the cast, since the cast alone would silently change
// the value: 40000 for an Int16 field exceeds 32767 and throws.
template <typename Int>
Int checkedInteger(const Variant& value) {
  const std::int64_t whole = value.toInt64();
  if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max()) {
    throw DataError(QStringLiteral("O valor %1 está fora do intervalo do campo.").arg(whole));
  }
  return Int(whole);
}

}  // namespace

// The names differ from the enumerators in places: Int8 gives "ShortInt" and Int64 gives
// "LargeInt".
QString fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Unknown:
      return QStringLiteral("Unknown");
    case FieldType::String:
      return QStringLiteral("String");
    case FieldType::Int8:
      return QStringLiteral("ShortInt");
    case FieldType::Int16:
      return QStringLiteral("SmallInt");
    case FieldType::Int32:
      return QStringLiteral("Integer");
    case FieldType::Int64:
      return QStringLiteral("LargeInt");
    case FieldType::Float64:
      return QStringLiteral("Float");
    case FieldType::Currency:
      return QStringLiteral("Currency");
    case FieldType::Bcd:
      return QStringLiteral("BCD");
    case FieldType::FmtBcd:
      return QStringLiteral("FMTBcd");
    case FieldType::DateTime:
      return QStringLiteral("DateTime");
    case FieldType::TimeStamp:
      return QStringLiteral("TimeStamp");
    case FieldType::Boolean:
      return QStringLiteral("Boolean");
    case FieldType::Blob:
      return QStringLiteral("Blob");
  }
  return QStringLiteral("Unknown");
}

// Several field types share one kind: Bcd and FmtBcd both hold Decimal, DateTime and TimeStamp
// both hold DateTime. The variant alone therefore does not tell which field type it came from.
VariantType variantTypeOf(FieldType type) {
  switch (type) {
    case FieldType::String:
      return VariantType::UnicodeString;
    case FieldType::Int8:
      return VariantType::Int8;
    case FieldType::Int16:
      return VariantType::Int16;
    case FieldType::Int32:
      return VariantType::Int32;
    case FieldType::Int64:
      return VariantType::Int64;
    case FieldType::Float64:
      return VariantType::Float64;
    case FieldType::Currency:
      return VariantType::Currency;
    case FieldType::Bcd:
    case FieldType::FmtBcd:
      return VariantType::Decimal;
    case FieldType::DateTime:
    case FieldType::TimeStamp:
      return VariantType::DateTime;
    case FieldType::Boolean:
      return VariantType::Boolean;
    case FieldType::Blob:
      return VariantType::ByteArray;
    case FieldType::Unknown:
      break;
  }
  return VariantType::Empty;
}

// Date-times and booleans are not counted as numeric, although they can be handled as numbers
// elsewhere.
bool isNumericFieldType(FieldType type) {
  switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float64:
    case FieldType::Currency:
    case FieldType::Bcd:
    case FieldType::FmtBcd:
      return true;
    default:
      return false;
  }
}

Variant coerceToFieldType(const Variant& value, FieldType type) {
  if (value.isEmptyOrNull()) return Variant::null();
  // A value already of the right kind passes unchanged; in particular a Decimal is not rounded to
  // the field's scale, which this function does not know.
  if (value.type() == variantTypeOf(type)) return value;
  switch (type) {
    case FieldType::String:
      // Reached by text of the other string kinds as well, so a text field ends up with
      // UnicodeString whatever it was given.
      return Variant::fromString(value.toString());
    case FieldType::Int8:
      return Variant::fromInt8(checkedInteger<std::int8_t>(value));
    case FieldType::Int16:
      return Variant::fromInt16(checkedInteger<std::int16_t>(value));
    case FieldType::Int32:
      return Variant::fromInt32(checkedInteger<std::int32_t>(value));
    case FieldType::Int64:
      // Needs no range check, as the result of toInt64 is already the field's full range.
      return Variant::fromInt64(value.toInt64());
    case FieldType::Float64:
      return Variant::fromFloat64(value.toDouble());
    case FieldType::Currency:
      return Variant::fromCurrency(value.toDouble());
    case FieldType::Bcd:
    case FieldType::FmtBcd:
      return Variant::fromDecimal(value.toDouble());
    case FieldType::DateTime:
    case FieldType::TimeStamp:
      return Variant::fromDateTime(value.toDateTime());
    case FieldType::Boolean:
      return Variant::fromBoolean(value.toBool());
    case FieldType::Blob:
      return Variant::fromBlob(value.toBlob());
    case FieldType::Unknown:
      break;
  }
  // A field of Unknown type has no kind to convert to and keeps the value as it came.
  return value;
}

}  // namespace korva::data
