// Report R08 in both editions on the demo plant, from the run to the laid-out pages: every chamber's
// carcass list against the sides counted straight from the plant's tables, chamber codes, the
// summary and its legends, the company flags of the chosen line, and the faults of the stored
// design that the report does not repeat (sides B without an address of their own, chambers with
// several main records, opened by two lines or sharing a number, legend keys lost or cut short).
#include "reports/r08/chamber_mapping_report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "expected_r08.h"
#include "platform/data/data_error.h"
#include "platform/sqlite/session.h"
#include "printed_r08.h"
#include "reports/common/clausula_in_rows.h"
#include "reports/common/demo_backend.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "session/global_library.h"

namespace korva::reports::test {
namespace {

using r08::ChamberMappingReport;
using r08::Edition;
using r08::RunParameters;

// The chamber total stands under one of these two captions, the first when a run counts half
// carcasses and the second when it counts whole ones. They are compared as whole texts, so a
// change of wording in the report makes chamberTotal() answer "(no caption)".
const QString kMeias = QStringLiteral("Total de Meias Carcaças na Câmara:");
const QString kInteiras = QStringLiteral("Total de Carcaças na Câmara:");

// GoogleTest appends the returned text to each test's name, so it must be unique within the
// instantiation and hold only letters, digits and underscores.
std::string editionName(const ::testing::TestParamInfo<Edition>& info) {
  return info.param == Edition::V6 ? "V6" : "V8";
}

// Joins both parameters, because neither is unique alone: an edition comes up once for each
// backend. What BackendName() returns has to keep to the letters, digits and underscores a test
// name may hold.
std::string editionAndBackend(const ::testing::TestParamInfo<std::tuple<Edition, Backend>>& info) {
  return std::string(std::get<0>(info.param) == Edition::V6 ? "V6" : "V8") + "_" +
         BackendName(std::get<1>(info.param));
}

// Holds the session, the report and the readers of printed pages that the three parameterised
// fixtures below share. A test calls run() first and pages() after it, then compares what stands
// on the pages with figures taken from the plant's tables.
class ReportR08Base : public ::testing::Test {
 protected:
  // The database path is kept beside the session so that a test which changes data can open the
  // same file as the report, as the tests on a copy do with PlantFile(file_).
  ReportR08Base(Edition edition, const PlantLogin& login)
      : session(login), file_(login.database), edition_(edition) {}

  Edition edition() const { return edition_; }

  void SetUp() override { createReport(); }

