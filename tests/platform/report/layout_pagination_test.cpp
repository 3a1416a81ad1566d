// Page breaks of long details, groups on new pages with their header reprinted, page numbers,
// the exact boundary of the page body, empty trailing space, and a second production of the same
// report giving the same pages.
#include <gtest/gtest.h>

#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

// Lays out small reports and checks which page each printed text lands on and how far down. Most
// tests fill a row pipeline, hang it on a ready-made report, add groups, bands or event handlers,
// and only then run the engine, since handlers fire during layout. The parameterized tests instead
// resize a single detail band for each row, to probe what happens right at the end of the page
// body. Expected positions are worked out by hand from that body, 247 mm high, so a change to the
// shared report's header, footer or row height invalidates the numbers here.
class Pagination : public ::testing::Test {
 protected:
  QtTextMeasurer measurer;
  // Must stay declared after the measurer: members are initialized in declaration order, and the
  // engine's constructor takes the measurer.
  LayoutEngine engine{measurer};
};

// 120 rows at 49 a page give 49 + 49 + 22, hence three pages. Row 49 starts at 30 + 48 * 5 = 270
// mm and ends at 275; row 50 would end at 280, past the body.
TEST_F(Pagination, LongDetailBreaksIntoFullPagesWithEveryRowOnceInOrder) {
  // Body from 30 mm (under the 20 mm header) to 277 mm (over the 10 mm footer): 49 rows of 5 mm.
  auto rows = numberedRows(120);
  auto report = simpleReport(rows.get());
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 3u);
  // Runs on across pages instead of restarting on each, so a lost, repeated or swapped row breaks
  // the comparison from there on. Ending at 121 proves that all 120 rows were seen.
  int expected = 1;
  for (size_t p = 0; p < pages.size(); ++p) {
    const QStringList texts = pageTexts(pages[p]);
    EXPECT_EQ(texts.first(), QStringLiteral("Cabeçalho")) << "page header first on page " << p + 1;
    EXPECT_EQ(texts.last(), QStringLiteral("Página %1 de 3").arg(p + 1)) << "footer last";
    for (const QString& t : texts) {
      if (t.startsWith(QStringLiteral("Linha "))) {
        EXPECT_EQ(t, QStringLiteral("Linha %1").arg(expected++));
      }
    }
  }
  EXPECT_EQ(expected, 121);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 49")).item.rect.top(), 270.0) << "last row that fits";
  EXPECT_EQ(only(pages, QStringLiteral("Linha 50")).page, 2);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 50")).item.rect.top(), 30.0) << "under the page header";
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Página 1 de 3")).item.rect.top(), 279.0)
      << "footer at the bottom";
}

TEST_F(Pagination, EmptyPipelinePrintsOnePageWithHeaderFooterAndSummary) {
  auto rows = numberedRows(0);
  auto report = simpleReport(rows.get());
  report->addSummary(6).add<Label>(QStringLiteral("lblFim"), QStringLiteral("Fim"))->setGeometry(0, 0, 20, 5);
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 1u);
  // Comparing the whole list, not just looking for the summary, also shows that no detail text is
  // printed without a record.
  EXPECT_EQ(pageTexts(pages[0]), (QStringList{QStringLiteral("Cabeçalho"), QStringLiteral("Fim"),
                                              QStringLiteral("Página 1 de 1")}));
}

// The reprinted group header takes 5 mm of each page, so 242 mm are left for 48 rows. Each group
// of 60 therefore needs two pages, 48 + 12 rows, and the two groups need four. Index 0 of a page's
// texts is the page header, which is why the group header is expected at index 1.
TEST_F(Pagination, GroupStartsNewPageAndReprintsItsHeaderOnContinuationPages) {
  // Groups of 60 rows: 49 rows fit under header + group header? group header 5 mm -> 48 rows.
  auto rows = numberedRows(120, 60);
  auto report = simpleReport(rows.get());
  Group& g = report->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRP"));
  g.newPage = true;
  g.reprintHeader = true;
  g.header.height = 5;
  g.header.add<DataText>(QStringLiteral("txtGrupo"), rows.get(), QStringLiteral("GRP"))
      ->setGeometry(0, 0, 20, 5);
  auto* footerText =
      g.footer.add<DataText>(QStringLiteral("txtFimGrupo"), rows.get(), QStringLiteral("NOME"));
  // The footer shows the row name so that the pipeline's position can be seen: "Linha 60" must
  // appear twice, once as a detail row and once here. A footer printed after the pipeline had
  // moved on would read "Linha 61" instead.
  footerText->setGeometry(0, 0, 60, 5);
  g.footer.height = 5;
  int headerPrints = 0;
  g.header.beforePrint = [&] { ++headerPrints; };
  const auto pages = engine.run(*report);
  // Group 1: rows 1-60: page 1 holds 48 rows, page 2 the remaining 12 + footer; group 2 on page 3.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pageTexts(pages[1]).at(1), QStringLiteral("1")) << "group header reprinted under the page header";
  EXPECT_EQ(pageTexts(pages[1]).at(2), QStringLiteral("Linha 49"));
  EXPECT_EQ(pageTexts(pages[2]).at(1), QStringLiteral("2")) << "second group on a new page";
  EXPECT_EQ(pageTexts(pages[2]).at(2), QStringLiteral("Linha 61"));
  EXPECT_EQ(pageTexts(pages[3]).at(1), QStringLiteral("2"));
  // Two group starts plus one continuation page for each group.
  EXPECT_EQ(headerPrints, 4) << "the header's event runs for every print, reprints included";
  // The group footer prints with the pipeline on the group's last row.
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 60")), 2);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 120")), 2);
}

