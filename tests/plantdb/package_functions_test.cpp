// The plant's packaged functions on a small hand-made plant whose answers were worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "plantdb/plant_fixture.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::plantdb::test {
namespace {

using sqlite::OracleError;
using sqlite::Value;

// D = 10/03/2025 = day 45726.
//   destinations: UE (prio 1, needs a valid DIA, pH <= 5.99, matured 5.40..6.19), CHL (prio 2, pH <= 6.20,
//   no matured limits), MI (prio 9, no limits), HIL (inactive), CONS (not a market destination).
//   disqualifying motives: UE: CONT, PHA, DIAV; CHL: CIST, PHA (CONT assessed, tolerated); MI: CIST.
//   control points: CAL 1, CAM 6, PH 8, REI without order.
constexpr const char* kPlant = R"SQL(
INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Teste');
INSERT INTO KORVA__USUARIO_EMPRESA VALUES ('OPERADOR', 1);
INSERT INTO KORVA_PCP__LINHA_PRODUCAO VALUES (1, 1, 'LINHA 1', 1, 'M', NULL, NULL), (2, 1, 'LINHA 2', 1, 'M', NULL, NULL);
INSERT INTO KORVA_VEN__ENTIDADE VALUES (10, 1010, 'João da Silva', 'P', NULL, 'Lins', 'SP');
INSERT INTO KORVA_PEC__PROPRIEDADE_RURAL VALUES (20, 10, 'Fazenda Boa Vista', 'Lins', 'SP', NULL);
INSERT INTO KORVA_PEC__ORDEM_COMPRA_GADO VALUES (30, 1, 1, 10, 20, 45720, 9), (31, 1, 2, 10, 20, 45720, 1);
INSERT INTO KORVA_PEC__IDADE VALUES (1, '2 DENTES');
INSERT INTO KORVA_PEC__DESTINO_ABATE VALUES
  (1, 'UE', 'União Europeia', 1, 'P', 1, 'ERAS', 1, NULL, 5.99, 5.40, 6.19),
  (2, 'CHL', 'Chile', 1, 'P', 2, 'LISTA GERAL', 0, NULL, 6.20, NULL, NULL),
  (6, 'MI', 'Mercado Interno', 1, 'P', 9, 'MERCADO INTERNO', 0, NULL, NULL, NULL, NULL),
  (7, 'HIL', 'Cota Hilton', 0, 'P', 0, 'ERAS', 0, NULL, NULL, NULL, NULL),
  (8, 'CONS', 'Conserva', 1, 'I', 99, NULL, 0, NULL, NULL, NULL, NULL);
INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (40, 30, 1, 'L1', 45726, 1, 9), (41, 31, 2, 'L2', 45726, 1, 1);
INSERT INTO KORVA_PEC__MOTIVO_DESCLASSIFICACAO VALUES
  ('CONT', 12, 'Contusão', 'CT'), ('CIST', 21, 'Cisticercose', 'CC'), ('PHA', 61, 'pH acima do limite', 'PH'),
  ('DIAV', 73, 'DIA vencido', 'DV');
INSERT INTO KORVA_PEC__DESTINO_ABATE_MOTIVO VALUES
  (1, 'CONT', 1), (1, 'PHA', 1), (1, 'DIAV', 1), (2, 'CIST', 1), (2, 'PHA', 1), (2, 'CONT', 0), (6, 'CIST', 1);
INSERT INTO KORVA_PEC__PONTO_CONTROLE VALUES ('CAL', 'Calha', 1), ('CAM', 'Câmara', 6), ('PH', 'pH', 8),
  ('REI', 'Reinspeção', NULL);
INSERT INTO KORVA_PEC__DIA VALUES (501, '000123', 0, NULL), (502, '000124', 0, NULL), (503, '000125', 1, 'DIAV'),
  (504, '000126', 0, NULL), (505, '000127', 0, NULL), (506, '000128', 0, NULL), (507, '000129', 0, NULL),
  (508, '000130', 0, NULL);
INSERT INTO KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE,
  ID_DIA, ID_IDADE, SEXO) VALUES
  (1, 1, 40, 45726, 1, 501, 1, 'M'), (2, 1, 40, 45726, 2, 502, 1, 'M'), (3, 1, 40, 45726, 3, 503, 1, 'F'),
  (4, 1, 40, 45726, 4, 504, 1, 'M'), (5, 1, 40, 45726, 5, 505, 1, 'M'), (6, 1, 40, 45726, 6, 506, 1, 'M'),
  (7, 1, 40, 45726, 7, 507, 1, 'M'), (8, 1, 41, 45726, 1, 508, 1, 'M'), (9, 1, 40, 45726, 8, NULL, 1, 'M');
