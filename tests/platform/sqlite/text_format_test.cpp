// Oracle's text forms of numbers and dates, as TO_CHAR, TO_DATE and implicit conversion use them.
#include "platform/sqlite/text_format.h"

#include <gtest/gtest.h>

#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {
namespace {

// Runs tables of values through the number and date formatters and compares the exact text, blanks
// included. Number cases go through formatNumberWithModel with a comma as decimal character and a
// dot between groups. Date cases go through parseDate and back through civilFromDays, or from a
// day count through formatDate. Dates pass between these functions as days since 1899-12-30, with
// the time of day as the fraction. A text that is no date gives an empty result, while an unknown
// element in an output model throws OracleError.
struct NumberCase {
  double value;
  const char* format;
  const char* text;
};

class NumberModels : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberModels, PrintLikeTheServer) {
  EXPECT_EQ(formatNumberWithModel(GetParam().value, GetParam().format, ',', '.'), GetParam().text)
      << GetParam().value << " " << GetParam().format;
}

// A model without FM fills a fixed width, one column for the sign and one for each digit: 42
// through 9999 takes five columns, so three blanks come first. The double nearest to 1.005 lies
// slightly below it, so the rounding has to work on the decimal digits to reach 1,01.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberModels,
    ::testing::Values(NumberCase{7, "00", " 07"},    // leading blank stands for the sign
                      NumberCase{-7, "00", "-07"},   //
                      NumberCase{123, "00", "###"},  // too wide: hashes
                      NumberCase{1234567.891, "FM999G999G999D90", "1.234.567,89"},
                      NumberCase{6.2, "FM999G999G999D90", "6,20"},  // a '0' keeps its digit
                      NumberCase{6, "FM999D99", "6,"},              // FM drops the zeros of '9'
                      NumberCase{0, "FM999G999G999D90", ",00"},     // no integer digit without a '0'
                      NumberCase{0.125, "FM0D00", "0,13"},          // rounds half away from zero
                      NumberCase{1.005, "FM0D00", "1,01"},          // decimal, not binary, halves
                      NumberCase{-1234.5, "FM999G999D0", "-1.234,5"}, NumberCase{42, "9999", "   42"}));

struct DateCase {
  const char* text;
  const char* format;
  bool valid;
  int year, month, day;
};

class DateParsing : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateParsing, ReadsTheFormat) {
  const auto days = parseDate(GetParam().text, GetParam().format);
  // ASSERT leaves the test on a mismatch. What passes with an empty result is a case that expects
  // no date, and its zero year, month and day are not compared.
  ASSERT_EQ(days.has_value(), GetParam().valid) << GetParam().text;
  if (!days) return;
  int y, m, d;
  civilFromDays(*days, y, m, d);
  EXPECT_EQ(y, GetParam().year);
  EXPECT_EQ(m, GetParam().month);
  EXPECT_EQ(d, GetParam().day);
}

// RR finds the century from two digits: 25 gives 2025 and 99 gives 1999. Text left over after the
// format is used up makes the input invalid, as 10:30 does after DD/MM/YYYY.
INSTANTIATE_TEST_SUITE_P(Cases, DateParsing,
                         ::testing::Values(DateCase{"15/03/2025", "DD/MM/YYYY", true, 2025, 3, 15},
                                           DateCase{"1/3/2025", "DD/MM/YYYY", true, 2025, 3, 1},
                                           DateCase{"15-03-2025", "DD/MM/YYYY", true, 2025, 3, 15},
                                           DateCase{"31/02/2025", "DD/MM/YYYY", false, 0, 0, 0},
                                           DateCase{"29/02/2024", "DD/MM/YYYY", true, 2024, 2, 29},
                                           DateCase{"15/03/2025 10:30", "DD/MM/YYYY", false, 0, 0, 0},
                                           DateCase{"ontem", "DD/MM/YYYY", false, 0, 0, 0},
                                           DateCase{"15-MAR-25", "DD-MON-RR", true, 2025, 3, 15},
                                           DateCase{"15-MAR-99", "DD-MON-RR", true, 1999, 3, 15}));

TEST(TextFormat, DayCountMatchesTheModuleCalendar) {
  EXPECT_EQ(daysFromCivil(1899, 12, 30), 0);
  EXPECT_EQ(daysFromCivil(2025, 3, 15), 45731);
  EXPECT_EQ(formatDate(45731.75, "DD/MM/YYYY HH24:MI:SS"), "15/03/2025 18:00:00");
  // This is 0.0864 seconds before midnight. Rounding to whole seconds has to carry into the day,
  // or the text would show the 15th with the wrong time.
  EXPECT_EQ(formatDate(45731.999999, "DD/MM/YYYY HH24:MI:SS"), "16/03/2025 00:00:00");
  EXPECT_EQ(formatDate(45731, "DD-MON-RR Dy"), "15-MAR-25 Sat");
}

