/*
 * Checks which field type a driver column is delivered as, by running column descriptions through
 * mapColumnType. The table cases use the rules that apply when the caller passes none, with
 * precisions and scales chosen around the points where the result changes. The last test passes
 * its own short rule list to settle which of two matching rules applies. The cases share no state,
 * so they can run in any order.
 */
#include "platform/data/type_mapping.h"

#include <gtest/gtest.h>

namespace korva::data {
namespace {

struct MappingCase {
  const char* name;
  DriverColumnType column;
  FieldType expected;
};

// The connection's rules, tried in order, first match; each case names the rule (or its edge).
const MappingCase kCases[] = {
    {"fmtbcd_scale_1_is_float", {DriverType::FmtBcd, 10, 1}, FieldType::Float64},
    {"fmtbcd_scale_38_is_float", {DriverType::FmtBcd, 38, 38}, FieldType::Float64},
    {"fmtbcd_precision_0_scale_2_is_float", {DriverType::FmtBcd, 0, 2}, FieldType::Float64},
    {"fmtbcd_scale_0_stays_decimal", {DriverType::FmtBcd, 38, 0}, FieldType::FmtBcd},
    {"bcd_precision_0_is_int8", {DriverType::Bcd, 0, 0}, FieldType::Int8},
    {"bcd_precision_2_is_int8", {DriverType::Bcd, 2, 0}, FieldType::Int8},
    {"bcd_precision_3_is_int16", {DriverType::Bcd, 3, 0}, FieldType::Int16},
    {"bcd_precision_4_is_int16", {DriverType::Bcd, 4, 0}, FieldType::Int16},
    {"bcd_precision_5_is_int32", {DriverType::Bcd, 5, 0}, FieldType::Int32},
    {"bcd_precision_8_is_int32", {DriverType::Bcd, 8, 0}, FieldType::Int32},
    {"bcd_precision_9_stays_decimal", {DriverType::Bcd, 9, 0}, FieldType::Bcd},
    {"bcd_precision_10_stays_decimal", {DriverType::Bcd, 10, 0}, FieldType::Bcd},
    {"bcd_with_scale_matches_no_integer_rule", {DriverType::Bcd, 4, 2}, FieldType::Bcd},
    {"fmtbcd_above_38_stays_decimal", {DriverType::FmtBcd, 39, 2}, FieldType::FmtBcd},
    {"date_is_timestamp", {DriverType::DateTime, 0, 0}, FieldType::TimeStamp},
    {"text_is_text", {DriverType::Text, 0, 0, 60}, FieldType::String},
    {"clob_is_text", {DriverType::Memo, 0, 0}, FieldType::String},
    {"blob_is_blob", {DriverType::Blob, 0, 0}, FieldType::Blob},
};

class TypeMappingTest : public testing::TestWithParam<MappingCase> {};

// Comparing names instead of enum values makes a failure print both types as words. Two field
// types with the same name would pass as equal.
TEST_P(TypeMappingTest, DeliversTheMappedType) {
  EXPECT_EQ(fieldTypeName(mapColumnType(GetParam().column)), fieldTypeName(GetParam().expected));
}

// The name member becomes the test's suffix. GoogleTest accepts only letters, digits and
// underscores there, and a name may not repeat within the suite.
INSTANTIATE_TEST_SUITE_P(ConnectionRules, TypeMappingTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypeMappingOrderTest, TheFirstMatchingRuleWins) {
  // Precision 2 with scale 0 fits both rules. A search for the narrowest range would pick Int8,
  // which is also what the connection's own rules give, so Int64 proves both that order decides
  // and that the passed list is the one used.
  const TypeMappingRule rules[] = {
      {DriverType::Bcd, 0, 8, 0, 0, FieldType::Int64},
      {DriverType::Bcd, 0, 2, 0, 0, FieldType::Int8},
  };
  EXPECT_EQ(mapColumnType({DriverType::Bcd, 2, 0}, rules), FieldType::Int64);
}

}  // namespace
}  // namespace korva::data
