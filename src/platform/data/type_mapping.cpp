/*
 * Decides the field type of a result column. A table of rules is scanned from the top, and a
 * column that fits none of them falls back to the type matching its driver type.
 */
#include "platform/data/type_mapping.h"

#include <array>

namespace korva::data {

namespace {

constexpr int kAny = -1;

// A Bcd column of precision 6, scale 0 fails the 0..2 and 3..4 rows and becomes Int32. With
// precision 10 it passes no row and stays Bcd.
constexpr std::array<TypeMappingRule, 5> kConnectionRules{{
    {DriverType::FmtBcd, 0, 38, 1, 38, FieldType::Float64},
    {DriverType::Bcd, 0, 2, 0, 0, FieldType::Int8},
    {DriverType::Bcd, 3, 4, 0, 0, FieldType::Int16},
    {DriverType::Bcd, 5, 8, 0, 0, FieldType::Int32},
    {DriverType::DateTime, kAny, kAny, kAny, kAny, FieldType::TimeStamp},
}};

// Both bounds are inclusive, and kAny leaves its side open.
bool inRange(int value, int min, int max) {
  return (min == kAny || value >= min) && (max == kAny || value <= max);
}

bool matches(const TypeMappingRule& rule, const DriverColumnType& column) {
  return rule.source == column.type && inRange(column.precision, rule.minPrecision, rule.maxPrecision) &&
         inRange(column.scale, rule.minScale, rule.maxScale);
}

FieldType driverOwnType(DriverType type) {
  switch (type) {
    case DriverType::FmtBcd:
      return FieldType::FmtBcd;
    case DriverType::Bcd:
      return FieldType::Bcd;
    case DriverType::DateTime:
      return FieldType::DateTime;
    case DriverType::Text:
    case DriverType::Memo:
      return FieldType::String;
    case DriverType::Blob:
      return FieldType::Blob;
  }
  // Reached only by a value outside the enumerators.
  return FieldType::Unknown;
}

}  // namespace

std::span<const TypeMappingRule> connectionTypeMappingRules() {
  return kConnectionRules;
}

FieldType mapColumnType(const DriverColumnType& column, std::span<const TypeMappingRule> rules) {
  for (const TypeMappingRule& rule : rules) {
    if (matches(rule, column)) return rule.target;
  }
  return driverOwnType(column.type);
}

}  // namespace korva::data
