// Report R10 on plant databases, from the run to the laid-out pages: openings, half carcasses,
// chamber and grand totals, head counts and reasons, each checked against counts taken straight
// from the plant's tables; and the cases where a chamber is the unit (its openings, its totals).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <map>
#include <set>

#include "expected_r10.h"
#include "platform/sqlite/session.h"
#include "r10_fixture.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/clausula_in_rows.h"
#include "reports/common/demo_backend.h"
#include "reports/r03/printed_r03.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

using r10::PhRegistryReport;

constexpr int kLinhaBufalos = 11;        // no anomaly at the pH point
constexpr int kLinhaSemParametros = 20;  // company 3 has no parameters row

// A plain copy of one master row, taken while the cursor stood on it, so a test can go through the
// rows again without depending on the datasets. The opening id is an int; the test with ids beyond
// 32 bits reads the dataset itself.
struct MasterRow {
  int opening;
  int chamber;
  QString description;
  double heads;
  double openedAt;
  int listed;  // rows of the item set under this opening
};

// Walks the master from its first row and leaves it at the end. The item set follows the master's
// current row, so its recordCount() has to be read inside the loop; read afterwards, it would no
// longer belong to the opening being copied.
std::vector<MasterRow> masterRows(PhRegistryReport& r) {
  std::vector<MasterRow> rows;
  data::ClientDataset& m = r.cds_Relatorio;
  for (m.first(); !m.eof(); m.next()) {
    rows.push_back({m.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asInteger(),
                    m.fieldByName(QStringLiteral("ID_CAMARA")).asInteger(),
                    m.fieldByName(QStringLiteral("DESCRICAO_CAMARA")).asString(),
                    m.fieldByName(QStringLiteral("TOTAL_CABECAS_CAMARA")).asFloat(),
                    m.fieldByName(QStringLiteral("DATA_ABERTURA_CAMARA")).asFloat(),
                    r.cds_RelatorioItem.recordCount()});
  }
  return rows;
}

// Gives a set, so the master and key 8 can be compared by which openings they hold, whatever their
// order.
std::set<int> openingsOf(const R10Expected& expected) {
  std::set<int> ids;
  for (const R10Opening& o : expected.openings) ids.insert(o.id);
  return ids;
}

// The master, the items of each opening and the head counts against the tables; the chamber's
// openings next to each other, in the order they were opened.
void expectMasterAndItems(PhRegistryReport& r, const R10Expected& expected) {
  std::map<int, int> listedOf;
  for (const R10Opening& o : expected.openings) listedOf[o.id] = o.listed;
  std::set<int> seen, chambersDone;
  // -1 stands for no chamber yet: the first row then takes the branch for a new chamber, and
  // previousOpening is not compared before it holds a real time.
  int previousChamber = -1;
  double previousOpening = 0;
  for (const MasterRow& row : masterRows(r)) {
    seen.insert(row.opening);
    // An opening that the tables do not give reads 0 here through operator[] and fails in the set
    // comparison at the end as well; for an unknown chamber, at() throws.
    EXPECT_EQ(row.listed, listedOf[row.opening]) << "opening " << row.opening;
    EXPECT_DOUBLE_EQ(row.heads, expected.headsPerChamber.at(row.chamber)) << row.description.toStdString();
    // A chamber id that starts a new group must not have come before: with chambers 102, 119, 102
    // the third row finds 102 already in chambersDone and fails. Within one group, opening times
    // may be equal but must not go back.
    if (row.chamber != previousChamber) {
      EXPECT_TRUE(chambersDone.insert(row.chamber).second)
          << "chamber " << row.chamber << " split in the master";
    } else {
      EXPECT_LE(previousOpening, row.openedAt) << "openings of chamber " << row.chamber << " by opening time";
    }
    previousChamber = row.chamber;
    previousOpening = row.openedAt;
  }
  // Equality works in both directions: an opening missing from the master fails, and so does one
  // that the filters should have left out.
  EXPECT_EQ(seen, openingsOf(expected));
}

