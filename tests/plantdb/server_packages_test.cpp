// The plant's packaged functions on a PostgreSQL server against the embedded file's, on the demo
// plant made with the same options on both; a few answers worked out from the rows by plain SQL.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plantdb/demo_on_both.h"
#include "plantdb/plant_database.h"
#include "plantdb/plant_fixture.h"
#include "plantdb/plantdb_tool.h"
#include "platform/postgres/server_connection.h"
#include "platform/sql/oracle_error.h"
#include "platform/sqlite/session.h"
#include "support/postgres_server.h"

namespace korva::plantdb {
namespace {

using korva::test::PostgresServer;
using plantdb::test::createDemoOnBoth;
using postgres::ServerConnection;
using sqlite::Value;

constexpr const char* kDatabase = "planta";

// Two records added to the demo on both sides, for rules the demo's own rows leave unseen:
// 990001's DIA is disqualified for cysticercosis (CIST), which loses the destinations that do not ask
// for traceability too; 990002 was read pH 5.70 on side A and 6.35 on side B at an opening without
// maturation. Written for the server; the file's copy names the tables SCHEMA__NAME.
constexpr const char* kAddedRecords = R"SQL(
INSERT INTO korva_pec.dia (id_dia, numero_dia, desclassificado, motivo_desclassificacao)
  VALUES (990001, 'X990001', 1, 'CIST'), (990002, 'X990002', 0, NULL);
INSERT INTO korva_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate,
  sequencia_abate, id_dia, id_idade, sexo)
  SELECT 990000 + n.k, r.codigo_empresa, r.id_lote_abate, r.data_abate, 9000 + n.k, 990000 + n.k, r.id_idade, r.sexo
    FROM korva_pec.registro_abate r, (SELECT 1 AS k UNION ALL SELECT 2) n
   WHERE r.id_registro_abate = (SELECT min(id_registro_abate) FROM korva_pec.registro_abate);
INSERT INTO korva_pec.historico_abertura_camara_item (id_historico_abertura_camara_item,
  id_historico_abertura_camara, id_registro_abate, banda, valor_ph)
  SELECT 990000 + b.banda, h.id_historico_abertura_camara, 990002, b.banda, b.ph
    FROM korva_pec.historico_abertura_camara h, (SELECT 1 AS banda, 5.70 AS ph UNION ALL SELECT 2, 6.35) b
   WHERE h.id_historico_abertura_camara =
         (SELECT min(id_historico_abertura_camara) FROM korva_pec.historico_abertura_camara WHERE maturacao = 0);
)SQL";

// Turns korva_pec.dia into KORVA_PEC__dia; the rest may stay in lower case because SQLite matches
// table names without regard to case. Schemas are taken from the list in the loop, so a script
// that touches another schema needs it added there.
std::string asFileTables(std::string sql) {
  for (const char* schema : {"korva_pec"}) {
    const std::string from = std::string(schema) + ".";
    std::string to = schema;
    std::transform(to.begin(), to.end(), to.begin(), ::toupper);
    to += "__";
    for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
      sql.replace(at, from.size(), to);
  }
  return sql;
}

// Numbers in full; texts as they are; NULL as <NULL>. Lines compare field by field (see sameLines).
std::string numberText(double v) {
  char buffer[64];
  // Seventeen significant digits are enough to tell any two doubles apart; 5.7 is written
  // 5.7000000000000002 on both sides.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// The whole text must be a number: 36 and 1e3 are, 12A and the empty text are not. strtod stops at
// the first character it cannot use, so the end pointer shows whether anything was left over.
std::optional<double> numberOf(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

// Number-like texts go through a double, so 5.70 from the server and 5.7 from the file become the
// same text. This must happen before sorting, since lines are sorted as text and then paired by
// position.
std::string cell(const std::optional<std::string>& text) {
  if (!text) return "<NULL>";
  if (auto v = numberOf(*text)) return numberText(*v);
  return *text;
}

// An empty field in the middle is kept, one at the very end is dropped, and a text that itself
// holds '|' splits further; both sides are cut by the same rule.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) out.push_back(field);
  return out;
}

// Texts exactly; numbers to a billionth of their size: the file keeps date-times as binary day
// fractions, the server as whole seconds, so a difference of two date-times differs in the last bits.
bool sameLine(const std::string& actual, const std::string& expected) {
  const auto a = fields(actual), e = fields(expected);
  if (a.size() != e.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = numberOf(a[i]), y = numberOf(e[i]);
    if (x && y) {
      // The floor of 1.0 makes the tolerance absolute for small values: a billionth of a day is
      // under a tenth of a millisecond. For an id such as 990001 it is about 0.001, so whole ids
      // must still match.
      if (std::fabs(*x - *y) > 1e-9 * std::max(1.0, std::fabs(*y))) return false;
    } else if (a[i] != e[i]) {
      return false;
    }
  }
  return true;
}

// The same form for the embedded session's values. Integers and floats go straight through a
// double; anything else goes by its text, and the explicit optional picks the overload above, so a
// number held as text still ends up in the same form.
std::string cell(const Value& v) {
  if (v.isNull()) return "<NULL>";
  if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Float) return numberText(v.toDouble());
  return cell(std::optional<std::string>(v.toText()));
}

