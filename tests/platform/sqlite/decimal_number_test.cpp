// Exact decimal sums and the rounding of + - * results: the answers a user checks by hand.
#include "platform/sqlite/decimal_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace korva::sqlite::test {
namespace {

struct SumCase {
  const char* name;
  std::vector<double> added;
  std::vector<double> removed;
  double expected;  // the double nearest the exact decimal answer
};

class DecimalSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(DecimalSums, GiveTheDoubleNearestTheExactDecimal) {
  DecimalSum sum{};
  for (double v : GetParam().added) sum.add(v);
  for (double v : GetParam().removed) sum.remove(v);
  EXPECT_EQ(sum.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalSums,
    ::testing::Values(
        // Binary addition gives 1801.3600000000001 and 0.9999999999999999.
        SumCase{"Weights", {359.12, 269.09, 309.77, 187.65, 308.72, 367.01}, {}, 1801.36},
        SumCase{"TenTenths", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {}, 1.0},
        SumCase{"SignsCancel", {250.35, -250.35, 0.01}, {}, 0.01},
        // A sliding window takes values out again and lands on the exact remainder.
        SumCase{"WindowLeavesExactly", {0.1, 0.2, 0.3}, {0.1}, 0.5},
        SumCase{"DifferentScales", {1e-5, 123456.5}, {}, 123456.50001},
        // Past what the scaled integer holds the sum falls back to binary, still close.
        SumCase{"TinyValuesFallBack", {1e-40, 1.0}, {}, 1.0},
        SumCase{"HugeValuesFallBack", {1e30, 1e30}, {}, 2e30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalSum, IntegersStayIntegers) {
  DecimalSum sum{};
  sum.add(std::int64_t{40});
  sum.add(std::int64_t{2});
  ASSERT_TRUE(sum.integerValue());
  EXPECT_EQ(*sum.integerValue(), 42);
  sum.add(0.5);
  EXPECT_FALSE(sum.integerValue());
  EXPECT_EQ(sum.value(), 42.5);
}

TEST(RoundToDecimal, KeepsFifteenSignificantDigits) {
  const std::pair<double, double> cases[] = {{0.1 + 0.2, 0.3},
                                             {1.1 * 3, 3.3},
                                             {359.12 + 269.09 - 628.21, 0.0},
                                             {2.0 / 3.0, 0.666666666666667},
                                             {1e20, 1e20}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(roundToDecimal(value), expected) << value;
}

}  // namespace
}  // namespace korva::sqlite::test
