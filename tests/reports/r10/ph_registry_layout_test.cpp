// What the R10 pages show: signatures on every page or on the last only (two passes), the chamber
// header with and without the collection lines, red cells for half carcasses with anomalies, the
// emission date by the company's flag, the general legend, and no page without its content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "expected_r10.h"
#include "r10_fixture.h"
#include "reports/r03/printed_r03.h"

namespace korva::reports::test {
namespace {

constexpr double kMargin = 6.35;

std::set<int> pagesWith(const std::vector<report::Page>& pages, const QString& text) {
  std::set<int> out;
  for (const TextOnPage& t : Occurrences(pages, text)) out.insert(t.pagina);
  return out;
}

std::set<int> allPages(const std::vector<report::Page>& pages) {
  std::set<int> out;
  for (int i = 1; i <= static_cast<int>(pages.size()); ++i) out.insert(i);
  return out;
}

TEST(R10Pages, SignaturesPrintOnEveryPageOrOnTheLastPageOnly) {
  struct Case {
    const char* name;
    bool lastPageOnly;
    r10::Signature middle;
    QString caption;
  };
  const Case cases[] = {
      {"every page, supervisor", false, r10::Signature::SupervisorQualidade, "Supervisor de Qualidade"},
      {"last page only, head of the sector", true, r10::Signature::ResponsavelSetor, "Responsável do Setor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R10Run run;
    R10Options options;
    options.signaturesOnLastPageOnly = c.lastPageOnly;
    options.assinatura = c.middle;
    ASSERT_TRUE(run.run(kLineOfCompany1, options));
    const std::vector<report::Page> pages = run.pages();
    ASSERT_GT(pages.size(), 2u);
    const std::set<int> expected =
        c.lastPageOnly ? std::set<int>{static_cast<int>(pages.size())} : allPages(pages);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Inspetor de Qualidade")), expected);
    EXPECT_EQ(pagesWith(pages, c.caption), expected);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Garantia de Qualidade")), expected);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Página %1 de %1").arg(pages.size())),
              std::set<int>{static_cast<int>(pages.size())});
  }
}

// The chamber header is 21.7 mm with the collection lines and 13.2 mm without: the half-carcass
// list starts that far below the chamber bar.
TEST(R10Pages, TheCollectionLinesSetTheChamberHeaderHeight) {
  for (bool collection : {true, false}) {
    SCOPED_TRACE(collection ? "with the collection lines" : "without them");
    R10Run run;
    R10Options options;
    options.collectionDates = collection;
    ASSERT_TRUE(run.run(kLineOfCompany1, options));
    const std::vector<report::Page> pages = run.pages();
    const std::set<int> headers = pagesWith(pages, QStringLiteral("Fechamento:"));
    ASSERT_FALSE(headers.empty());
    for (const char* line : {"Data Início Coleta:", "Data Final Coleta:", "Total Horas:"}) {
      EXPECT_EQ(pagesWith(pages, QString::fromUtf8(line)), collection ? headers : std::set<int>{}) << line;
    }
    const report::Page& first = pages.front();
    double bar = -1, list = -1;
    for (const report::Item& item : first.items) {
      const auto* rect = std::get_if<report::RectItem>(&item);
      if (!rect) continue;
      if (std::abs(rect->rect.width() - 244.5) < 0.01) bar = rect->rect.top();
      if (std::abs(rect->rect.height() - 7.1) < 0.01 && list < 0) list = rect->rect.top();
    }
    ASSERT_GE(bar, 0);
    ASSERT_GE(list, 0);
    EXPECT_NEAR(list - bar, collection ? 21.7 : 13.2, 0.05);
  }
}

// A half carcass with anomaly codes has a red "Conforme Para" cell with white text; the others white
// with black text.
TEST(R10Pages, HalfCarcassesWithAnomaliesHaveARedCell) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  ASSERT_GT(expected.listedWithAnomalies, 0);
  R10Run run;
  ASSERT_TRUE(run.run(kLineOfCompany1));
  const std::vector<report::Page> pages = run.pages();
  int red = 0, otherFills = 0, rows = 0;
  for (const report::Page& page : pages) {
    for (const report::Item& item : page.items) {
      const auto* rect = std::get_if<report::RectItem>(&item);
      if (!rect || std::abs(rect->rect.width() - 55.8) > 0.01 || rect->rect.height() < 3.7 - 0.01) continue;
      if (rect->penWidthMm > 0) ++rows;  // the cell's frame (taller when its text wraps)
      if (rect->fill == QColor(Qt::red))
        ++red;
      else if (rect->fill.isValid())
        ++otherFills;
    }
  }
  const int columnHeaders = static_cast<int>(Occurrences(pages, QStringLiteral("Conforme Para")).size());
  EXPECT_EQ(rows - columnHeaders, expected.listed) << "every half carcass has its cell";
  EXPECT_EQ(red, expected.listedWithAnomalies);
  EXPECT_EQ(otherFills, 0) << "the other cells show the white page";
  int whiteTexts = 0;
  for (const TextOnPage& t : Texts(pages))
    whiteTexts += t.item.color == QColor(Qt::white) && t.item.font.pointSize == 6;
  EXPECT_EQ(whiteTexts, expected.listedWithAnomalies);
}