// The chamber totals printed once per chamber, each with every opening of the chamber, and the
// grand total of all openings.
void expectTotals(const PrintedTotals& printed, const R10Expected& expected) {
  // emplace() keeps the first text and returns false for a chamber already present, so a repeated
  // footer is reported here, before the map would hide it.
  std::map<int, QString> perChamber;
  for (const auto& [chamber, text] : printed.chambers) {
    EXPECT_TRUE(perChamber.emplace(chamber, text).second) << "chamber " << chamber << " totalled twice";
  }
  std::map<int, QString> wanted;
  // The expected counts become text because printed text is compared: 1234 must have printed as
  // "1234", with no thousands separator. Map equality also fails for a chamber whose totals are
  // missing and for one that should have none.
  for (const auto& [chamber, listed] : expected.listedPerChamber) wanted[chamber] = QString::number(listed);
  EXPECT_EQ(perChamber, wanted);
  EXPECT_EQ(printed.grandTotal, QString::number(expected.listed));
}

// Takes what follows the first bar of a row as the opening id, so "x|105" gives 105. Text that is
// no number would give 0 and appear as an opening nobody expected.
std::set<int> key8() {
  std::set<int> ids;
  for (const QString& row : RowsOfKey(ClausulaInKeys::kR10Openings)) ids.insert(row.section('|', 1).toInt());
  return ids;
}

// Pages on which the chamber header shows this chamber.
std::set<int> headerPages(const std::vector<report::Page>& pages, const QString& description) {
  // Bold at 9 points tells the chamber header from other places where the same description prints.
  // Pages go into a set, so its size is the number of pages, not of occurrences.
  std::set<int> out;
  for (const TextOnPage& t : Occurrences(pages, description)) {
    if (t.item.font.bold && t.item.font.pointSize == 9) out.insert(t.pagina);
  }
  return out;
}

// The report's rows from the file and from the server holding the same demo; tests about the file
// itself, or that change a copy of it, are R10ReportOnTheFile.
class R10Report : public ::testing::TestWithParam<Backend> {
 protected:
  PlantLogin demo() const { return DemoLogin(GetParam()); }
};

TEST_P(R10Report, EveryOpeningIsListedAndEachTotalCountsEveryOpeningOfItsChamber) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  R10Run run(demo());
  ASSERT_TRUE(run.run(kLineOfCompany1));
  expectMasterAndItems(run.report(), expected);
  // The master can be checked straight after the run, but the totals exist only once the pages are
  // generated, because they are caught while their components print.
  const std::vector<report::Page> pages = run.pages();
  expectTotals(run.totals(), expected);
  EXPECT_EQ(key8(), openingsOf(expected)) << "every opening printed counts in the grand totals";

  // The demo's chambers opened twice: one pair shares the page of its only chamber header, the
  // other repeats the header on further pages; both have their two openings in every total.
  std::map<int, std::pair<QString, int>> openingsPerChamber;
  // Master rows are openings, so counting the rows per chamber id gives how often each chamber was
  // opened; the description is kept to find its headers.
  for (const MasterRow& row : masterRows(run.report())) {
    openingsPerChamber[row.chamber].first = row.description;
    ++openingsPerChamber[row.chamber].second;
  }
  int onOnePage = 0, overPages = 0;
  for (const auto& [chamber, info] : openingsPerChamber) {
    // The conditional yields the counter itself, so += changes the one chosen: a header on page 3
    // alone adds to onOnePage, one on pages 3 and 4 adds to overPages.
    if (info.second != 2) continue;
    (headerPages(pages, info.first).size() == 1 ? onOnePage : overPages) += 1;
  }
  // Both layouts must occur in the demo; otherwise the totals above would have been checked
  // without one of the two cases this test is about.
  EXPECT_GE(onOnePage, 1);
  EXPECT_GE(overPages, 1);
}

