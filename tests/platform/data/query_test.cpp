/*
 * Runs Query and Command against a real plant file and checks the whole path from SQL text to
 * field values. Text is scanned for named parameters, values are bound, the statement runs on the
 * connection, and the rows are read either from the query itself or from a ClientDataset that uses
 * the query as its source. Such a dataset holds a copy in memory: it sees new data or new
 * parameter values only when it is opened again. Failures come in two kinds, DataError for misuse
 * of these classes and OracleError for what the database reports.
 */
#include "platform/data/query.h"

#include <gtest/gtest.h>

#include "plant_file.h"
#include "platform/data/data_error.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"

namespace korva::data {
namespace {

using test::PlantFile;

class QueryTest : public testing::Test {
 protected:
  // Sets the connection up but does not open it. The tests never open it themselves either; the
  // first query or command to run does.
  void SetUp() override { plant.configure(connection); }

  // Statements alive on the connection's database handle.
  int liveStatements() {
    int count = 0;
    // sqlite3_next_stmt returns the first statement when given null and null after the last one.
    // The connection must already be open, since its session supplies the handle.
    for (sqlite3_stmt* s = sqlite3_next_stmt(connection.embeddedSession()->handle(), nullptr); s;
         s = sqlite3_next_stmt(connection.embeddedSession()->handle(), s)) {
      ++count;
    }
    return count;
  }

  // Joins one field over all rows with spaces. It starts from the first row on each call, so two
  // columns can be read one after the other, and it leaves the cursor at the end.
  static QString column(ClientDataset& ds, const char* name) {
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next()) values << ds.fieldByName(name).asString();
    return values.join(' ');
  }