// Three groups of one row each give three pages. Honouring the new-page flag before the first
// group as well would give a fourth, blank of rows, at the front.
TEST_F(Pagination, FirstGroupOnNewPageDoesNotLeaveAnEmptyFirstPage) {
  auto rows = numberedRows(3, 1);
  auto report = simpleReport(rows.get());
  Group& g = report->addGroup(QStringLiteral("g"), QStringLiteral("GRP"));
  g.newPage = true;
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(only(pages, QStringLiteral("Linha 1")).page, 1);
  EXPECT_EQ(only(pages, QStringLiteral("Linha 3")).page, 3);
}

// 100 rows fill three pages, so the footer handler runs three times in each pass. The count reads
// 0 at the first call and 3 at the last, so a handler that depends on the total has to check which
// pass it is in.
TEST_F(Pagination, TwoPassesPrintPageOfCountAndLetHandlersSeeTheCount) {
  auto rows = numberedRows(100);
  auto report = simpleReport(rows.get());
  report->twoPass = true;
  auto* signature =
      report->pageFooter()->add<Label>(QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura"));
  signature->setGeometry(0, 2, 40, 5);
  std::vector<std::pair<bool, int>> footerCalls;
  report->pageFooter()->beforePrint = [&] {
    footerCalls.emplace_back(report->secondPass(), report->pageCount());
    // Assigned on each call, not just switched on, so the label is hidden again wherever the
    // condition fails.
    signature->visible = report->secondPass() && report->pageNumber() == report->pageCount();
  };
  bool endFirstPassRan = false;
  report->endFirstPass = [&] { endFirstPassRan = true; };
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(endFirstPassRan);
  EXPECT_EQ(footerCalls.size(), 6u) << "footer events run in both passes";
  EXPECT_EQ(footerCalls.front(), std::make_pair(false, 0));
  EXPECT_EQ(footerCalls.back(), std::make_pair(true, 3));
  EXPECT_EQ(only(pages, QStringLiteral("Assinatura")).page, 3) << "signature on the last page only";
  EXPECT_EQ(only(pages, QStringLiteral("Página 2 de 3")).page, 2);
}

// Here the test does not ask for two passes, yet the footer must still show the total: 60 rows
// make 49 + 11, two pages.
TEST_F(Pagination, OnePassStillFillsInThePageCount) {
  auto rows = numberedRows(60);
  auto report = simpleReport(rows.get());
  const auto pages = engine.run(*report);
  EXPECT_EQ(only(pages, QStringLiteral("Página 1 de 2")).page, 1);
}

TEST_F(Pagination, SummaryOnNewPage) {
  auto rows = numberedRows(3);
  auto report = simpleReport(rows.get());
  Band& summary = report->addSummary(10);
  // Three rows take 15 mm, so the 10 mm summary would easily fit on page 1; only this flag can
  // send it to page 2.
  summary.newPage = true;
  summary.add<Label>(QStringLiteral("lblTotal"), QStringLiteral("Total geral"))->setGeometry(0, 0, 40, 5);
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(only(pages, QStringLiteral("Total geral")).page, 2);
}

// One band per row, as tall as HEIGHT and drawing a frame DRAWN high (nothing when 0).
struct BoundaryBand {
  double height;
  // May be less than the height; the difference is empty trailing space. Height 50 with 47 drawn
  // leaves 3 mm that may run past the body.
  double drawn;
};

struct BoundaryCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only
  // characters GoogleTest accepts there.
  const char* name;
  std::vector<BoundaryBand> bands;
  // Needs one entry for each band, because the test reads both lists with the same index.
  std::vector<int> pages;  // where each band's drawing lands; 0: it draws nothing
  int pageCount;
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// otherwise failures would show the parameter as raw bytes.
void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << c.name;
}

