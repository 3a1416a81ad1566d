// What happens inside a band: memos that stretch, components pushed down, events switching
// visibility and colours, stretching bands giving up the space of hidden parts, bands taller than
// a page, handlers that move the pipeline.
#include <gtest/gtest.h>

#include <functional>

#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

class Bands : public ::testing::Test {
 protected:
  // Must stay declared before the engine, which is constructed from it: members are initialised in
  // declaration order. The tests also ask this same measurer for line heights and widths, so their
  // expected positions follow whatever font metrics the machine has.
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

// Holds no line breaks, so each line it is split into comes from wrapping at the component's
// width. The tests assert a minimum number of lines before they rely on the growth.
const QString kLongText = QStringLiteral(
    "Destinado ao mercado interno apenas, conforme a habilitação da planta e o motivo de "
    "desclassificação registrado na calha de sangria pelo inspetor responsável");

// Row 1 grows and row 2 does not, so one run covers both cases. By design the memo takes 0 to 4 mm
// and the label "Abaixo" 4 to 8 mm; the label must keep touching the memo's real bottom, and the
// second row must start where the first one really ends.
TEST_F(Bands, StretchingMemoPushesTheComponentsBelowAndTheNextBand) {
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("TEXTO")});
  rows.addRow({kLongText});
  rows.addRow({QStringLiteral("curto")});
  auto report = simpleReport(&rows);
  Band& detail = report->detail();
  detail.components.clear();
  detail.height = 8;
  detail.stretch = true;
  auto* memo = detail.add<DataText>(QStringLiteral("memo"), &rows, QStringLiteral("TEXTO"));
  memo->setGeometry(0, 0, 30, 4);
  memo->wordWrap = true;
  memo->stretch = true;
  auto* frame = detail.add<Shape>(QStringLiteral("moldura"));
  frame->setGeometry(0, 0, 30, 8);
  // The frame starts at the top of the band beside the memo, so nothing pushes it down. Its height
  // can be settled only once the growth of the other components has fixed the height of the band.
  frame->stretchToParent = true;
  detail.add<Label>(QStringLiteral("abaixo"), QStringLiteral("Abaixo"))->setGeometry(0, 4, 30, 4);
  const auto pages = engine.run(*report);
  const auto texts = allTexts(pages);
  std::vector<Placed> lines;
  // A left edge of 10 mm is the page margin plus a component placed at 0. The label and the page
  // header share that edge and are left out by their text, which leaves the memo's lines of row 1
  // followed by the single line of row 2.
  for (const Placed& p : texts)
    if (p.item.rect.left() == 10.0 && p.item.text != QStringLiteral("Abaixo") &&
        p.item.text != QStringLiteral("Cabeçalho"))
      lines.push_back(p);
  ASSERT_GT(lines.size(), 4u) << "the long text wraps in 30 mm";
  for (const Placed& l : lines)
    EXPECT_LE(measurer.widthMm(l.item.font, l.item.text), 30.0 + 1e-9) << l.item.text.toStdString();
  const double lineHeight = measurer.lineHeightMm(memo->font);
  const int memoLines = static_cast<int>(lines.size()) - 1;  // the last one is row 2's "curto"
  const std::vector<Placed> below = [&] {
    std::vector<Placed> out;
    for (const Placed& p : texts)
      if (p.item.text == QStringLiteral("Abaixo")) out.push_back(p);
    return out;
  }();
  ASSERT_EQ(below.size(), 2u);
  // 30 mm is where the page body starts. With 6 lines of 4.2 mm, for instance, the memo would end
  // at 55.2, "Abaixo" would start there, "curto" at 59.2 and the second "Abaixo" at 63.2; the
  // first frame would be 29.2 mm high.
  const double memoBottom = 30.0 + memoLines * lineHeight;
  EXPECT_NEAR(below[0].item.rect.top(), memoBottom, 1e-9) << "pushed down by the memo's growth";
  EXPECT_NEAR(only(pages, QStringLiteral("curto")).item.rect.top(), memoBottom + 4.0, 1e-9)
      << "next band after";
  EXPECT_NEAR(below[1].item.rect.top(), memoBottom + 4.0 + 4.0, 1e-9) << "short row keeps its design";
  // Rectangles are collected in print order, so index 0 is the frame of the grown row and index 1
  // that of the short one.
  std::vector<double> frameHeights;
  for (const Item& i : pages[0].items)
    if (const auto* r = std::get_if<RectItem>(&i)) frameHeights.push_back(r->rect.height());
  ASSERT_EQ(frameHeights.size(), 2u);
  EXPECT_NEAR(frameHeights[0], memoBottom + 4.0 - 30.0, 1e-9) << "frame grows with the band";
  EXPECT_NEAR(frameHeights[1], 8.0, 1e-9) << "and keeps its design height on a short row";
}