TEST_P(R10Report, FiltersNarrowTheOpeningsTheirItemsAndTheTotalsAlike) {
  PlantFile planta;
  // The lowest lot sequence slaughtered on the demo day with at least one half carcass in an
  // opening. The query does not look at the production line, so the assertion in the loop that
  // openings are expected also guards this choice.
  const int lot =
      static_cast<int>(planta.number("SELECT MIN(L.SEQUENCIA) FROM KORVA_PEC__LOTE_ABATE L JOIN "
                                     "KORVA_PEC__REGISTRO_ABATE R ON R.ID_LOTE_ABATE ="
                                     " L.ID_LOTE_ABATE JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I ON "
                                     "I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
                                     " WHERE R.DATA_ABATE = " +
                                     std::to_string(DemoDay())));
  struct Case {
    const char* name;
    R10Filters filters;
  };
  // The values stand in the order situation, destinations, lots, chambers. Situation 0 keeps
  // conforming and 1 not conforming; the cases with 2 leave that choice open, so that the other
  // filter works alone.
  const Case cases[] = {
      {"conforming only", {0, {}, {}, {}}},      {"not conforming only", {1, {}, {}, {}}},
      {"one destination", {2, {"CHN"}, {}, {}}}, {"two destinations, conforming", {0, {"UE", "ARA"}, {}, {}}},
      {"one lot", {2, {}, {lot}, {}}},           {"two chambers", {2, {}, {}, {102, 119}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same filter object goes to the expectation and to the run, and each case gets a new
    // R10Run, so no filter or total passes from one case to the next.
    const R10Expected expected = ExpectedR10(planta, kLineOfCompany1, c.filters);
    ASSERT_FALSE(expected.openings.empty());
    R10Run run(demo());
    ASSERT_TRUE(run.run(kLineOfCompany1, {c.filters}));
    expectMasterAndItems(run.report(), expected);
    // Called for its effect on the totals; the pages themselves are not looked at here.
    run.pages();
    expectTotals(run.totals(), expected);
  }
}

// A destination that only B sides carry: the openings holding them are listed with those sides.
TEST(R10ReportOnTheFile, ADestinationOnlyBSidesCarryKeepsTheirOpenings) {
  // The change goes into a copy, and the inner scope ends the PlantFile that writes it before the
  // copy is opened again for the expectation and the run.
  const QString copy = CopyOfDemo();
  {
    PlantFile planta(copy);
    // Gives destination HIL to side B of three animals, leaving side A's destination as it is.
    // BANDA 2 is side B, and requiring a typification of its own leaves out sides that would read
    // side A's. ORDER BY with LIMIT 3 makes the choice repeatable.
    planta.exec(
        "UPDATE KORVA_PEC__REGISTRO_ABATE SET PROCEDENCIA_PH_B = (SELECT ID_DESTINO_ABATE FROM"
        " KORVA_PEC__DESTINO_ABATE WHERE SIGLA = 'HIL') WHERE ID_REGISTRO_ABATE IN (SELECT "
        "I.ID_REGISTRO_ABATE"
        " FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H"
        " ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA JOIN KORVA_PEC__REGISTRO_ABATE R"
        " ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE WHERE H.ID_LINHA_PRODUCAO = 1 AND I.BANDA = 2"
        " AND R.ID_TIPIFICACAO_B IS NOT NULL AND H.DATA_ABATE = " +
        std::to_string(DemoDay()) + " ORDER BY I.ID_HISTORICO_ABERTURA_CAMARA_ITEM LIMIT 3)");
  }
  PlantFile planta(copy);
  const R10Filters hil{2, {"HIL"}, {}, {}};
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1, hil);
  // Exactly 3 also shows that no other half carcass of this line and day carried HIL, so whatever
  // the report lists comes from the update.
  ASSERT_EQ(expected.listed, 3);
  R10Run run(copy);
  ASSERT_TRUE(run.run(kLineOfCompany1, {hil}));
  expectMasterAndItems(run.report(), expected);
  data::ClientDataset& master = run.report().cds_Relatorio;
  // The item set holds only the current opening's sides, so the check has to be repeated on each
  // master row.
  for (master.first(); !master.eof(); master.next()) {
    for (const QString& side : R10Run::column(run.report().cds_RelatorioItem, QStringLiteral("BANDA"))) {
      EXPECT_EQ(side, QStringLiteral("B"));
    }
  }
  run.pages();
  expectTotals(run.totals(), expected);
}

// (lot-seq, side) -> STATUS of every listed half carcass.
std::map<std::pair<QString, QString>, QString> statusPerSide(PhRegistryReport& r) {
  // Visits the items under each master row. The key joins lot and sequence with a hyphen, as in
  // ("12-345", "B"), and the callers must build theirs in the same form. A side listed twice would
  // keep the later status.
  std::map<std::pair<QString, QString>, QString> statusOf;
  data::ClientDataset& items = r.cds_RelatorioItem;
  data::ClientDataset& master = r.cds_Relatorio;
  for (master.first(); !master.eof(); master.next()) {
    for (items.first(); !items.eof(); items.next()) {
      statusOf[{items.fieldByName(QStringLiteral("LOTE")).asString() + QLatin1Char('-') +
                    items.fieldByName(QStringLiteral("SEQUENCIAL")).asString(),
                items.fieldByName(QStringLiteral("BANDA")).asString()}] =
          items.fieldByName(QStringLiteral("STATUS")).asString();
    }
  }
  return statusOf;
}

// Each side shows its own typification: a side sent to rendering reads the rendering reason, the
// other side of the same animal does not.
TEST_P(R10Report, EachSideShowsItsOwnTypification) {
  PlantFile planta;
  // Animals whose two sides differ in the rendering flag, and with exactly two item rows, so that
  // both sides are in openings. The columns come back in one string, split by bars below: lot,
  // sequence, side A's flag, side A's reason, side B's reason.
  const std::vector<std::string> mixed = planta.rows(
      "SELECT L.SEQUENCIA, R.SEQUENCIA_ABATE, A.GRAXARIA, A.MOTIVO_DESCLASSIFICACAO, "
      "B.MOTIVO_DESCLASSIFICACAO"
      " FROM KORVA_PEC__REGISTRO_ABATE R JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      " JOIN KORVA_PEC__TIPIFICACAO_GADO A ON A.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO"
      " JOIN KORVA_PEC__TIPIFICACAO_GADO B ON B.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO_B"
      " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
      " WHERE A.GRAXARIA <> B.GRAXARIA AND O.ID_LINHA_PRODUCAO = 1 AND R.DATA_ABATE = " +
      std::to_string(DemoDay()) +
      " AND (SELECT COUNT(*) FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I"
      "      WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) = 2");
  ASSERT_FALSE(mixed.empty()) << "the demo has animals with one side sent to rendering";
  R10Run run(demo());
  ASSERT_TRUE(run.run(kLineOfCompany1));
  std::map<std::pair<QString, QString>, QString> statusOf = statusPerSide(run.report());
  for (const std::string& row : mixed) {
    const QStringList p = QString::fromStdString(row).split(QLatin1Char('|'));
    const QString animal = p[0] + QLatin1Char('-') + p[1];
    // The flags differ, so side A's flag alone decides which side was rendered. The row
    // "12|345|0|X|Y" gives animal 12-345 with side B rendered, reason Y expected on B and not on
    // A.
    const bool renderedA = p[2] == QStringLiteral("1");
    const QString reason = renderedA ? p[3] : p[4];
    const QString rendered = renderedA ? QStringLiteral("A") : QStringLiteral("B");
    const QString other = renderedA ? QStringLiteral("B") : QStringLiteral("A");
    // Checked before the lookup because operator[] would add a missing side with an empty status.
    ASSERT_TRUE(statusOf.count(std::make_pair(animal, rendered))) << animal.toStdString();
    EXPECT_EQ(statusOf[std::make_pair(animal, rendered)], reason) << animal.toStdString();
    EXPECT_NE(statusOf[std::make_pair(animal, other)], reason) << animal.toStdString();
  }
}

// A side B without a typification of its own reads side A's: listed in its opening and counted in
// its chamber's totals and the grand total, exactly as with side A's typification written on it.
TEST(R10ReportOnTheFile, ASideBWithoutItsOwnTypificationReadsSideAs) {
  const std::string untypified =
      "SELECT L.SEQUENCIA || '-' || R.SEQUENCIA_ABATE FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I"
      " JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H ON H.ID_HISTORICO_ABERTURA_CAMARA = "
      "I.ID_HISTORICO_ABERTURA_CAMARA"
      " JOIN KORVA_PEC__REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE"
      " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      " WHERE I.BANDA = 2 AND R.ID_TIPIFICACAO_B IS NULL AND R.ID_TIPIFICACAO IS NOT NULL"
      " AND H.ID_LINHA_PRODUCAO = 1 AND H.DATA_ABATE = " +
      std::to_string(DemoDay());
  const QString written = CopyOfDemo();
  // The temporary PlantFile ends with this statement, so the copy is complete before a report
  // opens it.
  PlantFile(written).exec(
      "UPDATE KORVA_PEC__REGISTRO_ABATE SET ID_TIPIFICACAO_B = ID_TIPIFICACAO WHERE ID_TIPIFICACAO_B IS "
      "NULL");
  struct Case {
    const char* name;
    QString file;
  };
  // The order matters below: index 0 of status and totals is the demo as generated, index 1 the
  // copy with the typification written out.
  const Case cases[] = {{"as generated", DemoFile()}, {"side A's typification written on side B", written}};
  std::vector<std::map<std::pair<QString, QString>, QString>> status;
  std::vector<PrintedTotals> totals;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlantFile planta(c.file);
    const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
    R10Run run(c.file);
    ASSERT_TRUE(run.run(kLineOfCompany1));
    expectMasterAndItems(run.report(), expected);
    status.push_back(statusPerSide(run.report()));
    run.pages();
    expectTotals(run.totals(), expected);
    // Stores a copy, since totals() returns a reference into a run that ends with this pass of the
    // loop.
    totals.push_back(run.totals());
  }
  // The animals are looked up in the unchanged demo. In the copy the update has filled every empty
  // side B that had a side A to read, so the query would find none.
  PlantFile planta;
  const std::vector<std::string> animals = planta.rows(untypified);
  ASSERT_FALSE(animals.empty()) << "the demo has a side B without its own typification";
  for (const std::string& animal : animals) {
    const auto sideB = std::make_pair(QString::fromStdString(animal), QStringLiteral("B"));
    ASSERT_TRUE(status[0].count(sideB)) << animal << " B is listed";
    EXPECT_EQ(status[0][sideB], status[1][sideB]) << animal;
  }
  EXPECT_EQ(totals[0].chambers, totals[1].chambers);
  EXPECT_EQ(totals[0].grandTotal, totals[1].grandTotal);
}

