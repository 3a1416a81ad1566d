// Sub-reports: newspaper columns in both directions, keep-together moving blocks to the next
// column or page, components below a sub-report following its real height.
#include <gtest/gtest.h>

#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

class Columns_ : public ::testing::Test {
 protected:
  // Main report with one row; its detail holds a sub-report over `items`.
  SubReport* addListSubReport(Report& main, DataPipeline* items, int columns, Columns::Direction direction,
                              double spacing, double rowHeight) {
    // Replaces any height the caller has set, so a test that needs another detail height must
    // assign it after calling this helper.
    main.detail().height = 10;
    auto* sub = main.detail().add<SubReport>(QStringLiteral("ppSubReport1"));
    sub->setGeometry(0, 0, 190, 10);
    Report& r = sub->report();
    r.pipeline = items;
    r.columns.count = columns;
    r.columns.direction = direction;
    // The step from one column's left edge to the next, not the gap between them: with 95 the
    // second column starts 95 mm right of the first, and with 5.03 the eighth starts 7 x 5.03 mm
    // away.
    r.columns.spacing = spacing;
    r.detail().height = rowHeight;
    r.detail()
        .add<DataText>(QStringLiteral("txtItem"), items, QStringLiteral("NOME"))
        ->setGeometry(0, 0, 40, 4);
    // The detail band holds the sub-report; the pointer lets the caller add headers and groups to
    // the inner report or move the whole block.
    return sub;
  }

  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

TEST_F(Columns_, DownThenAcrossFillsTheFirstColumnToTheBottomThenTheSecond) {
  auto master = numberedRows(1);
  auto items = numberedRows(120);
  auto report = simpleReport(master.get());
  // Drops the field simpleReport puts in the detail. The single master row is also called "Linha
  // 1" and would be mixed up with the first item of the list.
  report->detail().components.clear();
  // 120 rows are two full columns of 48 on page 1 and 24 more in the first column of page 2. Three
  // columns are used, so the header prints three times and not four.
  auto* sub = addListSubReport(*report, items.get(), 2, Columns::Direction::DownThenAcross, 95, 5);
  sub->report()
      .addColumnHeader(6)
      .add<Label>(QStringLiteral("lblTitulo"), QStringLiteral("Item"))
      ->setGeometry(0, 0, 40, 5);
  const auto pages = engine.run(*report);
  // Body 30..277 mm: header 6 mm, then 48 rows of 5 mm per column (36..276).
  ASSERT_EQ(pages.size(), 2u);
  // Row 48 starts at 36 + 47 x 5 = 271 mm and ends at 276. The 1 mm left cannot take another row,
  // so row 49 opens the second column on the same page.
  const Placed first = only(pages, QStringLiteral("Linha 1"));
  const Placed last = only(pages, QStringLiteral("Linha 48"));
  const Placed second = only(pages, QStringLiteral("Linha 49"));
  EXPECT_DOUBLE_EQ(first.item.rect.top(), 36.0);
  EXPECT_DOUBLE_EQ(last.item.rect.top(), 271.0);
  EXPECT_EQ(second.page, 1);
  EXPECT_DOUBLE_EQ(second.item.rect.left(), first.item.rect.left() + 95.0) << "second column";
  EXPECT_DOUBLE_EQ(second.item.rect.top(), 36.0) << "second column starts at the top again";
  EXPECT_EQ(only(pages, QStringLiteral("Linha 97")).page, 2) << "then the next page, first column";
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 97")).item.rect.left(), first.item.rect.left());
  EXPECT_EQ(countOf(pages, QStringLiteral("Item")), 3) << "column header on top of every column used";
}

TEST_F(Columns_, AcrossThenDownFillsRowsLeftToRight) {
  auto master = numberedRows(1);
  auto items = numberedRows(10);
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  addListSubReport(*report, items.get(), 8, Columns::Direction::AcrossThenDown, 5.03, 3);
  auto* nextBelow = report->detail().add<Label>(QStringLiteral("lblDepois"), QStringLiteral("Depois"));
  // Designed at 10 mm, just where the sub-report's designed height ends. Ten items in eight
  // columns take two lines of 3 mm, so the real height is 6 mm and the label moves up by 4.
  nextBelow->setGeometry(0, 10, 30, 4);
  const auto pages = engine.run(*report);
  const double left = only(pages, QStringLiteral("Linha 1")).item.rect.left();
  const double top = only(pages, QStringLiteral("Linha 1")).item.rect.top();
  EXPECT_NEAR(only(pages, QStringLiteral("Linha 8")).item.rect.left(), left + 7 * 5.03, 1e-9);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 8")).item.rect.top(), top);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 9")).item.rect.left(), left) << "ninth on the next line";
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 9")).item.rect.top(), top + 3);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Depois")).item.rect.top(), top + 6) << "below the two lines";
}