// A grid row: cells between vertical rules, one cell's text wrapping. Every rule reaches the bottom
// of the grown row, and the next row's rules start there.
TEST_F(Bands, CellRulesReachTheBottomOfARowGrownByAWrappingText) {
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("TEXTO")});
  rows.addRow({kLongText});
  rows.addRow({QStringLiteral("curto")});
  auto report = simpleReport(&rows);
  Band& detail = report->detail();
  detail.components.clear();
  detail.height = 4;
  detail.stretch = true;
  auto* memo = detail.add<DataText>(QStringLiteral("memo"), &rows, QStringLiteral("TEXTO"));
  // The memo starts 1 mm right of the second rule and ends 1 mm left of the third. Its text
  // therefore has a left edge of its own, 10 + 21 = 31 mm, by which its lines are counted below.
  memo->setGeometry(21, 0.5, 38, 3);
  memo->wordWrap = true;
  memo->stretch = true;
  for (double x : {0.0, 20.0, 60.0, 80.0}) {
    auto* rule = detail.add<Line>(QStringLiteral("regua%1").arg(x), Line::Direction::Vertical);
    rule->setGeometry(x, 0, 0, 4);
    // Without this a rule would keep its designed 4 mm and leave a gap down to the next row's
    // rule.
    rule->stretchToParent = true;
  }
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 1u);
  int memoLines = 0;
  for (const Placed& p : allTexts(pages))
    if (p.item.rect.left() == 10.0 + 21) ++memoLines;
  --memoLines;  // row 2's "curto"
  ASSERT_GT(memoLines, 3) << "the long text wraps in 38 mm";
  // The body starts at 30 mm; row 1's text starts 0.5 mm down and takes its lines' height.
  const double rowBottom = 30.0 + 0.5 + memoLines * measurer.lineHeightMm(memo->font);
  // The checks pair index r with r + 4, which relies on the page listing the four rules of row 1
  // before the four of row 2, in the order they were added.
  std::vector<std::pair<double, double>> rules;  // top, bottom of each vertical line, in order
  for (const Item& i : pages[0].items)
    if (const auto* line = std::get_if<LineItem>(&i))
      if (line->from.x() == line->to.x()) rules.emplace_back(line->from.y(), line->to.y());
  ASSERT_EQ(rules.size(), 8u) << "four rules on each of the two rows";
  for (size_t r = 0; r < 4; ++r) {
    EXPECT_DOUBLE_EQ(rules[r].first, 30.0) << "rule " << r + 1;
    EXPECT_NEAR(rules[r].second, rowBottom, 1e-9) << "rule " << r + 1 << " reaches the grown row's bottom";
    EXPECT_NEAR(rules[r + 4].first, rowBottom, 1e-9) << "row 2 starts under row 1";
    EXPECT_NEAR(rules[r + 4].second, rowBottom + 4.0, 1e-9) << "a short row keeps its design height";
  }
}

// Captions one under the other, each wrapping: the lowest is pushed down by the growth of both.
TEST_F(Bands, AComponentPushedDownPushesTheOnesBelowItInTurn) {
  // The second caption moves by the first one's growth and then grows itself, so "Última" moves by
  // twice the growth. The 0.2 mm gaps of the design (3.8 to 4 and 7.8 to 8) stay as they are.
  auto rows = numberedRows(1);
  auto report = simpleReport(rows.get());
  Band& detail = report->detail();
  detail.components.clear();
  detail.height = 12;
  detail.stretch = true;
  for (int row = 0; row < 2; ++row) {
    auto* caption = detail.add<Label>(QStringLiteral("legenda%1").arg(row), kLongText);
    caption->setGeometry(0, row * 4.0, 60, 3.8);
    caption->wordWrap = true;
    caption->stretch = true;
  }
  detail.add<Label>(QStringLiteral("ultima"), QStringLiteral("Última"))->setGeometry(0, 8, 60, 3.8);
  const auto pages = engine.run(*report);
  // The captions' font is not set in this test, so a default FontStyle gives their line height.
  const double lineHeight = measurer.lineHeightMm(FontStyle{});
  int lines = 0;
  for (const Placed& p : allTexts(pages))
    if (kLongText.startsWith(p.item.text.left(10)) || kLongText.contains(p.item.text)) ++lines;
  ASSERT_GT(lines, 4);
  // Both captions wrap into the same number of lines; each grows from its designed 3.8 mm.
  const double growth = (lines / 2) * lineHeight - 3.8;
  EXPECT_NEAR(only(pages, QStringLiteral("Última")).item.rect.top(), 30.0 + 8.0 + 2 * growth, 1e-9);
}