TEST_P(R10Report, ACompanyWithoutParametersListsItsHalfCarcassesWithoutTheEmissionDate) {
  PlantFile planta;
  // Guards the premise: with a parameters row for company 3, the test would no longer cover the
  // missing one.
  ASSERT_EQ(planta.number("SELECT COUNT(*) FROM KORVA_PEC__PARAMETROS WHERE CODIGO_EMPRESA = 3"), 0);
  const R10Expected expected = ExpectedR10(planta, kLinhaSemParametros);
  ASSERT_GT(expected.listed, 0);
  R10Run run(demo());
  ASSERT_TRUE(run.run(kLinhaSemParametros));
  EXPECT_FALSE(run.report().ImprimiDataEmissao);
  expectMasterAndItems(run.report(), expected);
  const std::vector<report::Page> pages = run.pages();
  expectTotals(run.totals(), expected);
  EXPECT_TRUE(Occurrences(pages, QStringLiteral("Emissão:")).empty());
}

// Two chambers under one number and description stay two chambers: each its own group, head count
// and totals.
TEST(R10ReportOnTheFile, ChambersSharingTheirNameAreCountedApart) {
  const QString copy = CopyOfDemo();
  { PlantFile(copy).exec("UPDATE KORVA_MAT__CAMARA SET NUMERO_CAMARA = 19 WHERE CODIGO_CAMARA = 120"); }
  PlantFile planta(copy);
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  R10Run run(copy);
  ASSERT_TRUE(run.run(kLineOfCompany1));
  expectMasterAndItems(run.report(), expected);
  const std::vector<report::Page> pages = run.pages();
  expectTotals(run.totals(), expected);
  // Counts openings, each comparison adding 0 or 1. That the chambers stay separate is proved by
  // the checks above, which go by ID_CAMARA and not by name.
  int annexes = 0;
  for (const MasterRow& row : masterRows(run.report()))
    annexes += row.description == "19 - RESFRIAMENTO ANEXO";
  EXPECT_GE(annexes, 2) << "both annexes print under the same name";
}