TEST_F(Columns_, KeptTogetherGroupMovesWholeToTheNextColumn) {
  // Lots of 30 rows (150 mm) in columns of 247 mm: the second lot does not fit under the first.
  auto master = numberedRows(1);
  auto items = numberedRows(90, 30);
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  auto* sub = addListSubReport(*report, items.get(), 2, Columns::Direction::DownThenAcross, 95, 5);
  // Belongs to the inner report, so its rows are kept together within a column of the sub-report
  // and not just within a page.
  Group& lot = sub->report().addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRP"));
  lot.keepTogether = true;
  // The footer counts as part of the block: a lot takes 30 x 5 + 5 = 155 mm, and under the first
  // one only 92 mm of the 247 are left. Lot 2 goes to column 2 and lot 3, for the same reason, to
  // page 2.
  lot.footer.height = 5;
  auto* total = lot.footer.add<Calc>(QStringLiteral("calcTotal"), Calc::Function::Count, items.get());
  // Without the reset the three footers would read 30, 60 and 90.
  total->resetGroup = &lot;
  total->displayFormat = QStringLiteral("\"TOTAL: \"#,0;-#,0");
  total->setGeometry(0, 0, 40, 4);
  const auto pages = engine.run(*report);
  const Placed first = only(pages, QStringLiteral("Linha 1"));
  const Placed lot2 = only(pages, QStringLiteral("Linha 31"));
  EXPECT_DOUBLE_EQ(lot2.item.rect.left(), first.item.rect.left() + 95) << "lot 2 moved to column 2";
  EXPECT_DOUBLE_EQ(lot2.item.rect.top(), first.item.rect.top());
  EXPECT_EQ(only(pages, QStringLiteral("Linha 61")).page, 2) << "lot 3 moved to the next page";
  EXPECT_EQ(countOf(pages, QStringLiteral("TOTAL: 30")), 3) << "count reset per lot, footer follows the lot";
}

// One group of 70 rows needs 350 mm and no column has more than 247, so moving it on would meet
// the same lack of room each time. It prints from where it stands instead: 49 rows in the first
// column and 21 in the second, all on one page.
TEST_F(Columns_, KeptTogetherGroupLongerThanAColumnFlowsInsteadOfLooping) {
  auto master = numberedRows(1);
  auto items = numberedRows(70, 70);
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  auto* sub = addListSubReport(*report, items.get(), 2, Columns::Direction::DownThenAcross, 95, 5);
  sub->report().addGroup(QStringLiteral("g"), QStringLiteral("GRP")).keepTogether = true;
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 70")), 1);
  EXPECT_GT(only(pages, QStringLiteral("Linha 70")).item.rect.left(),
            only(pages, QStringLiteral("Linha 1")).item.rect.left());
}