TEST_F(Bands, WrapAnywhereBreaksCodesWithoutBlanks) {
  const QString codes = QStringLiteral("A1,B2,C3,D4,E5,F6,G7,H8,I9,J10,K11,L12,M13,N14,O15,P16");
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("COD")});
  rows.addRow({codes});
  auto report = simpleReport(&rows);
  report->detail().components.clear();
  auto* memo = report->detail().add<DataText>(QStringLiteral("m"), &rows, QStringLiteral("COD"));
  memo->setGeometry(0, 0, 15, 4);
  // Breaks the text between any two characters once the width is used up. Wrapping at blanks alone
  // would find no place to break in this string; wordWrap is left unset here, as this flag is
  // enough to wrap.
  memo->wrapAnywhere = true;
  memo->stretch = true;
  report->detail().stretch = true;
  const auto pages = engine.run(*report);
  QString joined;
  int lineCount = 0;
  for (const Placed& p : allTexts(pages))
    if (p.item.rect.width() == 15.0) {
      // The lines are joined with nothing between them, so a hyphen added at a break, a dropped
      // comma or a line out of order makes the final comparison fail.
      joined += p.item.text;
      ++lineCount;
      EXPECT_LE(measurer.widthMm(p.item.font, p.item.text), 15.0 + 1e-9);
    }
  EXPECT_GT(lineCount, 2);
  EXPECT_EQ(joined, codes) << "no character lost or added";
}

TEST_F(Bands, BeforePrintSwitchesVisibilityColourAndHeightPerRow) {
  auto rows = numberedRows(4);
  auto report = simpleReport(rows.get());
  Band& detail = report->detail();
  auto* mark = detail.add<Label>(QStringLiteral("lblPar"), QStringLiteral("par"));
  mark->setGeometry(100, 0, 20, 4);
  // Runs for each row before the band is measured, which is why a height set here counts for that
  // same row. All three properties are assigned on every call because one label and one band
  // object serve all rows, so no row depends on what the row before it left behind.
  detail.beforePrint = [&] {
    const int id = rows->value(QStringLiteral("ID")).toInt();
    mark->visible = id % 2 == 0;
    mark->color = id == 4 ? QColor(Qt::white) : QColor(Qt::black);
    detail.height = id == 1 ? 12.0 : 5.0;
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("par")), 2);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 2")).item.rect.top(), 42.0) << "row 1 was 12 mm high";
  // The mark prints on rows 2 and 4 only, black on the first and white on the second, so the order
  // of the two colours shows that each printed text took the colour set for its own row.
  QStringList colours;
  for (const Placed& p : allTexts(pages))
    if (p.item.text == QStringLiteral("par")) colours << p.item.color.name();
  EXPECT_EQ(colours, (QStringList{QStringLiteral("#000000"), QStringLiteral("#ffffff")}));
}

TEST_F(Bands, HiddenBandTakesNoSpace) {
  auto rows = numberedRows(3);
  auto report = simpleReport(rows.get());
  // Visibility is computed anew for each row, so hiding row 2 does not hide row 3. Row 1 takes 30
  // to 35 mm and row 2 takes nothing, which puts row 3 at 35 rather than 40.
  report->detail().beforePrint = [&] {
    report->detail().visible = rows->value(QStringLiteral("ID")).toInt() != 2;
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 2")), 0);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 3")).item.rect.top(), 35.0);
}

