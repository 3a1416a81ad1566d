// Blocks kept together: a table kept together with a legend kept together inside it (as the
// reports' totals tables and their legends are built), placed after content of varying height.
// A block that fits on a fresh page moves there whole; one taller than that is placed as its
// parts (the table, the legend), each kept together by the same rule; a part taller than a page
// starts where it is.
#include <gtest/gtest.h>

#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

// simpleReport's page body runs from 30 mm to 277 mm (247 mm). Every band below is 5 mm high.
constexpr double kBodyTop = 30.0;
constexpr double kRow = 5.0;

struct KeepCase {
  const char* name;
  double before;    // height of the content printed before the table
  int tableRows;    // the table: a title, these rows and a closing row
  int legendRows;   // the legend inside the table's closing band: a title and these rows; -1: none
  int tablePage;    // where the table's title lands
  double tableTop;  // and how far down
  int lastRowPage;  // where the table's last row lands
  int legendPage;   // where the legend's title lands (and every one of its rows)
  const char* reason;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
  *os << c.name;
}

std::unique_ptr<TablePipeline> namedRows(const QString& prefix, int n) {
  auto rows = std::make_unique<TablePipeline>(prefix, QStringList{QStringLiteral("NOME")});
  for (int i = 1; i <= n; ++i) rows->addRow({QStringLiteral("%1 %2").arg(prefix).arg(i)});
  return rows;
}

// A kept-together sub-report: a title band, one row per record, a summary band.
Report& addKeptList(Band& band, const QString& name, DataPipeline* rows, double top) {
  auto* sub = band.add<SubReport>(name);
  sub->setGeometry(0, top, 100, kRow);
  sub->keepTogether = true;
  Report& inside = sub->report();
  inside.pipeline = rows;
  inside.addTitle(kRow)
      .add<Label>(name + QStringLiteral("Titulo"), QStringLiteral("Título ") + name)
      ->setGeometry(0, 0, 60, 4);
  inside.detail().height = kRow;
  inside.detail()
      .add<DataText>(name + QStringLiteral("Nome"), rows, QStringLiteral("NOME"))
      ->setGeometry(0, 0, 60, 4);
  return inside;
}