TEST_F(Columns_, KeptTogetherSubReportMovesToTheNextPageWhenItFitsThere) {
  auto master = numberedRows(1);
  auto report = simpleReport(master.get());
  // The detail ends at 230 mm and leaves 47 mm of the body, less than the legend's 12 x 5 = 60 mm,
  // which an empty page can hold.
  report->detail().height = 200;  // the row's text then 200 mm: the legend (60 mm) no longer fits
  auto legendRows = numberedRows(12);
  auto* legend = report->addSummary(10).add<SubReport>(QStringLiteral("ppLegenda"));
  legend->setGeometry(0, 0, 100, 10);
  // Without this the first nine rows would fit on page 1 and the legend would be split.
  legend->keepTogether = true;
  legend->report().pipeline = legendRows.get();
  legend->report().detail().height = 5;
  legend->report()
      .detail()
      .add<DataText>(QStringLiteral("txtLeg"), legendRows.get(), QStringLiteral("ID"))
      ->setGeometry(0, 0, 10, 4);
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 2u);
  // The first and the last row are both checked: the first shows that nothing stayed on page 1,
  // the last that the legend did not run on to a third page.
  EXPECT_EQ(only(pages, QStringLiteral("1")).page, 2);
  EXPECT_EQ(only(pages, QStringLiteral("12")).page, 2) << "the whole legend on one page";
}

// A column header needs room for a row under it: columns that would start too low for one begin
// on the next page, and no row is ever cut between columns.
TEST_F(Columns_, AColumnHeaderNeverStandsAloneAtTheFootOfAPage) {
  auto master = numberedRows(1);
  auto items = numberedRows(10);
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  auto* sub = addListSubReport(*report, items.get(), 2, Columns::Direction::DownThenAcross, 95, 5);
  sub->report()
      .addColumnHeader(6)
      .add<Label>(QStringLiteral("lblTitulo"), QStringLiteral("Item"))
      ->setGeometry(0, 0, 40, 5);
  // Set after the helper, which makes the band 10 mm high.
  report->detail().height = 240;
  report->detail().add<Label>(QStringLiteral("lblAntes"), QStringLiteral("Antes"))->setGeometry(0, 0, 40, 5);
  // After the header 3 mm would remain, too little for a row, so header and rows begin together on
  // page 2. There all ten rows, 50 mm, fit in the first column; the second stays unused and prints
  // no header.
  sub->top = 238;  // body 30..277: the columns would start at 268, 9 mm for a 6 mm header and 5 mm rows
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(only(pages, QStringLiteral("Item")).page, 2)
      << "one column on the next page, no header left behind";
  // The body's 30 mm plus the 6 mm column header, so the columns start at the very top of the new
  // page.
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 1")).item.rect.top(), 36.0);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 10")), 1);
}

// A block kept together moves to a new page only when it fits there under the group header the
// new page prints again; otherwise it flows from where it is.
TEST_F(Columns_, AKeptTogetherBlockCountsTheRepeatedGroupHeaderOfANewPage) {
  auto master = numberedRows(1);
  auto items = numberedRows(45);  // 225 mm: fits a page body (247 mm), not under a 50 mm header
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  Group& g = report->addGroup(QStringLiteral("g"), QStringLiteral("GRP"));
  // Makes the header print again on each page the group continues on, which takes 50 mm from the
  // room a moved block would find there.
  g.reprintHeader = true;
  g.header.height = 50;
  g.header.add<Label>(QStringLiteral("lblGrupo"), QStringLiteral("Grupo"))->setGeometry(0, 0, 40, 5);
  auto* sub = addListSubReport(*report, items.get(), 1, Columns::Direction::DownThenAcross, 0, 5);
  // The list finds 247 - 50 = 197 mm on page 1 and would find the same on page 2, under the
  // repeated header. Its 225 mm fit neither, so it flows: 39 rows on page 1 and 6 on page 2.
  // Compared with the bare 247 mm it would move and leave the header alone on page 1.
  sub->keepTogether = true;
  const auto pages = engine.run(*report);
  EXPECT_EQ(only(pages, QStringLiteral("Linha 1")).page, 1) << "no page with the group header alone";
  EXPECT_EQ(countOf(pages, QStringLiteral("Grupo")), static_cast<int>(pages.size()));
}