// A title band built by each case (legends read `items`, one row); the first detail row shows
// how much room the band took.
struct ShrinkCase {
  const char* name;
  // Allows the band to shrink as well as to grow; with false it keeps its designed height even
  // when parts are hidden.
  bool stretch;
  std::function<void(Band&, TablePipeline& items)> build;
  // Height in mm the band is expected to take on the page, not the one it was designed with.
  double height;
  const char* reason;
};

// Totals box (4 to 19 mm) over a signature region (22 to 36 mm), in a 38 mm band.
void totalsOverSignatures(Band& band, bool boxShown, bool signaturesShown) {
  // The design leaves 2 mm under the region (36 to 38). With the signatures hidden, those 2 mm
  // move up under the box, which ends at 19, and the band takes 21 mm. With only the box hidden,
  // the region is still the lowest part shown and the band keeps its 38 mm.
  band.height = 38;
  auto* box = band.add<Shape>(QStringLiteral("caixaTotais"));
  box->setGeometry(0, 4, 80, 15);
  box->visible = boxShown;
  auto* region = band.add<Region>(QStringLiteral("regiaoAssinatura"));
  region->setGeometry(0, 22, 190, 14);
  // The position is relative to the region, so the label sits at 22 + 9 = 31 mm in the band. It
  // goes away with the region without having its own visibility changed.
  region->add<Label>(QStringLiteral("lblInspetor"), QStringLiteral("Inspetor"))->setGeometry(30, 9, 80, 4);
  region->visible = signaturesShown;
}

// A 26 mm footer: a box, a shown legend of 4 mm rows (design 7 to 15 mm) and a hidden legend
// (design 17 to 25 mm).
void legendsSecondHidden(Band& band, TablePipeline& items) {
  // The expected height is 26 less the hidden legend's 8 mm and the 2 mm gap above it, so 16. The
  // shown legend prints a single 4 mm row, yet its designed 8 mm count in full: 7 + 8 + 1 = 16.
  band.height = 26;
  band.add<Shape>(QStringLiteral("caixaTotais"))->setGeometry(0, 0, 190, 5.2);
  const struct {
    const char* name;
    double top;
    bool shown;
  } legends[] = {{"legendaDestinos", 7, true}, {"legendaMotivos", 17, false}};
  for (const auto& l : legends) {
    auto* legend = band.add<SubReport>(QString::fromLatin1(l.name));
    legend->setGeometry(0, l.top, 100, 8);
    legend->visible = l.shown;
    // Only the address is stored, so the pipeline has to outlive the layout run; the test body
    // owns it.
    legend->report().pipeline = &items;
    legend->report().detail().height = 4;
    legend->report().detail().add<Shape>(QStringLiteral("linha"))->setGeometry(0, 0, 100, 4);
  }
}

class BandShrink : public ::testing::TestWithParam<ShrinkCase> {};

// Measures the title band from outside: the title is the first thing in the body, which starts at
// 30 mm, so the distance from there to the first detail row is the height the title took.
TEST_P(BandShrink, StretchingBandGivesUpTheSpaceHiddenPartsLeaveAtItsBottom) {
  const ShrinkCase& c = GetParam();
  auto rows = numberedRows(2);
  auto report = simpleReport(rows.get());
  TablePipeline items(QStringLiteral("itens"), {QStringLiteral("ITEM")});
  items.addRow({1});
  // Created with no height, because the case's build function sets the designed one together with
  // the components.
  Band& title = report->addTitle(0);
  title.stretch = c.stretch;
  c.build(title, items);
  QtTextMeasurer measurer;
  const auto pages = LayoutEngine(measurer).run(*report);
  EXPECT_NEAR(only(pages, QStringLiteral("Linha 1")).item.rect.top() - 30.0, c.height, 1e-9) << c.reason;
}