// The statements compared fix no order of rows, so both lists are put in text order. Those that
// return many rows put an id in front, which keeps a last-bit difference in a later number from
// changing which rows are paired.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// One demo plant on both backends serves the whole suite, while each test gets its own pair of
// sessions. The chosen company and the temporary tables therefore start afresh in each test, but
// rows committed on the server stay for the tests that follow: a test that adds some must remove
// them, or add them where no later comparison reads them.
class ServerPackages : public ::testing::Test {
 protected:
  // Runs once before the first test. The added records copy company, lot and date from the record
  // with the lowest id, so the demo must exist on both sides first.
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    // The date matters beyond this call: DateTimeHelpers asks for the traced total of 10/03/2025
    // by a literal text.
    file_ =
        createDemoOnBoth(kDatabase, *folder_, {"--animals", "160", "--seed", "7", "--date", "10/03/2025"});
    PostgresServer::shared().psql(kAddedRecords, kDatabase);
    test::executeRaw(file_, asFileTables(kAddedRecords));
  }

  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // New connections for each test: SessionStateIsEachConnectionsOwn and CompanyRulesAsOnTheFile
  // rely on finding no company chosen yet.
  void SetUp() override {
    embedded_ = openPlantSession(file_, "OPERADOR", "Senha1", "Papel2", std::nullopt);
    server_ = openServer(PostgresServer::shared().adminUser(), PostgresServer::shared().adminPassword());
    // As the module opens a connection: the role, the national settings, the session's objects.
    server_->execute("SET ROLE korva_user");
    server_->execute("CALL korva.set_nls_parameters()");
    // Makes the session's temporary objects, among them the clausula_in table that
    // SessionStateIsEachConnectionsOwn fills. A temporary table ends with its connection, so each
    // new connection that uses it needs the call.
    server_->execute("CALL korva.make_session_objects()");
  }

  // A bare login: no role taken and no session objects made, so the caller does both when its test
  // needs them. The caller owns the connection.
  static std::unique_ptr<ServerConnection> openServer(const std::string& user, const std::string& password) {
    return ServerConnection::open(PostgresServer::shared().uri(kDatabase), user, password);
  }

  std::vector<std::string> serverLines(const std::string& sql) {
    std::vector<std::string> lines;
    for (const auto& row : server_->execute(sql).rows) {
      std::string line;
      for (const auto& value : row) line += (line.empty() ? "" : "|") + cell(value);
      lines.push_back(line);
    }
    return sorted(lines);
  }

  std::vector<std::string> embeddedLines(const std::string& sql) {
    std::vector<std::string> lines;
    for (const auto& row : test::queryRows(*embedded_, sql)) {
      std::string line;
      for (const Value& value : row) line += (line.empty() ? "" : "|") + cell(value);
      lines.push_back(line);
    }
    return sorted(lines);
  }

  // The same question on both: the file's statement (Oracle dialect) and the server's.
  void expectSame(const std::string& onFile, const std::string& onServer) {
    SCOPED_TRACE(onServer);
    const auto expected = embeddedLines(onFile);
    const auto actual = serverLines(onServer);
    // Two empty answers would agree without testing anything. A failed ASSERT leaves this helper
    // and not the test, so the caller's loop goes on with its next statement.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
      EXPECT_TRUE(sameLine(actual[i], expected[i])) << "server: " << actual[i] << "\nfile:   " << expected[i];
  }

  // The server's own text of a one-value answer.
  std::string serverValue(const std::string& sql) {
    // The text is not passed through cell, so the expected value must be written just as the
    // server prints it. No row at all throws from at(); a NULL comes back as <NULL>.
    return server_->execute(sql).rows.at(0).at(0).value_or("<NULL>");
  }

  static QTemporaryDir* folder_;
  static std::string file_;
  std::unique_ptr<sqlite::Session> embedded_;
  std::unique_ptr<ServerConnection> server_;
};

QTemporaryDir* ServerPackages::folder_ = nullptr;
std::string ServerPackages::file_;

