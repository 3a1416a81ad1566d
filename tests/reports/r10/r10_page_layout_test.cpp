// How R10's blocks sit on its pages on a busy day: the chamber totals table and the chamber legend
// each whole on one page with their titles, a 70-lot and a 35-chamber caption wrapped inside the
// page header without a code lost or a text printed over another, values clear of their cells' rules; read on
// the laid-out pages and on the written PDF.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/pdf_output.h"
#include "platform/report/text_clearance.h"
#include "platform/report/text_measurer.h"
#include "r10_fixture.h"
#include "reports/r03/printed_r03.h"

namespace korva::reports::test {
namespace {

// Room the layout keeps between a value and its cell's rules.
constexpr double kCellClearance = 0.3;

QString pdfText(const QString& path, int page) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// "1, 2, ..., n", as the lot filter shows the lots chosen.
QString lotCaption(int n) {
  QStringList lots;
  for (int lot = 1; lot <= n; ++lot) lots << QString::number(lot);
  return lots.join(QStringLiteral(", "));
}

// The page header's frame: the first rectangle across the page's full width.
report::RectItem headerFrame(const report::Page& page) {
  for (const report::Item& item : page.items)
    if (const auto* rect = std::get_if<report::RectItem>(&item))
      if (rect->rect.width() > 280.0) return *rect;
  ADD_FAILURE() << "no header frame";
  return {};
}

class R10OnABusyDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new R10Run(BusyDayFile());
    ASSERT_TRUE(run_->run(kLineOfCompany1));
    pages_ = new std::vector<report::Page>(run_->pages());
  }
  static void TearDownTestSuite() {
    delete pages_;
    delete run_;
  }
  static R10Run* run_;
  static std::vector<report::Page>* pages_;
};

R10Run* R10OnABusyDay::run_ = nullptr;
std::vector<report::Page>* R10OnABusyDay::pages_ = nullptr;

// The texts a block prints, from its title on, are the ones expected and all on the title's page:
// a block cut by a page break would have the page's footer and the next page's header among them.
void expectWholeOnOnePage(const std::vector<TextOnPage>& texts, size_t title, const QStringList& expected,
                          const std::string& block) {
  ASSERT_LE(title + expected.size(), texts.size()) << block;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const TextOnPage& t = texts[title + 1 + static_cast<size_t>(i)];
    EXPECT_EQ(t.item.text, expected[i]) << block << ", text " << i;
    EXPECT_EQ(t.pagina, texts[title].pagina) << block << ": \"" << expected[i].toStdString() << "\"";
  }
}

TEST_F(R10OnABusyDay, ChamberLegendsAndTotalsSumsStayOnTheirTitlesPage) {
  const std::vector<TextOnPage> texts = Texts(*pages_);
  const PrintedTotals& totals = run_->totals();
  ASSERT_GE(totals.legends.size(), 5u);
  size_t legend = 0, table = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].item.text == QStringLiteral("Total Geral")) break;
    if (texts[i].item.text == QStringLiteral("Total de Meias Carcaças")) {
      ASSERT_LT(table, totals.chambers.size());
      // Under the title, "Status" and "Quantidade", then the rows; the table ends with its sum.
      size_t sum = i + 3;
      while (sum < texts.size() && texts[sum].item.text != totals.chambers[table].second) ++sum;
      ASSERT_LT(sum, texts.size());
      for (size_t row = i; row <= sum; ++row)
        EXPECT_EQ(texts[row].pagina, texts[i].pagina)
            << "table " << table + 1 << ": \"" << texts[row].item.text.toStdString() << "\"";
      ++table;
    }
    if (texts[i].item.text == QStringLiteral("Legenda") && legend < totals.legends.size()) {
      const PrintedLegend& printed = totals.legends[legend].second;
      QStringList expected{QStringLiteral("Descrição"), printed.title};
      for (const auto& [text, range] : printed.lines) expected << text << range;
      expectWholeOnOnePage(texts, i, expected, "legend " + std::to_string(legend + 1));
      ++legend;
    }
  }
  EXPECT_EQ(table, totals.chambers.size()) << "every chamber's totals table";
  EXPECT_EQ(legend, totals.legends.size()) << "every chamber's legend";
}

