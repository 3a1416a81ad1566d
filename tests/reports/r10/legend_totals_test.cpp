// R10's table of disqualification reasons on the closing page, read from the laid-out pages: its
// "Total" is the sum of the occurrences of the reasons, never of their codes. Expected values come
// from the plant's tables.
#include <gtest/gtest.h>

#include <numeric>

#include "expected_r10.h"
#include "r10_fixture.h"
#include "reports/r03/printed_r03.h"

namespace korva::reports::test {
namespace {

TEST(R10LegendTotals, TheReasonsTableTotalsTheOccurrencesNotTheCodes) {
  PlantFile plant;
  const R10Expected expected = ExpectedR10(plant, kLineOfCompany1);
  ASSERT_FALSE(expected.reasons.empty());
  const int occurrences = std::accumulate(expected.reasons.begin(), expected.reasons.end(), 0,
                                          [](int sum, const auto& reason) { return sum + reason.second; });
  const int codes = std::accumulate(expected.reasons.begin(), expected.reasons.end(), 0,
                                    [](int sum, const auto& reason) { return sum + reason.first; });
  ASSERT_NE(codes, occurrences) << "the data must tell a sum of codes from a sum of occurrences";

  R10Run run;
  ASSERT_TRUE(run.run(kLineOfCompany1));
  const std::vector<report::Page> pages = run.pages();
  QStringList texts;
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page) texts += TextsOfPage(pages, page);
  const qsizetype title = texts.indexOf(QStringLiteral("Motivo Desclassificações"));
  ASSERT_GE(title, 0);
  const qsizetype total = texts.indexOf(QStringLiteral("Total"), title);
  ASSERT_GE(total, 0);
  ASSERT_LT(total + 1, texts.size());
  EXPECT_EQ(texts[total + 1].toStdString(), std::to_string(occurrences));
}

}  // namespace
}  // namespace korva::reports::test