TEST_F(ServerPackages, ConformingDestinationsOfEveryRecordAndSide) {
  for (const char* function : {"CONCATENA_DESTINO", "CONCATENA_DESTINO_CAMARA"}) {
    std::string lower = function;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    for (const char* band : {"A", "B", "AB", "ab"}) {
      const std::string args = std::string("(ID_REGISTRO_ABATE, '") + band + "')";
      expectSame(std::string("SELECT ID_REGISTRO_ABATE, KORVA_PEC.PKG_DESTINO_ABATE.") + function + args +
                     " FROM KORVA_PEC.REGISTRO_ABATE",
                 "SELECT id_registro_abate, korva_pec.pkg_destino_abate__" + lower + args +
                     " FROM korva_pec.registro_abate");
    }
    // Oracle takes '' for NULL and PostgreSQL does not, so the last pair shows whether the
    // server's function treats an empty band as the file's does.
    for (const char* args : {"(999999, 'A')", "(NULL, 'A')", "(1, NULL)", "(1, '')"})
      expectSame(std::string("SELECT KORVA_PEC.PKG_DESTINO_ABATE.") + function + args + " FROM DUAL",
                 "SELECT korva_pec.pkg_destino_abate__" + lower + args);
  }
}

// Worked out from the demo's destinations: UE (needs a valid DIA, pH <= 5.99), CHL (<= 6.20), RUS
// (<= 6.40), CHN (5.50 to 6.30), ARA (>= 5.40), MI (no limits); CIST disqualifies all but UE.
TEST_F(ServerPackages, TheAddedRecordsByHand) {
  struct Case {
    const char* call;
    const char* expected;
  };
  // Side A's 5.70 lies within all the limits. Side B's 6.35 is over those of UE, CHL and CHN
  // (6.30) but under 6.40 for RUS and over 5.40 for ARA, which leaves RUS,ARA,MI; AB gives the
  // same, the side that fails deciding. The camara variant returns the full list for side B, so it
  // does not weigh that pH. For 990001, CIST removes all but UE, and UE falls because the DIA is
  // disqualified, so nothing is left and the answer is NULL.
  for (const Case& c : std::vector<Case>{
           {"pkg_destino_abate__concatena_destino_camara(990001, 'A')", "<NULL>"},
           {"pkg_destino_abate__concatena_destino_camara(990002, 'B')", "UE,CHL,RUS,CHN,ARA,MI"},
           {"pkg_destino_abate__concatena_destino(990002, 'A')", "UE,CHL,RUS,CHN,ARA,MI"},
           {"pkg_destino_abate__concatena_destino(990002, 'B')", "RUS,ARA,MI"},
           {"pkg_destino_abate__concatena_destino(990002, 'AB')", "RUS,ARA,MI"}})
    EXPECT_EQ(serverValue(std::string("SELECT korva_pec.") + c.call), c.expected) << c.call;
}

TEST_F(ServerPackages, AnomalyCodesOfEveryRecordAtEachControlPoint) {
  std::vector<std::string> points;
  for (const auto& row : server_->execute("SELECT ponto_controle FROM korva_pec.ponto_controle").rows)
    points.push_back(*row[0]);
  points.push_back("NENHUM");  // a point the plant does not have
  // PostgreSQL has no packages, so PKG.FUNCTION on the file is pkg__function inside the schema on
  // the server.
  const std::vector<std::pair<std::string, std::string>> functions{
      {"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL",
       "korva_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl"},
      {"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCAT_ANOMALIAS_MAIOR_Q_PONTO",
       "korva_pec.pkg_historico_anomalia__concat_anomalias_maior_q_ponto"}};
  for (const auto& [onFile, onServer] : functions)
    for (const std::string& point : points)
      for (const char* flags : {"0, 0", "1, 0", "0, 1", "1, 1"})
        for (const char* band : {"A", "B", "AB"}) {
          const std::string args = "(ID_REGISTRO_ABATE, '" + point + "', " + flags + ", '" + band + "')";
          expectSame("SELECT ID_REGISTRO_ABATE, " + onFile + args + " FROM KORVA_PEC.REGISTRO_ABATE",
                     "SELECT id_registro_abate, " + onServer + args + " FROM korva_pec.registro_abate");
        }
}

TEST_F(ServerPackages, LotTextsAndTracedTotals) {
  for (const char* function :
       {"NOME_PECUARISTA_LOTE", "PROPRIEDADE_RURAL_LOTE", "PROPRIEDADE_RURAL_LOTE_CIDADE"}) {
    std::string lower = function;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    expectSame(std::string("SELECT ID_LOTE_ABATE, KORVA_PEC.PKG_LOTE_ABATE.") + function +
                   "(ID_LOTE_ABATE) FROM KORVA_PEC.LOTE_ABATE",
               "SELECT id_lote_abate, korva_pec.pkg_lote_abate__" + lower +
                   "(id_lote_abate) FROM "
                   "korva_pec.lote_abate");
    expectSame(std::string("SELECT KORVA_PEC.PKG_LOTE_ABATE.") + function + "(999999) FROM DUAL",
               "SELECT korva_pec.pkg_lote_abate__" + lower + "(999999)");
  }
  // Lines and slaughter dates are crossed, so a line is also asked about days on which it may have
  // had no animals. The date goes out as text through TO_CHAR because the two backends store it
  // differently.
  expectSame(
      "SELECT L.ID_LINHA_PRODUCAO, TO_CHAR(R.DATA_ABATE, 'DD/MM/YYYY HH24:MI:SS'),"
      " KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(L.ID_LINHA_PRODUCAO, R.DATA_ABATE)"
      " FROM KORVA_PCP.LINHA_PRODUCAO L, (SELECT DISTINCT DATA_ABATE FROM KORVA_PEC.REGISTRO_ABATE) R",
      "SELECT l.id_linha_producao, to_char(r.data_abate, 'DD/MM/YYYY HH24:MI:SS'),"
      " korva_pec.pkg_ordem_compra_gado__total_abatido_rastreado(l.id_linha_producao, r.data_abate)"
      " FROM korva_pcp.linha_producao l, (SELECT DISTINCT data_abate FROM korva_pec.registro_abate) r");
}