  // The report as a window creates and shows it: line list open, summary text saved, the flags of
  // the list's first line read.
  void createReport() {
    report = std::make_unique<ChamberMappingReport>(Global_Library->DBXConnection, edition());
    report->cds_LinhaProducao.open();
    report->sqlResumoOriginal = report->Q_Resumo.sqlText();
    report->cds_LinhaProducao.first();
    // These flags are only a starting point, taken from whichever line comes first. A run for a
    // line of another company has to replace them, which the test of the half-carcass caption
    // checks by switching companies on one report.
    report->ReadCompanyFlags(
        report->cds_LinhaProducao.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
  }

  // The run as the window makes it: destination and lot memos written, then the report's steps.
  bool run(int line, QStringList chambers = {}, QStringList destinations = {}, QStringList lots = {},
           bool conformePara = true, bool signatures = false, QDate date = DemoDate()) {
    // Both filters are written on every run, even with empty lists, so the active flag and the
    // caption are set anew and do not linger from an earlier run on the same report object.
    const WrittenFilter d = FilterRules(DestinationFilter()).Write(destinations);
    report->filtrarProcedencia = d.active;
    report->listaProcedenciaFiltro = d.caption;
    const WrittenFilter l = FilterRules(LotFilter()).Write(lots);
    report->filtrarLote = l.active;
    report->listaLoteFiltro = l.caption;
    RunParameters p;
    p.idLinhaProducao = line;
    p.dataAbate = data::DateTime::fromQDate(date);
    p.linhasCamara = chambers;
    p.exibirConformePara = conformePara;
    p.exibirAssinatura = signatures;
    // False means that the day had nothing to map; invalid input and database failures come out as
    // exceptions instead. Tests that go on to read pages therefore assert true first.
    return report->Run(p);
  }

  // Lays out what the last run() left in the datasets. The pages come back by value, so a test can
  // keep one run's pages, run again with other parameters and compare the two.
  std::vector<report::Page> pages() { return report->GeraPaginas(); }

  // Reads the whole dataset and leaves its cursor at the end. Because the result is a set, a
  // chamber with two main records appears once.
  std::set<int> column(data::ClientDataset& dataset, const QString& field) {
    std::set<int> values;
    for (dataset.first(); !dataset.eof(); dataset.next())
      values.insert(dataset.fieldByName(field).asInteger());
    return values;
  }

  // The printed sides of each chamber, by its header text.
  static std::map<QString, std::vector<Side>> sidesByChamber(const std::vector<PrintedSide>& printed) {
    // The lists keep the order of printing and any repeated side, so a side printed twice still
    // shows up in a comparison. The key is the header text alone: chambers with exactly the same
    // text would fall into one list.
    std::map<QString, std::vector<Side>> out;
    for (const PrintedSide& s : printed) out[s.camara].push_back(s.side);
    return out;
  }

  // Uses the same key as sidesByChamber(), so the two maps can be compared whole: a chamber too
  // many, a chamber missing or a single differing side makes them unequal.
  static std::map<QString, std::vector<Side>> expectedByChamber(const ExpectedR08& expected) {
    std::map<QString, std::vector<Side>> out;
    for (const auto& [id, chamber] : expected.chambers) {
      std::vector<Side> sides = chamber.sides;
      out[chamber.camara] = sides;
    }
    return out;
  }

  // The value printed after the chamber total's caption on a page.
  static QString chamberTotal(const std::vector<report::Page>& pages, int page) {
    // Pages count from 1 here. The total has no mark of its own, so it is found by position: the
    // first text whose top agrees with the caption's to within 0.01 and which starts at or beyond
    // the caption's right edge.
    const std::vector<report::TextItem> items = TextItems(pages, page);
    for (const report::TextItem& caption : items) {
      if (caption.text != kMeias && caption.text != kInteiras) continue;
      for (const report::TextItem& value : items)
        if (std::abs(value.rect.top() - caption.rect.top()) < 0.01 &&
            value.rect.left() >= caption.rect.right())
          return value.text;
      // An empty answer means a caption with no figure beside it, which is what a chamber without
      // sides should show. The text returned at the end, when no caption was found, differs on
      // purpose, so that a lost caption cannot pass for an empty total.
      return QString();
    }
    return QStringLiteral("(no caption)");
  }

  // What a chamber header shows of the chamber's opening: the closing date and the maturation box.
  struct HeaderOpening {
    // Day, month, year, hour and minute as printed, or empty when the opening has no closing date.
    QString closing;
    QString maturation;
    bool operator==(const HeaderOpening&) const = default;
    // GoogleTest finds this function by argument-dependent lookup and uses it in failure messages,
    // which then show the two texts in quotes, so that an empty one can be seen.
    friend void PrintTo(const HeaderOpening& h, std::ostream* os) {
      *os << '"' << h.closing.toStdString() << "\", \"" << h.maturation.toStdString() << '"';
    }
  };

  static HeaderOpening headerOpening(const std::vector<report::Page>& pages, const QString& camara) {
    // Both fields start with a text that no opening produces. A chamber whose header is not found
    // thus differs from one whose header is there but shows nothing, since the fields are cleared
    // once the header is found.
    HeaderOpening out{QStringLiteral("(no header)"), QStringLiteral("(no header)")};
    for (const auto& [page, text] : ChamberHeaders(pages)) {
      if (text != camara) continue;
      const std::vector<report::TextItem> items = TextItems(pages, page);
      // The text alone is not enough to pick out the header, so the bold font is required as well.
      // The item found then serves as the reference point for the positions below.
      const auto chamber = std::find_if(items.begin(), items.end(), [&](const report::TextItem& t) {
        return t.text == camara && t.font.bold;
      });
      if (chamber == items.end()) continue;
      auto onLineOf = [](const report::TextItem& a, const report::TextItem& b) {
        return std::abs(a.rect.top() - b.rect.top()) < 0.01;
      };
      out = {};
      for (const report::TextItem& t : items) {
        // The maturation box: white on black, right of the chamber.
        if (onLineOf(t, *chamber) && t.color == QColor(Qt::white)) out.maturation = t.text;
      }
      for (const report::TextItem& caption : items) {
        // Only a caption below the chamber's line and at most 10 units down belongs to this
        // header: with the chamber at 20, tops above 20 and up to 30 are accepted. The date must
        // then lie within 40 units right of the caption, so a caption ending at 50 takes a value
        // between 50 and 90.
        if (caption.text != QStringLiteral("Data Fechamento:") || caption.rect.top() <= chamber->rect.top() ||
            caption.rect.top() > chamber->rect.top() + 10)
          continue;
        // The date stands right of its caption, well before the chamber total's caption.
        for (const report::TextItem& value : items)
          if (onLineOf(value, caption) && value.rect.left() >= caption.rect.right() &&
              value.rect.right() <= caption.rect.right() + 40)
            out.closing = value.text;
      }
      // The first page with a matching header decides; later pages are not looked at.
      break;
    }
    return out;
  }

  // Members are destroyed in reverse order of declaration, so the report goes before the session
  // whose connection it was built on. Keep session above report.
  PlantSession session;
  QString file_;
  Edition edition_;
  std::unique_ptr<ChamberMappingReport> report;
};

// Each edition from the file and from the server holding the same demo.
class ReportR08 : public ReportR08Base, public ::testing::WithParamInterface<std::tuple<Edition, Backend>> {
 protected:
  // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
  // the fixture. The backend has to be known here, as the base class logs in while it is being
  // constructed.
  ReportR08() : ReportR08Base(std::get<0>(GetParam()), DemoLogin(std::get<1>(GetParam()))) {}
};

// Tests about the file itself.
class ReportR08OnTheFile : public ReportR08Base, public ::testing::WithParamInterface<Edition> {
 protected:
  // These tests reach for the embedded session's sqlite3 handle, so they take the edition as their
  // only parameter and always log in to the file.
  ReportR08OnTheFile() : ReportR08Base(GetParam(), FileLogin()) {}
};

TEST_P(ReportR08, EveryChamberListsEachOfItsSidesOnceEvenAcrossPages) {
  PlantFile plant;
  for (int line : {kLineOfCompany1, kLineOfCompany2}) {
    SCOPED_TRACE(line);
    const ExpectedR08 expected = ExpectedForLine(plant, line);
    ASSERT_TRUE(run(line));
    if (line == kLineOfCompany1) {
      // More main records than chambers proves that the demo holds the case which could list sides
      // twice. Without it the comparison below would pass without testing that.
      EXPECT_GT(report->cds_Relatorio.recordCount(), int(expected.chambers.size()))
          << "line 1 opened two of its chambers twice on the day: two main records each";
    }
    const auto printed = pages();
    std::map<QString, std::vector<Side>> got = sidesByChamber(PrintedSides(printed, edition()));
    // Sorting leaves the order within a chamber out of this comparison; the test of a chamber
    // running over several pages checks it. Repeated sides survive the sort and still count as a
    // difference.
    for (auto& [camara, sides] : got) std::sort(sides.begin(), sides.end());
    EXPECT_EQ(got, expectedByChamber(expected));

    // One header per chamber, in chamber-number order, each on a page of its own with its total.
    const auto headers = ChamberHeaders(printed);
    ASSERT_EQ(headers.size(), expected.chambers.size());
    std::set<int> headerPages;
    for (const auto& [page, camara] : headers) {
      headerPages.insert(page);
      const auto it = std::find_if(expected.chambers.begin(), expected.chambers.end(),
                                   [&](const auto& c) { return c.second.camara == camara; });
      ASSERT_NE(it, expected.chambers.end()) << camara.toStdString();
      const size_t sides = it->second.sides.size();
      // The total is expected to equal the number of sides, and to be left blank, not printed as
      // 0, when the chamber has none.
      EXPECT_EQ(chamberTotal(printed, page), sides ? QString::number(sides) : QString())
          << camara.toStdString();
    }
    // The set drops repeated page numbers, so equal sizes mean that no two headers share a page:
    // headers on pages 1, 3 and 3 would give 2 against 3.
    EXPECT_EQ(headerPages.size(), headers.size());
    if (line == kLineOfCompany1) {
      // Makes sure that the demo really has a list broken by a page end, since the comparison of
      // sides above says nothing about page breaks unless one occurs.
      std::map<QString, std::set<int>> pagesOfChamber;
      for (const PrintedSide& s : PrintedSides(printed, edition())) pagesOfChamber[s.camara].insert(s.page);
      EXPECT_TRUE(std::any_of(pagesOfChamber.begin(), pagesOfChamber.end(), [](const auto& c) {
        return c.second.size() > 1;
      })) << "a chamber of line 1 runs over a page";
    }
  }
}

TEST_P(ReportR08, TheHalfCarcassCaptionAndTheSidesFollowTheChosenLinesCompany) {
  // The window shows with company 1's line first (sides A and B apart); a run for company 2's line
  // lists whole carcasses and must say so, and the other way round.
  struct Case {
    int line;
    QString caption;
    std::set<QString> sides;
  };
  // All three runs use the same report object. It starts with the flags of the first line's
  // company, so the order 2, 1, 2 makes every run change company, once towards company 1 and twice
  // towards company 2.
  const Case cases[] = {{kLineOfCompany2, kInteiras, {QStringLiteral("AB")}},
                        {kLineOfCompany1, kMeias, {QStringLiteral("A"), QStringLiteral("B")}},
                        {kLineOfCompany2, kInteiras, {QStringLiteral("AB")}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(run(c.line));
    const auto printed = pages();
    std::set<QString> sides;
    // A side is a tuple of lot, sequence and side letter; only the letter matters here.
    for (const PrintedSide& s : PrintedSides(printed, edition())) sides.insert(std::get<2>(s.side));
    EXPECT_EQ(sides, c.sides);
    const QStringList texts = Texts(printed);
    // The caption must appear once for each chamber header, and the other wording not at all, so a
    // run that mixes the two companies' settings fails on one of these counts.
    EXPECT_EQ(texts.count(c.caption), int(ChamberHeaders(printed).size()));
    EXPECT_EQ(texts.count(c.caption == kMeias ? kInteiras : kMeias), 0);
    // Company 1 asks for the emission stamp, company 2 does not.
    EXPECT_EQ(texts.contains(QStringLiteral("Emissão:")), c.line == kLineOfCompany1);
  }
}

TEST_P(ReportR08, ChamberCodesRestrictMainRecordsAndSummaryAndARunWithoutThemListsEveryChamber) {
  PlantFile plant;
  const ExpectedR08 all = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_GE(all.chambers.size(), 3u);
  auto chamber = all.chambers.begin();
  const int first = chamber->second.codigo;
  // Taking the first and third chambers leaves one out between them, so the filtered figures
  // differ from those of a simple cut after the first few chambers.
  const int third = std::next(chamber, 2)->second.codigo;
  const ExpectedR08 some = ExpectedForLine(plant, kLineOfCompany1, {first, third});

  struct Case {
    QStringList lines;
    const ExpectedR08* expected;
    QString filterCaption;
  };
  // The first case gives the codes out of order, with a blank line between them and spaces round
  // one. With codes 103 and 108, the lines "108", "  " and " 103 " must print as "108,103": blanks
  // dropped, spaces trimmed, order kept. Lines that are all blank count as no filter, just like an
  // empty list.
  const Case cases[] = {
      {{QString::number(third), QStringLiteral("  "), QStringLiteral(" %1 ").arg(first)},
       &some,
       QStringLiteral("%1,%2").arg(third).arg(first)},
      {{}, &all, QStringLiteral("<Todas>")},
      {{QStringLiteral(""), QStringLiteral(" ")}, &all, QStringLiteral("<Todas>")},
  };
  // The unfiltered cases follow the filtered one on the same report, so they also show that the
  // earlier restriction does not carry over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
    ASSERT_TRUE(run(kLineOfCompany1, c.lines));
    std::set<int> ids;
    for (const auto& [id, chamber] : c.expected->chambers) ids.insert(id);
    EXPECT_EQ(column(report->cds_Relatorio, QStringLiteral("ID_CAMARA")), ids);
    // The summary comes from a dataset of its own, so the chamber filter is checked there
    // separately from the main records.
    std::set<QString> summary, expectedSummary;
    data::ClientDataset& resumo = report->cds_Resumo;
    for (resumo.first(); !resumo.eof(); resumo.next())
      summary.insert(resumo.fieldByName(QStringLiteral("CAMARA")).asString());
    for (const auto& [id, chamber] : c.expected->chambers) expectedSummary.insert(chamber.camara);
    EXPECT_EQ(summary, expectedSummary);
    const auto printed = pages();
    EXPECT_TRUE(Texts(printed, 1).contains(c.filterCaption))
        << Texts(printed, 1).join(QLatin1Char('|')).toStdString();
  }
}

TEST_P(ReportR08, AChamberLineThatIsNotAnIntegerStopsTheRunBeforeAnyQuery) {
  try {
    // The middle line holds a capital letter O, not a zero, and stands between two valid codes.
    // That shows how far the run gets: the code before it is written and the one after it is not.
    run(kLineOfCompany1, {QStringLiteral("103"), QStringLiteral("1O7"), QStringLiteral("108")});
    ADD_FAILURE() << "the run went on";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("'1O7' não é um valor inteiro válido."));
  }
  EXPECT_EQ(RowsOfKey(1), QStringList{QStringLiteral("|103")}) << "the lines before it are written";
  EXPECT_FALSE(report->cds_Relatorio.active()) << "nothing was queried";
}

TEST_P(ReportR08, ADayWithoutPlacementsFindsNoMapping) {
  // The arguments before the date repeat the defaults and are there only to reach it. A day
  // without data is an ordinary result, so the run returns false and does not throw. As the report
  // is new in each test, an inactive dataset means that this run did not leave it open.
  EXPECT_FALSE(run(kLineOfCompany1, {}, {}, {}, true, false, DemoDate().addDays(-40)));
  EXPECT_FALSE(report->cds_classificado.active()) << "nothing else is opened";
  EXPECT_FALSE(report->cds_Resumo.active());
}

TEST_P(ReportR08, TheSummaryCountsEverySideOnceAndItsLegendsShowEachCodeOnce) {
  PlantFile plant;
  for (int line : {kLineOfCompany1, kLineOfCompany2}) {
    SCOPED_TRACE(line);
    const ExpectedR08 expected = ExpectedForLine(plant, line);
    ASSERT_TRUE(run(line, {}, {}, {}, true, true));
    // Sums over all summary rows are compared with counts from the tables, so a side counted in
    // two chambers or left out shows in the total. The qualified sides have no count of their own
    // in the expectation: they are the sides less the disqualified ones.
    int total = 0, disqualified = 0, qualified = 0;
    data::ClientDataset& resumo = report->cds_Resumo;
    for (resumo.first(); !resumo.eof(); resumo.next()) {
      total += resumo.fieldByName(QStringLiteral("TOTAL_CAMARA")).asInteger();
      disqualified += resumo.fieldByName(QStringLiteral("DESCLASSIFICADOS")).asInteger();
      qualified += resumo.fieldByName(QStringLiteral("CLASSIFICADOS")).asInteger();
    }
    EXPECT_EQ(total, expected.sides());
    EXPECT_EQ(disqualified, expected.disqualified());
    EXPECT_EQ(qualified, expected.sides() - expected.disqualified());

    const auto printed = pages();
    const QStringList texts = Texts(printed);
    // The last text that is exactly "Total" heads the summary's closing row, and the three texts
    // after it are its figures. If there is none the index is -1 and the assertion stops the test
    // before mid() reads from the wrong place.
    const qsizetype totals = texts.lastIndexOf(QStringLiteral("Total"));
    ASSERT_GT(totals, 0);
    EXPECT_EQ(texts.mid(totals + 1, 3), (QStringList{QString::number(total), QString::number(disqualified),
                                                     QString::number(qualified)}));
    EXPECT_TRUE(Texts(printed, int(printed.size())).contains(QStringLiteral("Inspetor da Rastreabilidade")))
        << "the signatures close the last page";
    EXPECT_EQ(ChamberHeaders({printed.back()}).size(), 0u) << "the summary has pages of its own";

    const QStringList qualifications = LegendRows(printed, QStringLiteral("Legenda Habilitações"));
    std::set<QString> printedCodes;
    // A legend row reads as code, " - " and description, and section 0 is the part before the
    // first separator: "41 - Text" gives "41". A code listed twice makes the set smaller than the
    // list of rows, which the next check notices.
    for (const QString& row : qualifications) printedCodes.insert(row.section(QStringLiteral(" - "), 0, 0));
    EXPECT_EQ(int(printedCodes.size()), qualifications.size()) << "each code once";
    EXPECT_EQ(printedCodes, expected.qualifications);

    const QStringList anomalies = LegendRows(printed, QStringLiteral("Legenda Anomalias"));
    std::set<int> anomalyCodes;
    for (const QString& row : anomalies)
      anomalyCodes.insert(row.section(QStringLiteral(" - "), 0, 0).toInt());
    EXPECT_EQ(int(anomalyCodes.size()), anomalies.size()) << "each code once";
    EXPECT_EQ(anomalyCodes, expected.anomalyCodes);

    const QStringList conforming = LegendRows(printed, QStringLiteral("Legenda Conforme Para"));
    EXPECT_FALSE(conforming.isEmpty());
    // These rows are compared as whole texts, so only a fully identical row counts as a repeat.
    EXPECT_EQ(int(std::set<QString>(conforming.begin(), conforming.end()).size()), conforming.size());
  }
}

// A database that fails while the legend keys are written (a lost connection, a full disk) must stop
// the run: legends quietly missing rows would read as a complete record.
TEST_P(ReportR08OnTheFile, ADatabaseFailureWhileWritingTheLegendKeysStopsTheRun) {
  // The trigger has to be created on the report's own connection: a temporary trigger exists only
  // for the connection that made it, and it leaves the database file unchanged.
  sqlite3* db = Global_Library->DBXConnection.embeddedSession()->handle();
  for (int key : {5, 6, 7}) {
    SCOPED_TRACE(key);
    // Only inserts with the key under test fail; the keys written before it go through. Each turn
    // of the loop therefore stops the run at a different legend.
    const std::string trigger =
        "CREATE TEMP TRIGGER falha_legenda BEFORE INSERT ON KORVA__CLAUSULA_IN WHEN NEW.CHAVE = " +
        std::to_string(key) + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
    ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    try {
      run(kLineOfCompany1);
      ADD_FAILURE() << "the run went on as if the legend keys had been written";
    } catch (const std::exception& error) {
      // Checks that the database's own message reaches the caller, so that the exception cannot be
      // some unrelated one.
      EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("disk I/O error"))) << error.what();
    }
    // The trigger's name is the same on every turn, so it must go before the next one is created.
    // Left in place, it would also stop the next run at the earlier key.
    sqlite3_exec(db, "DROP TRIGGER temp.falha_legenda", nullptr, nullptr, nullptr);
  }
}

