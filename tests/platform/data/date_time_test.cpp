/*
 * Pins DateTime as a count of days from 30/12/1899 with the time of day in the fraction, and its
 * conversions to and from text, calendar parts and Qt types. One table of counts feeds both a
 * formatting and a parsing test. Sweeps over times and dates then demand exact round trips, and
 * the rest settle which texts and parts are refused with DataError.
 */
#include "platform/data/date_time.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"

namespace korva::data {
namespace {

struct DayCountCase {
  const char* name;
  double days;
  const char* text;  // dd/mm/yyyy hh:mm:ss
};

// Day counts as the database and the host count them; the last cases pin the rounding.
const DayCountCase kDayCounts[] = {
    {"origin", 0.0, "30/12/1899 00:00:00"},
    {"first_day_of_1900", 2.0, "01/01/1900 00:00:00"},
    {"noon", 45721.5, "05/03/2025 12:00:00"},
    {"quarter_past_six", 45721.25, "05/03/2025 06:00:00"},
    {"leap_day", 45351.0, "29/02/2024 00:00:00"},
    {"before_origin_time_adds", -1.25, "29/12/1899 06:00:00"},
    {"one_second_before_midnight", 45721.0 + 86399.0 / 86400.0, "05/03/2025 23:59:59"},
    {"rounds_up_to_next_day", 45721.0 + 86399.9996 / 86400.0, "06/03/2025 00:00:00"},
};

class DayCountTest : public testing::TestWithParam<DayCountCase> {};

TEST_P(DayCountTest, FormatsTheDayCount) {
  EXPECT_EQ(DateTime(GetParam().days).toDateTimeString(), QString::fromUtf8(GetParam().text));
}

TEST_P(DayCountTest, ParsingTheTextGivesBackTheSameMoment) {
  const DateTime parsed = DateTime::parseDateTime(QString::fromUtf8(GetParam().text));
  EXPECT_EQ(parsed.toDateTimeString(), QString::fromUtf8(GetParam().text));
  // The text holds whole seconds only, so the parsed count may differ by up to half a second,
  // which is 1/86400/2 of a day; 1e-9 absorbs floating-point error.
  EXPECT_NEAR(parsed.days(), DateTime(GetParam().days).days(), 1.0 / 86400.0 / 2.0 + 1e-9)
      << "within half a second of the count";
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Counts, DayCountTest, testing::ValuesIn(kDayCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTest, EverySecondOfADayRoundTripsExactly) {
  // A step of 7 shares no factor with 60, so the minute and second values all occur in 12343
  // passes. For example, 3661 gives 01:01:01.
  for (int second = 0; second < 86400; second += 7) {
    const DateTime moment = DateTime::fromParts(2025, 3, 5, second / 3600, second / 60 % 60, second % 60);
    const DateTime back = DateTime::parseDateTime(moment.toDateTimeString());
    ASSERT_EQ(back, moment) << moment.toDateTimeString().toStdString();
  }
}

TEST(DateTimeTest, DatesOverCenturiesRoundTripExactly) {
  // From 01/01/0001 to 31/12/9999.
  for (int day = -693593; day <= 2958465; day += 997) {
    // Steps of 997 days fall on varied days and months; the last one tried is 2958418, 47 days
    // before the upper bound.
    const DateTime date{double(day)};
    ASSERT_EQ(DateTime::parseDate(date.toDateString()), date) << day;
  }
}

TEST(DateTimeTest, ParseDateAcceptsShortDayAndMonthAndSurroundingBlanks) {
  EXPECT_EQ(DateTime::parseDate(" 5/3/2025 "), DateTime::fromDate(2025, 3, 5));
  // Parts of the time may be left out: missing seconds count as zero and a missing time as
  // midnight, while a fraction after the seconds is read as milliseconds.
  EXPECT_EQ(DateTime::parseDateTime("05/03/2025 7:05"), DateTime::fromParts(2025, 3, 5, 7, 5, 0));
  EXPECT_EQ(DateTime::parseDateTime("05/03/2025"), DateTime::fromDate(2025, 3, 5));
  EXPECT_EQ(DateTime::parseDateTime("05/03/2025 07:05:09.250").time(), QTime(7, 5, 9, 250));
}

TEST(DateTimeTest, InvalidTextsAreRefusedWithTheTextInTheMessage) {
  // Years need exactly four digits, hours stop at 23 and minutes at 59, and nothing may follow the
  // date or time. ADD_FAILURE lets the remaining texts run after one is wrongly accepted.
  for (const char* text : {"31/02/2025", "00/01/2025", "5/3/25", "05-03-2025", "", "05/03/2025x",
                           "05/03/20251", "05/03/2025 24:00:00", "05/03/2025 10:61", "abc"}) {
    try {
      DateTime::parseDateTime(QString::fromUtf8(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const DataError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(text))) << e.what();
      EXPECT_TRUE(e.message().contains(QStringLiteral("não é uma data"))) << e.what();
    }
  }
  EXPECT_THROW(DateTime::parseDate("05/03/2025 10:00:00"), DataError) << "a plain date takes no time";
}

TEST(DateTimeTest, FromPartsRefusesDaysThatDoNotExist) {
  EXPECT_THROW(DateTime::fromDate(2025, 2, 29), DataError);
  EXPECT_THROW(DateTime::fromParts(2025, 3, 5, 24, 0, 0), DataError);
  EXPECT_NO_THROW(DateTime::fromDate(2024, 2, 29));
}

TEST(DateTimeTest, DateOnlyDropsTheTimeOnBothSidesOfTheOrigin) {
  EXPECT_EQ(DateTime(45721.75).dateOnly(), DateTime(45721.0));
  // The time is cut toward the origin: -1.25 becomes day -1. Rounding down would give -2,
  // 28/12/1899.
  EXPECT_EQ(DateTime(-1.25).dateOnly().toDateString(), QStringLiteral("29/12/1899"));
}

TEST(DateTimeTest, QtConversionsKeepWallClockTime) {
  const QDateTime wall(QDate(2025, 3, 5), QTime(14, 30, 15, 500));
  const DateTime moment = DateTime::fromQDateTime(wall);
  EXPECT_EQ(moment.toQDateTime(), wall);
  EXPECT_EQ(DateTime::fromQDate(QDate(2025, 3, 5)).days(), 45721.0);
}

}  // namespace
}  // namespace korva::data
