// Numbers as the PDF writer puts them in content streams: at most three decimals, rounded half away
// from zero, no trailing zeros, no exponent, never "-0".
#include "platform/report/pdf_syntax.h"

#include <gtest/gtest.h>

namespace korva::report::test {
namespace {

TEST(PdfNumbers, AtMostThreeDecimalsWithoutTrailingZerosOrExponent) {
  const struct {
    double value;
    const char* written;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {-0.0004, "0"},
      {0.0004, "0"},
      {0.0006, "0.001"},
      {1, "1"},
      {-1, "-1"},
      {1.5, "1.5"},
      {-0.5, "-0.5"},
      {0.25, "0.25"},
      {74.21875, "74.219"},     // 152 / 2048 of an em in thousandths
      {-37.109375, "-37.109"},  // -76 / 2048
      {841.88976377952758, "841.89"},
      {28.346456692913385, "28.346"},
      {0.999, "0.999"},
      {0.9996, "1"},
      {-0.9996, "-1"},
      {12.1, "12.1"},
      {100.01, "100.01"},
      {1e6, "1000000"},
      {123456789.125, "123456789.125"},
      {1e-9, "0"},
  };
  for (const auto& c : cases) {
    QByteArray out("x ");
    pdf::appendNumber(out, c.value);
    EXPECT_EQ(out, QByteArray("x ") + c.written) << c.value;
    EXPECT_EQ(pdf::number(c.value), QByteArray(c.written)) << c.value;
  }
}

}  // namespace
}  // namespace korva::report::test