TEST_P(ReportR08, RenderingSidesPrintTheirConformeParaCellRedWithWhiteText) {
  PlantFile plant;
  // Counts from the tables, without the report's statements. The join accepts either of the
  // record's two grading ids, so a rendering grade held only in the second one is counted too. The
  // line number must agree with the line of the run below.
  const int rendering = int(plant.number(
      "SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE R JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = "
      "R.ID_LOTE_ABATE"
      " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
      " JOIN KORVA_PEC__TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO IN (R.ID_TIPIFICACAO, R.ID_TIPIFICACAO_B)"
      " WHERE R.DATA_ABATE = " +
      std::to_string(DemoDay()) + " AND O.ID_LINHA_PRODUCAO = 1 AND T.GRAXARIA = 1"));
  ASSERT_GT(rendering, 0) << "the demo day sends some sides to rendering";
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto printed = pages();
  // The "Conforme Para" texts (wrapped, centred, Arial 7) and the fill drawn right under each.
  int red = 0, whiteOnRed = 0, blackOnPaper = 0, otherFills = 0;
  for (const report::Page& page : printed) {
    // The loop goes by index because the fill of a cell is the item drawn just before its text, at
    // i - 1.
    for (size_t i = 0; i < page.items.size(); ++i) {
      const auto* text = std::get_if<report::TextItem>(&page.items[i]);
      // No name marks the column's texts, so they are recognised by look: 7 point and at least 60
      // units wide. Changing the column's font or width in the report means changing this test
      // too.
      if (!text || text->font.pointSize != 7 || text->rect.width() < 60) continue;
      const auto* cell = i > 0 ? std::get_if<report::RectItem>(&page.items[i - 1]) : nullptr;
      // The item before a text may be a rectangle that belongs elsewhere, so it counts as this
      // cell's fill only if it has a valid colour and covers the middle of the text.
      const bool filled = cell && cell->fill.isValid() && cell->rect.contains(text->rect.center());
      if (filled && cell->fill == QColor(255, 0, 0)) {
        ++red;
        // The comparison adds 1 or 0, so this equals the count of red cells only when every one of
        // them has white text.
        whiteOnRed += text->color == QColor(Qt::white);
      } else if (filled) {
        ++otherFills;
      } else {
        blackOnPaper += text->color == QColor(Qt::black);
      }
    }
  }
  EXPECT_EQ(red, rendering);
  EXPECT_EQ(whiteOnRed, rendering);
  EXPECT_EQ(otherFills, 0);
  EXPECT_GT(blackOnPaper, 100) << "the other rows are black on the white paper, the row after a red one too";
}

