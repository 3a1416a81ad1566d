/*
 * Checks ServerClockTooDifferent with a table of offsets, in days, added to one fixed local time;
 * the limit of 0.125 day is itself still accepted, ahead or behind.
 */
#include "library/clock_check.h"

#include <gtest/gtest.h>

using korva::data::DateTime;
using korva::library::ServerClockTooDifferent;

TEST(RelogioServidor, AcceptsUpToAnEighthOfADayEitherWay) {
  const DateTime local = DateTime::fromParts(2025, 3, 5, 14, 30, 0);
  struct Case {
    double offsetDays;
    bool refused;
    const char* why;
  };
  // 0.1251 day passes the limit by 8.64 seconds and the last case by one, so a limit that drifts
  // by seconds fails here.
  const Case cases[] = {
      {0.0, false, "same time"},
      {0.125, false, "exactly three hours ahead still opens"},
      {-0.125, false, "exactly three hours behind still opens"},
      {0.1251, true, "a little more than three hours ahead"},
      {-0.1251, true, "a little more than three hours behind"},
      {4.0 / 24.0, true, "four hours"},
      {3.0 / 24.0 + 1.0 / 86400.0, true, "three hours and one second"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServerClockTooDifferent(DateTime(local.days() + c.offsetDays), local), c.refused) << c.why;
  }
}