INSERT INTO KORVA_PEC__HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, ID_LINHA_PRODUCAO,
  DATA_ABATE, MATURACAO) VALUES (600, 1, 1, 45726, 0), (601, 1, 1, 45726, 1);
INSERT INTO KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM,
  ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA, VALOR_PH) VALUES
  (1, 600, 1, 1, 5.80), (2, 600, 1, 2, 6.10), (3, 601, 4, 1, 6.05), (4, 601, 5, 1, 6.10);
INSERT INTO KORVA_PEC__HISTORICO_ANOMALIA VALUES
  (1, 2, 'CAM', 'B', 'CONT', 'NE', 45726.3),
  (2, 3, 'CAL', 'AB', 'CIST', 'NE', 45726.3),
  (3, 4, 'PH', 'A', 'PHA', 'NE', 45727.4),
  (4, 6, 'REI', 'A', 'CONT', 'NE', 45726.5),
  (5, 7, 'CAL', 'A', 'CONT', 'NE', 45726.3), (6, 7, 'CAL', 'AB', 'CIST', 'NE', 45726.3),
  (7, 7, 'CAL', 'B', 'DIAV', 'EX', 45726.3), (8, 7, 'CAM', 'A', 'CONT', 'NE', 45726.4),
  (9, 7, 'PH', 'B', 'PHA', 'NE', 45727.4),
  (10, 8, 'CAL', 'A', 'CONT', 'NE', 45726.3), (11, 8, 'CAL', 'AB', 'CONT', 'NE', 45726.3);
)SQL";

// SetUp loads kPlant into a database and opens one session on it. Tests ask questions through the
// session and make changes through executeRaw on the path, outside the session. A test that asks,
// changes and asks again therefore shows whether an answer the session has already given still
// follows the tables.
class PackageFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = newEmptyDatabase();
    // Raw SQL names a table as SCHEMA__TABLE, as in KORVA_PEC__DIA; statements sent through the
    // session write KORVA_PEC.DIA. New rows for kPlant or for a later executeRaw need the first
    // form.
    executeRaw(path_, kPlant);
    session_ = openAsModule(path_, 1);
  }

  // The text a function returns, "<NULL>" for NULL.
  std::string call(const std::string& expression) {
    // DUAL gives one row, so the expression is evaluated once and its value is the whole result.
    // The expression is pasted in as text, so string arguments must bring their own quotes.
    const Value v = queryValue(*session_, "SELECT " + expression + " FROM DUAL");
    return v.isNull() ? "<NULL>" : v.toText();
  }

  // Kept after SetUp because the tests that change data need it to write past the open session.
  std::string path_;
  std::unique_ptr<sqlite::Session> session_;
};

// Holds bare pointers and owns no text. Literals are fine; text from a temporary string is valid
// only until the end of the full expression that made it, so such cases must be written inside the
// expectAll call itself and not stored first.
struct TextCase {
  const char* expression;
  const char* expected;
  const char* why;
};

// Evaluates the cases in the order given, which matters where an earlier call decides how a later
// one is answered. It is a free function, so each test passes the fixture's call() in as a lambda.
// A wrong answer does not stop the loop, and the trace adds the expression and its reason to the
// failure.
void expectAll(const std::vector<TextCase>& cases,
               const std::function<std::string(const std::string&)>& call) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + ": " + c.why);
    EXPECT_EQ(call(c.expression), c.expected);
  }
}