// The two hidden-signature cases differ only in the stretch flag and expect 21 against 38 mm,
// which ties the shrinking to that flag.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandShrink,
    ::testing::Values(
        ShrinkCase{"SignaturesHidden", true,
                   [](Band& b, TablePipeline&) { totalsOverSignatures(b, true, false); }, 21,
                   "the band ends 2 mm under the totals box, as designed under the signatures"},
        ShrinkCase{"SignaturesShown", true,
                   [](Band& b, TablePipeline&) { totalsOverSignatures(b, true, true); }, 38,
                   "with everything shown the band keeps its designed height"},
        ShrinkCase{"SignaturesHiddenBandFixed", false,
                   [](Band& b, TablePipeline&) { totalsOverSignatures(b, true, false); }, 38,
                   "a band that may not stretch keeps its designed height"},
        ShrinkCase{"BoxHiddenAboveSignatures", true,
                   [](Band& b, TablePipeline&) { totalsOverSignatures(b, false, true); }, 38,
                   "space above what is shown stays: the shown parts keep their places"},
        ShrinkCase{"SecondLegendHidden", true, legendsSecondHidden, 16,
                   "a hidden sub-report gives up its room and the space above it; the 1 mm under it stays"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 150 numbered paragraphs make each line recognisable. A line lost, repeated or out of order
// at a page break breaks the count from 1 and is reported with its text.
TEST_F(Bands, MemoTallerThanAPageIsCutBetweenLinesAndNothingIsLost) {
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("TEXTO")});
  QStringList paragraphs;
  for (int i = 1; i <= 150; ++i) paragraphs << QStringLiteral("Linha do memo %1").arg(i);
  rows.addRow({paragraphs.join(u'\n')});
  auto report = simpleReport(&rows);
  report->detail().components.clear();
  report->detail().stretch = true;
  auto* memo = report->detail().add<DataText>(QStringLiteral("memoLongo"), &rows, QStringLiteral("TEXTO"));
  memo->setGeometry(0, 0, 100, 4);
  memo->wordWrap = true;
  memo->stretch = true;
  const auto pages = engine.run(*report);
  ASSERT_GE(pages.size(), 2u);
  // Holds the number the next line must carry, so it ends at 151 once all 150 lines have been
  // seen.
  int expected = 1;
  for (const Placed& p : allTexts(pages)) {
    if (!p.item.text.startsWith(QStringLiteral("Linha do memo"))) continue;
    EXPECT_EQ(p.item.text, QStringLiteral("Linha do memo %1").arg(expected++));
    EXPECT_LE(p.item.rect.bottom(), 277.0 + 1e-9) << "never over the page footer";
    EXPECT_GE(p.item.rect.top(), 30.0 - 1e-9) << "never over the page header";
  }
  EXPECT_EQ(expected, 151);
}

// Text can be cut between lines, but a picture cannot. At 300 mm it is higher than the 247 mm body
// (30 to 277), so starting a new page would not help and the run has to end in an error.
TEST_F(Bands, ImageTallerThanAPageFailsNamingTheBand) {
  auto rows = numberedRows(1);
  auto report = simpleReport(rows.get());
  report->detail().components.clear();
  // The name is part of the message, so that whoever reads it can find the band in the report's
  // design.
  report->detail().name = QStringLiteral("ppDetailBand1");
  report->detail().height = 300;
  auto* image = report->detail().add<Image>(QStringLiteral("ppImage1"));
  image->setGeometry(0, 0, 50, 300);
  image->picture = QImage(10, 60, QImage::Format_RGB32);
  try {
    engine.run(*report);
    // Reached only if run returns normally. FAIL records the failure and leaves the test function,
    // so the handler below deals only with errors from the engine.
    FAIL() << "expected an error";
  } catch (const ReportError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("A banda 'ppDetailBand1' é mais alta que a página e não pode ser dividida."));
  }
}

