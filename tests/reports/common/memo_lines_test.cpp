// Memo lines: which lines count, and the conversion of lot and chamber lines to integers.
#include "reports/common/memo_lines.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"

namespace korva::reports {
namespace {

// Checks the path from a memo's raw text to numbers, one step per test. The text is split into
// lines, lines holding only blanks are dropped, and a remaining line is converted to a 32-bit
// integer or refused with an error. Blanks around a code survive the first two steps, and the
// conversion accepts them.
TEST(LinhasMemo, TextSplitsIntoLinesLikeTheMemoHoldsThem) {
  struct Case {
    const char* why;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"an empty memo has no line", QString(), {}},
      {"a break after the last line starts no new line", QStringLiteral("UE\nCHL\n"), {"UE", "CHL"}},
      {"blank lines in between are kept (they are skipped later)",
       QStringLiteral("UE\n\n  \nCHL"),
       {"UE", "", "  ", "CHL"}},
      {"pasted Windows line ends", QStringLiteral("UE\r\nCHL\r\n"), {"UE", "CHL"}},
      {"blanks around a code are kept", QStringLiteral(" UE \n"), {" UE "}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOfText(c.text), c.lines) << c.why;
}

// Trimming only decides whether a line counts; the line itself is returned untrimmed, so " UE "
// keeps its blanks.
TEST(LinhasMemo, OnlyLinesWithTextAfterTrimmingCount) {
  EXPECT_EQ(CountedLines({"", "  ", "\t", " UE ", "CHL"}), (QStringList{" UE ", "CHL"}));
}

TEST(LinhasMemo, IntegerLinesConvert) {
  struct Case {
    const char* why;
    QString line;
    std::int32_t value;
  };
  // The last two rows are the ends of the 32-bit range. The smallest is written as a subtraction
  // because 2147483648 does not fit an int before the minus sign is applied.
  const Case cases[] = {
      {"plain number", QStringLiteral("12"), 12},
      {"blanks around", QStringLiteral("  7 "), 7},
      {"leading zeros", QStringLiteral("007"), 7},
      {"signs", QStringLiteral("-3"), -3},
      {"plus sign", QStringLiteral("+5"), 5},
      {"largest 32-bit value", QStringLiteral("2147483647"), 2147483647},
      {"smallest 32-bit value", QStringLiteral("-2147483648"), -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LineToInteger(c.line), c.value) << c.why;
}

TEST(LinhasMemo, ANonIntegerLineRaisesTheMessageNamingTheLine) {
  // 2147483648 is one past the largest value, so it must be refused and not wrap round to a
  // negative number.
  const char* bad[] = {"12a", "1 2", "1.5", "1,5", "-", "abc", "2147483648", "99999999999999999999", "0x10"};
  for (const char* line : bad) {
    try {
      LineToInteger(QString::fromLatin1(line));
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining lines are
      // still tried.
      ADD_FAILURE() << line << " was accepted";
    } catch (const data::DataError& error) {
      EXPECT_EQ(error.message(),
                QStringLiteral("'%1' não é um valor inteiro válido.").arg(QLatin1String(line)));
    }
  }
}

}  // namespace
}  // namespace korva::reports
