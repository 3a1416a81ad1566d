// The demo plant holds every case the reports must handle, and each case reaches the branch it is
// there for: the reports' own stored statements run on the demo through the engine, and plain queries
// over the tables say which rows they must (or must not) return.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "plantdb/plant_fixture.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using sqlite::Value;
using Binds = std::map<std::string, Value>;  // parameter names in upper case

constexpr int kLine1 = 1, kBuffaloLine = 11, kLineWithoutParameters = 20;

// The rows of one statement, read by column name.
struct Result {
  std::vector<std::string> columns;
  std::vector<Row> rows;

  std::size_t column(const std::string& name) const {
    const auto it = std::find(columns.begin(), columns.end(), name);
    if (it == columns.end()) throw std::logic_error("no column " + name);
    return static_cast<std::size_t>(it - columns.begin());
  }
  std::string text(const Row& row, const std::string& name) const { return row[column(name)].toText(); }
  std::int64_t number(const Row& row, const std::string& name) const { return row[column(name)].toInt64(); }
};

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string stored(const std::string& pathBelowSrc) {
  QFile file(korva::test::sourceDir() + "/src/" + QString::fromStdString(pathBelowSrc));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + pathBelowSrc);
  return file.readAll().toStdString();
}

Result run(sqlite::Session& session, const std::string& sql, const Binds& binds = {}) {
  sqlite::Statement statement = session.prepare(sql);
  for (const std::string& name : statement.parameterNames()) {
    const auto it = binds.find(name);
    if (it == binds.end()) throw std::logic_error("no value for :" + name);
    statement.bind(name, it->second);
  }
  Result result;
  for (const auto& c : statement.columns()) result.columns.push_back(upper(c.name));
  while (statement.next()) {
    Row row;
    for (std::size_t i = 0; i < result.columns.size(); ++i)
      row.push_back(statement.value(static_cast<int>(i)));
    result.rows.push_back(std::move(row));
  }
  return result;
}

// The parameters a report run binds for a line on the demo day: every animal, no filter.
Binds runOf(int line, int situacao = 2) {
  return {{"ID_LINHA_PRODUCAO", Value::real(line)}, {"DATA_ABATE", Value::dateTime(demoDay())},
          {"SITUACAO", Value::integer(situacao)},   {"FILTRARPROCEDENCIA", Value::integer(0)},
          {"FILTRARLOTE", Value::integer(0)},       {"FILTRARCAMARA", Value::integer(0)}};
}