TEST_P(ReportR08, WithoutConformeParaTheOtherColumnsKeepTheirPlaces) {
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto with = pages();
  ASSERT_TRUE(run(kLineOfCompany1, {}, {}, {}, false));
  const auto without = pages();
  const QStringList texts = Texts(without);
  EXPECT_FALSE(texts.contains(QStringLiteral("Conforme Para")));
  EXPECT_FALSE(texts.contains(QStringLiteral("TOTAL:")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Legenda Conforme Para")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Legenda Anomalias")));
  EXPECT_TRUE(Texts(with).contains(QStringLiteral("TOTAL:")));
  const auto sidesWith = PrintedSides(with, edition());
  const auto sidesWithout = PrintedSides(without, edition());
  EXPECT_EQ(sidesWith.size(), sidesWithout.size());
  // The first row's cells stand where they stood.
  auto firstRow = [](const std::vector<report::Page>& pages) {
    // Collects the left edges of the first printed row, found by its side letter "A". Cells from
    // 140 units on are left out of the comparison, and positions must agree exactly, not within a
    // tolerance.
    std::vector<double> lefts;
    const std::vector<report::TextItem> items = TextItems(pages, 1);
    for (const report::TextItem& band : items) {
      if (band.text != QStringLiteral("A")) continue;
      for (const report::TextItem& cell : items)
        if (std::abs(cell.rect.top() - band.rect.top()) < 0.01 && cell.rect.left() < 140)
          lefts.push_back(cell.rect.left());
      break;
    }
    return lefts;
  };
  EXPECT_EQ(firstRow(without), firstRow(with));
}