TEST_F(Bands, GroupFooterSeesTheGroupsLastRowAndHandlersMayWalkThePipeline) {
  // R03: the lot footer reads the current row, visits every row, and returns to it.
  auto rows = numberedRows(6, 3);
  auto report = simpleReport(rows.get());
  // A change in the GRP column ends a group. The six rows come in lots of three: IDs 1 to 3 in lot
  // 1, 4 to 6 in lot 2.
  Group& g = report->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRP"));
  g.footer.height = 5;
  auto* caption = g.footer.add<Label>(QStringLiteral("lblSoma"), QString());
  caption->setGeometry(0, 0, 60, 4);
  g.footer.beforePrint = [&] {
    const int lot = rows->value(QStringLiteral("GRP")).toInt();
    // Taken before the loop, which leaves the pipeline past its last row.
    const int remembered = rows->recordIndex();
    int sum = 0;
    for (rows->first(); !rows->eof(); rows->next())
      if (rows->value(QStringLiteral("GRP")).toInt() == lot) sum += rows->value(QStringLiteral("ID")).toInt();
    // Has to come before the caption reads ID, which must be that of the lot's last row: 3 for lot
    // 1, with sum 1 + 2 + 3 = 6, and 6 for lot 2, with sum 15. It also puts the engine back where
    // it was; left at the end, the walk would stop and row 4 would not print.
    rows->moveTo(remembered);
    caption->caption = QStringLiteral("Lote %1 termina em %2 soma %3")
                           .arg(lot)
                           .arg(rows->value(QStringLiteral("ID")).toInt())
                           .arg(sum);
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("Lote 1 termina em 3 soma 6")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("Lote 2 termina em 6 soma 15")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 4")), 1) << "the walk resumes after the footer";
}

TEST_F(Bands, HandlerThatSkipsRowsIsHonoured) {
  auto rows = numberedRows(6);
  auto report = simpleReport(rows.get());
  report->detail().beforePrint = [&] {
    // Moving the cursor here changes the row this very band prints, so the engine must read the
    // fields after the handler has run. It must then go on from row 3, or that row would print
    // twice.
    if (rows->value(QStringLiteral("ID")).toInt() == 2) rows->next();  // skip row 2, print row 3
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 2")), 0);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 3")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 6")), 1);
}

TEST_F(Bands, CalcSumsResetPerGroupAndFormatTheBrazilianWay) {
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("GRP"), QStringLiteral("QTDE")});
  // Halves and quarters are exact in binary, so the sum 3000.75 carries no rounding error into the
  // formatted text.
  for (double v : {1000.5, 2000.25, 0.0}) rows.addRow({1, v});
  rows.addRow({2, -1234.5});
  auto report = simpleReport(&rows);
  report->detail().components.clear();
  Group& g = report->addGroup(QStringLiteral("g"), QStringLiteral("GRP"));
  g.footer.height = 5;
  auto* sum = g.footer.add<Calc>(QStringLiteral("soma"), Calc::Function::Sum, &rows, QStringLiteral("QTDE"));
  // Starts the sum again for each group. Without it the second footer would go on from 3000.75 and
  // print 1.766,25 instead of -1.234,50.
  sum->resetGroup = &g;
  sum->displayFormat = QStringLiteral("#,0.00;-#,0.00");
  sum->setGeometry(0, 0, 40, 4);
  // Has no reset group, so it counts across both groups: 3 + 1 = 4 rows.
  auto* grand = report->addSummary(5).add<Calc>(QStringLiteral("total"), Calc::Function::Count, &rows);
  grand->setGeometry(0, 0, 40, 4);
  const auto pages = engine.run(*report);
  EXPECT_EQ(countOf(pages, QStringLiteral("3.000,75")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("-1.234,50")), 1);
  EXPECT_EQ(countOf(pages, QStringLiteral("4")), 1) << "summary count over all rows";
}

// Both rows fit on one page, so the header and the footer fire once each, around the rows. Within
// a row the band's event comes before its component's, so a band handler can still change what the
// component is about to print.
TEST_F(Bands, EventsRunInTheirOrder) {
  auto rows = numberedRows(2);
  auto report = simpleReport(rows.get());
  QStringList log;
  report->beforePrint = [&] { log << QStringLiteral("report"); };
  report->pageHeader()->beforePrint = [&] { log << QStringLiteral("header"); };
  report->detail().beforePrint = [&] { log << QStringLiteral("detail"); };
  report->detail().components.front()->onPrint = [&] { log << QStringLiteral("field"); };
  report->pageFooter()->beforePrint = [&] { log << QStringLiteral("footer"); };
  engine.run(*report);
  EXPECT_EQ(log.join(u' '), QStringLiteral("report header detail field detail field footer"));
}

