// Where R03's pages break on the demo plant, for every situation, line and signature choice: no
// page holds only the page header and footer, and the overall totals stay under the last lot
// when the room left there holds what they draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "printed_r03.h"
#include "run_r03.h"

namespace korva::reports::test {
namespace {

// The page body: under the 36 mm page header, over the 6.9 mm page footer (A4 landscape, 6.35 mm
// top and 19.05 mm bottom margins).
constexpr double kBodyTop = 6.35 + 36.0;
constexpr double kBodyBottom = 210.079 - 19.05 - 6.9;

// Lowest bottom of what a page draws in its body; kBodyTop when it draws nothing there.
double contentBottom(const report::Page& page) {
  double bottom = kBodyTop;
  for (const report::Item& item : page.items) {
    const double top = report::itemTop(item);
    if (top >= kBodyTop - 1e-6 && top < kBodyBottom) bottom = std::max(bottom, report::itemBottom(item));
  }
  return bottom;
}

std::vector<R03Options> everyChoice() {
  std::vector<R03Options> out;
  for (int line : {kLineOfCompany1, kLineOfCompany2})
    for (auto situation : {r03::Situation::Conforme, r03::Situation::NaoConforme, r03::Situation::Todas})
      for (bool signatures : {false, true}) {
        R03Options o;
        o.line = line;
        o.situation = situation;
        o.signatures = signatures;
        out.push_back(o);
      }
  return out;
}

std::string describe(const R03Options& o) {
  return "line " + std::to_string(o.line) + ", situation " + std::to_string(static_cast<int>(o.situation)) +
         (o.signatures ? ", signatures" : "");
}

class R03PageBreaks : public ::testing::Test {
 protected:
  PlantSession sessao;
  R03Runner runner;
};

TEST_F(R03PageBreaks, NoPageHoldsOnlyItsHeaderAndFooter) {
  for (const R03Options& options : everyChoice()) {
    SCOPED_TRACE(describe(options));
    const auto pages = runner.pages(options);
    for (size_t p = 0; p < pages.size(); ++p)
      EXPECT_GT(contentBottom(pages[p]), kBodyTop)
          << "page " << p + 1 << " of " << pages.size() << " is empty";
  }
}

TEST_F(R03PageBreaks, TheTotalsBoxStaysUnderTheLastLotWhenItFits) {
  // The summary draws its totals box down to 19 mm from its top; the lot footer above it may leave
  // up to 1 mm of empty space under its last legend.
  constexpr double kSummaryDraws = 19.0, kFooterTrail = 1.0;
  for (R03Options options : everyChoice()) {
    options.signatures = false;
    SCOPED_TRACE(describe(options));
    const auto pages = runner.pages(options);
    const auto totals = Occurrences(pages, QStringLiteral("Conforme"));
    ASSERT_EQ(totals.size(), 1u);
    const int page = totals.front().pagina;
    if (page == 1) continue;
    const double room = kBodyBottom - contentBottom(pages[size_t(page - 2)]);
    const bool firstOnItsPage = totals.front().item.rect.top() < kBodyTop + 4.0 + 1.0;
    if (firstOnItsPage) {
      EXPECT_LT(room, kSummaryDraws + kFooterTrail) << "pushed off a page with room for it";
    }
  }
}

}  // namespace
}  // namespace korva::reports::test
