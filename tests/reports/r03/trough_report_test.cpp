// Report R03 on the demo plant, from the run to the laid-out pages: situation filter, lots, the
// destination filter, the race option, legends per lot, issue date, signatures and totals, each
// checked against counts taken straight from the plant's tables.
#include "reports/r03/trough_report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "expected_r03.h"
#include "platform/data/query.h"
#include "platform/sqlite/session.h"
#include "printed_r03.h"
#include "reports/common/demo_backend.h"
#include "reports/common/demo_plant.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "session/global_library.h"

namespace korva::reports::test {
namespace {

using r03::RunParameters;
using r03::Situation;
using r03::TroughReport;

// In millimetres, like every position in these tests: 0.25 inch is 6.35 mm. Expected left edges
// are this margin plus an offset from it. kD below comes to 0.2667 mm.
constexpr double kMargem = 6.35;
constexpr double kD = 0.0105 * 25.4;  // the border overlap, in mm

// Shared by the fixtures below, which differ only in the login they pass. sessao is declared
// first, so the connection SetUp takes from Global_Library exists by then, and the report,
// declared last, is destroyed before the session.
class RelatorioR03Base : public ::testing::Test {
 protected:
  explicit RelatorioR03Base(const PlantLogin& login)
      : sessao(login), arquivo_(login.database), usuario_(login.user.toUpper()) {}

  void SetUp() override {
    relatorio = std::make_unique<TroughReport>(Global_Library->DBXConnection);
    relatorio->cds_LinhaProducao.open();
    // Keeps the query text as it stands before any run. A test may call SetUp again to get a fresh
    // report in the same session.
    relatorio->sqlRelatorioOriginal = relatorio->Q_Relatorio.sqlText();
  }

  // The run as the window makes it: destination memo written, then the report's steps.
  void executa(int linha, Situation situacao = Situation::Todas, double sequencia = 0,
               QStringList destinos = {}, bool raca = true, bool assinaturas = false,
               QDate data = DemoDate()) {
    // Moves the line list to the chosen line as well as checking it. A failed ASSERT leaves only
    // executa, not the calling test, which goes on with the previous state of the report.
    ASSERT_TRUE(relatorio->cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                                    data::Variant::fromInt32(linha)));
    // The filter must be in place before Run. Its caption is what the page heading prints, for
    // example "UE, CHN".
    const WrittenFilter filtro = FilterRules(DestinationFilterR03()).Write(destinos);
    relatorio->filtrarProcedencia = filtro.active;
    relatorio->listaProcedenciaFiltro = filtro.caption;
    RunParameters p;
    p.idLinhaProducao = linha;
    p.dataAbate = data::DateTime::fromQDate(data);
    p.situacao = situacao;
    p.sequencia = sequencia;
    p.exibeRaca = raca;
    p.exibeAssinaturas = assinaturas;
    relatorio->Run(p);
  }

  // Every value of one column of cds_Relatorio.
  QStringList coluna(const QString& field) {
    QStringList values;
    data::ClientDataset& cds = relatorio->cds_Relatorio;
    // Moves the dataset's cursor and leaves it past the last row.
    for (cds.first(); !cds.eof(); cds.next()) values << cds.fieldByName(field).asString();
    return values;
  }

  // For totals repeated on every row. Differing values fail the test but the smallest string is
  // still returned; with no rows the check fails too and the result is -1, which no count can
  // equal.
  int valorUnico(const QString& field) {
    const QStringList values = coluna(field);
    const std::set<QString> distinct(values.begin(), values.end());
    EXPECT_EQ(distinct.size(), 1u) << field.toStdString() << " is the same on every row";
    return distinct.empty() ? -1 : distinct.begin()->toInt();
  }