  // Declared before the connection so that it is destroyed after it: the connection was given a
  // pointer to the registry inside this fixture.
  PlantFile plant;
  Connection connection;
};

TEST_F(QueryTest, NamedParameterRepeatedInMixedCaseTakesOneValue) {
  Query q(connection);
  q.setSqlText(
      "SELECT SEQUENCIAL, BANDA FROM KORVA_PEC.MEIA_CARCACA\n"
      " WHERE ID_CAMARA = :Id_Camara\n"
      "   AND ID_HISTORICO_ABERTURA_CAMARA IN (SELECT ID_HISTORICO_ABERTURA_CAMARA\n"
      "                                        FROM KORVA_PEC.MEIA_CARCACA WHERE ID_CAMARA = :ID_CAMARA)\n"
      "   AND :id_camara > 0\n"
      " ORDER BY SEQUENCIAL, BANDA");
  // The three spellings count as one parameter, reported in upper case.
  EXPECT_EQ(q.paramNames(), QStringList{"ID_CAMARA"});
  q.paramByName("id_CAMARA").setAsFloat(3);
  q.open();
  // Chamber 3 holds items 5, 3 and 2, which in this order are 1A, 1B and 2A.
  EXPECT_EQ(column(q.result(), "SEQUENCIAL") + " / " + column(q.result(), "BANDA"), "1 1 2 / A B A");
}

TEST_F(QueryTest, AParameterLeftUnsetIsNamedAndNothingRuns) {
  Query q(connection, QStringLiteral("Q_Relatorio"));
  q.setSqlText("SELECT * FROM KORVA_PEC.MEIA_CARCACA WHERE ID_CAMARA = :ID_CAMARA AND LOTE = :LOTE");
  q.paramByName("ID_CAMARA").setAsInteger(3);
  try {
    q.open();
    FAIL();
  } catch (const DataError& e) {
    // The message carries the name given to the query's constructor, so the caller can tell which
    // query lacks the value.
    EXPECT_EQ(e.message(), QStringLiteral("O parâmetro 'LOTE' não foi informado em Q_Relatorio."));
  }
  EXPECT_FALSE(q.active());
  // clear() supplies a null, which is different from never setting the parameter, so the same
  // query now runs.
  q.paramByName("LOTE").clear();
  q.open();
  EXPECT_EQ(q.recordCount(), 0) << "a null is a value: LOTE = NULL matches nothing";
}

TEST_F(QueryTest, AParameterTheTextDoesNotNameIsRefused) {
  Query q(connection);
  // The comment, the block comment and the quoted text each hold something that looks like a
  // parameter. The line break matters: it ends the first comment.
  q.setSqlText(
      "SELECT * FROM KORVA_PCP.CAMARA WHERE ID_CAMARA = :ID_CAMARA -- :COMENTARIO\n"
      "/* :OUTRO */ AND DESCRICAO <> ':TEXTO'");
  EXPECT_EQ(q.paramNames(), QStringList{"ID_CAMARA"}) << "binds in comments and literals are no parameters";
  // findParam answers null for an unknown name, where paramByName throws.
  EXPECT_EQ(q.findParam("COMENTARIO"), nullptr);
  EXPECT_THROW(q.paramByName("DATA_ABATE"), DataError);
}

TEST_F(QueryTest, TextHeldAsLinesCanBeChangedLineByLineAndValuesStay) {
  Query q(connection);
  q.setSqlText(
      "SELECT ID_CAMARA FROM KORVA_PCP.CAMARA\r\n"
      " WHERE ATIVO = :ATIVO\r\n"
      "/*FILTRO_ID_CAMARAS*/\r\n"
      " ORDER BY ID_CAMARA");
  // The text is split at its CRLF line ends, and the lines carry no trace of them. sqlText() later
  // joins them with a plain line feed.
  ASSERT_EQ(q.sql().size(), 4);
  EXPECT_EQ(q.sql()[2], QStringLiteral("/*FILTRO_ID_CAMARAS*/"));
  q.paramByName("ATIVO").setAsInteger(1);
  q.open();
  EXPECT_EQ(column(q.result(), "ID_CAMARA"), "3 7");

  q.close();
  // sql() gives access to the stored lines, so assigning to one changes the query. The parameter
  // list has to be worked out again from the new text, while values of names that remain are kept.
  q.sql()[2] = QStringLiteral("   AND CODIGO_CAMARA IN (107) AND ID_CAMARA <> :EXCLUIR");
  EXPECT_EQ(q.paramNames(), (QStringList{"ATIVO", "EXCLUIR"}));
  // No chamber has id 0, so this excludes nothing; code 107 alone selects chamber 7.
  q.paramByName("EXCLUIR").setAsInteger(0);
  q.open();
  EXPECT_EQ(column(q.result(), "ID_CAMARA"), "7") << "ATIVO kept its value across the change";
  EXPECT_EQ(q.sqlText(),
            "SELECT ID_CAMARA FROM KORVA_PCP.CAMARA\n WHERE ATIVO = :ATIVO\n"
            "   AND CODIGO_CAMARA IN (107) AND ID_CAMARA <> :EXCLUIR\n ORDER BY ID_CAMARA");
}

TEST_F(QueryTest, ColumnsAreDeliveredAfterTheMappingRules) {
  Query q(connection);
  q.setSqlText(
      "SELECT M.LOTE, C.CODIGO_CAMARA, M.SEQUENCIAL, M.ID_CAMARA, M.VALOR_PH, M.PESO, M.DATA_ABATE, "
      "M.BANDA,\n"
      "       C.DESCRICAO, COUNT(*) OVER (PARTITION BY M.ID_CAMARA) TOTAL, M.FOTO\n"
      "  FROM KORVA_PEC.MEIA_CARCACA M, KORVA_PCP.CAMARA C\n"
      " WHERE C.ID_CAMARA = M.ID_CAMARA AND M.ID_MEIA_CARCACA = 2");
  q.open();
  const struct {
    const char* field;
    FieldType type;
    Variant value;
  } expected[] = {
      {"LOTE", FieldType::Int8, Variant::fromInt8(11)},              // NUMBER(2)
      {"CODIGO_CAMARA", FieldType::Int16, Variant::fromInt16(103)},  // NUMBER(4)
      {"SEQUENCIAL", FieldType::Int32, Variant::fromInt32(2)},       // NUMBER(6)
      {"ID_CAMARA", FieldType::Bcd, Variant::fromDecimal(3)},        // NUMBER(10): no rule
      {"VALOR_PH", FieldType::Float64, Variant::fromFloat64(5.6)},   // NUMBER(4,2)
      {"PESO", FieldType::Float64, Variant::fromFloat64(118.25)},    // NUMBER(8,3)
      {"DATA_ABATE", FieldType::TimeStamp, Variant::fromDateTime(DateTime(45721.0))},
      {"BANDA", FieldType::String, Variant::fromString("A")},
      {"DESCRICAO", FieldType::String, Variant::fromString(QStringLiteral("Câmara 03 - Resfriamento"))},
      {"TOTAL", FieldType::FmtBcd, Variant::fromDecimal(1)},  // an expression: NUMBER without precision
      {"FOTO", FieldType::Blob, Variant::null()},
  };
  ASSERT_EQ(q.result().fieldCount(), 11);
  for (const auto& e : expected) {
    // Fields are looked up by name, so the order of the table above does not matter.
    const Field& f = q.fieldByName(e.field);
    // Comparing type names instead of enum values makes a failure print something readable. FOTO
    // is null and still has to be a Blob field, so the type comes from the column and not from the
    // value.
    EXPECT_EQ(fieldTypeName(f.type()), fieldTypeName(e.type)) << e.field;
    EXPECT_EQ(f.value(), e.value) << e.field << ": " << f.asString().toStdString();
  }
  EXPECT_EQ(q.fieldByName("DESCRICAO").size(), 60);
}

// A TIMESTAMP is a date-time field that keeps its fraction of a second; an interval a string field
// holding the server's text of it.
TEST_F(QueryTest, TimestampsAndIntervalsAreDeliveredAsTheServerGivesThem) {
  // The tolerance below is 1e-9 of a day, about 86 microseconds. The quarter second is about
  // 2.9e-6 of a day, so losing it would fail the test.
  Query q(connection);
  q.setSqlText(
      "SELECT TIMESTAMP '2025-03-05 14:30:00.25' MOMENTO, INTERVAL '1 02:00:00' DAY TO SECOND ESPERA, "
      "INTERVAL '1-6' YEAR TO MONTH PRAZO FROM DUAL");
  q.open();
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(fieldTypeName(q.fieldByName("MOMENTO").type()), QStringLiteral("TimeStamp"));
  // 2025-03-05 is day 45721; 14:30:00.25 is 52 200.25 of its 86 400 seconds.
  EXPECT_NEAR(q.fieldByName("MOMENTO").asDateTime().days(), 45721.0 + 52200.25 / 86400.0, 1e-9);
  EXPECT_EQ(fieldTypeName(q.fieldByName("ESPERA").type()), QStringLiteral("String"));
  // The server's text has a sign, two digits for the leading part and six digits for fractions of
  // a second, none of which were written in the literal.
  EXPECT_EQ(q.fieldByName("ESPERA").asString(), QStringLiteral("+01 02:00:00.000000"));
  EXPECT_EQ(q.fieldByName("PRAZO").asString(), QStringLiteral("+01-06"));
}

TEST_F(QueryTest, RepeatedColumnNamesGetASuffix) {
  Query q(connection);
  q.setSqlText(
      "SELECT M.ID_CAMARA, C.ID_CAMARA, C.ID_CAMARA FROM KORVA_PEC.MEIA_CARCACA M, KORVA_PCP.CAMARA C\n"
      " WHERE C.ID_CAMARA = M.ID_CAMARA AND M.ID_MEIA_CARCACA = 1");
  q.open();
  // The first column keeps its name and later ones are numbered from 1 in select order, so each
  // stays reachable by name.
  EXPECT_EQ(q.result().fieldNames(), (QStringList{"ID_CAMARA", "ID_CAMARA_1", "ID_CAMARA_2"}));
}

TEST_F(QueryTest, ParametersBindWithTheirOwnKinds) {
  Command insert(connection);
  insert.setSqlText(
      "INSERT INTO KORVA_PEC.MEIA_CARCACA (ID_MEIA_CARCACA, DATA_ABATE, OBSERVACAO, FOTO, PESO)\n"
      "VALUES (:ID, :DATA, :OBS, :FOTO, :PESO)");
  insert.paramByName("ID").setAsInteger(99);
  insert.paramByName("DATA").setAsDateTime(DateTime::fromParts(2025, 3, 5, 14, 30, 0));
  insert.paramByName("OBS").setAsString(QStringLiteral("Ação corretiva: 'reinspeção'"));
  // The length is given because the bytes contain a zero, at which a plain C string would end.
  insert.paramByName("FOTO").setValue(Variant::fromBlob(QByteArray("BM\x00\x01\xff", 5)));
  insert.paramByName("PESO").setValue(Variant::fromCurrency(118.125));
  // execute() returns the number of rows affected.
  EXPECT_EQ(insert.execute(), 1);

  Query q(connection);
  q.setSqlText(
      "SELECT DATA_ABATE, OBSERVACAO, FOTO, PESO FROM KORVA_PEC.MEIA_CARCACA\n"
      " WHERE DATA_ABATE = :DATA AND ID_MEIA_CARCACA = :ID");
  // The stored date was built from its parts and this one is parsed from day-first text. Both must
  // bind to the same value, or the equality in WHERE would find no row.
  q.paramByName("DATA").setAsDateTime(DateTime::parseDateTime("05/03/2025 14:30:00"));
  // The id was inserted as an integer and is looked up as a float, which must still match.
  q.paramByName("ID").setAsFloat(99);
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.fieldByName("DATA_ABATE").asDateTime().toDateTimeString(),
            QStringLiteral("05/03/2025 14:30:00"));
  // The quotes inside the text come back unchanged, because a bound value is never read as SQL.
  EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(), QStringLiteral("Ação corretiva: 'reinspeção'"));
  EXPECT_EQ(q.fieldByName("FOTO").asBlob(), QByteArray("BM\x00\x01\xff", 5));
  EXPECT_EQ(q.fieldByName("PESO").value(), Variant::fromFloat64(118.125)) << "currency bound as a number";
}