// TO_CHAR(date, format): every element the server writes, or ORA-01821 for one it does not know
// (text == nullptr). The date is 2025-05-22 14:30:09, a Thursday, unless the case names another.
struct DateModelCase {
  const char* format;
  const char* text;
  // A case gives these only to move the date; the time of day is fixed in the test.
  int year = 2025, month = 5, day = 22;
};

class DateModels : public ::testing::TestWithParam<DateModelCase> {};

TEST_P(DateModels, PrintLikeTheServer) {
  const DateModelCase& c = GetParam();
  // The time is 52209 seconds after midnight, the number the SSSSS case expects. The divisor is a
  // double because integer division would give zero.
  const double days = daysFromCivil(c.year, c.month, c.day) + (14 * 3600 + 30 * 60 + 9) / 86400.0;
  if (c.text) {
    EXPECT_EQ(formatDate(days, c.format), c.text) << c.format;
    return;
  }
  try {
    const std::string text = formatDate(days, c.format);
    ADD_FAILURE() << c.format << " printed " << text;
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), 1821) << c.format;
  }
}

// 22 May is day 142, so WW is (142 - 1) / 7 + 1 = 21, counted from 1 January. IW counts from
// Mondays instead, which is why 2021-01-03 is week 53 of 2020 for IYYY-IW but week 01 for WW.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateModels,
    ::testing::Values(
        DateModelCase{"Q WW IW W J SSSSS", "2 21 21 4 2460818 52209"},
        DateModelCase{"DDD D DY HH HH24 MI SS", "142 5 THU 02 14 30 09"},
        DateModelCase{"IYYY-IW IY I WW", "2020-53 20 0 01", 2021, 1, 3},  // ISO year of its Thursday
        DateModelCase{"IYYY-IW YYYY-WW", "2025-01 2024-53", 2024, 12, 30},
        DateModelCase{"J", "2451545", 2000, 1, 1},
        DateModelCase{"YEAR|Year|year", nullptr},  // '|' is no punctuation
        DateModelCase{"YEAR;Year;year", "TWENTY TWENTY-FIVE;Twenty Twenty-Five;twenty twenty-five"},
        DateModelCase{"ddth DDTH fmDDth", "01st 01ST 1ST", 2025, 3, 1},
        DateModelCase{"fmDDTH MMTH DDDTH", "13TH 5TH 133RD", 2025, 5, 13},
        DateModelCase{"DDSP Ddsp ddspth DDTHSP", "TWENTY-TWO Twenty-Two twenty-second TWENTY-SECOND"},
        DateModelCase{"DDDSP", "ONE HUNDRED FORTY-TWO"},
        DateModelCase{"Y,YYY CC RM AD A.M. pm", "2,025 21 V    AD P.M. pm"},
        DateModelCase{"FMRM-YYYY rm", "V-2025 v"},
        DateModelCase{"DD-MM/YYYY;HH24:MI.SS, \"h\"", "22-05/2025;14:30.09, h"},
        DateModelCase{"HH12 \"horas\" FXMI", "02 horas 30"}, DateModelCase{"XYZ", nullptr},
        DateModelCase{"FF3", nullptr},  // a DATE has no fraction of a second
        DateModelCase{"HH24:MI:SS.FF", nullptr}, DateModelCase{"HH24:MI TZH", nullptr},  // nor a time zone
        DateModelCase{"DD ABC", nullptr}));

TEST(TextFormat, PlainNumbersPrintWithoutNeedlessDigits) {
  EXPECT_EQ(formatNumber(1.5), "1.5");
  EXPECT_EQ(formatNumber(0.5, ','), ",5");
  EXPECT_EQ(formatNumber(-0.25), "-.25");
  EXPECT_EQ(formatNumber(2.0), "2");
  // The binary sum is slightly more than 0.3; its last digits must not reach the text.
  EXPECT_EQ(formatNumber(0.1 + 0.2), ".3");
}

TEST(TextFormat, UnknownNumberModelIsRefused) {
  EXPECT_THROW(formatNumberWithModel(1, "99X9", '.', ','), OracleError);
}

}  // namespace
}  // namespace korva::sqlite
