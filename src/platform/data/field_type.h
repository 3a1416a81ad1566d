#pragma once

#include <QString>
#include <cstdint>

#include "platform/data/variant.h"

namespace korva::data {

// The type of a dataset field, after the connection's mapping rules have been applied.
enum class FieldType : std::uint8_t {
  Unknown,
  String,     // text with a declared maximum length
  Int8,       // 8-bit signed integer
  Int16,      // 16-bit signed integer
  Int32,      // 32-bit signed integer
  Int64,      // 64-bit signed integer
  Float64,    // 64-bit floating point
  Currency,   // fixed point, four decimals
  Bcd,        // decimal number with precision and scale 0, left as the driver reports it
  FmtBcd,     // decimal number with precision and scale, left as the driver reports it
  DateTime,   // date and time (day count)
  TimeStamp,  // date and time with fractional seconds
  Boolean,
  Blob,
};

QString fieldTypeName(FieldType type);

// The kind of Variant a field of this type holds when it is not null.
VariantType variantTypeOf(FieldType type);

// Converts a value to the kind a field of this type holds (an Int32 field given 12.0 holds 12).
// Null and Empty become Null. Throws DataError when the value does not convert.
Variant coerceToFieldType(const Variant& value, FieldType type);

bool isNumericFieldType(FieldType type);

}  // namespace korva::data