  PlantSession sessao;
  QString arquivo_;
  QString usuario_;  // as the plant names its user
  std::unique_ptr<TroughReport> relatorio;
};

// The report's rows from the file and from the server holding the same demo.
class RelatorioR03 : public RelatorioR03Base, public ::testing::WithParamInterface<Backend> {
 protected:
  // GetParam can be used here because the test framework sets the parameter before it constructs
  // the fixture.
  RelatorioR03() : RelatorioR03Base(DemoLogin(GetParam())) {}
};

// Tests about the file itself.
class RelatorioR03NoArquivo : public RelatorioR03Base {
 protected:
  RelatorioR03NoArquivo() : RelatorioR03Base(FileLogin()) {}
};

TEST_P(RelatorioR03, EachRunGetsItsOwnSituationCondition) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // Both situations must occur in the demo, otherwise a filter that returned nothing, or
  // everything, could go unnoticed.
  ASSERT_GT(esperado.conformes, 0);
  ASSERT_GT(esperado.naoConformes, 0);
  struct Case {
    Situation situacao;
    int rows, conformes, naoConformes;
    const char* situacaoDasLinhas;
  };
  // All runs share one report, and Conforme comes again at the end to show that a condition
  // replaces the previous one instead of adding to it. With 5 conforming and 2 not, the rows are
  // 5, 2, 7 and 5. The overall totals follow the filter too, so a Conforme run expects 0 not
  // conforming.
  const Case runs[] = {
      {Situation::Conforme, esperado.conformes, esperado.conformes, 0, "Conforme"},
      {Situation::NaoConforme, esperado.naoConformes, 0, esperado.naoConformes, "Não Conforme"},
      {Situation::Todas, esperado.conformes + esperado.naoConformes, esperado.conformes,
       esperado.naoConformes, nullptr},
      {Situation::Conforme, esperado.conformes, esperado.conformes, 0, "Conforme"},
  };
  for (const Case& run : runs) {
    executa(kLineOfCompany1, run.situacao);
    SCOPED_TRACE(static_cast<int>(run.situacao));
    EXPECT_EQ(relatorio->cds_Relatorio.recordCount(), run.rows);
    EXPECT_EQ(valorUnico(QStringLiteral("TOTAL_GERAL_CONFORME")), run.conformes);
    EXPECT_EQ(valorUnico(QStringLiteral("TOTAL_GERAL_NAO_CONFORME")), run.naoConformes);
    EXPECT_EQ(valorUnico(QStringLiteral("TOTAL_GERAL")), run.conformes + run.naoConformes);
    // Todas mixes both situations, so it has no single text to compare and carries nullptr.
    if (run.situacaoDasLinhas) {
      for (const QString& s : coluna(QStringLiteral("SITUACAO")))
        EXPECT_EQ(s, QString::fromUtf8(run.situacaoDasLinhas));
    }
  }
}

TEST_P(RelatorioR03, AllLotsStartEachOnItsOwnPageAndTheTotalsAreTheLotsOwn) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // With a single lot, neither the order nor the page break between lots would be tested.
  ASSERT_GE(esperado.lotes.size(), 2u);
  executa(kLineOfCompany1);
  const auto pages = relatorio->GeraPaginas();
  const auto headings = LotHeaders(pages);
  ASSERT_EQ(headings.size(), esperado.lotes.size());
  std::set<int> headingPages;
  for (size_t i = 0; i < headings.size(); ++i) {
    EXPECT_EQ(headings[i].second, esperado.lotes[i].sequencia) << "lots in sequence order";
    headingPages.insert(headings[i].first);
  }
  // A set keeps each page number once, so two headings on one page would make it smaller than the
  // list of headings.
  EXPECT_EQ(headingPages.size(), headings.size()) << "no page holds two lot headings";

  // Lot footers: "Total Conforme:" values, in lot order.
  const auto conformes = Occurrences(pages, QStringLiteral("Total Conforme:"));
  ASSERT_EQ(conformes.size(), esperado.lotes.size());
  const auto texts = Texts(pages);
  for (size_t i = 0; i < conformes.size(); ++i) {
    QStringList valuesOnRow;
    // The values are found by position: same page, same top within 0.01 mm, and italic, which sets
    // them apart from their captions. They are expected in the order conforming, then not
    // conforming.
    for (const TextOnPage& t : texts) {
      if (t.pagina == conformes[i].pagina &&
          std::abs(t.item.rect.top() - conformes[i].item.rect.top()) < 0.01 && t.item.font.italic)
        valuesOnRow << t.item.text;
    }
    EXPECT_EQ(valuesOnRow, (QStringList{QString::number(esperado.lotes[i].conformes),
                                        QString::number(esperado.lotes[i].naoConformes)}))
        << "lot " << esperado.lotes[i].sequencia;
  }
  EXPECT_EQ(Occurrences(pages, QStringLiteral("< Todos >")).size(), pages.size()) << "heading: every lot";
}

