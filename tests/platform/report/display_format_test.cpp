/*
 * Checks how formatValue turns a QVariant, a pattern and a blank-when-zero flag into printed text.
 * Each entry of the table at the end becomes one parameterised test, whose body makes a single
 * call and compares the whole string. The expected texts put a point between thousands and a comma
 * before decimals.
 */
#include "platform/report/display_format.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace korva::report {
namespace {

struct FormatCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  QVariant value;
  const char* pattern;
  bool blankWhenZero;
  const char* expected;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, FormatsAsThePlantsDocumentsPrint) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.pattern), c.blankWhenZero),
            QString::fromUtf8(c.expected));
}

// Month 3 and minute 5 differ, so reading mm as the wrong one of the two changes the text. The
// one-digit parts also make the zero padding visible.
const QDateTime kMoment(QDate(2024, 3, 7), QTime(9, 5, 4));

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormat,
    ::testing::Values(FormatCase{"Date", kMoment, "dd/mm/yyyy", false, "07/03/2024"},
                      FormatCase{"MinutesAfterHourWrittenMm", kMoment, "dd/mm/yyyy hh:mm", false,
                                 "07/03/2024 09:05"},
                      FormatCase{"MinutesWrittenNn", kMoment, "dd/mm/yyyy hh:nn", false, "07/03/2024 09:05"},
                      FormatCase{"Seconds", kMoment, "dd/mm/yyyy hh:nn:ss", false, "07/03/2024 09:05:04"},
                      FormatCase{"DateOnlyValueWithTimePattern", QDate(2024, 12, 31), "dd/mm/yyyy hh:nn",
                                 false, "31/12/2024 00:00"},
                      FormatCase{"DefaultDateHasNoTime", QDateTime(QDate(2024, 3, 7), QTime(0, 0)), "", false,
                                 "07/03/2024"},
                      FormatCase{"DefaultDateTimeShowsTime", kMoment, "", false, "07/03/2024 09:05:04"},
                      FormatCase{"ThousandsNoDecimals", 1234567, "#,0;-#,0", false, "1.234.567"},
                      FormatCase{"NegativeSection", -1234, "#,0;-#,0", false, "-1.234"},
                      FormatCase{"RoundsHalfAway", 2.5, "#,0;-#,0", false, "3"},
                      FormatCase{"TwoDecimals", 1234.5, "#,0.00;-#,0.00", false, "1.234,50"},
                      FormatCase{"SmallNegativeTwoDecimals", -0.456, "#,0.00;-#,0.00", false, "-0,46"},
                      FormatCase{"ZeroWithPattern", 0, "#,0.00;-#,0.00", false, "0,00"},
                      FormatCase{"BlankWhenZero", 0, "#,0;-#,0", true, ""},
                      FormatCase{"BlankWhenZeroKeepsOthers", 7, "", true, "7"},
                      FormatCase{"ZeroSection", 0, "#,0;-#,0;\"-\"", false, "-"},
                      FormatCase{"LiteralPrefix", 30, "\"TOTAL: \"#,0", false, "TOTAL: 30"},
                      FormatCase{"DefaultDecimalComma", 6.25, "", false, "6,25"},
                      FormatCase{"DefaultInteger", 42, "", false, "42"},
                      FormatCase{"TextUntouched", QStringLiteral("AB 12"), "#,0", false, "AB 12"},
                      FormatCase{"NullIsBlank", QVariant(), "dd/mm/yyyy", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::report