// Code lists longer than 40 characters are listed whole and every code counts among the reasons;
// a day without pH anomalies prints no reasons table.
TEST_P(R10Report, AnomalyCodesAreListedAndCountedWhole) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  R10Run run(demo());
  ASSERT_TRUE(run.run(kLineOfCompany1));
  int longest = 0;
  data::ClientDataset& master = run.report().cds_Relatorio;
  for (master.first(); !master.eof(); master.next()) {
    for (const QString& codes : R10Run::column(run.report().cds_RelatorioItem, QStringLiteral("ANOMALIAS"))) {
      longest = std::max(longest, static_cast<int>(codes.size()));
    }
  }
  // The demo must hold a list that a cut at 40 characters would shorten; with shorter lists only,
  // the comparison of reasons below would say nothing about cut codes.
  EXPECT_GT(longest, 40);
  const std::vector<report::Page> pages = run.pages();
  // Read after pages(), because the reason codes are written while the pages are generated. The
  // map comparison then checks each code with its quantity and fails on a code too many or too
  // few.
  std::map<int, int> counted;
  data::ClientDataset& reasons = run.report().cdsLegendaAnomalias;
  for (reasons.first(); !reasons.eof(); reasons.next()) {
    counted[reasons.fieldByName(QStringLiteral("CODIGO")).asInteger()] =
        reasons.fieldByName(QStringLiteral("QTDE")).asInteger();
  }
  EXPECT_EQ(counted, expected.reasons);
  EXPECT_EQ(Occurrences(pages, QStringLiteral("Motivo Desclassificações")).size(), 1u);

  PlantFile semAnomalias;
  // Makes sure that the line really has no reasons, so that the missing table is the right result.
  ASSERT_TRUE(ExpectedR10(semAnomalias, kLinhaBufalos).reasons.empty());
  R10Run buffalo(demo());
  ASSERT_TRUE(buffalo.run(kLinhaBufalos));
  const std::vector<report::Page> buffaloPages = buffalo.pages();
  EXPECT_TRUE(Occurrences(buffaloPages, QStringLiteral("Motivo Desclassificações")).empty());
  // The grand total shows that the pages were laid out, so the absent reasons title does not come
  // from an empty report.
  EXPECT_EQ(Occurrences(buffaloPages, QStringLiteral("Total Geral")).size(), 1u);
}