TEST_F(Columns_, ComponentsBelowASubReportFollowItsRealHeight) {
  // The second legend starts where the first one really ends (R03 group footer).
  auto master = numberedRows(1);
  auto legendA = numberedRows(7);
  auto legendB = numberedRows(2);
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  report->detail().height = 30;
  // Both legends are designed 10 mm high, but one needs 7 x 4 = 28 mm and the other 2 x 4 = 8 mm,
  // so the test covers a sub-report that grows and one that shrinks.
  auto addLegend = [&](const QString& name, DataPipeline* rows, double top) {
    auto* sub = report->detail().add<SubReport>(name);
    sub->setGeometry(0, top, 100, 10);
    sub->keepTogether = true;
    sub->report().pipeline = rows;
    sub->report().detail().height = 4;
    sub->report()
        .detail()
        .add<DataText>(name + QStringLiteral("Txt"), rows, QStringLiteral("NOME"))
        ->setGeometry(0, 0, 50, 4);
  };
  report->detail()
      .add<Label>(QStringLiteral("lblTotais"), QStringLiteral("Totais"))
      ->setGeometry(0, 0, 40, 4);
  addLegend(QStringLiteral("legA"), legendA.get(), 5);
  addLegend(QStringLiteral("legB"), legendB.get(), 15);
  report->detail()
      .add<Label>(QStringLiteral("lblFim"), QStringLiteral("Fim do lote"))
      ->setGeometry(0, 25, 40, 4);
  const auto pages = engine.run(*report);
  const auto texts = allTexts(pages);
  // Collects the rows of both legends in print order: indexes 0 to 6 belong to the first, 7 and 8
  // to the second.
  std::vector<double> legendBTops;
  for (const Placed& p : texts)
    if (p.item.text.startsWith(QStringLiteral("Linha"))) legendBTops.push_back(p.item.rect.top());
  ASSERT_EQ(legendBTops.size(), 9u);
  EXPECT_DOUBLE_EQ(legendBTops[0], 35.0) << "first legend at its place";
  EXPECT_DOUBLE_EQ(legendBTops[7], 35.0 + 7 * 4.0) << "second legend right under the first's 7 rows";
  // The label is designed at 25 mm. The first legend adds 18 mm and the second gives back 2, so it
  // lands at 41 mm in the band, 71 on the page.
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Fim do lote")).item.rect.top(), 35.0 + 9 * 4.0)
      << "the label designed right under the second legend stays right under it";
}

TEST_F(Columns_, SubReportWalksItsDatasetAsItStandsForEachMasterRow) {
  // A handler restricting the detail data (a master-detail link) before the sub-report prints.
  auto master = numberedRows(3);
  TablePipeline items(QStringLiteral("items"), {QStringLiteral("NOME")});
  auto report = simpleReport(master.get());
  report->detail().components.clear();
  addListSubReport(*report, &items, 1, Columns::Direction::DownThenAcross, 0, 5);
  // The sub-report must read its rows after this handler has run, and start from the first one
  // each time; rows read earlier would be those of the previous master row.
  report->detail().beforePrint = [&] {
    // Without clearing, the items of earlier master rows would print again under the later ones,
    // and "Item 1.1" would appear three times instead of once.
    items.clear();
    const int id = master->value(QStringLiteral("ID")).toInt();
    for (int i = 0; i < id; ++i) items.addRow({QStringLiteral("Item %1.%2").arg(id).arg(i + 1)});
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("Item 1.1")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("Item 3.3")), 1);
  // Master row 1 has a single item, so this text would mean that the number of rows was taken from
  // another master row.
  EXPECT_EQ(countOf(pages, QStringLiteral("Item 1.2")), 0);
}

}  // namespace
}  // namespace korva::report::test