TEST_P(RelatorioR03, AChosenLotListsThatLotOnlyAndTheHeadingShowsItsNumber) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // The second lot, so that a run which simply took the first would fail; at() throws if the demo
  // has fewer than two.
  const ExpectedLot& segundo = esperado.lotes.at(1);
  executa(kLineOfCompany1, Situation::Todas, segundo.sequencia);
  EXPECT_EQ(relatorio->cds_Relatorio.recordCount(), segundo.conformes + segundo.naoConformes);
  const auto pages = relatorio->GeraPaginas();
  const auto headings = LotHeaders(pages);
  ASSERT_EQ(headings.size(), 1u);
  EXPECT_EQ(headings[0].second, segundo.sequencia);
  EXPECT_EQ(valorUnico(QStringLiteral("FILTROLOTE")), segundo.sequencia);
  EXPECT_TRUE(Occurrences(pages, QStringLiteral("< Todos >")).empty());
}

TEST_P(RelatorioR03, ADestinationFilterKeepsItsCodesAndTheHeadingNamesThem) {
  PlantFile planta;
  const std::vector<std::string> codes{"UE", "CHN"};
  const ExpectedR03 filtrado = ComputeExpectedR03(planta, kLineOfCompany1, "A", codes);
  ASSERT_GT(filtrado.conformes + filtrado.naoConformes, 0);
  // The empty entry between the codes must be dropped: it adds no rows and leaves no gap in the
  // caption, which reads "UE, CHN".
  executa(kLineOfCompany1, Situation::Todas, 0, {"UE", "", "CHN"});
  EXPECT_EQ(relatorio->cds_Relatorio.recordCount(), filtrado.conformes + filtrado.naoConformes);
  for (const QString& sigla : coluna(QStringLiteral("SIGLA"))) {
    EXPECT_TRUE(sigla == QStringLiteral("UE") || sigla == QStringLiteral("CHN")) << sigla.toStdString();
  }
  const auto pages = relatorio->GeraPaginas();
  EXPECT_EQ(Occurrences(pages, QStringLiteral("UE, CHN")).size(), pages.size());

  const ExpectedR03 todos = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // A lone space counts as no filter, so the run must return every destination again, even though
  // the previous run on the same report was filtered.
  executa(kLineOfCompany1, Situation::Todas, 0, {" "});
  EXPECT_EQ(relatorio->cds_Relatorio.recordCount(), todos.conformes + todos.naoConformes);
  const auto allPages = relatorio->GeraPaginas();
  EXPECT_EQ(Occurrences(allPages, QStringLiteral("< Todas >")).size(), allPages.size())
      << "a blank memo: all";
}