TEST_F(ServerPackages, DateTimeHelpers) {
  expectSame(
      "SELECT ID_HISTORICO_ABERTURA_CAMARA,"
      " KORVA.DIFERENCA_DATA_HORA(DATA_FECHAMENTO_CAMARA, DATA_ABERTURA_CAMARA),"
      " KORVA.HORAS(KORVA.DIFERENCA_DATA_HORA(DATA_FECHAMENTO_CAMARA, DATA_ABERTURA_CAMARA))"
      " FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA",
      "SELECT id_historico_abertura_camara,"
      " korva.diferenca_data_hora(data_fechamento_camara, data_abertura_camara),"
      " korva.horas(korva.diferenca_data_hora(data_fechamento_camara, data_abertura_camara))"
      " FROM korva_pec.historico_abertura_camara");
  // Dates given as text in the session's format (DD/MM/YYYY), the demo's day and the next.
  expectSame(
      "SELECT ID_LINHA_PRODUCAO, KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(ID_LINHA_PRODUCAO,"
      " '10/03/2025'), KORVA.DIFERENCA_DATA_HORA('10/03/2025', '12/04/2025') FROM KORVA_PCP.LINHA_PRODUCAO",
      "SELECT id_linha_producao, korva_pec.pkg_ordem_compra_gado__total_abatido_rastreado(id_linha_producao,"
      " '10/03/2025'), korva.diferenca_data_hora('10/03/2025', '12/04/2025') FROM korva_pcp.linha_producao");
  // Among these, 0.0003 days is about 26 seconds and 2.99999 days is less than a second short of
  // 72 hours, so both test how a part of a minute is rounded.
  for (const char* days : {"1.5", "1.1041666667", "-0.25", "0", "NULL", "0.0003", "2.99999"})
    expectSame(std::string("SELECT KORVA.HORAS(") + days + ") FROM DUAL",
               std::string("SELECT korva.horas(") + days + ")");
  // Worked out by hand: 26 h 30 min is 1.1041666... days; from 08:00 to 20:00 is half a day.
  struct Case {
    const char* sql;
    const char* expected;
  };
  // horas writes minutes as the two digits after the point: 26 h 30 min is 26.30, shown as 26.3.
  // The difference has no sign: 08:00 to 14:00 the next day is 30 hours, 1.25 days, though the
  // earlier time comes first, and 20:00 against 08:00 gives 0.5. From 10 March to 12 April are 33
  // days; read month first, the same texts would be 62 days apart.
  for (const Case& c :
       std::vector<Case>{{"korva.horas(1.5)", "36"},
                         {"korva.horas(26.5 / 24)", "26.3"},
                         {"korva.horas(-0.25)", "-6"},
                         {"korva.horas(NULL)", "<NULL>"},
                         {"korva.diferenca_data_hora('10/03/2025 20:00', '10/03/2025 08:00')", "0.5"},
                         {"korva.diferenca_data_hora('10/03/2025 08:00', '11/03/2025 14:00')", "1.25"},
                         {"korva.diferenca_data_hora(NULL, '10/03/2025 08:00')", "<NULL>"},
                         {"korva.diferenca_data_hora('10/03/2025', '12/04/2025')", "33"}})
    EXPECT_EQ(serverValue(std::string("SELECT ") + c.sql), c.expected) << c.sql;
}