int codeCount(const std::string& list) {
  return list.empty() ? 0 : 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

// A record's place in the report lists: lot sequence and slaughter sequence.
using LotAndSeq = std::pair<std::int64_t, std::int64_t>;

class DemoReportCases : public ::testing::Test {
 protected:
  void SetUp() override { session = openAsModule(sharedDemoDatabase()); }

  Result plain(const std::string& sql) { return run(*session, sql, {{"D", Value::dateTime(demoDay())}}); }

  // Records of line 1 on the demo day matching `condition` (on R), by lot and slaughter sequence.
  std::set<LotAndSeq> line1Records(const std::string& condition) {
    std::set<LotAndSeq> found;
    for (const Row& r :
         plain("SELECT L.SEQUENCIA, R.SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE R,"
               " KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O"
               " WHERE L.ID_LOTE_ABATE = R.ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
               " AND O.ID_LINHA_PRODUCAO = 1 AND R.DATA_ABATE = :d AND " +
               condition)
             .rows) {
      found.insert({r[0].toInt64(), r[1].toInt64()});
    }
    return found;
  }

  // The R10 item statement for every opening of the line's master, as the window runs it.
  Result r10Items(int line, int situacao = 2) {
    const Result master = run(*session, stored("reports/r10/sql/Q_Relatorio.sql"), runOf(line, situacao));
    std::string openings, chambers;
    for (const Row& r : master.rows) {
      openings += (openings.empty() ? "" : ",") + master.text(r, "ID_HISTORICO_ABERTURA_CAMARA");
      chambers += (chambers.empty() ? "" : ",") + master.text(r, "ID_CAMARA");
    }
    if (openings.empty()) return {};
    QString sql = QString::fromStdString(stored("reports/r10/sql/Q_RelatorioItem.sql"));
    sql.replace(" = :Id_Historico_Abertura_Camara", QString::fromStdString(" IN (" + openings + ")"),
                Qt::CaseInsensitive);
    sql.replace(" = :id_camara", QString::fromStdString(" IN (" + chambers + ")"), Qt::CaseInsensitive);
    return run(*session, sql.toStdString(), runOf(line, situacao));
  }

  std::unique_ptr<sqlite::Session> session;
};

TEST_F(DemoReportCases, TheChamberMappingMeetsEachOfItsCases) {
  const Result main = run(*session, stored("reports/r08/sql/Q_Relatorio.sql"), runOf(kLine1));
  const Result sides = run(*session, stored("reports/r08/sql/Q_Classificado.sql"), runOf(kLine1));
  const Result lots = run(*session, stored("reports/r08/sql/Q_Lotes.sql"), runOf(kLine1));
  ASSERT_FALSE(main.rows.empty());

  std::map<std::int64_t, int> lotsPerChamber, sidesPerChamber;
  std::set<LotAndSeq> lotOfChamber;  // (chamber, lot) in the lot list
  for (const Row& r : lots.rows) {
    ++lotsPerChamber[lots.number(r, "ID_CAMARA")];
    lotOfChamber.insert({lots.number(r, "ID_CAMARA"), lots.number(r, "LOTE")});
  }
  for (const Row& r : sides.rows) ++sidesPerChamber[sides.number(r, "ID_CAMARA")];
  auto most = [](const std::map<std::int64_t, int>& counts) {
    int best = 0;
    for (const auto& [chamber, n] : counts) best = std::max(best, n);
    return best;
  };
  EXPECT_GT(most(lotsPerChamber), 8) << "a chamber whose lot list runs onto a second line";
  EXPECT_GE(most(sidesPerChamber), 75) << "a chamber whose carcass list runs over a page";

  std::map<std::int64_t, std::set<std::string>> maturationOfChamber;
  for (const Row& r : main.rows) {
    EXPECT_NE(main.number(r, "ID_CAMARA"), main.number(r, "NUMERO_CAMARA")) << main.text(r, "CAMARA");
    maturationOfChamber[main.number(r, "ID_CAMARA")].insert(main.text(r, "DESC_MATURACAO"));
  }
  EXPECT_TRUE(std::any_of(maturationOfChamber.begin(), maturationOfChamber.end(), [](const auto& c) {
    return c.second.size() == 2;
  })) << "a chamber with two main records, with and without maturation";

  // Sides of lots still waiting for their classification: in the carcass list, not in the lot list.
  const std::set<LotAndSeq> unclassified = line1Records("R.RESULTADO_CLASSIFICACAO IS NULL");
  int listedWithoutLot = 0;
  for (const Row& r : sides.rows) {
    const LotAndSeq record{sides.number(r, "SEQ_LOTE"), sides.number(r, "SEQUENCIA_ABATE")};
    if (!unclassified.count(record)) continue;
    ++listedWithoutLot;
    EXPECT_FALSE(lotOfChamber.count({sides.number(r, "ID_CAMARA"), record.first})) << "lot " << record.first;
  }
  EXPECT_GT(listedWithoutLot, 0);

  // Sides not typified are left out; the typified side of the same animal is listed.
  std::set<std::tuple<std::int64_t, std::int64_t, std::string>> listed;
  for (const Row& r : sides.rows) {
    listed.insert({sides.number(r, "SEQ_LOTE"), sides.number(r, "SEQUENCIA_ABATE"), sides.text(r, "BANDA")});
  }
  const auto withoutA = line1Records("R.ID_TIPIFICACAO IS NULL");
  const auto withoutBOnly = line1Records("R.ID_TIPIFICACAO IS NOT NULL AND R.ID_TIPIFICACAO_B IS NULL");
  ASSERT_FALSE(withoutA.empty());
  ASSERT_FALSE(withoutBOnly.empty());
  for (const auto& [lot, seq] : withoutA) EXPECT_FALSE(listed.count({lot, seq, "A"}));
  for (const auto& [lot, seq] : withoutBOnly) {
    EXPECT_TRUE(listed.count({lot, seq, "A"}));
    EXPECT_FALSE(listed.count({lot, seq, "B"}));
  }

  // Chamber codes: sides with two or more, and one list the statement cuts at 40 characters.
  int twoOrMore = 0, cut = 0;
  for (const Row& r : sides.rows) {
    const std::string codes = sides.text(r, "ANOMALIAS");
    twoOrMore += codeCount(codes) >= 2 ? 1 : 0;
    cut += codes.size() == 40 ? 1 : 0;
  }
  EXPECT_GT(twoOrMore, 0);
  EXPECT_GT(cut, 0);
  EXPECT_GT(plain("SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :d AND LENGTH("
                  "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, "
                  "'CAM', 0, 0, 'A')) > 40")
                .rows[0][0]
                .toInt64(),
            0);

  const Result withoutParameters =
      run(*session, stored("reports/r08/sql/Q_Classificado.sql"), runOf(kLineWithoutParameters));
  ASSERT_FALSE(withoutParameters.rows.empty());
  for (const Row& r : withoutParameters.rows) EXPECT_EQ(withoutParameters.text(r, "BANDA"), "AB");
}

TEST_F(DemoReportCases, ThePhRegistryMeetsEachOfItsCases) {
  const Result master = run(*session, stored("reports/r10/sql/Q_Relatorio.sql"), runOf(kLine1));
  const Result items = r10Items(kLine1);
  ASSERT_FALSE(items.rows.empty());

  // Chambers opened twice, with and without maturation: one pair small enough to share a page below
  // the chamber header (room for about 24 rows and two column headers), one too large for that.
  std::map<std::int64_t, int> itemsOfOpening;
  for (const Row& r : items.rows) ++itemsOfOpening[items.number(r, "ID_HISTORICO_ABERTURA_CAMARA")];
  std::map<std::int64_t, std::pair<std::set<std::string>, int>> chambers;  // maturations, items
  for (const Row& r : master.rows) {
    auto& chamber = chambers[master.number(r, "ID_CAMARA")];
    chamber.first.insert(master.text(r, "DESC_MATURACA"));
    chamber.second += itemsOfOpening[master.number(r, "ID_HISTORICO_ABERTURA_CAMARA")];
  }
  int smallPairs = 0, largePairs = 0;
  for (const auto& [id, chamber] : chambers) {
    if (chamber.first.size() != 2) continue;
    smallPairs += chamber.second <= 24 ? 1 : 0;
    largePairs += chamber.second >= 30 ? 1 : 0;
  }
  EXPECT_GT(smallPairs, 0);
  EXPECT_GT(largePairs, 0);

  // Two chambers under one description: each one's head count is its own sides, halved.
  std::set<std::int64_t> annexes;
  for (const Row& r : master.rows) {
    if (master.text(r, "DESCRICAO_CAMARA").find("ANEXO") == std::string::npos) continue;
    const std::int64_t chamber = master.number(r, "ID_CAMARA");
    annexes.insert(chamber);
    const Result own = plain(
        "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, KORVA_PEC.HISTORICO_ABERTURA_CAMARA H"
        " WHERE H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA AND H.ID_LINHA_PRODUCAO = 1"
        " AND H.DATA_ABATE = :d AND H.ID_CAMARA = " +
        std::to_string(chamber));
    EXPECT_DOUBLE_EQ(r[master.column("TOTAL_CABECAS_CAMARA")].toDouble(), own.rows[0][0].toDouble() / 2);
  }
  EXPECT_EQ(annexes.size(), 2u);

  // pH codes: two or more on a side, and one list longer than 40 characters, listed whole.
  int twoOrMore = 0, longer = 0;
  for (const Row& r : items.rows) {
    const std::string codes = items.text(r, "ANOMALIAS");
    twoOrMore += codeCount(codes) >= 2 ? 1 : 0;
    longer += codes.size() > 40 ? 1 : 0;
  }
  EXPECT_GT(twoOrMore, 0);
  EXPECT_GT(longer, 0);

  // A slice without pH anomalies, beside one with them.
  auto anomalyTexts = [&](int line) {
    const Result r = run(*session, stored("reports/r10/sql/Q_Anomalias.sql"), runOf(line));
    std::set<std::string> texts;
    for (const Row& row : r.rows) texts.insert(r.text(row, "ANOMALIAS"));
    return texts;
  };
  EXPECT_EQ(anomalyTexts(kBuffaloLine), std::set<std::string>{""});
  EXPECT_GT(anomalyTexts(kLine1).size(), 1u);

  // An animal with neither side typified has readings but no item row; a side B without a
  // typification of its own is listed with side A's.
  std::set<std::tuple<std::int64_t, std::int64_t, std::string>> listed;
  for (const Row& r : items.rows) {
    listed.insert({items.number(r, "LOTE"), items.number(r, "SEQUENCIAL"), items.text(r, "BANDA")});
  }
  const auto read =
      "EXISTS (SELECT 1 FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
      " WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) AND ";
  const auto withoutA = line1Records(std::string(read) + "R.ID_TIPIFICACAO IS NULL");
  const auto withoutBOnly =
      line1Records(std::string(read) + "R.ID_TIPIFICACAO IS NOT NULL AND R.ID_TIPIFICACAO_B IS NULL");
  ASSERT_FALSE(withoutA.empty());
  ASSERT_FALSE(withoutBOnly.empty());
  for (const auto& [lot, seq] : withoutA)
    EXPECT_FALSE(listed.count({lot, seq, "A"}) || listed.count({lot, seq, "B"}));
  for (const auto& [lot, seq] : withoutBOnly)
    EXPECT_TRUE(listed.count({lot, seq, "A"}) && listed.count({lot, seq, "B"}));

  // Unclassified records with readings: listed under "Todas" only.
  const auto unclassified = line1Records(std::string(read) + "R.RESULTADO_CLASSIFICACAO IS NULL");
  ASSERT_FALSE(unclassified.empty());
  for (int situacao : {0, 1, 2}) {
    const Result some = r10Items(kLine1, situacao);
    int seen = 0;
    for (const Row& r : some.rows)
      seen += unclassified.count({some.number(r, "LOTE"), some.number(r, "SEQUENCIAL")}) ? 1 : 0;
    EXPECT_EQ(seen > 0, situacao == 2) << "situation " << situacao;
  }

  // A destination with only a lower pH bound: its legend reads ">= ".
  const Result minimumOnly = plain(
      "SELECT MIN(I.ID_HISTORICO_ABERTURA_CAMARA), MIN(H.ID_CAMARA), MIN(D.SIGLA)"
      " FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, KORVA_PEC.HISTORICO_ABERTURA_CAMARA H, "
      "KORVA_PEC.DESTINO_ABATE D"
      " WHERE H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA AND D.ID_DESTINO_ABATE = "
      "I.ID_DESTINO_ABATE"
      " AND H.ID_LINHA_PRODUCAO = 1 AND H.DATA_ABATE = :d AND H.MATURACAO = 0"
      " AND D.MINIMO_PH IS NOT NULL AND D.LIMITE_PH IS NULL");
  const Row& opening = minimumOnly.rows.at(0);
  ASSERT_FALSE(opening[0].isNull());
  session->execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (5, :s, 1)",
                   {{"s", opening[2]}});
  const Result legend = run(*session, stored("reports/r10/sql/Q_Legenda.sql"),
                            {{"ID_HISTORICO_ABERTURA_CAMARA", opening[0]}, {"ID_CAMARA", opening[1]}});
  ASSERT_EQ(legend.rows.size(), 1u);
  EXPECT_EQ(legend.text(legend.rows[0], "PH"), ">= 5,40");

  // A company with a line but no parameters row: openings and their items listed.
  EXPECT_FALSE(
      run(*session, stored("reports/r10/sql/Q_Relatorio.sql"), runOf(kLineWithoutParameters)).rows.empty());
  EXPECT_FALSE(r10Items(kLineWithoutParameters).rows.empty());
  EXPECT_GT(plain("SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, "
                  "KORVA_PEC.HISTORICO_ABERTURA_CAMARA H"
                  " WHERE H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA AND "
                  "H.ID_LINHA_PRODUCAO = 20"
                  " AND H.DATA_ABATE = :d")
                .rows[0][0]
                .toInt64(),
            0)
      << "its sides were read all the same";
}