TEST_P(RelatorioR03, TheRaceOptionMovesTheColumns) {
  struct Case {
    bool raca;
    double habilitacao, motivo, motivoWidth;
  };
  // Columns overlap by kD, so each next one starts at the previous left plus width minus kD. The
  // sex column ends at 110.1 + 28.8 - 0.2667 = 138.6333. With race, Habilitação starts at 165.8667
  // and Motivo at 193.1, 91.0667 wide. Without race they move left to 138.6333 and 165.8667, and
  // Motivo is 118.3 wide.
  const double sexoEnd = 110.1 + 28.8 - kD;
  const Case cases[] = {
      {true, sexoEnd + 27.5 - kD, sexoEnd + 27.5 - kD + 27.5 - kD, 283.9 - (sexoEnd + 2 * (27.5 - kD)) + kD},
      {false, sexoEnd, sexoEnd + 27.5 - kD, 283.9 - (sexoEnd + 27.5 - kD) + kD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raca);
    executa(kLineOfCompany2, Situation::Todas, 0, {}, c.raca);
    const auto pages = relatorio->GeraPaginas();
    const auto raca = Occurrences(pages, QStringLiteral("Raça"));
    // The column title appears once for each lot heading, or not at all.
    EXPECT_EQ(raca.size(), c.raca ? LotHeaders(pages).size() : 0u);
    const auto habilitacao = Occurrences(pages, QStringLiteral("Habilitação")).front().item.rect;
    const auto motivo = Occurrences(pages, QStringLiteral("Motivo Desclassificação")).front().item.rect;
    EXPECT_NEAR(habilitacao.left(), kMargem + c.habilitacao, 1e-6);
    EXPECT_NEAR(motivo.left(), kMargem + c.motivo, 1e-6);
    EXPECT_NEAR(motivo.width(), c.motivoWidth, 1e-6);
    EXPECT_NEAR(motivo.right(), kMargem + 283.9 + kD, 1e-6) << "ends d beyond the closing line";
    // 193.1 is where Motivo starts when race is shown. Without race that position falls inside the
    // wider Motivo column, so a rule left there would cut through it.
    const std::vector<double> rules = VerticalRules(pages.front());
    const bool motivoRule = std::any_of(rules.begin(), rules.end(),
                                        [](double x) { return std::abs(x - (kMargem + 193.1)) < 0.01; });
    EXPECT_EQ(motivoRule, c.raca) << "ppLineMotivo belongs to the race option";
    // Checks the breed values themselves, since removing only the column title would satisfy the
    // checks above.
    const QStringList breeds = TextsOfPage(pages, 1).filter(QStringLiteral("NELORE"));
    EXPECT_EQ(breeds.isEmpty(), !c.raca);
  }
  // Without race "Motivo Desclassificação" widens by the removed width less d.
  EXPECT_NEAR(cases[1].motivoWidth - cases[0].motivoWidth, 27.5 - kD, 1e-9);
}

TEST_P(RelatorioR03, TheIssueStampFollowsTheCompanysFlag) {
  executa(kLineOfCompany1);
  EXPECT_TRUE(relatorio->ImprimiDataEmissao);
  auto pages = relatorio->GeraPaginas();
  EXPECT_EQ(Occurrences(pages, QStringLiteral("Emissão:")).size(), pages.size()) << "company 1: every page";

  // Same report object, other company: the flag set by the first run must be replaced, not kept.
  executa(kLineOfCompany2);
  EXPECT_FALSE(relatorio->ImprimiDataEmissao);
  pages = relatorio->GeraPaginas();
  EXPECT_TRUE(Occurrences(pages, QStringLiteral("Emissão:")).empty()) << "company 2: none";
  // This fixture does not fix the print time, so a stamp would begin with today's date. Looking
  // for it catches a date-time left behind after its "Emissão:" caption was removed.
  const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  for (const TextOnPage& t : Texts(pages)) EXPECT_FALSE(t.item.text.startsWith(today)) << "and no date-time";
}