class PageBoundary : public ::testing::TestWithParam<BoundaryCase> {
 protected:
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

// The body of simpleReport's pages runs from 30 mm to 277 mm: 247 mm.
constexpr double kBodyTop = 30.0;

std::vector<BoundaryBand> repeated(BoundaryBand band, int times) {
  return std::vector<BoundaryBand>(times, band);
}

// Turns each band of the case into one record and lets a handler size the detail band from it, so
// a single report definition serves all the cases. The record's name, printed inside the band, is
// what later identifies where it landed.
TEST_P(PageBoundary, BandsLandWhereTheirDrawingFits) {
  const BoundaryCase& c = GetParam();
  TablePipeline rows(QStringLiteral("rows"),
                     {QStringLiteral("NOME"), QStringLiteral("ALTURA"), QStringLiteral("DESENHO")});
  for (size_t i = 0; i < c.bands.size(); ++i)
    rows.addRow({QStringLiteral("Faixa %1").arg(i + 1), c.bands[i].height, c.bands[i].drawn});
  auto report = simpleReport(&rows);
  Band& detail = report->detail();
  auto* name = static_cast<TextComponent*>(detail.find(QStringLiteral("txtNome")));
  // The cases treat the frame as the lowest thing drawn, so the text must stay inside it. At 6
  // points it is about 2 mm high, against 5 mm for the shortest frame.
  name->font.pointSize = 6;
  auto* frame = detail.add<Shape>(QStringLiteral("moldura"));
  frame->setGeometry(0, 0, 80, 0);
  // Reads the pipeline's current record, so it relies on running with the pipeline on the row
  // about to print and before the band is placed.
  detail.beforePrint = [&] {
    detail.height = rows.value(QStringLiteral("ALTURA")).toDouble();
    frame->height = rows.value(QStringLiteral("DESENHO")).toDouble();
    // With a height of 0 the name must be hidden too, or the band would still draw text and count
    // as more than empty space. Setting both ways brings them back for the next row that draws.
    frame->visible = name->visible = frame->height > 0;
  };
  const auto pages = engine.run(*report);
  EXPECT_EQ(static_cast<int>(pages.size()), c.pageCount) << c.reason;
  int previousPage = 1;
  for (size_t i = 0; i < c.bands.size(); ++i) {
    // A band that draws nothing leaves no text to look up. Skipping it also keeps the previous
    // page unchanged, so the next drawn band is still compared with the last one that was visible.
    if (c.pages[i] == 0) continue;
    const Placed band = only(pages, QStringLiteral("Faixa %1").arg(i + 1));
    EXPECT_EQ(band.page, c.pages[i]) << "band " << i + 1 << ": " << c.reason;
    // The first band on a new page must start at the top of the body: neither leftover trailing
    // space nor an empty band may push it down.
    if (band.page != previousPage) {
      EXPECT_DOUBLE_EQ(band.item.rect.top(), kBodyTop) << "band " << i + 1 << " starts its page";
    }
    previousPage = band.page;
  }
}

// Two cases hold the fit check from both sides: the rounding error of adding 24.7 ten times must
// be forgiven, while a real excess of 0.01 mm (200 + 47.01) must not. The others separate height
// from drawing. 200 + 50 overruns the body by 3 mm, but 200 + 47 drawn just fits, so the band
// stays. A 240 mm drawing after 10 mm of content finds 237 mm left, moves on, and fits the 247 mm
// of a fresh page although its band is 300 mm high.
INSTANTIATE_TEST_SUITE_P(
    Pagination, PageBoundary,
    ::testing::Values(
        BoundaryCase{
            "FillsTheBody", {{247, 247}}, {1}, 1, "a band exactly as tall as the body stays on its page"},
        BoundaryCase{"FillsTheRestExactly",
                     {{200, 200}, {47, 47}},
                     {1, 1},
                     1,
                     "a band that exactly fills the rest of the body stays on that page"},
        BoundaryCase{"DecimalStepsFillTheRest", repeated({24.7, 24.7}, 10), std::vector<int>(10, 1), 1,
                     "ten 24.7 mm bands fill 247 mm although their binary sum is not exact"},
        BoundaryCase{"AHundredthTooTall",
                     {{200, 200}, {47.01, 47.01}},
                     {1, 2},
                     2,
                     "a band taller than the rest of the body moves whole to the next page"},
        BoundaryCase{"TrailingSpaceOverhangs",
                     {{200, 200}, {50, 47}, {5, 5}},
                     {1, 1, 2},
                     2,
                     "empty trailing space never starts a page; the page ends under the drawing"},
        BoundaryCase{"DrawingOverhangs",
                     {{200, 200}, {50, 47.01}},
                     {1, 2},
                     2,
                     "what a band draws must fit, wherever its trailing space ends"},
        BoundaryCase{"SpaceAloneAtTheBottom",
                     {{245, 245}, {5, 0}, {5, 5}},
                     {1, 0, 2},
                     2,
                     "a band that draws nothing ends the page instead of opening the next one"},
        BoundaryCase{"TallerThanAPageDrawingLess",
                     {{10, 10}, {300, 240}},
                     {1, 2},
                     2,
                     "a band whose drawing fits only a fresh page moves there, its trailing space dropped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pagination, GroupFooterEndingJustAboveThePageFooterLeavesNoEmptyPage) {
  // Group 1: 47 rows of 5 mm (30 to 265 mm), then its footer: a sub-report drawing 11.5 mm (to
  // 276.5 mm) in a stretching band whose last millimetre is empty space, 0.5 mm more than the body
  // has left. Group 2 starts on a new page.
  auto rows = numberedRows(48, 47);
  auto report = simpleReport(rows.get());
  Group& g = report->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRP"));
  g.newPage = true;
  g.footer.height = 12.5;
  g.footer.stretch = true;
  auto* legend = g.footer.add<SubReport>(QStringLiteral("legenda"));
  legend->setGeometry(0, 0, 100, 11.5);
  TablePipeline items(QStringLiteral("itens"), {QStringLiteral("ITEM")});
  items.addRow({QStringLiteral("Item A")});
  items.addRow({QStringLiteral("Item B")});
  Report& inside = legend->report();
  inside.pipeline = &items;
  // Two items of 5.75 mm make exactly the sub-report's 11.5 mm.
  inside.detail().height = 5.75;
  inside.detail().add<Shape>(QStringLiteral("quadro"))->setGeometry(0, 0, 100, 5.75);
  inside.detail()
      .add<DataText>(QStringLiteral("txtItem"), &items, QStringLiteral("ITEM"))
      ->setGeometry(1, 1, 50, 4);
  const auto pages = engine.run(*report);
  // If the overhanging half millimetre opened a page, group 2's own new page would come after it
  // and make three.
  ASSERT_EQ(pages.size(), 2u) << "no page with only the page header and footer";
  EXPECT_TRUE(pageTexts(pages[0]).contains(QStringLiteral("Item B"))) << "group 1's footer on its last page";
  EXPECT_EQ(only(pages, QStringLiteral("Linha 48")).page, 2);
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Linha 48")).item.rect.top(), kBodyTop);
}

TEST_F(Pagination, SecondProductionGivesTheSamePagesAsTheFirst) {
  // Printing from the preview produces the report again: the first page header must read the
  // first row again, not the row the first production ended on.
  auto rows = numberedRows(60);
  auto report = simpleReport(rows.get());
  report->pageHeader()
      ->add<DataText>(QStringLiteral("txtPrimeiro"), rows.get(), QStringLiteral("NOME"))
      ->setGeometry(0, 8, 60, 5);
  const auto first = engine.run(*report);
  // Runs on the same report and pipeline with nothing reset in between, so the engine itself has
  // to go back to the first record.
  const auto second = engine.run(*report);
  EXPECT_EQ(pageTexts(first[0]).at(1), QStringLiteral("Linha 1"))
      << "the header reads the row about to print";
  // Compares complete dumps, so a shift in position or a stale value counts as well as a different
  // number of pages.
  EXPECT_EQ(dumpPages(second).toStdString(), dumpPages(first).toStdString());
}

TEST_F(Pagination, HeaderThatLeavesNoRoomIsAnErrorNotALoop) {
  auto rows = numberedRows(3);
  auto report = simpleReport(rows.get());
  // Header and body normally share 20 + 247 = 267 mm, so 280 mm leaves no room for a row on any
  // page. Breaking to a new page can never help, and layout must stop with an error.
  report->pageHeader()->height = 280;
  EXPECT_THROW(engine.run(*report), ReportError);
}

}  // namespace
}  // namespace korva::report::test