TEST_F(DemoReportCases, TheThirdCompanyHasALineButNoParametersRow) {
  EXPECT_TRUE(run(*session, stored("reports/r03/sql/Parametros.sql"), {{"CODIGO_EMPRESA", Value::real(3)}})
                  .rows.empty());
  const Result lines = run(*session, stored("reports/r03/sql/Q_LinhaProducao.sql"));
  int ofTheCompany = 0;
  for (const Row& r : lines.rows) ofTheCompany += lines.number(r, "CODIGO_EMPRESA") == 3 ? 1 : 0;
  EXPECT_EQ(ofTheCompany, 1) << "offered to the user";
}

TEST_F(DemoReportCases, ThePerSideCompanyRecordsTroughFindingsForTheWholeCarcass) {
  // Animals of company 1 whose only trough records are for the whole carcass.
  EXPECT_GT(
      plain("SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = 1 AND R.DATA_ABATE = :d"
            " AND EXISTS (SELECT 1 FROM KORVA_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = "
            "R.ID_REGISTRO_ABATE"
            "             AND H.PONTO_CONTROLE = 'CAL' AND H.BANDA = 'AB')"
            " AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = "
            "R.ID_REGISTRO_ABATE"
            "                 AND H.PONTO_CONTROLE = 'CAL' AND H.BANDA <> 'AB')")
          .rows[0][0]
          .toInt64(),
      1);
}

}  // namespace
}  // namespace korva::plantdb::test