TEST_P(RelatorioR03, SignaturesCloseTheSummaryOnlyWhenAsked) {
  for (bool assinaturas : {true, false}) {
    // The run with signatures comes first, so the second also shows that the option is switched
    // off again on the same report.
    executa(kLineOfCompany2, Situation::Todas, 0, {}, true, assinaturas);
    const auto pages = relatorio->GeraPaginas();
    const auto inspetor = Occurrences(pages, QStringLiteral("Inspetor da Rastreabilidade"));
    const auto supervisor = Occurrences(pages, QStringLiteral("Supervisor da Rastreabilidade"));
    EXPECT_EQ(inspetor.size(), assinaturas ? 1u : 0u);
    EXPECT_EQ(supervisor.size(), assinaturas ? 1u : 0u);
    if (assinaturas) {
      EXPECT_EQ(inspetor[0].pagina, int(pages.size())) << "once, after the last lot";
      EXPECT_NEAR(inspetor[0].item.rect.left(), kMargem + 29.8, 1e-6);
      EXPECT_NEAR(supervisor[0].item.rect.left(), kMargem + 167.0, 1e-6);
    }
  }
}

TEST_P(RelatorioR03, TheSummaryShowsTheOverallTotalsOnce) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  executa(kLineOfCompany1);
  const auto pages = relatorio->GeraPaginas();
  // Pages are numbered from 1, so the page count is also the number of the last page, where the
  // summary stands.
  const QStringList last = TextsOfPage(pages, int(pages.size()));
  // Returns the text printed right after the last occurrence of a caption, or an empty string if
  // there is none. The list search compares whole entries, so "Conforme" does not match "Não
  // Conforme", and taking the last one passes over the same words in the animal rows.
  const auto at = [&](const QString& caption) {
    const qsizetype i = last.lastIndexOf(caption);
    return i >= 0 && i + 1 < last.size() ? last[i + 1] : QString();
  };
  EXPECT_EQ(at(QStringLiteral("Conforme")), QString::number(esperado.conformes));
  EXPECT_EQ(at(QStringLiteral("Não Conforme")), QString::number(esperado.naoConformes));
  EXPECT_EQ(at(QStringLiteral("Total")), QString::number(esperado.conformes + esperado.naoConformes));
}

TEST_P(RelatorioR03, PageHeadingNamesLineDateAndInspectionService) {
  executa(kLineOfCompany1);
  const QStringList first = TextsOfPage(relatorio->GeraPaginas(), 1);
  EXPECT_TRUE(first.contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  EXPECT_TRUE(first.contains(QStringLiteral("ABATE BOVINOS - LINHA 1")));
  EXPECT_TRUE(first.contains(DemoDate().toString(QStringLiteral("dd/MM/yyyy"))));
  EXPECT_TRUE(first.contains(QStringLiteral("Serviço de Inspeção Federal - 2543 - Promissão-SP")));
  EXPECT_TRUE(first.contains(QStringLiteral("R03")));
  EXPECT_TRUE(first.contains(usuario_)) << "the user in the footer";
}

TEST_P(RelatorioR03, ADateWithoutAnimalsGivesAnEmptyReport) {
  executa(kLineOfCompany1, Situation::Todas, 0, {}, true, false, DemoDate().addDays(30));
  EXPECT_TRUE(relatorio->cds_Relatorio.isEmpty());
  std::vector<report::Page> pages;
  ASSERT_NO_THROW(pages = relatorio->GeraPaginas());
  // An empty dataset still lays out one page, without a lot heading.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(LotHeaders(pages).empty());
}

TEST_P(RelatorioR03, LegendsCountTheLotsDestinationsAndReasons) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  executa(kLineOfCompany1);
  // What the two legends read at each lot footer, right after the footer's handler ran.
  std::vector<std::map<std::string, int>> destinos;
  std::vector<std::map<int, int>> motivos;
  std::vector<bool> motivoVisivel;
  report::Band& footer = relatorio->Layout.ppGroup1->footer;
  // The original handler is copied before it is replaced and is called first, because it prepares
  // the legends for the lot being closed. Their contents change from lot to lot, so they have to
  // be read at this moment, not after the layout. The new handler refers to local variables and
  // must not run after this test ends.
  const auto handler = footer.beforePrint;
  footer.beforePrint = [&] {
    handler();
    std::map<std::string, int> d;
    data::ClientDataset& h = relatorio->cdsLegendaHabilitacao;
    // Reading moves the legend's cursor to its end before the band prints.
    for (h.first(); !h.eof(); h.next())
      d[h.fieldByName(QStringLiteral("SIGLA")).asString().toStdString()] =
          h.fieldByName(QStringLiteral("QTDE")).asInteger();
    std::map<int, int> m;
    data::ClientDataset& l = relatorio->cds_Legenda;
    for (l.first(); !l.eof(); l.next())
      m[l.fieldByName(QStringLiteral("CODIGO")).asInteger()] =
          l.fieldByName(QStringLiteral("QTDE")).asInteger();
    destinos.push_back(d);
    motivos.push_back(m);
    motivoVisivel.push_back(relatorio->Layout.ppSubReportMotivo->visible);
  };
  const auto pages = relatorio->GeraPaginas();
  // One record per lot footer, in lot order; the loop below uses the same index for both lists, so
  // their sizes must agree first.
  ASSERT_EQ(destinos.size(), esperado.lotes.size());
  for (size_t i = 0; i < esperado.lotes.size(); ++i) {
    EXPECT_EQ(destinos[i], esperado.lotes[i].destinos) << "lot " << esperado.lotes[i].sequencia;
    EXPECT_EQ(motivos[i], esperado.lotes[i].motivos) << "lot " << esperado.lotes[i].sequencia;
    // The reasons legend is visible exactly when the lot has at least one reason.
    EXPECT_EQ(motivoVisivel[i], !esperado.lotes[i].motivos.empty());
  }
  EXPECT_EQ(Occurrences(pages, QStringLiteral("Habilitações")).size(), esperado.lotes.size());
}

