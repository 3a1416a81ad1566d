// Reading and writing the number of the numeric edit box.
#include "ui/framework/num_edit_rules.h"

#include <gtest/gtest.h>

using korva::ui::numEditDisplayText;
using korva::ui::numEditFixedText;
using korva::ui::numEditValue;

// One text to read, the number expected from it and the rule it shows.
struct ReadCase {
  const char* text;
  double value;
  const char* reason;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.reason;
}

class NumEditReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NumEditReading, TextReadsAsNumber) {
  const ReadCase& c = GetParam();
  // The separator and the component's name are arguments, so no edit box or locale is needed here.
  EXPECT_DOUBLE_EQ(numEditValue(QString::fromUtf8(c.text), QLatin1Char(','), QStringLiteral("NumEdit1")),
                   c.value)
      << c.reason;
}

// In "1,2,3" the first comma is the decimal separator and the second is dropped, giving 1.23.
// "NumEdit1" needs its own rule: ignoring the letters alone would leave the digit and read as 1.
// 2147483648 is one more than the largest signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    BrazilianComma, NumEditReading,
    ::testing::Values(ReadCase{"12,34", 12.34, "decimal comma"},
                      ReadCase{"1.234,56", 1234.56, "thousands separators are ignored"},
                      ReadCase{"-7", -7, "leading minus"},
                      ReadCase{"-,5", -0.5, "a separator alone after the minus is a number"},
                      ReadCase{"1,2,3", 1.23, "only the first separator counts"},
                      ReadCase{" -3", 3, "the minus must be the first character"},
                      ReadCase{"-", 0, "a minus without digits is zero"}, ReadCase{"", 0, "empty"},
                      ReadCase{"R$ 10", 10, "other characters are ignored"},
                      ReadCase{"NumEdit1", 0, "the component's own name reads as zero"},
                      ReadCase{"2147483648", 2147483648.0, "more than a 32-bit integer"}));

TEST(NumEditWriting, FixedNotationWithTheDecimalsAsked) {
  EXPECT_EQ(numEditFixedText(1234.5, 2, QLatin1Char(',')), QStringLiteral("1234,50"));
  EXPECT_EQ(numEditFixedText(-7, 0, QLatin1Char(',')), QStringLiteral("-7"));
  // Without decimals the value is rounded, not cut: 1234.56 gives 1235.
  EXPECT_EQ(numEditFixedText(1234.56, 0, QLatin1Char(',')), QStringLiteral("1235"));
  // -0.001 rounds to zero at two decimals, and the minus must go with the digits that were lost.
  EXPECT_EQ(numEditFixedText(-0.001, 2, QLatin1Char(',')), QStringLiteral("0,00")) << "no negative zero";
}

// The locale supplies both signs, point for thousands and comma for decimals. The flag affects
// only the grouping; rounding is the same, so .891 ends as ,89 either way.
TEST(NumEditWriting, DrawnTextHasThousandsSeparatorsWhenAsked) {
  const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  EXPECT_EQ(numEditDisplayText(1234567.891, 2, true, brazil), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(numEditDisplayText(1234567.891, 2, false, brazil), QStringLiteral("1234567,89"));
  EXPECT_EQ(numEditDisplayText(-1234, 0, true, brazil), QStringLiteral("-1.234"));
  EXPECT_EQ(numEditDisplayText(12, 0, true, brazil), QStringLiteral("12"));
}