TEST_P(ReportR08, TheEditionsDifferInWhereTheCaptionsOfTheCarcassListStand) {
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto printed = pages();
  // The lots each page's list shows, from the rows printed.
  std::map<int, std::set<std::pair<QString, int>>> lotsByPage;
  // Lots are paired with their chamber, since a lot may be spread over several chambers and each
  // of those lists it separately. As a set over all pages, it counts a lot that runs over a page
  // end once, while lotsByPage has it on both pages.
  std::set<std::pair<QString, int>> allLots;
  for (const PrintedSide& s : PrintedSides(printed, edition())) {
    lotsByPage[s.page].emplace(s.camara, std::get<0>(s.side));
    allLots.emplace(s.camara, std::get<0>(s.side));
  }
  ASSERT_FALSE(lotsByPage.empty());
  int allCaptions = 0;
  for (const auto& [page, lots] : lotsByPage) {
    SCOPED_TRACE(page);
    const QStringList texts = Texts(printed, page);
    // "Seq." occurs once in each block of captions, so its count is the number of blocks on the
    // page.
    const int captions = int(texts.count(QStringLiteral("Seq.")));
    allCaptions += captions;
    if (edition() == Edition::V6) {
      // First edition: the captions head the columns, one or two per page, two lines for the reason.
      EXPECT_GE(captions, 1);
      EXPECT_LE(captions, 2);
      EXPECT_EQ(texts.count(QStringLiteral("Motivo Des-")), captions);
      EXPECT_EQ(texts.count(QStringLiteral("classificação")), captions);
    } else {
      // Second edition: they head every lot (a lot that goes on from the page before has them
      // there), the reason on one line.
      EXPECT_LE(captions, int(lots.size()));
      // A lot continued from the page before brings no captions here, hence "at most": a page
      // showing three lots, the first of them continued, has two blocks.
      EXPECT_EQ(texts.count(QStringLiteral("Motivo Desclassificação")), captions);
    }
  }
  if (edition() == Edition::V8) {
    // Over the whole report the count is exact again: a lot that starts on page 2 and ends on page
    // 3 has its captions on page 2 only and stands once in allLots.
    EXPECT_EQ(allCaptions, int(allLots.size()));
  }
}

