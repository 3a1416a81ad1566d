// R03's two legends under each lot, read from the laid-out pages: each "Total" is the sum of the
// legend's quantities (the lot's animals per destination, the occurrences of each reason), never of
// its codes. Expected values come from the plant's tables.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "expected_r03.h"
#include "printed_r03.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "reports/r03/trough_report.h"
#include "session/global_library.h"

namespace korva::reports::test {
namespace {

// The text printed after the first "Total" that follows `title`, from `from` on; "" when none.
QString totalAfter(const QStringList& texts, const QString& title, qsizetype& from) {
  // `from` moves only when a total is found, so a failed search leaves the next one starting at
  // the same place.
  const qsizetype titleAt = texts.indexOf(title, from);
  if (titleAt < 0) return {};
  const qsizetype totalAt = texts.indexOf(QStringLiteral("Total"), titleAt);
  if (totalAt < 0 || totalAt + 1 >= texts.size()) return {};
  // Steps over the caption and its value: with "Total" at 7 the value is at 8 and the next search
  // starts at 9.
  from = totalAt + 2;
  return texts[totalAt + 1];
}

template <class Key>
int quantities(const std::map<Key, int>& legend) {
  return std::accumulate(legend.begin(), legend.end(), 0,
                         [](int sum, const auto& row) { return sum + row.second; });
}

// Sums the keys, the wrong total the test has to rule out: a legend {3: 2, 7: 1} gives 10 here and
// 3 from quantities().
int codes(const std::map<int, int>& legend) {
  return std::accumulate(legend.begin(), legend.end(), 0,
                         [](int sum, const auto& row) { return sum + row.first; });
}

TEST(R03LegendTotals, EachLegendTotalsItsQuantitiesNotItsCodes) {
  PlantFile plant;
  const ExpectedR03 expected = ComputeExpectedR03(plant, kLineOfCompany1, "A");
  PlantSession session;
  r03::TroughReport report(Global_Library->DBXConnection);
  report.cds_LinhaProducao.open();
  ASSERT_TRUE(report.cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                              data::Variant::fromInt32(kLineOfCompany1)));
  const WrittenFilter all = FilterRules(DestinationFilterR03()).Write({});
  report.filtrarProcedencia = all.active;
  report.listaProcedenciaFiltro = all.caption;
  r03::RunParameters choices;
  choices.idLinhaProducao = kLineOfCompany1;
  choices.dataAbate = data::DateTime::fromQDate(DemoDate());
  report.Run(choices);
  const std::vector<report::Page> pages = report.GeraPaginas();

  const std::vector<std::pair<int, int>> headings = LotHeaders(pages);
  ASSERT_EQ(headings.size(), expected.lotes.size());
  // Becomes true once some lot's codes and quantities add up to different numbers.
  bool codesDiffer = false;
  for (size_t i = 0; i < headings.size(); ++i) {
    const ExpectedLot& lot = expected.lotes[i];
    SCOPED_TRACE("lot " + std::to_string(lot.sequencia));
    ASSERT_EQ(headings[i].second, lot.sequencia);
    QStringList texts;
    // A lot runs to the page before the next heading, and the last lot to the final page: headings
    // on pages 2 and 5 give pages 2 to 4. This needs each lot to start on its own page; two
    // headings on one page would leave the first lot without texts and fail the assertion below.
    const int last = i + 1 < headings.size() ? headings[i + 1].first - 1 : static_cast<int>(pages.size());
    for (int page = headings[i].first; page <= last; ++page) texts += TextsOfPage(pages, page);

    // Searching starts at this caption to get past the earlier column title, which is also
    // "Habilitações".
    qsizetype from = texts.indexOf(QStringLiteral("Total Não Conforme:"));
    ASSERT_GE(from, 0);
    EXPECT_EQ(totalAfter(texts, QStringLiteral("Habilitações"), from).toStdString(),
              std::to_string(quantities(lot.destinos)));
    // A lot without anomalies has no reason total to look for.
    if (lot.motivos.empty()) continue;
    codesDiffer = codesDiffer || codes(lot.motivos) != quantities(lot.motivos);
    // `from` now stands after the destination total, so this call reads the second legend.
    EXPECT_EQ(totalAfter(texts, QStringLiteral("Motivo Desclassificação"), from).toStdString(),
              std::to_string(quantities(lot.motivos)));
  }
  // If both sums were equal in every lot, the checks above would pass even for a report that added
  // up codes.
  EXPECT_TRUE(codesDiffer) << "the data must tell a sum of codes from a sum of quantities";
}

}  // namespace
}  // namespace korva::reports::test