// A database that fails while the reasons are written (a lost connection, a full disk) must stop the
// report: printing the lot with a shorter reasons legend would look like a complete record.
TEST_F(RelatorioR03NoArquivo, ADatabaseFailureWhileWritingTheReasonKeysStopsTheReport) {
  // The run finishes before the trigger exists, so the failure can only come from the layout. Only
  // animals that do not conform are selected, as these are the ones with reasons to write.
  executa(kLineOfCompany1, Situation::NaoConforme);
  ASSERT_FALSE(relatorio->cds_Relatorio.isEmpty());
  // A temporary trigger belongs to the connection that created it, so it has to be made on the
  // report's own connection.
  sqlite3* db = Global_Library->DBXConnection.embeddedSession()->handle();
  // Rejects only the key 6, so other keys are still written and the failure can come partway
  // through. ABORT makes the insert fail with the given text, which must reach the caller in the
  // exception.
  const std::string trigger =
      "CREATE TEMP TRIGGER falha_motivos BEFORE INSERT ON KORVA__CLAUSULA_IN WHEN NEW.CHAVE = 6"
      " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
  ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  try {
    relatorio->GeraPaginas();
    ADD_FAILURE() << "the report was laid out as if the reasons had been written";
  } catch (const std::exception& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("disk I/O error"))) << error.what();
  }
  // The trigger would otherwise stay for as long as this connection is open.
  sqlite3_exec(db, "DROP TRIGGER temp.falha_motivos", nullptr, nullptr, nullptr);
}

// Runs every TEST_P of RelatorioR03 once for each backend, with the backend in the test's name.
// The TEST_F tests are not affected.
INSTANTIATE_TEST_SUITE_P(Backends, RelatorioR03, Backends(), BackendSuffix);

// Tests that change the database work on a copy of it.
class RelatorioR03NaCopia : public RelatorioR03Base {
 protected:
  RelatorioR03NaCopia() : RelatorioR03Base(FileLogin(CopyOfDemo())) {}
};

