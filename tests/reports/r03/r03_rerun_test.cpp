// Report R03 produced again gives the same pages: printing from the preview produces the report a
// second time, and what prints must be what was shown, whatever ran in between.
#include <gtest/gtest.h>

#include "platform/report/display_list.h"
#include "run_r03.h"

namespace korva::reports::test {
namespace {

TEST(R03Rerun, TheSameOptionsGiveTheSamePagesWhateverRanBefore) {
  PlantSession sessao;
  R03Runner runner;
  R03Options shown;
  shown.signatures = true;
  const std::string first = report::dumpPages(runner.pages(shown)).toStdString();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(report::dumpPages(runner.pages(shown)).toStdString(), first) << "produced twice in a row";

  R03Options other;
  other.line = kLineOfCompany2;
  other.situation = r03::Situation::NaoConforme;
  other.race = false;
  other.destinations = {QStringLiteral("CHN")};
  ASSERT_FALSE(runner.pages(other).empty());
  EXPECT_EQ(report::dumpPages(runner.pages(shown)).toStdString(), first) << "after a run with other options";
}

}  // namespace
}  // namespace korva::reports::test