TEST_F(QueryTest, ADatasetReopenRunsTheQueryAgainWithItsCurrentParameters) {
  Query q(connection, QStringLiteral("Q_Classificado"));
  q.setSqlText("SELECT SEQUENCIAL, BANDA FROM KORVA_PEC.MEIA_CARCACA WHERE ID_CAMARA = :ID_CAMARA");
  ClientDataset cds(QStringLiteral("cds_classificado"));
  cds.setSource(&q);
  q.paramByName("ID_CAMARA").setAsFloat(3);
  cds.open();
  EXPECT_EQ(cds.recordCount(), 3);

  cds.first();
  cds.edit();
  cds.fieldByName("BANDA").setValue(Variant::fromString("X"));
  // Posting changes the dataset's copy alone; the reopen further down shows that the table was not
  // touched.
  cds.post();
  Command insert(connection);
  insert.setSqlText(
      "INSERT INTO KORVA_PEC.MEIA_CARCACA (ID_MEIA_CARCACA, ID_CAMARA, SEQUENCIAL, BANDA) "
      "VALUES (50, 3, 4, 'A')");
  insert.execute();
  EXPECT_EQ(cds.recordCount(), 3) << "the in-memory copy does not change by itself";

  cds.close();
  cds.open();
  // The three items of chamber 3 plus the inserted row 50.
  EXPECT_EQ(cds.recordCount(), 4);
  EXPECT_FALSE(column(cds, "BANDA").contains('X')) << "the mark was a local edit, never written";

  q.paramByName("ID_CAMARA").setAsFloat(7);
  // The dataset goes back to its source, so the value just set on the query takes effect. Chamber
  // 7 has items 1, 4 and 6.
  cds.reopen();
  EXPECT_EQ(cds.recordCount(), 3);
}