class KeepTogether : public ::testing::TestWithParam<KeepCase> {
 protected:
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

TEST_P(KeepTogether, TablesAndLegendsStayWithTheirTitles) {
  const KeepCase& c = GetParam();
  auto master = numberedRows(1);
  auto table = namedRows(QStringLiteral("Tabela"), c.tableRows);
  auto legend = namedRows(QStringLiteral("Legenda"), std::max(0, c.legendRows));
  auto report = simpleReport(master.get());
  report->detail().height = c.before;
  Report& inside = addKeptList(report->addSummary(kRow), QStringLiteral("tabela"), table.get(), 0.0);
  Band& closing = inside.addSummary(c.legendRows < 0 ? kRow : 2 * kRow);
  closing.add<Label>(QStringLiteral("lblTotal"), QStringLiteral("Total da tabela"))->setGeometry(0, 0, 60, 4);
  if (c.legendRows >= 0) addKeptList(closing, QStringLiteral("legenda"), legend.get(), kRow);

  const auto pages = engine.run(*report);
  const Placed title = only(pages, QStringLiteral("Título tabela"));
  EXPECT_EQ(title.page, c.tablePage) << c.reason;
  EXPECT_DOUBLE_EQ(title.item.rect.top(), c.tableTop) << c.reason;
  EXPECT_EQ(only(pages, QStringLiteral("Tabela %1").arg(c.tableRows)).page, c.lastRowPage) << c.reason;
  EXPECT_EQ(only(pages, QStringLiteral("Total da tabela")).page, c.lastRowPage) << "the closing row follows";
  if (c.legendRows < 0) return;
  EXPECT_EQ(only(pages, QStringLiteral("Título legenda")).page, c.legendPage) << c.reason;
  for (int row = 1; row <= c.legendRows; ++row)
    EXPECT_EQ(only(pages, QStringLiteral("Legenda %1").arg(row)).page, c.legendPage) << "legend row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, KeepTogether,
    ::testing::Values(
        // table 5 + 50 + 10 (closing band with the legend below its first 5 mm), legend 5 + 25
        KeepCase{"WholeBlockFitsWhereItIs", 100, 10, 5, 1, kBodyTop + 100, 1, 1,
                 "90 mm under 100 mm of content: 147 mm are left"},
        KeepCase{"WholeBlockMovesToAFreshPage", 200, 10, 5, 2, kBodyTop, 2, 2,
                 "90 mm do not fit in the 47 mm left, and fit on a fresh page"},
        // table 5 + 190 + 5 to 240 mm, legend 55 mm: 255 mm in all, taller than a page
        KeepCase{"LegendAtTheFootMovesWithItsTitle", 10, 38, 10, 1, kBodyTop + 10, 1, 2,
                 "the block is taller than a page: the table stays, the legend (37 mm left) moves whole"},
        // table 5 + 150 + 5 = 160 mm after 150 mm, legend 105 mm: 265 mm in all
        KeepCase{"TableMovesWithItsTitleWhenItFitsAFreshPage", 150, 30, 20, 2, kBodyTop, 2, 3,
                 "the table (160 mm) does not fit in the 97 mm left but fits a page; then the legend"},
        KeepCase{"TableTallerThanAPageStartsWhereItIs", 100, 60, -1, 1, kBodyTop + 100, 2, 0,
                 "310 mm fit no page: moving them would leave the rest of page 1 empty"},
        KeepCase{"PartTallerThanAPageStartsWhereItIs", 100, 60, 5, 1, kBodyTop + 100, 2, 2,
                 "the table fits no page and starts where it is; the legend follows it"}),
    [](const auto& info) { return std::string(info.param.name); });

// A table kept together that fits no page is placed as it is laid out: its first page is complete
// and handed on before its last row is laid out, and every row, the closing band and the legend
// kept together inside it land where placing the whole recorded block puts them.
TEST(KeepTogetherTables, TableTallerThanAPageIsPlacedWhileItIsLaidOut) {
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
  auto master = numberedRows(1);
  auto table = namedRows(QStringLiteral("Tabela"), 60);
  auto legend = namedRows(QStringLiteral("Legenda"), 3);
  auto report = simpleReport(master.get());
  report->detail().height = 100;
  Report& inside = addKeptList(report->addSummary(kRow), QStringLiteral("tabela"), table.get(), 0.0);
  Band& closing = inside.addSummary(2 * kRow);
  closing.add<Label>(QStringLiteral("lblTotal"), QStringLiteral("Total da tabela"))->setGeometry(0, 0, 60, 4);
  addKeptList(closing, QStringLiteral("legenda"), legend.get(), kRow);
  closing.add<Label>(QStringLiteral("lblFim"), QStringLiteral("Fim da tabela"))
      ->setGeometry(0, 2 * kRow, 60, 4);
  closing.height = 3 * kRow;

  std::vector<Page> pages;
  size_t handedOnBeforeLastRow = 0;
  inside.detail().beforePrint = [&] {
    if (table->recordIndex() == 59) handedOnBeforeLastRow = pages.size();
  };
  engine.run(*report, [&](Page&& page) { pages.push_back(std::move(page)); });

  EXPECT_EQ(handedOnBeforeLastRow, 1u) << "page 1 is written while the table's last rows are laid out";
  // The title at 130 mm, rows from 135 mm: rows 1 to 28 fill page 1 down to 275 mm.
  EXPECT_EQ(only(pages, QStringLiteral("Título tabela")).page, 1);
  const Placed row28 = only(pages, QStringLiteral("Tabela 28"));
  EXPECT_EQ(row28.page, 1);
  EXPECT_DOUBLE_EQ(row28.item.rect.top(), kBodyTop + 100 + kRow + 27 * kRow);
  const Placed row29 = only(pages, QStringLiteral("Tabela 29"));
  EXPECT_EQ(row29.page, 2);
  EXPECT_DOUBLE_EQ(row29.item.rect.top(), kBodyTop);
  // Rows 29 to 60 take 160 mm of page 2; the closing band follows, its legend (20 mm) beside the
  // total, and the last label 10 mm below the band's top.
  const double closingTop = kBodyTop + 32 * kRow;
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Total da tabela")).item.rect.top(), closingTop);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Título legenda")).item.rect.top(), closingTop + kRow);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Legenda 3")).item.rect.top(), closingTop + 4 * kRow);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Fim da tabela")).item.rect.top(), closingTop + 5 * kRow)
      << "the band's lower part follows its legend";
  EXPECT_EQ(pages.size(), 2u);
}

// A group kept together that is taller than a page starts under the group before it; moving it to a
// new page would leave the rest of that page empty and split it all the same.
TEST(KeepTogetherGroups, GroupTallerThanAPageStartsWhereItIs) {
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
  auto rows = std::make_unique<TablePipeline>(QStringLiteral("rows"),
                                              QStringList{QStringLiteral("GRP"), QStringLiteral("NOME")});
  for (int i = 1; i <= 70; ++i) rows->addRow({i <= 10 ? 1 : 2, QStringLiteral("Linha %1").arg(i)});
  auto report = simpleReport(rows.get());
  Group& g = report->addGroup(QStringLiteral("g"), QStringLiteral("GRP"));
  g.keepTogether = true;
  g.header.height = kRow;
  g.header.add<DataText>(QStringLiteral("txtGrupo"), rows.get(), QStringLiteral("GRP"))
      ->setGeometry(0, 0, 20, 4);
  const auto pages = engine.run(*report);
  // Group 1: its header and 10 rows, 55 mm; group 2: 5 + 300 mm, more than the 247 mm of a page.
  const Placed second = only(pages, QStringLiteral("2"));
  EXPECT_EQ(second.page, 1) << "group 2 starts on page 1";
  EXPECT_DOUBLE_EQ(second.item.rect.top(), kBodyTop + 55) << "right under group 1";
  EXPECT_EQ(only(pages, QStringLiteral("Linha 70")).page, 2);
  EXPECT_EQ(pages.size(), 2u);
}

}  // namespace
}  // namespace korva::report::test