TEST_P(ReportR08, EachChamberHeaderListsItsClassifiedLotsEightToALine) {
  PlantFile plant;
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto printed = pages();
  bool wrapped = false;
  for (const auto& [page, camara] : ChamberHeaders(printed)) {
    SCOPED_TRACE(camara.toStdString());
    const auto chamber = std::find_if(expected.chambers.begin(), expected.chambers.end(),
                                      [&](const auto& c) { return c.second.camara == camara; });
    ASSERT_NE(chamber, expected.chambers.end());
    const std::vector<report::TextItem> items = TextItems(printed, page);
    const auto caption = std::find_if(items.begin(), items.end(), [](const report::TextItem& t) {
      return t.text == QStringLiteral("Identificação dos Lotes:");
    });
    ASSERT_NE(caption, items.end());
    // The lots stand right of the caption, right-aligned, on its line and the lines below it.
    std::set<int> lots;
    std::map<double, int> perLine;
    for (const report::TextItem& t : items) {
      // The lot numbers are told apart by alignment, font and position: right-aligned, 7 point,
      // not bold, starting within 45 units right of the caption and at most 12 units below its
      // top.
      if (t.alignment != report::Alignment::Right || t.font.bold || t.font.pointSize != 7) continue;
      if (t.rect.left() < caption->rect.right() || t.rect.left() > caption->rect.right() + 45) continue;
      if (t.rect.top() < caption->rect.top() - 0.01 || t.rect.top() > caption->rect.top() + 12) continue;
      lots.insert(t.text.toInt());
      // Numbers with the same top share a line, so the size of the map is the number of lines.
      // Twelve lots, for instance, give lines of 8 and 4.
      ++perLine[t.rect.top()];
    }
    EXPECT_EQ(lots, chamber->second.lots);
    for (const auto& [top, count] : perLine) EXPECT_LE(count, 8);
    // One chamber with a second line is enough. Without it the limit of eight would never have
    // been reached and the check above would prove little.
    wrapped |= perLine.size() > 1;
  }
  EXPECT_TRUE(wrapped) << "a chamber of the demo day holds more than eight lots";
}