// A database that fails while the reason codes are written stops the report: a shorter reasons
// table would read as complete.
TEST(R10ReportOnTheFile, AFailureWhileWritingTheReasonCodesStopsTheReport) {
  R10Run run;
  ASSERT_TRUE(run.run(kLineOfCompany1));
  // The trigger has to be created on the report's own connection, since a TEMP trigger exists only
  // for the connection that made it. It also leaves the demo file unchanged.
  sqlite3* db = Global_Library->DBXConnection.embeddedSession()->handle();
  // Created after run(), so the filters and the run go through undisturbed. Only an insert under
  // key 6 fails, which happens inside pages(), and RAISE(ABORT) passes its message on as the error
  // text.
  const std::string trigger =
      "CREATE TEMP TRIGGER falha_motivos BEFORE INSERT ON KORVA__CLAUSULA_IN WHEN NEW.CHAVE = 6"
      " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
  ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  try {
    run.pages();
    // Reached only if pages() returns. ADD_FAILURE does not leave the test, so the trigger is
    // still dropped below.
    ADD_FAILURE() << "the report was laid out as if the codes had been written";
  } catch (const std::exception& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("disk I/O error"))) << error.what();
  }
  sqlite3_exec(db, "DROP TRIGGER temp.falha_motivos", nullptr, nullptr, nullptr);
}