TEST_F(R10OnABusyDay, ValuesKeepClearOfTheirCellsRules) {
  report::QtTextMeasurer measurer;
  const auto crowded = report::test::textsCrowdingRules(*pages_, measurer, kCellClearance);
  EXPECT_TRUE(crowded.empty()) << crowded.size()
                               << " texts, the first: " << ::testing::PrintToString(crowded.front());
}

TEST(R10Header, SeventyLotsAndThirtyFiveChambersWrapInsideTheHeaderOnEveryPage) {
  R10Run run(BusyDayFile());
  R10Options options;
  for (int lot = 1; lot <= 70; ++lot) options.filters.lots.push_back(lot);
  QStringList chambers;
  for (int chamber = 101; chamber <= 135; ++chamber) {
    options.filters.chambers.push_back(chamber);
    chambers << QString::number(chamber);
  }
  ASSERT_TRUE(run.run(kLineOfCompany1, options));
  const std::vector<report::Page> pages = run.pages();
  ASSERT_GT(pages.size(), 1u);
  const QString expected = lotCaption(70);
  report::QtTextMeasurer measurer;
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
    const QStringList texts = TextsOfPage(pages, page);
    const qsizetype from = texts.indexOf(QStringLiteral("Lote:"));
    const qsizetype to = texts.indexOf(QStringLiteral("Câmara:"));
    ASSERT_TRUE(from >= 0 && to > from + 1) << "page " << page;
    EXPECT_EQ(texts.mid(from + 1, to - from - 1).join(QLatin1Char(' ')), expected) << "page " << page;
    EXPECT_GT(to - from - 1, 1) << "the caption wraps";
    const qsizetype situation = texts.indexOf(QStringLiteral("Situação:"));
    ASSERT_GT(situation, to + 1) << "page " << page;
    EXPECT_EQ(texts.mid(to + 1, situation - to - 1).join(QLatin1Char(' ')),
              chambers.join(QStringLiteral(", ")))
        << "page " << page;
    EXPECT_GT(situation - to - 1, 1) << "the chamber caption wraps";
    const report::RectItem frame = headerFrame(pages[static_cast<size_t>(page - 1)]);
    EXPECT_TRUE(report::test::overprintedTexts(pages[static_cast<size_t>(page - 1)], measurer,
                                               frame.rect.top(), frame.rect.bottom())
                    .empty())
        << "page " << page;
    for (const TextOnPage& t : Texts({pages[static_cast<size_t>(page - 1)]})) {
      if (t.item.rect.top() > frame.rect.top() && t.item.rect.top() < frame.rect.bottom()) {
        EXPECT_LE(t.item.rect.bottom(), frame.rect.bottom() + 1e-6)
            << "inside the frame: " << t.item.text.toStdString();
      }
    }
  }
  EXPECT_TRUE(report::test::textsCrowdingRules(pages, measurer, 0.0).empty()) << "no text over the frame";

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r10.pdf"));
  report::writePdf(pages, pdf, {});
  for (int page : {1, static_cast<int>(pages.size())}) {
    QString text = pdfText(pdf, page);
    const qsizetype from = text.indexOf(QStringLiteral("Lote:"));
    const qsizetype to = text.indexOf(QStringLiteral("Câmara:"));
    ASSERT_TRUE(from >= 0 && to > from) << "page " << page;
    QString shown = text.mid(from + 5, to - from - 5).simplified();
    EXPECT_EQ(shown, expected) << "page " << page << " of the PDF";
  }
}

}  // namespace
}  // namespace korva::reports::test