// A company's lines share the chamber where one line's carcasses end and the next line's begin, and
// each line opens it on its own. The header of a run for one line must show that line's closing and
// maturation, never the other line's, even when the other line closed the chamber first.
TEST_P(ReportR08, AChamberOpenedByTwoLinesShowsTheChosenLinesOpeningInItsHeader) {
  // The query below turns DATA_FECHAMENTO_CAMARA into text by adding it to the Julian day of 30
  // December 1899, so the column counts days from that date with the time as a fraction: 45000.5
  // becomes "15/03/2023 12:00". A missing date becomes an empty text, as HeaderOpening expects.
  PlantFile plant;
  // Every opening of the day of a chamber that more than one line opened, as the header prints it.
  const std::vector<std::string> openings = plant.rows(
      "SELECT H.ID_LINHA_PRODUCAO, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO,"
      " COALESCE(strftime('%d/%m/%Y %H:%M', julianday('1899-12-30') + H.DATA_FECHAMENTO_CAMARA), ''),"
      " CASE H.MATURACAO WHEN 1 THEN 'MATURAÇÃO' ELSE 'SEM MATURAÇÃO' END"
      " FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA H JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
      " WHERE H.DATA_ABATE = " +
      std::to_string(DemoDay()) +
      " AND H.ID_CAMARA IN (SELECT ID_CAMARA FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = " +
      std::to_string(DemoDay()) +
      " GROUP BY ID_CAMARA HAVING COUNT(DISTINCT ID_LINHA_PRODUCAO) > 1)"
      " ORDER BY H.ID_LINHA_PRODUCAO, C.NUMERO_CAMARA");
  std::map<int, std::map<QString, HeaderOpening>> byLine;  // line -> chamber header -> its opening
  std::map<QString, std::set<QString>> maturations;        // chamber header -> its openings' maturations
  for (const std::string& row : openings) {
    // The four selected columns come back as one text with '|' between them, so the indexes follow
    // the order of the SELECT: line, chamber header, closing date, maturation.
    const QStringList c = QString::fromStdString(row).split(QLatin1Char('|'));
    // emplace() does not overwrite, so a second opening of the same chamber by the same line fails
    // here. The comparison needs exactly one expected opening for each header.
    ASSERT_TRUE(byLine[c[0].toInt()].emplace(c[1], HeaderOpening{c[2], c[3]}).second)
        << "one opening per line and chamber: " << row;
    maturations[c[1]].insert(c[3]);
  }
  ASSERT_TRUE(byLine.count(kLineOfCompany1) && byLine.count(kLineOfCompany2))
      << "both companies have a chamber that two lines opened";
  // At least one shared chamber must have openings that differ in maturation; if both lines agreed
  // everywhere, a header showing the wrong line's box could not be noticed.
  ASSERT_TRUE(std::any_of(maturations.begin(), maturations.end(), [](const auto& c) {
    return c.second.size() > 1;
  })) << "two lines' openings of one chamber differ in maturation";

  for (const auto& [line, chambers] : byLine) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(run(line));
    const auto printed = pages();
    for (const auto& [camara, opening] : chambers) {
      SCOPED_TRACE(camara.toStdString());
      EXPECT_EQ(headerOpening(printed, camara), opening);
    }
  }
}

// Combine() pairs each edition with each backend, and every test of the fixture runs once for each
// pair, under a name that ends in the edition, an underscore and the backend.
INSTANTIATE_TEST_SUITE_P(Editions, ReportR08,
                         ::testing::Combine(::testing::Values(Edition::V6, Edition::V8), Backends()),
                         editionAndBackend);
// Each parameterised fixture needs an instantiation of its own; without one its tests would not
// run.
INSTANTIATE_TEST_SUITE_P(Editions, ReportR08OnTheFile, ::testing::Values(Edition::V6, Edition::V8),
                         editionName);

// Tests that change the database work on a copy of it.
class ReportR08OnACopy : public ReportR08Base, public ::testing::WithParamInterface<Edition> {
 protected:
  // The path of the copy goes through the login into file_, so the session and a PlantFile opened
  // on file_ work on the same database.
  ReportR08OnACopy() : ReportR08Base(GetParam(), FileLogin(CopyOfDemo())) {}
};

TEST_P(ReportR08OnACopy, TwoChambersWithTheSameNumberStayApart) {
  PlantFile plant(file_);
  // This first expectation only serves to choose two chambers. The one to compare with is taken
  // again after the update, because the number is part of the header text.
  const ExpectedR08 before = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_GE(before.chambers.size(), 2u);
  const int first = before.chambers.begin()->first;
  const int second = std::next(before.chambers.begin())->first;
  plant.exec(
      "UPDATE KORVA_MAT__CAMARA SET NUMERO_CAMARA = (SELECT NUMERO_CAMARA FROM KORVA_MAT__CAMARA WHERE "
      "ID_CAMARA = " +
      std::to_string(first) + ") WHERE ID_CAMARA = " + std::to_string(second));
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto printed = pages();
  std::map<QString, std::vector<Side>> got = sidesByChamber(PrintedSides(printed, edition()));
  for (auto& [camara, sides] : got) std::sort(sides.begin(), sides.end());
  EXPECT_EQ(got, expectedByChamber(expected));
  // The side lists are keyed by header text, so the headers are counted as well: chambers merged
  // because of their equal number would leave one header too few.
  EXPECT_EQ(ChamberHeaders(printed).size(), expected.chambers.size());
}

