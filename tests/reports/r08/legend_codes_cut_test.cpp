// Which codes of an anomaly list go to the anomaly legend's key: the items that are integers, split
// by the shared rule, less a last item that the statements' 40-character cut may have cut short.
#include <gtest/gtest.h>

#include "reports/r08/legend_keys.h"

namespace korva::reports::r08 {
namespace {

TEST(AnomalyLegendCodes, TakesTheIntegerItemsAndLeavesOutACodeCutShort) {
  struct Case {
    const char* name;
    QString list;
    QList<int> codes;
  };
  const QString forty = QStringLiteral("12,12,13,14,21,22,23,24,31,32,33,34,41,5");  // 40 characters
  const QString thirtyNine = QStringLiteral("12,12,13,14,21,22,23,24,31,32,33,34,41,");
  const Case cases[] = {
      {"one code", QStringLiteral("12"), {12}},
      {"two codes", QStringLiteral("12,52"), {12, 52}},
      {"blanks after the commas", QStringLiteral("12, 52"), {12, 52}},
      {"an item that is not a number is skipped", QStringLiteral("12,GRAX,7"), {12, 7}},
      {"a trailing comma gives no code", thirtyNine, {12, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34, 41}},
      {"at the cut width the last code may be a piece of one",
       forty,
       {12, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34, 41}},
      {"empty", QString(), {}},
  };
  ASSERT_EQ(forty.size(), kAnomalyListWidth);
  for (const Case& c : cases) EXPECT_EQ(AnomalyLegendCodes(c.list), c.codes) << c.name;
}

}  // namespace
}  // namespace korva::reports::r08