TEST_P(R10Report, ASecondRunShowsOnlyItsOwnOpenings) {
  PlantFile planta;
  const R10Expected first = ExpectedR10(planta, kLineOfCompany1);
  // The expectation takes the day as a number and the run takes it as a date; both must mean the
  // day before the demo day.
  const R10Expected second = ExpectedR10(planta, kLineOfCompany1, {}, DemoDay() - 1);
  ASSERT_FALSE(second.openings.empty());
  R10Run run(demo());
  ASSERT_TRUE(run.run(kLineOfCompany1));
  run.pages();
  expectTotals(run.totals(), first);
  R10Options dayBefore;
  dayBefore.date = DemoDate().addDays(-1);
  // The same R10Run is used on purpose: filters, datasets, key 8 and caught totals of the first
  // day are all in place when the second run starts, and none of them may show in its results.
  ASSERT_TRUE(run.run(kLineOfCompany1, dayBefore));
  expectMasterAndItems(run.report(), second);
  run.pages();
  expectTotals(run.totals(), second);
  EXPECT_EQ(key8(), openingsOf(second));
}

// Ids beyond 32 bits reach the item statement as plain digits.
TEST(R10ReportOnTheFile, LargeOpeningIdsReachTheItemStatementAsPlainDigits) {
  const QString copy = CopyOfDemo();
  {
    PlantFile planta(copy);
    const std::string opening =
        "(SELECT MIN(ID_HISTORICO_ABERTURA_CAMARA) FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA"
        " WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = " +
        std::to_string(DemoDay()) + ")";
    // The items are moved to the new id before an opening with that id exists, which enforced
    // foreign keys would refuse.
    planta.exec("PRAGMA foreign_keys = OFF");
    // Items first, opening second: both statements find the opening by MIN. Once the opening
    // itself had become 9876543210, MIN would find the next one, and the wrong items would move.
    planta.exec(
        "UPDATE KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM SET ID_HISTORICO_ABERTURA_CAMARA = 9876543210"
        " WHERE ID_HISTORICO_ABERTURA_CAMARA = " +
        opening);
    planta.exec(
        "UPDATE KORVA_PEC__HISTORICO_ABERTURA_CAMARA SET ID_HISTORICO_ABERTURA_CAMARA = 9876543210"
        " WHERE ID_HISTORICO_ABERTURA_CAMARA = " +
        opening);
  }
  R10Run run(copy);
  // Asked for after the R10Run is built, because its constructor sets the folder to one of this
  // test.
  const QString traceFolder = session::ModuleSettings::traceSqlFolder();
  ASSERT_TRUE(run.run(kLineOfCompany1));
  int listed = 0;
  data::ClientDataset& master = run.report().cds_Relatorio;
  for (master.first(); !master.eof(); master.next()) {
    // Read as a float because 9876543210 does not fit in 32 bits, while a double holds whole
    // numbers up to 2^53 exactly. If no row matches, listed stays 0 and the next check fails.
    if (master.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asFloat() == 9876543210.0)
      listed = run.report().cds_RelatorioItem.recordCount();
  }
  EXPECT_GT(listed, 0);
  QFile trace(traceFolder + QStringLiteral("/Q_RelatorioItem.sql"));
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  // Searches for the digits themselves, so an id written as 9.87654321E9 would fail.
  EXPECT_TRUE(QString::fromUtf8(trace.readAll()).contains(QStringLiteral("9876543210")));
}

// Repeats the TEST_P cases for each backend; the R10ReportOnTheFile tests are plain TESTs and run
// once.
INSTANTIATE_TEST_SUITE_P(Backends, R10Report, Backends(), BackendSuffix);

}  // namespace
}  // namespace korva::reports::test
