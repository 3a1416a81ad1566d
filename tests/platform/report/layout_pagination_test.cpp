// Page breaks of long details, groups on new pages with their header reprinted, page numbers.
#include <gtest/gtest.h>

#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

class Pagination : public ::testing::Test {
 protected:
  QtTextMeasurer measurer;
  LayoutEngine engine{measurer};
};

TEST_F(Pagination, LongDetailBreaksIntoFullPagesWithEveryRowOnceInOrder) {
  // Body from 30 mm (under the 20 mm header) to 277 mm (over the 10 mm footer): 49 rows of 5 mm.
  auto rows = numberedRows(120);
  auto report = simpleReport(rows.get());
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 3u);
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
  EXPECT_DOUBLE_EQ(only(pages, QStringLiteral("Página 1 de 3")).item.rect.top(), 279.0) << "footer at the bottom";
}

TEST_F(Pagination, EmptyPipelinePrintsOnePageWithHeaderFooterAndSummary) {
  auto rows = numberedRows(0);
  auto report = simpleReport(rows.get());
  report->addSummary(6).add<Label>(QStringLiteral("lblFim"), QStringLiteral("Fim"))->setGeometry(0, 0, 20, 5);
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pageTexts(pages[0]), (QStringList{QStringLiteral("Cabeçalho"), QStringLiteral("Fim"),
                                               QStringLiteral("Página 1 de 1")}));
}

TEST_F(Pagination, GroupStartsNewPageAndReprintsItsHeaderOnContinuationPages) {
  // Groups of 60 rows: 49 rows fit under header + group header? group header 5 mm -> 48 rows.
  auto rows = numberedRows(120, 60);
  auto report = simpleReport(rows.get());
  Group& g = report->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRP"));
  g.newPage = true;
  g.reprintHeader = true;
  g.header.height = 5;
  g.header.add<DataText>(QStringLiteral("txtGrupo"), rows.get(), QStringLiteral("GRP"))->setGeometry(0, 0, 20, 5);
  auto* footerText = g.footer.add<DataText>(QStringLiteral("txtFimGrupo"), rows.get(), QStringLiteral("NOME"));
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
  EXPECT_EQ(headerPrints, 4) << "the header's event runs for every print, reprints included";
  // The group footer prints with the pipeline on the group's last row.
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 60")), 2);
  EXPECT_EQ(countOf(pages, QStringLiteral("Linha 120")), 2);
}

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

TEST_F(Pagination, TwoPassesPrintPageOfCountAndLetHandlersSeeTheCount) {
  auto rows = numberedRows(100);
  auto report = simpleReport(rows.get());
  report->twoPass = true;
  auto* signature = report->pageFooter()->add<Label>(QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura"));
  signature->setGeometry(0, 2, 40, 5);
  std::vector<std::pair<bool, int>> footerCalls;
  report->pageFooter()->beforePrint = [&] {
    footerCalls.emplace_back(report->secondPass(), report->pageCount());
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
  summary.newPage = true;
  summary.add<Label>(QStringLiteral("lblTotal"), QStringLiteral("Total geral"))->setGeometry(0, 0, 40, 5);
  const auto pages = engine.run(*report);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(only(pages, QStringLiteral("Total geral")).page, 2);
}

TEST_F(Pagination, HeaderThatLeavesNoRoomIsAnErrorNotALoop) {
  auto rows = numberedRows(3);
  auto report = simpleReport(rows.get());
  report->pageHeader()->height = 280;
  EXPECT_THROW(engine.run(*report), ReportError);
}

}  // namespace
}  // namespace korva::report::test