// The region is designed right under the memo and is pushed down by its 60 lines, to the place
// where the page ends. Its two labels stand at its top and bottom, so any cut through it would put
// them on different pages.
TEST_F(Bands, KeptTogetherRegionIsNotCutWhenItsBandSplits) {
  TablePipeline rows(QStringLiteral("rows"), {QStringLiteral("TEXTO")});
  QStringList paragraphs;
  for (int i = 1; i <= 60; ++i) paragraphs << QStringLiteral("p%1").arg(i);
  rows.addRow({paragraphs.join(u'\n')});
  auto report = simpleReport(&rows);
  report->detail().components.clear();
  report->detail().stretch = true;
  auto* memo = report->detail().add<DataText>(QStringLiteral("memo"), &rows, QStringLiteral("TEXTO"));
  memo->setGeometry(0, 0, 50, 4);
  memo->wordWrap = memo->stretch = true;
  auto* region = report->detail().add<Region>(QStringLiteral("ppRegionAssinatura"));
  region->setGeometry(0, 4, 190, 20);
  region->keepTogether = true;
  region->add<Label>(QStringLiteral("a1"), QStringLiteral("Inspetor"))->setGeometry(0, 0, 40, 4);
  region->add<Label>(QStringLiteral("a2"), QStringLiteral("Supervisor"))->setGeometry(0, 16, 40, 4);
  // Fill the page so that the region would straddle the page end.
  report->pageHeader()->height = 20 + (247 - 60 * measurer.lineHeightMm(memo->font)) - 10;
  const auto pages = engine.run(*report);
  EXPECT_EQ(only(pages, QStringLiteral("Inspetor")).page, only(pages, QStringLiteral("Supervisor")).page);
}

}  // namespace
}  // namespace korva::report::test

namespace korva::report::test {
namespace {

struct ImageCase {
  const char* name;
  // stretch fits the picture to the box, keepAspect keeps its proportions while doing so, and
  // center shares out the space left over, or the overflow, equally on both sides.
  bool stretch, keepAspect, center;
  QRectF expected;  // in the band, for a 200 x 100 px picture (96 dpi) in a 48.9 x 16.7 mm box at 0,0
};

class ImageFit : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageFit, PictureIsPlacedInItsBox) {
  const ImageCase& c = GetParam();
  Report report;
  // With no margins and no page header, the position on the page equals the position in the band,
  // so the expected rectangles need no offset.
  report.page.marginLeft = report.page.marginTop = 0;
  auto* image = report.detail().add<Image>(QStringLiteral("ppImage1"));
  report.detail().height = 20;
  image->setGeometry(0, 0, 48.9, 16.7);
  image->picture = QImage(200, 100, QImage::Format_RGB32);
  // Sets the resolution explicitly, since the natural size in mm is derived from it and a new
  // QImage would otherwise bring a default of its own.
  image->picture.setDotsPerMeterX(3780);
  image->picture.setDotsPerMeterY(3780);
  image->stretch = c.stretch;
  image->keepAspect = c.keepAspect;
  image->center = c.center;
  QtTextMeasurer measurer;
  const auto pages = LayoutEngine(measurer).run(report);
  // The report has no pipeline, and its detail band still prints, exactly once.
  ASSERT_EQ(pages[0].items.size(), 1u);
  const QRectF got = std::get<ImageItem>(pages[0].items[0]).rect;
  // The expected sizes are rounded to two decimals (100 px is 26.455 mm, written 26.46), hence the
  // wide tolerance.
  EXPECT_NEAR(got.left(), c.expected.left(), 0.01);
  EXPECT_NEAR(got.top(), c.expected.top(), 0.01);
  EXPECT_NEAR(got.width(), c.expected.width(), 0.01);
  EXPECT_NEAR(got.height(), c.expected.height(), 0.01);
}

// The picture is twice as wide as high. Filling the 48.9 mm width would need 24.45 mm of height,
// so the 16.7 mm height sets the scale and the width becomes 33.4 mm, with 7.75 mm left on each
// side. At natural size the offsets are negative: about -2 mm across and -4.88 mm down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFit,
    ::testing::Values(
        // Stretched to the box, proportions lost (R08 logo).
        ImageCase{"Stretch", true, false, true, QRectF(0, 0, 48.9, 16.7)},
        // Scaled to the box height keeping 2:1, centred across (R03 logo).
        ImageCase{"KeepAspectCentred", true, true, true, QRectF((48.9 - 33.4) / 2, 0, 33.4, 16.7)},
        ImageCase{"KeepAspectTopLeft", true, true, false, QRectF(0, 0, 33.4, 16.7)},
        // Natural size: 200 px at 3780 px per metre is 52.9 mm wide, centred (overflows evenly).
        ImageCase{"NaturalSizeCentred", false, false, true,
                  QRectF((48.9 - 52.91) / 2, (16.7 - 26.46) / 2, 52.91, 26.46)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::report::test