// A destination drops out when it needs a DIA and the record has none or a disqualified one, or
// when an anomaly on the side asked for, or on the whole carcass, has a motive that disqualifies
// it. Anomalies count up to and including the chamber, order 6. Record 3 shows both ways: DIA 503
// is disqualified, which removes UE, and CIST recorded for AB removes CHL and MI, so nothing is
// left and the answer is NULL rather than an empty list.
TEST_F(PackageFunctions, ConformingDestinationsAsOfTheChamber) {
  expectAll({{"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(1, 'A')", "UE,CHL,MI",
              "clean side: every active market destination, by priority; inactive and internal ones never"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(2, 'A')", "UE,CHL,MI",
              "the contusion was recorded on side B only"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(2, 'B')", "CHL,MI",
              "contusion disqualifies UE; Chile tolerates it (DESCLASSIFICA = 0)"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(3, 'A')", "<NULL>",
              "expired DIA loses UE, cysticercosis on the whole carcass loses CHL and MI"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(4, 'A')", "UE,CHL,MI",
              "a pH anomaly comes after the chamber and does not count yet"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(6, 'A')", "CHL,MI",
              "a control point without order counts as order 0, before the chamber"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(6, 'B')", "UE,CHL,MI", "other side"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(9, 'ab')", "CHL,MI",
              "no DIA document: no destination that requires traceability"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(999, 'A')", "<NULL>", "unknown record"},
             {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(1, NULL)", "<NULL>", "no band"}},
            [&](const std::string& e) { return call(e); });
}

// Here the pH readings and the pH station's anomalies count too. Readings store the side as 1 or
// 2, while anomalies store A, B or AB. The opening's MATURACAO picks the limits: 6.10 on record 1
// side B, in opening 600, fails UE's 5.99, but the same 6.10 on record 5, in the matured opening
// 601, lies within UE's 5.40 to 6.19. A side without a reading cannot meet a destination that has
// a pH limit.
TEST_F(PackageFunctions, ConformingDestinationsWithPhReadings) {
  expectAll(
      {{"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'A')", "UE,CHL,MI", "pH 5.80 fits every limit"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'B')", "CHL,MI", "pH 6.10 is above UE's 5.99"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'AB')", "CHL,MI",
        "the whole carcass takes both readings"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(2, 'A')", "MI",
        "no reading: only destinations without pH limits"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(4, 'A')", "MI",
        "the pH anomaly disqualifies UE and CHL even within the matured limits"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(5, 'A')", "UE,CHL,MI",
        "matured opening: 6.10 within UE's matured 6.19; CHL has no matured limits"},
       {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(5, 'B')", "MI", "side B was not read"}},
      [&](const std::string& e) { return call(e); });
}

// A band other than A, B or AB must raise an error, not return an empty answer that could pass for
// a carcass with no destination. An exception of another type is not caught here, and GoogleTest
// reports it as a failure.
TEST_F(PackageFunctions, AnInvalidBandIsRefused) {
  try {
    call("KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'C')");
    FAIL() << "band C accepted";
  } catch (const OracleError& e) {
    // Only the error number is looked for, so the wording of the message may change without
    // breaking the test.
    EXPECT_NE(std::string(e.what()).find("ORA-20003"), std::string::npos) << e.what();
  }
}

// The arguments are record, control point, a flag that keeps only results NR and NE, a flag that
// removes duplicates, and band. The answer lists the motives' numeric codes, not their keys: CONT
// shows as 12. Record 7 has CONT on A, CIST on AB and DIAV on B at CAL, so band B gives 21,73 and
// band AB gives all three.
TEST_F(PackageFunctions, AnomalyCodesOfAControlPoint) {
  const std::string f = "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {f + "(7, 'CAL', 0, 0, 'A')", "12,21"},  // side A and the whole carcass
      {f + "(7, 'CAL', 0, 0, 'B')", "21,73"},  // side B and the whole carcass
      {f + "(7, 'CAL', 0, 0, 'AB')", "12,21,73"},
      {f + "(7, 'CAL', 1, 0, 'B')", "21"},  // only results NR/NE: the DIA motive was EX
      {f + "(7, 'CAM', 0, 0, 'A')", "12"},
      {f + "(7, 'CAM', 0, 0, 'B')", "<NULL>"},
      {f + "(7, 'PH', 0, 0, 'B')", "61"},
      {f + "(8, 'CAL', 0, 0, 'A')", "12,12"},  // one item per recorded anomaly
      {f + "(8, 'CAL', 0, 1, 'A')", "12"},     // distinct
      {f + "(1, 'CAL', 0, 0, 'A')", "<NULL>"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(call(expression), expected) << expression;
}

// The fourth argument means something else here than in the test above: 1 includes the named point
// itself, 0 starts after it. Record 7 has 12 at the chamber on side A and 61 at the pH station on
// side B, so from CAM with band AB the flag decides between 12,61 and 61. Record 6's anomaly is at
// REI, which has no order, so it does not come after CAL.
TEST_F(PackageFunctions, AnomalyCodesAfterAControlPoint) {
  const std::string f = "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCAT_ANOMALIAS_MAIOR_Q_PONTO";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {f + "(7, 'CAM', 0, 1, 'AB')", "12,61"},  // the chamber itself and the pH station
      {f + "(7, 'CAM', 0, 0, 'AB')", "61"},     // strictly after the chamber
      {f + "(7, 'CAL', 0, 0, 'A')", "12"},      // the pH anomaly is on side B
      {f + "(7, 'CAL', 0, 0, 'B')", "61"},
      {f + "(6, 'CAL', 0, 0, 'A')", "<NULL>"},  // a point without order is not after the trough
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(call(expression), expected) << expression;
}

// A row asks for a record's destinations and then its anomalies; the second answer must be the
// record's own, and a change made since must show.
TEST_F(PackageFunctions, DestinationsAndAnomaliesOfEachRecordInOneStatement) {
  const std::string sql =
      "SELECT R.ID_REGISTRO_ABATE, KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE, "
      "'A'),"
      " KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAL', 0, 0, "
      "'A')"
      " FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE IN (2, 3, 7) ORDER BY 1";
  // Runs the same statement afresh on the same session each time it is called. Columns are joined
  // with a bar because the lists inside them already use commas.
  auto rows = [&] {
    std::vector<std::string> out;
    for (const auto& row : queryRows(*session_, sql)) {
      std::string line;
      for (const Value& v : row)
        line += (line.empty() ? "" : "|") + (v.isNull() ? std::string("<NULL>") : v.toText());
      out.push_back(line);
    }
    return out;
  };
  // Record 2 has its contusion on side B, so side A keeps all destinations and has no codes at
  // CAL. Record 7 loses UE to CONT on side A, and CHL and MI to CIST on the whole carcass.
  EXPECT_EQ(rows(), (std::vector<std::string>{"2|UE,CHL,MI|<NULL>", "3|<NULL>|21", "7|<NULL>|12,21"}));
  executeRaw(path_,
             "INSERT INTO KORVA_PEC__HISTORICO_ANOMALIA VALUES (12, 2, 'CAL', 'A', 'CIST', 'NE', 45726.3)");
  // The new CIST on record 2 removes CHL and MI but not UE, which has no CIST motive, and shows as
  // code 21. Records 3 and 7 must come out unchanged.
  EXPECT_EQ(rows(), (std::vector<std::string>{"2|UE|21", "3|<NULL>|21", "7|<NULL>|12,21"}));
}

// The packages read a record alone, or its whole block of 256 ids once a second record of the block
// is asked for: the answers must not depend on which, nor on the form the id comes in.
TEST_F(PackageFunctions, RecordsAnswerAloneAndByBlock) {
  // Ids 255 and 256 sit on either side of a block edge: 255 / 256 is 0 and 256 / 256 is 1 in whole
  // numbers. Record 256 gets its PHA row before its CONT row, so the expected 12,61 also shows
  // that codes come out in ascending order, not in order of insertion.
  executeRaw(
      path_,
      "INSERT INTO KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE, DATA_ABATE,"
      " SEQUENCIA_ABATE, ID_DIA, ID_IDADE, SEXO) VALUES (255, 1, 40, 45726, 9, NULL, 1, 'M'),"
      " (256, 1, 40, 45726, 10, NULL, 1, 'M');"
      "INSERT INTO KORVA_PEC__HISTORICO_ANOMALIA VALUES (20, 255, 'CAL', 'A', 'CIST', 'NE', 45726.3),"
      " (21, 256, 'CAL', 'A', 'PHA', 'NE', 45726.3), (22, 256, 'CAL', 'A', 'CONT', 'NE', 45726.3);");
  const std::string f = "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL";
  const std::string d = "KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA";
  // The order of these cases is part of the test. 256 and 255 are each the first id asked for in
  // their block; 7 is then the second in the first block, which makes the package read that block
  // whole, and the cases after it draw on it. Moving a case changes which path it exercises,
  // though not its expected text. The c_str() pointers stay valid because the temporary strings
  // live until the expectAll call ends.
  expectAll({{(f + "(256, 'CAL', 0, 0, 'A')").c_str(), "12,61", "first of the second block: read alone"},
             {(f + "(255, 'CAL', 0, 0, 'A')").c_str(), "21", "last id of the first block: read alone"},
             {(f + "(7, 'CAL', 0, 0, 'A')").c_str(), "12,21", "the first block read whole"},
             {(f + "(255, 'CAL', 0, 0, 'A')").c_str(), "21", "from the first block"},
             {(f + "(8, 'CAL', 0, 1, 'A')").c_str(), "12", "from the first block"},
             {(f + "(100, 'CAL', 0, 0, 'A')").c_str(), "<NULL>", "no such record in a block read"},
             {(f + "('7', 'CAL', 0, 0, 'A')").c_str(), "12,21", "an id as text"},
             {(f + "(7.0, 'CAL', 0, 0, 'A')").c_str(), "12,21", "an id as a whole decimal"},
             {(f + "(7.5, 'CAL', 0, 0, 'A')").c_str(), "<NULL>", "no record has a fractional id"},
             {(f + "(-3, 'CAL', 0, 0, 'A')").c_str(), "<NULL>", "a negative id"},
             {(d + "(256, 'A')").c_str(), "MI", "no DIA (UE), high pH on side A (CHL)"},
             {(d + "(257, 'A')").c_str(), "<NULL>", "second of the second block: no such record"},
             {(d + "(2, 'A')").c_str(), "UE,CHL,MI", "DIA facts from a block"},
             {(d + "(3, 'B')").c_str(), "<NULL>", "disqualified DIA, cysticercosis on the whole carcass"},
             {(d + "(9, 'A')").c_str(), "CHL,MI", "no DIA"}},
            [&](const std::string& e) { return call(e); });
}

// Lot 40 leads to purchase order 30, and the order to owner 10 and farm 20. An unknown lot gives
// NULL, not an error.
TEST_F(PackageFunctions, LotTexts) {
  expectAll(
      {{"KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(40)", "João da Silva", "owner of the purchase order"},
       {"KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(40)", "Fazenda Boa Vista", "farm of the order"},
       {"KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(40)", "Fazenda Boa Vista - Lins/SP",
        "farm with city and state"},
       {"KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(999)", "<NULL>", "unknown lot"}},
      [&](const std::string& e) { return call(e); });
}

// The renamed owner is in a table that the statement itself does not mention; only the function
// reaches it. An answer kept from the first run must still give way to the new name.
TEST_F(PackageFunctions, LotTextsFollowChangesInsideAStatementOverPlantTables) {
  const std::string sql =
      "SELECT KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE) FROM KORVA_PEC.LOTE_ABATE L"
      " WHERE L.ID_LOTE_ABATE = 40";
  EXPECT_EQ(queryValue(*session_, sql).toText(), "João da Silva");
  executeRaw(path_, "UPDATE KORVA_VEN__ENTIDADE SET NOME = 'João da Silva Filho' WHERE ID_ENTIDADE = 10");
  EXPECT_EQ(queryValue(*session_, sql).toText(), "João da Silva Filho");
}

TEST_F(PackageFunctions, TracedTotalFollowsNewSlaughterRecords) {
  const std::string sql =
      "SELECT KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:linha, :data) FROM DUAL";
  auto total = [&](double line, double day) {
    return queryValue(*session_, sql, {{"linha", Value::real(line)}, {"data", Value::dateTime(day)}})
        .toInt64();
  };
  EXPECT_EQ(total(1, 45726), 7);    // eight animals on line 1, one without DIA
  EXPECT_EQ(total(1, 45726.6), 7);  // any time of the day
  EXPECT_EQ(total(2, 45726), 1);
  EXPECT_EQ(total(1, 45727), 0);
  executeRaw(
      path_,
      "INSERT INTO KORVA_PEC__DIA VALUES (509, '000131', 0, NULL);"
      "INSERT INTO KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE, DATA_ABATE,"
      " SEQUENCIA_ABATE, ID_DIA, ID_IDADE, SEXO) VALUES (10, 1, 40, 45726, 9, 509, 1, 'M');");
  EXPECT_EQ(total(1, 45726), 8);  // a total remembered in the session is not served after a change
}

// The result is hours with the minutes written as two decimals, not a decimal fraction of an hour:
// 26 h 30 min is 26.30, where decimal hours would be 26.50. Moments are in days, so 1 / 24 is an
// hour and 1 / 1440 a minute. Rounding must carry: 12 h 59.7 min becomes 13.00, never 12.60.
TEST_F(PackageFunctions, HoursBetweenTwoMoments) {
  const std::string sql = "SELECT KORVA.HORAS(KORVA.DIFERENCA_DATA_HORA(:inicio, :fim)) FROM DUAL";
  struct Case {
    double start, end;
    double hours;
    const char* why;
  };
  const double d = 45726;
  for (const Case& c :
       {Case{d + 0.25, d + 0.25 + 26.5 / 24, 26.30, "26 h 30 min"},
        Case{d + 0.25 + 26.5 / 24, d + 0.25, 26.30, "either order"},
        Case{d, d + 1.5, 36.00, "a day and a half"},
        Case{d, d + (12 * 60 + 59.7) / 1440.0, 13.00, "59.7 minutes round up to the next hour"},
        Case{d, d + 5.0 / 24 + 5.0 / 1440, 5.05, "5 h 05 min"}}) {
    SCOPED_TRACE(c.why);
    const Value v =
        queryValue(*session_, sql, {{"inicio", Value::dateTime(c.start)}, {"fim", Value::dateTime(c.end)}});
    // Compared with a tolerance because the moments are binary fractions of a day and seldom hit a
    // minute exactly.
    EXPECT_NEAR(v.toDouble(), c.hours, 1e-9);
  }
  // A missing moment makes the whole result NULL, so an unfinished interval cannot be read as zero
  // hours.
  EXPECT_TRUE(queryValue(*session_, sql, {{"inicio", Value::null()}, {"fim", Value::dateTime(d)}}).isNull());
}

// Works because the minutes already stand in the two decimals, so swapping the decimal comma for a
// colon gives a clock-like text. In the mask, FM drops the padding and the two zeros before D keep
// at least two hour digits: 5.05 becomes 05,05 and then 05:05.
TEST_F(PackageFunctions, ChamberHoursPrintAsHoursAndMinutes) {
  const std::string sql =
      "SELECT REPLACE( TO_CHAR(KORVA.HORAS(KORVA.DIFERENCA_DATA_HORA(:inicio, :fim)) , 'FM999900D00') , ',', ':' )"
      " FROM DUAL";
  const double d = 45726.25;
  EXPECT_EQ(
      queryValue(*session_, sql, {{"inicio", Value::dateTime(d)}, {"fim", Value::dateTime(d + 26.5 / 24)}})
          .toText(),
      "26:30");
  EXPECT_EQ(queryValue(*session_, sql,
                       {{"inicio", Value::dateTime(d)}, {"fim", Value::dateTime(d + 5.0 / 24 + 5.0 / 1440)}})
                .toText(),
            "05:05");
}

// Oracle lets a function without arguments be called by its bare name, so the dotted name must
// resolve to a call and not to a column. The expected 1 is the number SetUp passes to
// openAsModule.
TEST_F(PackageFunctions, CurrentCompanyIsReadWithoutParentheses) {
  EXPECT_EQ(call("KORVA.PKG_KORVA.Get_Empresa"), "1");
}

}  // namespace
}  // namespace korva::plantdb::test