TEST_F(RelatorioR03NaCopia, ALotWithoutCodesShowsNoReasonsLegend) {
  PlantFile planta(arquivo_);
  const ExpectedR03 antes = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // Taken before the deletion; only the sequence number of the first lot is used later.
  const int semCodigos = antes.lotes.front().sequencia;
  // Removes the trough findings of that one lot. The sequence alone does not identify it, so the
  // condition also names the company and the day.
  planta.exec(
      "DELETE FROM KORVA_PEC__HISTORICO_ANOMALIA WHERE PONTO_CONTROLE = 'CAL' AND ID_REGISTRO_ABATE IN"
      " (SELECT R.ID_REGISTRO_ABATE FROM KORVA_PEC__REGISTRO_ABATE R JOIN KORVA_PEC__LOTE_ABATE L"
      "  ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
      "  ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.CODIGO_EMPRESA = 1 AND L.SEQUENCIA = " +
      std::to_string(semCodigos) + " AND L.DATA = " + std::to_string(DemoDay()) + ")");
  executa(kLineOfCompany1);
  const auto pages = relatorio->GeraPaginas();
  const auto headings = LotHeaders(pages);
  ASSERT_GE(headings.size(), 2u);
  // Pages of each lot: from its heading to the page before the next one.
  for (size_t i = 0; i < headings.size(); ++i) {
    // A lot's range ends just before the next heading, and the last lot runs to the final page.
    // Headings on pages 1 and 4 of 6 give the ranges 1 to 3 and 4 to 6. This depends on each lot
    // starting on a new page.
    const int from = headings[i].first;
    const int to = i + 1 < headings.size() ? headings[i + 1].first - 1 : int(pages.size());
    int reasons = 0, destinations = 0;
    for (int p = from; p <= to; ++p) {
      reasons += int(TextsOfPage(pages, p).count(QStringLiteral("Motivo Desclassificação")));
      destinations += int(TextsOfPage(pages, p).count(QStringLiteral("Habilitações")));
    }
    EXPECT_EQ(destinations, 1) << "lot " << headings[i].second << ": destinations legend always";
    EXPECT_EQ(reasons, headings[i].second == semCodigos ? 1 : 2)
        << "lot " << headings[i].second << ": column title, plus the reasons legend when it has codes";
  }
}

TEST_F(RelatorioR03NaCopia, TheLogoIsReadOncePerWindowAndKeptForLaterRuns) {
  executa(kLineOfCompany1);
  EXPECT_TRUE(HasImage(relatorio->GeraPaginas().front()));
  // The logo is removed from the database between two runs of the same report, so an image on the
  // next pages can only be the one already read.
  PlantFile(arquivo_).exec("UPDATE KORVA_FIS__EMPRESA SET LOGOTIPO = NULL");
  executa(kLineOfCompany1);
  EXPECT_TRUE(HasImage(relatorio->GeraPaginas().back())) << "the second run reuses the first run's logo";

  // Replaces the report object but keeps the session, so the logo held by the old report is gone.
  SetUp();  // another window
  executa(kLineOfCompany1);
  EXPECT_FALSE(HasImage(relatorio->GeraPaginas().front())) << "a new window reads it again: now none";
}

TEST_F(RelatorioR03NaCopia, ACompanyWithoutParametersPrintsNoIssueDateAndReadsBothSides) {
  PlantFile planta(arquivo_);
  planta.exec("DELETE FROM KORVA_PEC__PARAMETROS WHERE CODIGO_EMPRESA = 1");
  // "AB" makes the expected counts include findings of both sides, where the other tests, with the
  // parameters row present, pass "A" for this line. Without that row the report must count the
  // same way and leave out the issue stamp.
  const ExpectedR03 ab = ComputeExpectedR03(planta, kLineOfCompany1, "AB");
  executa(kLineOfCompany1);
  EXPECT_FALSE(relatorio->ImprimiDataEmissao);
  EXPECT_EQ(valorUnico(QStringLiteral("TOTAL_GERAL_NAO_CONFORME")), ab.naoConformes);
  EXPECT_TRUE(Occurrences(relatorio->GeraPaginas(), QStringLiteral("Emissão:")).empty());
}

}  // namespace
}  // namespace korva::reports::test
