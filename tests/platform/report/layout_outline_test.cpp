// The outline of a laid-out report: each group header, and the summary, gives an entry on the page
// it actually prints on, also when a kept-together group moves to the next page or a block moves
// its header on; a header printed again at the top of a page gives none.
#include <gtest/gtest.h>

#include "platform/report/report_outline.h"
#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

// simpleReport's page body runs from 30 mm to 277 mm (247 mm). Every band below is 5 mm high.
constexpr double kBodyTop = 30.0;
constexpr double kRow = 5.0;

struct OutlineCase {
  const char* name;
  std::vector<int> groupRows;  // rows of each group, in order
  bool keepTogether;
  bool reprintHeader;
  std::vector<int> pages;    // the page each group's entry points at, then the summary's
  std::vector<double> tops;  // and how far down
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
  *os << c.name;
}

class Outline : public ::testing::TestWithParam<OutlineCase> {
 protected:
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

TEST_P(Outline, EntriesPointAtThePageTheirBandPrintsOn) {
  const OutlineCase& c = GetParam();
  auto rows = std::make_unique<TablePipeline>(QStringLiteral("rows"),
                                              QStringList{QStringLiteral("GRP"), QStringLiteral("NOME")});
  for (size_t g = 0; g < c.groupRows.size(); ++g)
    for (int i = 1; i <= c.groupRows[g]; ++i)
      rows->addRow({static_cast<int>(g) + 1, QStringLiteral("Linha %1.%2").arg(g + 1).arg(i)});
  auto report = simpleReport(rows.get());
  Group& group = report->addGroup(QStringLiteral("g"), QStringLiteral("GRP"));
  group.keepTogether = c.keepTogether;
  group.reprintHeader = c.reprintHeader;
  group.header.height = kRow;
  auto* caption = group.header.add<Label>(QStringLiteral("lblGrupo"), QStringLiteral("Grupo:"));
  caption->setGeometry(0, 0, 20, 4);
  auto* value = group.header.add<DataText>(QStringLiteral("txtGrupo"), rows.get(), QStringLiteral("GRP"));
  value->setGeometry(20, 0, 20, 4);
  group.header.outlineTitle = [caption, value] { return caption->text() + QLatin1Char(' ') + value->text(); };
  Band& summary = report->addSummary(kRow);
  summary.add<Label>(QStringLiteral("lblResumo"), QStringLiteral("Resumo geral"))->setGeometry(0, 0, 60, 4);
  summary.outlineTitle = [] { return QStringLiteral("Resumo"); };

  const std::vector<OutlineEntry> entries = documentOutline(engine.run(*report));
  ASSERT_EQ(entries.size(), c.groupRows.size() + 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    const QString title =
        i < c.groupRows.size() ? QStringLiteral("Grupo: %1").arg(i + 1) : QStringLiteral("Resumo");
    EXPECT_EQ(entries[i].title, title);
    EXPECT_EQ(entries[i].page, c.pages[i]) << title.toStdString();
    EXPECT_DOUBLE_EQ(entries[i].y, c.tops[i]) << title.toStdString();
  }
}

// Group 1 of 30 rows takes 5 + 150 mm; 92 mm are left on page 1.
INSTANTIATE_TEST_SUITE_P(
    Groups, Outline,
    ::testing::Values(
        OutlineCase{
            "FlowingOn", {30, 30}, false, false, {1, 1, 2}, {kBodyTop, kBodyTop + 155, kBodyTop + 65}},
        // Group 2 needs 155 mm: moved whole to page 2, its entry with it.
        OutlineCase{
            "KeptTogetherMovesOn", {30, 30}, true, false, {1, 2, 2}, {kBodyTop, kBodyTop, kBodyTop + 155}},
        // Group 1 of 60 rows: 48 on page 1, 12 on page 2 under its header printed again (still
        // one entry); group 2 follows at 30 + 5 + 60 mm.
        OutlineCase{"ReprintedHeaderIsNoEntry",
                    {60, 2},
                    false,
                    true,
                    {1, 2, 2},
                    {kBodyTop, kBodyTop + 65, kBodyTop + 80}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::report::test