// Plain SQL over the rows, written apart from the packages, so that a mistake both backends share shows.
TEST_F(ServerPackages, AnswersAgreeWithThePlainRows) {
  const auto lots = server_->execute(
      "SELECT l.id_lote_abate, e.nome, p.nome || ' - ' || p.cidade || '/' || p.uf"
      " FROM korva_pec.lote_abate l, korva_pec.ordem_compra_gado o, korva_ven.entidade e,"
      " korva_pec.propriedade_rural p WHERE o.id_ordem_compra_gado = l.id_ordem_compra_gado"
      " AND e.id_entidade = o.id_entidade_pecuarista AND p.id_propriedade_rural = o.id_propriedade_rural");
  ASSERT_FALSE(lots.rows.empty());
  for (const auto& lot : lots.rows) {
    EXPECT_EQ(serverValue("SELECT korva_pec.pkg_lote_abate__nome_pecuarista_lote(" + *lot[0] + ")"), *lot[1]);
    EXPECT_EQ(serverValue("SELECT korva_pec.pkg_lote_abate__propriedade_rural_lote_cidade(" + *lot[0] + ")"),
              *lot[2]);
  }
  // Traced animals of each line and day, counted record by record.
  const auto days = server_->execute(
      "SELECT o.id_linha_producao, r.data_abate::date::text, sum(CASE WHEN r.id_dia IS NULL THEN 0 ELSE 1 END)"
      " FROM korva_pec.registro_abate r, korva_pec.lote_abate l, korva_pec.ordem_compra_gado o"
      " WHERE l.id_lote_abate = r.id_lote_abate AND o.id_ordem_compra_gado = l.id_ordem_compra_gado"
      " GROUP BY 1, 2");
  ASSERT_FALSE(days.rows.empty());
  // The rows are grouped by calendar day and the function is asked with 23:59:59, so it has to
  // count by day whatever the time it is given.
  for (const auto& day : days.rows)
    EXPECT_EQ(serverValue("SELECT korva_pec.pkg_ordem_compra_gado__total_abatido_rastreado(" + *day[0] +
                          ", '" + *day[1] + " 23:59:59'::timestamp)"),
              *day[2]);
  // Every anomaly code of a record with more than one at control points after one the plant does
  // not have (order 0), in ascending order.
  const auto record = server_->execute(
      "SELECT h.id_registro_abate, string_agg(m.codigo::text, ',' ORDER BY m.codigo)"
      " FROM korva_pec.historico_anomalia h, korva_pec.motivo_desclassificacao m"
      " WHERE m.sigla = h.motivo_desclassificacao AND EXISTS (SELECT 1 FROM korva_pec.ponto_controle p"
      " WHERE p.ponto_controle = h.ponto_controle AND p.ordem > 0)"
      " GROUP BY 1 HAVING count(*) > 1 ORDER BY 1 LIMIT 1");
  // The check needs a demo record with two or more such anomalies; if a change of the demo's
  // options left none, this stops the test instead of reading a missing row.
  ASSERT_EQ(record.rows.size(), 1u);
  // NENHUM counts as order 0, so points with ordem above 0 come after it and the function must
  // list the same codes as string_agg did.
  EXPECT_EQ(server_
                ->execute("SELECT korva_pec.pkg_historico_anomalia__concat_anomalias_maior_q_ponto(" +
                          *record.rows[0][0] + ", 'NENHUM', 0, 0, 'AB')")
                .rows[0][0],
            record.rows[0][1]);
}