TEST(R10Pages, TheEmissionDateFollowsTheCompanysFlag) {
  struct Case {
    const char* name;
    int line;
    bool printed;
  };
  for (const Case& c : {Case{"company asking for it", kLineOfCompany1, true},
                        Case{"company that does not", kLineOfCompany2, false}}) {
    SCOPED_TRACE(c.name);
    R10Run run;
    ASSERT_TRUE(run.run(c.line));
    const std::vector<report::Page> pages = run.pages();
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Emissão:")), c.printed ? allPages(pages) : std::set<int>{});
  }
}

// One general legend row per destination and maturation state met in the chamber legends, in the
// order of its text; the demo's chamber opened with and without maturation gives both.
TEST(R10Pages, TheGeneralLegendGathersTheChamberLegends) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  R10Run run;
  ASSERT_TRUE(run.run(kLineOfCompany1));
  run.pages();
  std::map<std::string, std::string> printed;
  QStringList order;
  data::ClientDataset& legend = run.report().CDS_LegendaGeral;
  for (legend.first(); !legend.eof(); legend.next()) {
    const QString text = legend.fieldByName(QStringLiteral("descricao")).asString();
    order << text;
    printed[text.toStdString()] = legend.fieldByName(QStringLiteral("ph")).asString().toStdString();
  }
  EXPECT_EQ(printed, expected.generalLegend);
  QStringList sorted = order;
  std::sort(sorted.begin(), sorted.end(),
            [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  EXPECT_EQ(order, sorted);
  int both = 0;
  for (const auto& [text, ph] : printed) {
    const QString com = QString::fromStdString(text);
    if (com.endsWith(QStringLiteral(" com Maturação")) &&
        printed.count(QString(com).replace(QStringLiteral(" com "), QStringLiteral(" sem ")).toStdString()))
      ++both;
  }
  EXPECT_GT(both, 0);
}

// The pH legend under each chamber's totals, against the tables: a chamber of one maturation state
// lists its destinations under that state's title; a chamber opened with and without maturation
// says the state on each line; an equal line prints once.
TEST(R10Pages, EachChamberLegendSaysTheMaturationStateWhenItsOpeningsDiffer) {
  const std::string day = " WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = " + std::to_string(DemoDay());
  const std::string mixedChamber = "(SELECT ID_CAMARA FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA" + day +
                                   " GROUP BY ID_CAMARA HAVING COUNT(DISTINCT MATURACAO) = 2"
                                   " ORDER BY ID_CAMARA LIMIT 1)";
  struct Case {
    const char* name;
    std::string change;  // on a copy of the demo
  };
  const Case cases[] = {
      {"the demo as generated", {}},
      // Any code but 0 reads the matured limits: its lines equal those of the code 1 opening.
      {"an opening of maturation code 2 joins a chamber opened with and without maturation",
       "UPDATE KORVA_PEC__HISTORICO_ABERTURA_CAMARA SET MATURACAO = 2, ID_CAMARA = " + mixedChamber +
           " WHERE ID_HISTORICO_ABERTURA_CAMARA = (SELECT MIN(ID_HISTORICO_ABERTURA_CAMARA) FROM"
           " KORVA_PEC__HISTORICO_ABERTURA_CAMARA" +
           day + " AND ID_CAMARA <> " + mixedChamber + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = c.change.empty() ? DemoFile() : CopyOfDemo();
    if (!c.change.empty()) PlantFile(file).exec(c.change);
    PlantFile planta(file);
    const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
    R10Run run(file);
    ASSERT_TRUE(run.run(kLineOfCompany1));
    run.pages();
    std::map<int, R10ChamberLegend> printed;
    for (const auto& [chamber, legend] : run.totals().legends) {
      ASSERT_FALSE(printed.count(chamber)) << "chamber " << chamber << " has two legends";
      R10ChamberLegend& p = printed[chamber];
      p.title = legend.title.toStdString();
      for (const auto& [text, range] : legend.lines)
        p.lines.emplace_back(text.toStdString(), range.toStdString());
      std::sort(p.lines.begin(), p.lines.end());
    }
    ASSERT_EQ(printed.size(), expected.chamberLegends.size());
    int mixed = 0, equalLinesOnce = 0;
    for (const auto& [chamber, wanted] : expected.chamberLegends) {
      SCOPED_TRACE("chamber " + std::to_string(chamber));
      EXPECT_EQ(printed[chamber].title, wanted.title);
      EXPECT_EQ(printed[chamber].lines, wanted.lines);
      mixed += wanted.lines.front().first.ends_with(" Maturação");
      equalLinesOnce += wanted.destinationRows > static_cast<int>(wanted.lines.size());
    }
    EXPECT_GT(mixed, 0) << "a chamber opened with and without maturation";
    EXPECT_LT(mixed, static_cast<int>(expected.chamberLegends.size())) << "and chambers of one state";
    EXPECT_EQ(equalLinesOnce > 0, !c.change.empty());
  }
}

// Every page has content below its headings: no page holds only a page header and a chamber header.
TEST(R10Pages, NoPageIsLeftWithoutContent) {
  for (int line : {kLineOfCompany1, kLineOfCompany2}) {
    R10Run run;
    ASSERT_TRUE(run.run(line));
    const std::vector<report::Page> pages = run.pages();
    std::set<int> withContent;
    for (const TextOnPage& t : Texts(pages)) {
      const double top = t.item.rect.top();
      if (top > kMargin + 47.6 + 21.7 && top < 210.0 - kMargin - 22.5) withContent.insert(t.pagina);
    }
    EXPECT_EQ(withContent, allPages(pages)) << "line " << line;
  }
}

}  // namespace
}  // namespace korva::reports::test
