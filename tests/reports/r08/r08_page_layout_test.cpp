// How R08's blocks sit on its pages, in both editions, on a busy day: each legend whole on one page
// with its title, a 70-lot and a 35-chamber caption wrapped inside the page header without a code
// lost or a text printed over another, values clear of their cells' rules, and the PDF's title;
// read on the laid-out pages and on the PDF written through the viewer's print.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "expected_r08.h"
#include "platform/report/page_viewer.h"
#include "platform/report/text_clearance.h"
#include "platform/report/text_measurer.h"
#include "platform/toolkit/print_dialog.h"
#include "printed_r08.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "reports/r08/chamber_mapping_report.h"
#include "session/global_library.h"

namespace korva::reports::test {
namespace {

using r08::ChamberMappingReport;
using r08::Edition;

// Room the layout keeps between a value and its cell's rules.
constexpr double kCellClearance = 0.3;

std::string editionName(const ::testing::TestParamInfo<Edition>& info) {
  return info.param == Edition::V6 ? "V6" : "V8";
}

QString output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString joined(int from, int to, const QString& separator) {
  QStringList codes;
  for (int code = from; code <= to; ++code) codes << QString::number(code);
  return codes.join(separator);
}

// The report as its window runs it on the busy day: lots and chambers as typed in their memos.
class BusyDayR08 : public ::testing::TestWithParam<Edition> {
 protected:
  BusyDayR08() : session(BusyDayFile()) {
    report = std::make_unique<ChamberMappingReport>(Global_Library->DBXConnection, GetParam());
    report->cds_LinhaProducao.open();
    report->sqlResumoOriginal = report->Q_Resumo.sqlText();
    report->cds_LinhaProducao.first();
    report->ReadCompanyFlags(
        report->cds_LinhaProducao.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
  }

  bool run(QStringList lots = {}, QStringList chambers = {}) {
    const WrittenFilter d = FilterRules(DestinationFilter()).Write({});
    report->filtrarProcedencia = d.active;
    report->listaProcedenciaFiltro = d.caption;
    const WrittenFilter l = FilterRules(LotFilter()).Write(lots);
    report->filtrarLote = l.active;
    report->listaLoteFiltro = l.caption;
    r08::RunParameters p;
    p.idLinhaProducao = kLineOfCompany1;
    p.dataAbate = data::DateTime::fromQDate(DemoDate());
    p.linhasCamara = chambers;
    p.exibirConformePara = true;
    return report->Run(p);
  }

  PlantSession session;
  std::unique_ptr<ChamberMappingReport> report;
};

struct PlacedText {
  int page;
  QString text;
};

std::vector<PlacedText> placedTexts(const std::vector<report::Page>& pages) {
  std::vector<PlacedText> out;
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page)
    for (const QString& text : Texts(pages, page)) out.push_back({page, text});
  return out;
}

// The rows printed under a legend's title, down to the next title, the signatures or the page's
// footer, with the page of each; the title's page first.
std::pair<int, std::vector<PlacedText>> legendRows(const std::vector<PlacedText>& texts,
                                                   const QString& title) {
  const QStringList ends = {QStringLiteral("Legenda Habilitações"), QStringLiteral("Legenda Conforme Para"),
                            QStringLiteral("Legenda Anomalias"),
                            QStringLiteral("Inspetor da Rastreabilidade"),
                            QStringLiteral("QUILLMAR Software")};
  size_t at = 0;
  while (at < texts.size() && texts[at].text != title) ++at;
  if (at == texts.size()) return {0, {}};
  std::vector<PlacedText> rows;
  for (size_t i = at + 1; i < texts.size() && !ends.contains(texts[i].text); ++i) rows.push_back(texts[i]);
  return {texts[at].page, rows};
}

TEST_P(BusyDayR08, EachLegendStaysWholeUnderItsTitle) {
  ASSERT_TRUE(run());
  const std::vector<PlacedText> texts = placedTexts(report->GeraPaginas());
  PlantFile plant(BusyDayFile());
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);

  const auto [qualificationsPage, qualifications] = legendRows(texts, QStringLiteral("Legenda Habilitações"));
  std::set<QString> codes;
  for (const PlacedText& row : qualifications) codes.insert(row.text.section(QStringLiteral(" - "), 0, 0));
  EXPECT_EQ(codes, expected.qualifications) << "every destination under the title, on its page";

  const auto [anomaliesPage, anomalies] = legendRows(texts, QStringLiteral("Legenda Anomalias"));
  std::set<int> anomalyCodes;
  for (const PlacedText& row : anomalies)
    anomalyCodes.insert(row.text.section(QStringLiteral(" - "), 0, 0).toInt());
  EXPECT_EQ(anomalyCodes, expected.anomalyCodes) << "every anomaly under the title, on its page";