TEST_F(QueryTest, MasterAndDetailFetchedOnceWalkOpeningByOpeningInIndexOrder) {
  Query qMaster(connection, QStringLiteral("Q_Relatorio"));
  qMaster.setSqlText(
      "SELECT DISTINCT ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA FROM KORVA_PEC.MEIA_CARCACA\n"
      " ORDER BY ID_HISTORICO_ABERTURA_CAMARA");
  Query qItems(connection, QStringLiteral("Q_RelatorioItem"));
  qItems.setSqlText(
      "SELECT ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, SEQUENCIAL, BANDA, VALOR_PH\n"
      "  FROM KORVA_PEC.MEIA_CARCACA\n"
      " WHERE ID_HISTORICO_ABERTURA_CAMARA IN (10,20,30) AND ID_CAMARA IN (3,7,7)\n"
      " ORDER BY VALOR_PH DESC");  // an order the link does not use
  ClientDataset master(QStringLiteral("cds_Relatorio"));
  ClientDataset items(QStringLiteral("cds_RelatorioItem"));
  master.setSource(&qMaster);
  items.setSource(&qItems);
  // Each query runs once, here and at items.open(). The loop below then works in memory: moving
  // the master narrows the rows already fetched.
  master.open();
  items.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA");
  items.setMasterSource(&master, "ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
  items.open();

  QStringList perOpening;
  for (master.first(); !master.eof(); master.next()) {
    perOpening << master.fieldByName("ID_HISTORICO_ABERTURA_CAMARA").asString() + ": " +
                      column(items, "SEQUENCIAL") + " / " + column(items, "BANDA");
  }
  // Opening 10 lists 1A, 1B, 2A and opening 20 lists 3A, 3B, so the index decides the order and
  // not the query's ORDER BY.
  EXPECT_EQ(perOpening, (QStringList{"10: 1 1 2 / A B A", "20: 3 3 / A B", "30: 5 / A"}));

  items.clearMasterSource();
  // Chamber 7 has three items, but item 6 has no VALOR_PH, which leaves 2. With the filter off,
  // all six are back.
  items.setFilter("ID_CAMARA = 7 AND VALOR_PH IS NOT NULL");
  items.setFiltered(true);
  EXPECT_EQ(items.recordCount(), 2);
  items.setFiltered(false);
  EXPECT_EQ(items.recordCount(), 6);
}

TEST_F(QueryTest, AFailureWhileFetchingReachesTheCallerUnchangedAndFreesTheStatement) {
  Query warmUp(connection);
  // Chamber 7 has SEQUENCIAL 3, 3 and 5, so this form of the division never meets a zero.
  warmUp.setSqlText("SELECT 1 / (SEQUENCIAL - 2) X FROM KORVA_PEC.MEIA_CARCACA WHERE ID_CAMARA = 7");
  warmUp.open();  // fills whatever caches the engine keeps for this text
  // Taken while warmUp is still open, so that any statement it holds is part of the baseline.
  const int before = liveStatements();

  Query q(connection);
  // The order makes the failure come in the middle of the fetch: item 1 has SEQUENCIAL 3 and gives
  // 1, then item 2 has 2 and divides by zero.
  q.setSqlText("SELECT 1 / (SEQUENCIAL - 2) X FROM KORVA_PEC.MEIA_CARCACA ORDER BY ID_MEIA_CARCACA");
  ClientDataset cds;
  cds.setSource(&q);
  // Three attempts, so that one statement left behind by each would exceed the single extra one
  // allowed below.
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      cds.open();
      FAIL() << "division by zero went unnoticed";
    } catch (const sqlite::OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-01476: divisor is equal to zero");
    }
  }
  // The first row had already been computed when the error came, yet the dataset must not count as
  // open with part of a result.
  EXPECT_FALSE(cds.active());
  EXPECT_LE(liveStatements(), before + 1) << "failed statements are finalized, not piled up";

  plant.exec("SELECT 1");  // the file is not locked by a statement left open
  Command drop(connection);
  // This removes item 2, the one row that divides by zero, so the same dataset and query then open
  // with the other five.
  drop.setSqlText("DELETE FROM KORVA_PEC.MEIA_CARCACA WHERE SEQUENCIAL = 2");
  EXPECT_EQ(drop.execute(), 1) << "the connection goes on working";
  cds.open();
  EXPECT_EQ(cds.recordCount(), 5);
}

