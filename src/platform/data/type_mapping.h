#pragma once

#include <span>

#include "platform/data/field_type.h"

namespace korva::data {

// A column type as the driver reports it, before the connection's mapping rules.
enum class DriverType : std::uint8_t {
  FmtBcd,    // decimal number with a scale (NUMBER(p,s), s > 0, and NUMBER without precision)
  Bcd,       // decimal number without decimals (NUMBER(p), NUMBER(p,0))
  DateTime,  // DATE
  Text,      // VARCHAR2, CHAR
  Blob,      // BLOB, RAW
  Memo,      // CLOB
};

struct DriverColumnType {
  DriverType type = DriverType::Text;
  int precision = 0;
  int scale = 0;
  int size = 0;  // characters, for text
};

// One row of the mapping table: a driver type whose precision and scale fall in the ranges
// (inclusive) is delivered as `target`.
struct TypeMappingRule {
  DriverType source;
  int minPrecision;
  int maxPrecision;
  int minScale;
  int maxScale;
  FieldType target;
};

// The connection's rules, tried in order; the first match applies:
//   formatted decimal, precision 0..38, scale 1..38  -> 64-bit float
//   decimal, precision 0..2, scale 0                 -> 8-bit integer
//   decimal, precision 3..4, scale 0                 -> 16-bit integer
//   decimal, precision 5..8, scale 0                 -> 32-bit integer
//   date and time                                    -> timestamp
std::span<const TypeMappingRule> connectionTypeMappingRules();

// The field type a column is delivered as: the first matching rule, or, when none matches, the
// driver's own type (a decimal stays a decimal, text stays text, a blob stays a blob).
FieldType mapColumnType(const DriverColumnType& column,
                        std::span<const TypeMappingRule> rules = connectionTypeMappingRules());

}  // namespace korva::data