  const auto [conformingPage, conforming] = legendRows(texts, QStringLiteral("Legenda Conforme Para"));
  EXPECT_FALSE(conforming.empty());
  for (const auto& [page, rows] :
       {std::pair{qualificationsPage, qualifications}, std::pair{anomaliesPage, anomalies},
        std::pair{conformingPage, conforming}})
    for (const PlacedText& row : rows) EXPECT_EQ(row.page, page) << "\"" << row.text.toStdString() << "\"";
}

TEST_P(BusyDayR08, ValuesKeepClearOfTheirCellsRules) {
  ASSERT_TRUE(run());
  report::QtTextMeasurer measurer;
  const auto crowded = report::test::textsCrowdingRules(report->GeraPaginas(), measurer, kCellClearance);
  EXPECT_TRUE(crowded.empty()) << crowded.size()
                               << " texts, the first: " << ::testing::PrintToString(crowded.front());
}

// The page header's frame: the first rectangle across the page's full width.
report::RectItem headerFrame(const report::Page& page) {
  for (const report::Item& item : page.items)
    if (const auto* rect = std::get_if<report::RectItem>(&item))
      if (rect->rect.width() > 280.0) return *rect;
  ADD_FAILURE() << "no header frame";
  return {};
}

// The value lines printed between two captions of the header.
QString captionBetween(const QStringList& texts, const QString& caption, const QString& next,
                       const QString& join) {
  const qsizetype from = texts.indexOf(caption);
  const qsizetype to = texts.indexOf(next, from + 1);
  if (from < 0 || to < from) return QString();
  return texts.mid(from + 1, to - from - 1).join(join);
}

TEST_P(BusyDayR08, LongLotAndChamberCaptionsWrapInsideTheHeaderOnEveryPage) {
  QStringList lots, chambers;
  for (int lot = 1; lot <= 70; ++lot) lots << QString::number(lot);
  for (int chamber = 101; chamber <= 135; ++chamber) chambers << QString::number(chamber);
  ASSERT_TRUE(run(lots, chambers));
  const std::vector<report::Page> pages = report->GeraPaginas();
  ASSERT_GT(pages.size(), 1u);
  report::QtTextMeasurer measurer;
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
    const report::Page& laid = pages[static_cast<size_t>(page - 1)];
    QStringList texts = Texts(pages, page);
    texts.removeAll(QStringLiteral("R08"));  // the code tag, at the right end of the lot lines
    EXPECT_EQ(captionBetween(texts, QStringLiteral("Lote:"), QStringLiteral("Câmara:"), QStringLiteral(" ")),
              joined(1, 70, QStringLiteral(", ")))
        << "page " << page;
    // The chamber caption lists the codes without blanks; its lines end at commas. The inspection
    // service prints on its first line, at the right.
    static const QRegularExpression codeLine(QStringLiteral("^[0-9,]+$"));
    QStringList chamberLines = texts.mid(texts.indexOf(QStringLiteral("Câmara:")) + 1, 4);
    chamberLines.removeIf([](const QString& t) { return !codeLine.match(t).hasMatch(); });
    EXPECT_EQ(chamberLines.join(QString()), joined(101, 135, QStringLiteral(","))) << "page " << page;
    EXPECT_GT(chamberLines.size(), 1) << "the chamber caption wraps";
    const report::RectItem frame = headerFrame(laid);
    EXPECT_TRUE(report::test::overprintedTexts(laid, measurer, frame.rect.top(), frame.rect.bottom()).empty())
        << "page " << page;
    for (const report::TextItem& t : TextItems(pages, page)) {
      if (t.rect.top() > frame.rect.top() && t.rect.top() < frame.rect.bottom()) {
        EXPECT_LE(t.rect.bottom(), frame.rect.bottom() + 1e-6)
            << "inside the frame: " << t.text.toStdString();
      }
    }
  }
  EXPECT_TRUE(report::test::textsCrowdingRules(pages, measurer, 0.0).empty()) << "no text over a frame";
}

TEST_P(BusyDayR08, ThePdfCarriesTheReportsTitleAndTheWholeLotCaption) {
  QStringList lots;
  for (int lot = 1; lot <= 70; ++lot) lots << QString::number(lot);
  ASSERT_TRUE(run(lots));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r08.pdf"));
  report::PageViewer viewer;
  viewer.attachReport(&report->ppRel());
  viewer.producePages();
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  ASSERT_TRUE(viewer.print());
  EXPECT_TRUE(output(QStringLiteral("pdfinfo"), {pdf})
                  .contains(QStringLiteral("Title:           Mapeamento de Câmaras de Resfriamento\n")));
  for (int page : {1, viewer.pageCount()}) {
    const QString text = output(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    const qsizetype from = text.indexOf(QStringLiteral("Lote:"));
    const qsizetype to = text.indexOf(QStringLiteral("Câmara:"));
    ASSERT_TRUE(from >= 0 && to > from) << "page " << page;
    const QString shown = text.mid(from + 5, to - from - 5).remove(QStringLiteral("R08")).simplified();
    EXPECT_EQ(shown, joined(1, 70, QStringLiteral(", "))) << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, BusyDayR08, ::testing::Values(Edition::V6, Edition::V8), editionName);

}  // namespace
}  // namespace korva::reports::test