TEST_F(QueryTest, ASyntaxErrorReachesTheCallerAsTheDatabaseWordsIt) {
  Query q(connection);
  q.setSqlText("SELECT ID_CAMARA FROM KORVA_PCP.CAMARA WHERE");
  try {
    q.open();
    FAIL();
  } catch (const sqlite::OracleError& e) {
    // Only the prefix is checked, so the exact wording stays the database's affair.
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("ORA-"))) << e.what();
  }
  // A second query on the same connection shows that the failed one left it usable.
  Query good(connection);
  good.setSqlText("SELECT COUNT(*) N FROM KORVA_PCP.CAMARA");
  good.open();
  EXPECT_EQ(good.fieldByName("N").asInteger(), 3);
}

TEST_F(QueryTest, OpeningAStatementThatReturnsNoRowsIsRefused) {
  Query q(connection);
  q.setSqlText("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
  q.paramByName("Chave").setAsInteger(1);
  EXPECT_THROW(q.open(), DataError);
  // The refused open() keeps the parameter value, so it need not be set again. The count is 0
  // because nothing was put into this session's table.
  EXPECT_EQ(q.execute(), 0) << "the same text runs as a command";
}

TEST_F(QueryTest, ReadingAQueryDirectlyRowByRow) {
  Query q(connection);
  // The quoted alias keeps its mixed case, yet the field is also found as "data" below.
  q.setSqlText("SELECT SYSDATE \"Data\" FROM DUAL");
  q.open();
  ASSERT_FALSE(q.eof());
  const DateTime server = q.fieldByName("Data").asDateTime();
  // A whole day of tolerance leaves room for a server clock that runs in another time zone.
  EXPECT_NEAR(server.days(), DateTime::fromQDateTime(QDateTime::currentDateTime()).days(), 1.0);
  EXPECT_EQ(fieldTypeName(q.fieldByName("data").type()), QStringLiteral("TimeStamp"));
  // DUAL gives a single row, so one step reaches the end.
  q.next();
  EXPECT_TRUE(q.eof());
  q.close();
  EXPECT_FALSE(q.active());
}

// A NUMBER field is a double, as the module's values need; the server's text of a number past a
// double's digits reaches the host with all of them.
TEST_F(QueryTest, ANumberPastADoublesDigitsReachesTheHost) {
  Query q(connection);
  q.setSqlText(
      "SELECT 1/3 \"Terco\", TO_CHAR(1/3) \"Texto\", TO_CHAR(12345678901234567890123456789012345678 + 1) "
      "\"Grande\" FROM DUAL");
  q.open();
  ASSERT_FALSE(q.eof());
  EXPECT_DOUBLE_EQ(q.fieldByName("Terco").asFloat(), 1.0 / 3.0);
  // The server writes 40 significant digits and no zero before the point.
  EXPECT_EQ(q.fieldByName("Texto").asString(), "." + QString(40, '3'));
  // The sum has 38 digits, while a double holds about 17; the final 9 arrives only if the number
  // never passes through a double.
  EXPECT_EQ(q.fieldByName("Grande").asString(), "12345678901234567890123456789012345679");
}

// A result kept whole keeps a text repeated on its rows once; every row still reads its own text,
// a local edit changes the edited row alone, and filters, index order and locate see the texts as
// they are. 3,000 rows: a status on every row, a code every third, an ear tag of its own on each.
TEST_F(QueryTest, TextsRepeatedOnManyRowsReadBackRowByRowAndEditOneRowAlone) {
  Query q(connection, QStringLiteral("Q_Repetidos"));
  q.setSqlText(
      "SELECT LEVEL N, 'Liberado' STATUS, 'C' || MOD(LEVEL, 3) CODIGO, 'BR' || (100000 + LEVEL) BRINCO "
      "FROM DUAL CONNECT BY LEVEL <= 3000");
  ClientDataset cds(QStringLiteral("cds_repetidos"));
  cds.setSource(&q);
  cds.open();
  ASSERT_EQ(cds.recordCount(), 3000);
  int row = 0;
  for (cds.first(); !cds.eof(); cds.next()) {
    ++row;
    // The assertions here are fatal so that the test stops at the first wrong row, which the
    // message names, instead of reporting thousands.
    ASSERT_EQ(cds.fieldByName("STATUS").asString(), QStringLiteral("Liberado")) << "row " << row;
    ASSERT_EQ(cds.fieldByName("CODIGO").asString(), QStringLiteral("C%1").arg(row % 3)) << "row " << row;
    ASSERT_EQ(cds.fieldByName("BRINCO").asString(), QStringLiteral("BR%1").arg(100000 + row))
        << "row " << row;
  }

  // Row 2 has code C2, since 2 mod 3 is 2. Its status and code are both texts repeated on many
  // other rows, so an edit that reached a shared text would show up in the counts below.
  ASSERT_TRUE(cds.locate(QStringLiteral("N"), Variant::fromInt32(2)));
  cds.edit();
  cds.fieldByName("STATUS").setValue(Variant::fromString(QStringLiteral("Condenado")));
  cds.fieldByName("CODIGO").setValue(Variant::fromString(QStringLiteral("C9")));
  cds.post();
  EXPECT_EQ(column(cds, "STATUS").count(QStringLiteral("Liberado")), 2999);
  EXPECT_EQ(column(cds, "STATUS").count(QStringLiteral("Condenado")), 1);

  cds.setFilter(QStringLiteral("CODIGO = 'C2'"));
  cds.setFiltered(true);
  // Rows 2, 5, 8 up to 2999 are 1,000 rows with code C2; the edit gave row 2 the code C9.
  EXPECT_EQ(cds.recordCount(), 999) << "rows 5, 8, ...: one in three, less the edited row 2";
  cds.first();
  EXPECT_EQ(cds.fieldByName("N").asString(), QStringLiteral("5"));
  cds.setFiltered(false);

  // Condenado sorts before Liberado, so the edited row comes first. The rest tie on status and
  // fall back to the second index field, which puts row 1 next.
  cds.setIndexFieldNames(QStringLiteral("STATUS;N"));
  cds.first();
  EXPECT_EQ(cds.fieldByName("STATUS").asString(), QStringLiteral("Condenado"));
  cds.next();
  EXPECT_EQ(cds.fieldByName("N").asString(), QStringLiteral("1"));
  // The tag is 100000 plus the row number, so BR102999 belongs to row 2999. It is found by a field
  // outside the current index.
  EXPECT_TRUE(cds.locate(QStringLiteral("BRINCO"), Variant::fromString(QStringLiteral("BR102999"))));
  EXPECT_EQ(cds.fieldByName("N").asString(), QStringLiteral("2999"));
}

}  // namespace
}  // namespace korva::data