TEST_P(ReportR08OnACopy, AChamberRunningOverSeveralPagesGoesOnWhereItStopped) {
  PlantFile plant(file_);
  // The first three chambers' rails all belong to the first: some 180 sides in one chamber.
  const ExpectedR08 before = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_GE(before.chambers.size(), 3u);
  const int first = before.chambers.begin()->first;
  const int second = std::next(before.chambers.begin())->first;
  const int third = std::next(before.chambers.begin(), 2)->first;
  // Sides belong to a chamber through the address they hang at, so moving the addresses is enough
  // to put the sides of three chambers into one.
  plant.exec("UPDATE KORVA_MAT__ENDERECO_ALMOXARIFADO SET ID_CAMARA = " + std::to_string(first) +
             " WHERE ID_CAMARA IN (" + std::to_string(second) + "," + std::to_string(third) + ")");
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);
  // A reference into expected, which must outlive it. at() throws if the first chamber is missing,
  // where operator[] would not compile on a const map.
  const ExpectedChamber& big = expected.chambers.at(first);
  ASSERT_GT(big.sides.size(), 150u);
  ASSERT_TRUE(run(kLineOfCompany1));
  const auto printed = pages();
  const std::vector<PrintedSide> sides = PrintedSides(printed, edition());
  std::vector<Side> listed;
  std::set<int> listPages;
  for (const PrintedSide& s : sides) {
    if (s.camara != big.camara) continue;
    listed.push_back(s.side);
    listPages.insert(s.page);
  }
  EXPECT_GE(listPages.size(), 2u) << "the list runs over pages";
  // In the order printed: by lot, then sequence, then side; nothing restarts, nothing repeats.
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  // Unlike the tests that sort first, this compares the lists in printed order, so a side lost,
  // repeated or moved at a page end is noticed.
  EXPECT_EQ(listed, big.sides);
  const auto headers = ChamberHeaders(printed);
  EXPECT_EQ(
      std::count_if(headers.begin(), headers.end(), [&](const auto& h) { return h.second == big.camara; }),
      1);
}

// The statements cut the anomaly lists to 40 characters, which can leave the piece of a code at the
// end ("...,41,5" from "...,41,53"). Were that piece taken as a code, the legend would describe
// another anomaly than the one recorded.
TEST_P(ReportR08OnACopy, ACodeCutShortByTheFortyCharacterListBringsNoLegendRow) {
  // This first run is only there to find a real cut-off piece in the summary; the report is run
  // again once the table has been prepared.
  ASSERT_TRUE(run(kLineOfCompany1));
  QString cut;
  data::ClientDataset& resumo = report->cds_Resumo;
  for (resumo.first(); !resumo.eof(); resumo.next()) {
    const QString anomalias = resumo.fieldByName(QStringLiteral("ANOMALIAS")).asString();
    // A length of exactly 40 marks a list that may have been cut, and section -1 takes what
    // follows the last comma: "...,41,5" gives "5". With several such lists the last one read is
    // used.
    if (anomalias.size() == 40) cut = anomalias.section(QLatin1Char(','), -1);
  }
  ASSERT_FALSE(cut.isEmpty()) << "the demo day has a side with a list longer than 40 characters";
  PlantFile plant(file_);
  // The piece must not be a code already in the table, or its legend row could be a legitimate
  // one.
  ASSERT_EQ(plant.number("SELECT COUNT(*) FROM KORVA_PEC__MOTIVO_DESCLASSIFICACAO WHERE CODIGO = " +
                         cut.toStdString()),
            0);
  // Gives the piece a description. Only now would a report that takes it for a code find a row to
  // print, so the missing row below means something.
  plant.exec("INSERT INTO KORVA_PEC__MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO) VALUES ('CORTE', " +
             cut.toStdString() + ", 'Código que nenhum lado recebeu')");
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);
  ASSERT_EQ(expected.anomalyCodes.count(cut.toInt()), 0u);
  ASSERT_TRUE(run(kLineOfCompany1));
  const QStringList legend = LegendRows(pages(), QStringLiteral("Legenda Anomalias"));
  EXPECT_FALSE(legend.contains(cut + QStringLiteral(" - Código que nenhum lado recebeu")));
  std::set<int> codes;
  for (const QString& row : legend) codes.insert(row.section(QStringLiteral(" - "), 0, 0).toInt());
  // The complete codes must all still be there, so dropping every code of a long list would not
  // pass either.
  EXPECT_EQ(codes, expected.anomalyCodes);
}

TEST_P(ReportR08OnACopy, ACompanyWithoutParametersPrintsWholeCarcassesWithoutTheStamp) {
  PlantFile plant(file_);
  // The row is deleted after SetUp() has read company 1's flags, which ask for separate sides and
  // the stamp. The run must therefore set both flags back when it finds no parameters, not keep
  // the earlier values.
  plant.exec("DELETE FROM KORVA_PEC__PARAMETROS WHERE CODIGO_EMPRESA = 2");
  ASSERT_TRUE(run(kLineOfCompany2));
  EXPECT_EQ(report->considerar_carcaca_A_AB, 0);
  EXPECT_FALSE(report->ImprimiDataEmissao);
  const QStringList texts = Texts(pages());
  EXPECT_TRUE(texts.contains(kInteiras));
  EXPECT_FALSE(texts.contains(QStringLiteral("Emissão:")));
}

INSTANTIATE_TEST_SUITE_P(Editions, ReportR08OnACopy, ::testing::Values(Edition::V6, Edition::V8),
                         editionName);

}  // namespace
}  // namespace korva::reports::test