// A report asks the traced total once per row; the answer follows every change it may see: one
// committed by another connection since, and the asking transaction's own, kept or rolled back.
TEST_F(ServerPackages, TheTracedTotalFollowsEveryChangeTheAskerMaySee) {
  const auto record = server_->execute(
      "SELECT r.id_registro_abate, o.id_linha_producao, to_char(r.data_abate, 'YYYY-MM-DD')"
      " FROM korva_pec.registro_abate r, korva_pec.lote_abate l, korva_pec.ordem_compra_gado o"
      " WHERE l.id_lote_abate = r.id_lote_abate AND o.id_ordem_compra_gado = l.id_ordem_compra_gado"
      " AND r.id_dia IS NOT NULL ORDER BY r.id_registro_abate LIMIT 1");
  ASSERT_EQ(record.rows.size(), 1u);
  const std::string id = *record.rows[0][0], line = *record.rows[0][1], day = *record.rows[0][2];
  // Asks three times in one statement; min and max differ if the answers do. The time 15:00 stands
  // for the whole day, as count compares data_abate by date.
  const std::string total =
      "SELECT min(t), max(t) FROM (SELECT korva_pec.pkg_ordem_compra_gado__total_abatido_"
      "rastreado(" +
      line + ", '" + day + " 15:00'::timestamp) AS t FROM generate_series(1, 3)) x";
  // The truth to compare with, counted from the rows afresh on each call and without the packaged
  // function.
  const auto count = [&] {
    return std::stol(
        *server_
             ->execute(
                 "SELECT count(*) FROM korva_pec.registro_abate r, korva_pec.lote_abate l, korva_pec.ordem_compra_gado o"
                 " WHERE l.id_lote_abate = r.id_lote_abate AND o.id_ordem_compra_gado = l.id_ordem_compra_gado"
                 " AND r.id_dia IS NOT NULL AND o.id_linha_producao = " +
                 line + " AND r.data_abate::date = '" + day + "'")
             .rows[0][0]);
  };
  // A NULL total becomes -1, which no count can equal, so it fails the comparison instead of
  // passing for 0.
  const auto asked = [&] {
    const auto row = server_->execute(total).rows.at(0);
    EXPECT_EQ(row[0], row[1]) << "two answers in one statement";
    return std::stol(row[0].value_or("-1"));
  };
  const long before = count();
  EXPECT_EQ(asked(), before);
  EXPECT_EQ(asked(), before);

  // Another connection adds a traced animal of that line and day, and commits.
  auto other = openServer(PostgresServer::shared().adminUser(), PostgresServer::shared().adminPassword());
  // Outside a transaction each statement commits at once, so the asker can see both. The DIA goes
  // in before the record that names it and comes out after it at the end.
  other->execute(
      "INSERT INTO korva_pec.dia (id_dia, numero_dia, desclassificado) VALUES (991001, 'X991001', 0)");
  other->execute(
      "INSERT INTO korva_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate,"
      " sequencia_abate, id_dia, id_idade, sexo) SELECT 991001, codigo_empresa, id_lote_abate, data_abate, 9901,"
      " 991001, id_idade, sexo FROM korva_pec.registro_abate WHERE id_registro_abate = " +
      id);
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(asked(), before + 1);

  // The asker's own change inside its transaction, then rolled back.
  server_->execute("RESET ROLE");
  server_->execute("BEGIN");
  EXPECT_EQ(asked(), before + 1);
  // Still uncommitted, so the row is gone for this connection and remains for others; the asker
  // must see its own deletion.
  server_->execute("DELETE FROM korva_pec.registro_abate WHERE id_registro_abate = 991001");
  EXPECT_EQ(asked(), before);
  // The rollback brings the row back, and a total kept from inside the transaction would now be
  // one too low.
  server_->execute("ROLLBACK");
  EXPECT_EQ(asked(), before + 1);
  // The role was reset before BEGIN, so the rollback did not restore it.
  server_->execute("SET ROLE korva_user");

  // These rows are committed and exist on the server alone; left behind, they would give the
  // server more records than the file in the tests that compare every record.
  other->execute("DELETE FROM korva_pec.registro_abate WHERE id_registro_abate = 991001");
  other->execute("DELETE FROM korva_pec.dia WHERE id_dia = 991001");
  EXPECT_EQ(asked(), before);
}

TEST_F(ServerPackages, AnInvalidBandIsRefusedAsTheFileRefusesIt) {
  try {
    server_->execute("SELECT korva_pec.pkg_destino_abate__concatena_destino(1, 'C')");
    FAIL() << "band C accepted";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 20003) << e.what();
    EXPECT_NE(std::string(e.what()).find("Banda inválida: 'C' (use A, B ou AB)."), std::string::npos)
        << e.what();
  }
}

// Each connection has its own company and its own selection table.
TEST_F(ServerPackages, SessionStateIsEachConnectionsOwn) {
  const auto companies = server_->execute(
      "SELECT codigo_empresa FROM korva.usuario_empresa WHERE usuario = 'KORVA_ADMIN' ORDER BY 1");
  ASSERT_FALSE(companies.rows.empty());
  const std::string first = *companies.rows.front()[0];
  auto other = openServer(PostgresServer::shared().adminUser(), PostgresServer::shared().adminPassword());
  other->execute("SET ROLE korva_user");
  other->execute("CALL korva.make_session_objects()");
  EXPECT_EQ(serverValue("SELECT korva.pkg_korva__get_empresa()"), "<NULL>");
  server_->execute("CALL korva.pkg_korva__set_empresa(" + first + ")");
  other->execute("CALL korva.pkg_korva__set_empresa(0)");
  EXPECT_EQ(serverValue("SELECT korva.pkg_korva__get_empresa()"), first);
  EXPECT_EQ(other->execute("SELECT korva.pkg_korva__get_empresa()").rows[0][0].value_or("<NULL>"), "0");
  EXPECT_EQ(serverValue("SELECT korva.permissao_empresa(" + first + ")"), "1");
  EXPECT_EQ(serverValue("SELECT korva.permissao_empresa(9999)"), "0");

  // Both use key 8, and each must see its own rows: 1 + 2 here and 3 there, both 3. A table they
  // shared would give 6.
  server_->execute("INSERT INTO clausula_in (chave, numero) VALUES (8, 1), (8, 2)");
  other->execute("INSERT INTO clausula_in (chave, numero) VALUES (8, 3)");
  EXPECT_EQ(serverValue("SELECT sum(numero) FROM clausula_in"), "3");
  EXPECT_EQ(other->execute("SELECT sum(numero) FROM clausula_in").rows[0][0].value_or("<NULL>"), "3");
  // The file's KORVA.CLAUSULA_IN: CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000).
  EXPECT_EQ(
      serverValue("SELECT string_agg(column_name || ' ' || format_type(a.atttypid, a.atttypmod), ', '"
                  " ORDER BY ordinal_position) FROM information_schema.columns c"
                  " JOIN pg_attribute a ON a.attrelid = 'pg_temp.clausula_in'::regclass"
                  " AND a.attname = c.column_name WHERE c.table_name = 'clausula_in' AND c.table_schema ="
                  " (SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema())"),
      "chave numeric, numero numeric, data timestamp(0) without time zone, caracter character varying(4000)");
  // The other connection has a clausula_in of its own, so the catalogue is narrowed to this
  // session's temporary schema before counting.
  EXPECT_EQ(serverValue("SELECT count(*) FROM pg_indexes WHERE tablename = 'clausula_in' AND schemaname ="
                        " (SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema())"
                        " AND indexdef LIKE '%(numero)%'"),
            "1");

  // An unknown company is 20001; one that exists but is closed to the login is 20002, as
  // CompanyRulesAsOnTheFile shows.
  try {
    server_->execute("CALL korva.pkg_korva__set_empresa(9999)");
    FAIL() << "unknown company accepted";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 20001) << e.what();
    EXPECT_NE(std::string(e.what()).find("Empresa 9999 não cadastrada."), std::string::npos) << e.what();
  }
}

