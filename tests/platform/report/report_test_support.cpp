/*
 * Builds small reports over generated rows for layout tests, and reads the laid-out pages back as
 * plain texts. The page readers pick the text items out of each page's mixed items, and both
 * lookups by text go through the same flattening, so they compare whole strings and see the same
 * page order. The report builder takes the pipeline as a raw pointer, so the caller keeps owning
 * the rows and must keep them alive while the report is used.
 */
#include "platform/report/report_test_support.h"

#include <gtest/gtest.h>

namespace korva::report::test {

std::vector<Placed> allTexts(const std::vector<Page>& pages) {
  std::vector<Placed> out;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const Item& i : pages[p].items)
      if (const auto* t = std::get_if<TextItem>(&i)) out.push_back({static_cast<int>(p) + 1, *t});
  return out;
}

QStringList pageTexts(const Page& page) {
  QStringList out;
  for (const Item& i : page.items)
    if (const auto* t = std::get_if<TextItem>(&i)) out << t->text;
  return out;
}

Placed only(const std::vector<Page>& pages, const QString& text) {
  std::vector<Placed> hits;
  for (const Placed& p : allTexts(pages))
    if (p.item.text == text) hits.push_back(p);
  EXPECT_EQ(hits.size(), 1u) << "text \"" << text.toStdString() << "\"";
  // The expectation above records a failure without stopping, so an empty result still needs a
  // value: page 0, which no real page carries. With several hits the first in page order is
  // returned.
  return hits.empty() ? Placed{0, {}} : hits.front();
}

int countOf(const std::vector<Page>& pages, const QString& text) {
  int n = 0;
  for (const Placed& p : allTexts(pages))
    if (p.item.text == text) ++n;
  return n;
}

std::unique_ptr<TablePipeline> numberedRows(int n, int groupSize) {
  auto rows = std::make_unique<TablePipeline>(
      QStringLiteral("rows"),
      QStringList{QStringLiteral("ID"), QStringLiteral("GRP"), QStringLiteral("NOME")});
  // The division is whole: with groupSize 3, IDs 1 to 3 give group 1 and ID 4 gives 3 / 3 + 1 = 2.
  // groupSize must not be 0.
  for (int i = 1; i <= n; ++i) rows->addRow({i, (i - 1) / groupSize + 1, QStringLiteral("Linha %1").arg(i)});
  return rows;
}

std::unique_ptr<Report> simpleReport(DataPipeline* rows) {
  auto report = std::make_unique<Report>(QStringLiteral("Simples"));
  report->page = PageSetup::a4(PageSetup::Orientation::Portrait);
  report->page.marginLeft = report->page.marginRight = report->page.marginTop = report->page.marginBottom =
      10.0;
  report->pipeline = rows;
  report->addPageHeader(20.0)
      .add<Label>(QStringLiteral("lblCabecalho"), QStringLiteral("Cabeçalho"))
      ->setGeometry(0, 0, 100, 5);
  // The variable receives the report's address, which stays the same when the unique_ptr is
  // returned.
  auto* page = report->addPageFooter(10.0).add<SystemVariable>(
      QStringLiteral("svPagina"), SystemVariable::Variable::PageOfCount, report.get());
  page->setGeometry(100, 2, 90, 5);
  page->alignment = Alignment::Right;
  report->detail().height = 5.0;
  report->detail()
      .add<DataText>(QStringLiteral("txtNome"), rows, QStringLiteral("NOME"))
      ->setGeometry(0, 0, 80, 5);
  return report;
}

}  // namespace korva::report::test