// The file opens the demo companies to its user, the server to its login: the same answers.
TEST_F(ServerPackages, CompanyRulesAsOnTheFile) {
  // This comparison has to come before company 77 is added below: that row goes to the server
  // alone and would make the row counts differ. The second call asks for a number 1000 higher, to
  // reach companies that are not there.
  expectSame(
      "SELECT CODIGO_EMPRESA, KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA), KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA + "
      "1000) FROM KORVA_FIS.EMPRESA",
      "SELECT codigo_empresa, korva.permissao_empresa(codigo_empresa), korva.permissao_empresa(codigo_empresa + "
      "1000) FROM korva_fis.empresa");
  expectSame("SELECT KORVA.PERMISSAO_EMPRESA(NULL) FROM DUAL", "SELECT korva.permissao_empresa(NULL)");
  // A company the login may not see.
  PostgresServer::shared().psql(
      "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (77, 'Outra')"
      " ON CONFLICT DO NOTHING;",
      kDatabase);
  try {
    server_->execute("CALL korva.pkg_korva__set_empresa(77)");
    FAIL() << "a company the login may not see was accepted";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 20002) << e.what();
    EXPECT_NE(std::string(e.what()).find("O usuário KORVA_ADMIN não tem permissão de acesso à empresa 77."),
              std::string::npos)
        << e.what();
  }
  // The refused call must leave the choice as it was, which in a new session is none. NULL is
  // accepted and reads back as NULL.
  EXPECT_EQ(serverValue("SELECT korva.pkg_korva__get_empresa()"), "<NULL>");
  server_->execute("CALL korva.pkg_korva__set_empresa(NULL)");
  EXPECT_EQ(serverValue("SELECT korva.pkg_korva__get_empresa()"), "<NULL>");
}

// A plant's server sorts texts by its language unless told otherwise; destinations of equal priority
// still come in the file's byte order ('B' before 'a').
TEST_F(ServerPackages, DestinationsOfEqualPriorityInByteOrderWhateverTheServersLanguage) {
  PostgresServer& server = PostgresServer::shared();
  // PostgreSQL lets a new database take another locale when it is copied from template0. Under the
  // ICU root locale 'und', a sorts before B, the reverse of byte order.
  server.psql("CREATE DATABASE linguistica TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'und';");
  std::ostringstream script, err;
  ASSERT_EQ(runPlantDbTool({"server-schema"}, script, err), 0) << err.str();
  QTemporaryDir folder;
  const std::string file = folder.filePath("planta.sql").toStdString();
  {
    // The stream closes at the end of this block, so the script is complete on disk when psql
    // reads it.
    std::ofstream out(file);
    out << script.str();
  }
  server.psql("\\i " + file, "linguistica");
  // A small plant in which one record reaches two destinations. Za has the lower id and is
  // inserted first, so neither of those orders, nor the language's, gives the expected ZB,Za; byte
  // order does, as 'B' is 0x42 and 'a' is 0x61.
  server.psql(
      "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico');"
      "INSERT INTO korva_pcp.linha_producao VALUES (1, 1, 'LINHA 1', 1, 'M', NULL, NULL);"
      "INSERT INTO korva_ven.entidade VALUES (10, 1010, 'João', 'P', NULL, 'Lins', 'SP');"
      "INSERT INTO korva_pec.propriedade_rural VALUES (20, 10, 'Fazenda', 'Lins', 'SP', NULL);"
      "INSERT INTO korva_pec.ordem_compra_gado VALUES (30, 1, 1, 10, 20, '2025-03-04', 1);"
      "INSERT INTO korva_pec.idade VALUES (1, '2 DENTES');"
      "INSERT INTO korva_pec.destino_abate VALUES (1, 'Za', 'Destino a', 1, 'P', 1, NULL, 0, NULL, NULL, NULL, NULL),"
      " (2, 'ZB', 'Destino B', 1, 'P', 1, NULL, 0, NULL, NULL, NULL, NULL);"
      "INSERT INTO korva_pec.lote_abate VALUES (40, 30, 1, 'L1', '2025-03-10', 1, 1);"
      "INSERT INTO korva_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate,"
      " sequencia_abate, id_dia, id_idade, sexo) VALUES (1, 1, 40, '2025-03-10', 1, NULL, 1, 'M');",
      "linguistica");
  EXPECT_EQ(
      server.psql("SELECT korva_pec.pkg_destino_abate__concatena_destino_camara(1, 'A');", "linguistica"),
      "ZB,Za\n");
}

// A member reads the plant only after SET ROLE korva_user; a login that is no member cannot take it.
TEST_F(ServerPackages, TheApplicationRoleGivesTheRights) {
  PostgresServer& server = PostgresServer::shared();
  server.psql(
      "CREATE ROLE membro LOGIN PASSWORD 'Membro-1'; GRANT korva_user TO membro;"
      " ALTER ROLE membro NOINHERIT; CREATE ROLE estranho LOGIN PASSWORD 'Estranho-2';");
  auto member = openServer("membro", "Membro-1");
  const std::string read = "SELECT count(*) FROM korva_pec.lote_abate";
  try {
    member->execute(read);
    FAIL() << "a member read the plant before SET ROLE";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 1031) << e.what();
  }
  member->execute("SET ROLE korva_user");
  EXPECT_EQ(member->execute(read).rows[0][0], server_->execute(read).rows[0][0]);
  member->execute("CALL korva.make_session_objects()");
  EXPECT_EQ(cell(member->execute("SELECT korva_pec.pkg_lote_abate__nome_pecuarista_lote(999999)").rows[0][0]),
            "<NULL>");
  // Oracle's functions, which the translated statements call, are the role's too.
  EXPECT_EQ(cell(member->execute("SELECT korva_ora.substr('abcdef', -3, 2)").rows[0][0]), "de");

  // `create` made its login a member the same way.
  EXPECT_EQ(server.psql("SELECT rolinherit, pg_has_role(rolname, 'korva_user', 'MEMBER') FROM pg_roles"
                        " WHERE rolname = '" +
                        server.adminUser() + "';"),
            "f|t\n");

  auto stranger = openServer("estranho", "Estranho-2");
  try {
    stranger->execute("SET ROLE korva_user");
    FAIL() << "a login that is no member took the role";
  } catch (const sql::OracleError& e) {
    // 1031 is Oracle's number for insufficient privileges, under which the connection reports the
    // server's refusal.
    EXPECT_EQ(e.code(), 1031) << e.what();
  }
  // The failed SET ROLE was not inside a transaction, so the connection can still be used for a
  // second attempt, this time on a function.
  try {
    stranger->execute("SELECT korva.horas(1)");
    FAIL() << "a login that is no member ran a package";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 1031) << e.what();
  }
}

// The role belongs to the cluster: the installer of a second plant database finds it made and grants
// it the rights there too, in the script a DBA runs by hand.
TEST_F(ServerPackages, ASecondDatabaseSharesTheRole) {
  PostgresServer& server = PostgresServer::shared();
  // The fixture's plant has already made korva_user in this cluster, so the script meets an
  // existing role here.
  server.psql("CREATE DATABASE segunda;");
  std::ostringstream script, err;
  ASSERT_EQ(runPlantDbTool({"server-schema"}, script, err), 0) << err.str();
  QTemporaryDir folder;
  const std::string file = folder.filePath("planta.sql").toStdString();
  {
    std::ofstream out(file);
    out << script.str();
  }
  server.psql("\\i " + file, "segunda");
  // Roles are shared by all databases of the cluster, so this name must differ from those other
  // tests create.
  server.psql("CREATE ROLE leitor LOGIN PASSWORD 'Leitor-3' NOINHERIT; GRANT korva_user TO leitor;");
  auto reader = ServerConnection::open(server.uri("segunda"), "leitor", "Leitor-3");
  reader->execute("SET ROLE korva_user");
  reader->execute("CALL korva.make_session_objects()");
  // The script brings tables and functions without demo rows, so the count is 0 while the function
  // already answers.
  EXPECT_EQ(reader->execute("SELECT count(*) FROM korva_pec.registro_abate").rows[0][0], "0");
  EXPECT_EQ(reader->execute("SELECT korva.horas(1.5)").rows[0][0], "36");
}

}  // namespace
}  // namespace korva::plantdb
