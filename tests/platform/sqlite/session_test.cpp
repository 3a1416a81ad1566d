// Sessions: logon, roles and protected schemas, binds, column descriptions, session tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <set>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/session_internals.h"

namespace korva::sqlite::test {
namespace {

// Each test builds a PlantFixture of its own, opens a session on it with or without the role, and
// checks what prepare, bind, next and execute give back. No state passes between tests; they share
// only this DDL and the helpers. A table created here as KORVA_PEC__LOTE_ABATE is reached in the
// server's SQL as KORVA_PEC.LOTE_ABATE, and a DATE is stored as a day number whose fraction is the
// time. Where only the error number matters, the failing call goes through expectOracleError.
const char* kLotDdl =
    "CREATE TABLE KORVA_PEC__LOTE_ABATE (ID_LOTE NUMBER(10) PRIMARY KEY, NUMERO_LOTE NUMBER(6), "
    "PESO NUMBER(12,3), NOME VARCHAR2(60), DATA_ABATE DATE);"
    "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (1, 101, 250.5, 'Primeiro', 45000.5);"
    "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (2, 102, 300, 'Segundo', 45001);";

// Passes only if the action throws an OracleError with this code. Both failures are non-fatal, so
// the test goes on to its next expectation; an exception of another type is not caught here and
// fails the whole test.
void expectOracleError(int code, const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "expected ORA-" << code;
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), code) << e.what();
  }
}

// The three pairs are a wrong password, an unknown user and an empty password. The full message is
// compared, not just the code, so that a caller cannot tell from it whether the user exists.
TEST(Session, RefusesAWrongPasswordOrUnknownUser) {
  PlantFixture plant;
  for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
           {"KORVA_APP", "errada"}, {"NINGUEM", "senha"}, {"KORVA_APP", ""}}) {
    try {
      plant.open(user, password);
      ADD_FAILURE() << user << " logged on";
    } catch (const OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
  }
}

TEST(Session, UserNameIsCaseInsensitiveAndReportedUpperCase) {
  PlantFixture plant;
  auto session = plant.open("korva_app", "senha");
  EXPECT_EQ(session->state().user, "KORVA_APP");
}

// The same SELECT is tried without the role, after a SET ROLE with a wrong password, and after the
// right one. Until the role is on, the table is reported as not existing (942) rather than as
// forbidden.
TEST(Session, ProtectedSchemaNeedsTheRole) {
  PlantFixture plant(kLotDdl);
  auto session = plant.open();
  expectOracleError(942, [&] { session->prepare("SELECT * FROM KORVA_PEC.LOTE_ABATE"); });
  // Nor through the table's SQLite name.
  expectOracleError(942, [&] { session->prepare("SELECT * FROM KORVA_PEC__LOTE_ABATE"); });
  // SQLite matches table names without regard to case, even quoted ones, so this spelling would
  // reach the table if it were passed through.
  expectOracleError(942, [&] { session->prepare("SELECT * FROM \"korva_pec__lote_abate\""); });
  expectOracleError(942, [&] { session->prepare("SELECT * FROM SQLITE_MASTER"); });
  expectOracleError(1979, [&] { session->execute("SET ROLE KORVA_USER IDENTIFIED BY ERRADA"); });
  // The failed SET ROLE above must not have switched the role on.
  expectOracleError(942, [&] { session->prepare("SELECT * FROM KORVA_PEC.LOTE_ABATE"); });
  session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + PlantFixture::kRolePassword);
  auto statement = session->prepare("SELECT NOME FROM korva_pec.lote_abate WHERE ID_LOTE = :id");
  statement.bind("ID", Value::integer(2));
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(0), Value::text("Segundo"));
}

// A role the user does not hold gives 1924, distinct from the 1979 of a wrong password for a role
// that is held.
TEST(Session, UnknownRoleIsNotGranted) {
  PlantFixture plant;
  auto session = plant.open();
  expectOracleError(1924, [&] { session->execute("SET ROLE OUTRO IDENTIFIED BY X"); });
}

// The declared type decides the description: NUMBER(10) reads as precision 10 and scale 0,
// NUMBER(12,3) as 12 and 3, and VARCHAR2(60) as length 60 with precision 0 and scale -1.
TEST(Session, ColumnsReportDeclaredOracleTypes) {
  PlantFixture plant(kLotDdl);
  auto session = plant.openWithRole();
  auto statement = session->prepare("SELECT ID_LOTE, PESO, NOME, DATA_ABATE FROM KORVA_PEC.LOTE_ABATE");
  const auto& columns = statement.columns();
  // Fatal on purpose, since the lines below index the four columns.
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0], (ColumnInfo{"ID_LOTE", OracleType::Number, 10, 0, 0}));
  EXPECT_EQ(columns[1], (ColumnInfo{"PESO", OracleType::Number, 12, 3, 0}));
  EXPECT_EQ(columns[2], (ColumnInfo{"NOME", OracleType::Varchar2, 0, -1, 60}));
  EXPECT_EQ(columns[3].type, OracleType::Date);
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(3), Value::dateTime(45000.5));
}

// :Id and :ID are one variable, listed once in upper case, and bind takes the name in either case,
// with or without its colon. With 2 bound, ID_LOTE = 2 and NUMERO_LOTE = 102 both pick the second
// row, so the count is 1.
TEST(Session, OneValueServesEveryOccurrenceOfABind) {
  PlantFixture plant(kLotDdl);
  auto session = plant.openWithRole();
  auto statement = session->prepare(
      "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE = :Id OR NUMERO_LOTE = :ID + 100");
  ASSERT_EQ(statement.parameterNames(), std::vector<std::string>{"ID"});
  statement.bind(":id", Value::integer(2));
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(0).toInt64(), 1);
  expectOracleError(1036, [&] { statement.bind("OUTRO", Value::integer(1)); });
}

TEST(Session, UnboundVariableIsRefused) {
  PlantFixture plant(kLotDdl);
  auto session = plant.openWithRole();
  auto statement = session->prepare("SELECT NOME FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE = :id");
  // The error belongs to the first next(): prepare has already succeeded with the variable
  // unbound.
  expectOracleError(1008, [&] { statement.next(); });
}

// A session keeps the SQLite statement of a finished Statement for the next one of the same text:
// the next one starts without the old binds or rows, sees a schema changed meanwhile, and two of the
// same text open at once run apart.
TEST(Session, AStatementPreparedAgainStartsAfresh) {
  PlantFixture plant(kLotDdl);
  auto session = plant.openWithRole();
  const std::string sql = "SELECT NOME FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE = :id";
  {
    // The inner scope ends this Statement before the text is prepared again; only a finished one
    // can hand its SQLite statement on.
    auto first = session->prepare(sql);
    first.bind("id", Value::integer(1));
    ASSERT_TRUE(first.next());  // left with a row pending
    EXPECT_EQ(first.value(0).toText(), "Primeiro");
  }
  // Were the old bind of 1 still in place, this would return 'Primeiro' instead of failing.
  expectOracleError(1008, [&] { session->prepare(sql).next(); });
  plant.exec(
      "ALTER TABLE KORVA_PEC__LOTE_ABATE ADD COLUMN OBS VARCHAR2(10); UPDATE KORVA_PEC__LOTE_ABATE SET NOME "
      "= "
      "'Alterado' WHERE ID_LOTE = 2");
  // Both are open together and stepped in turn, and the values are read only after both have
  // moved. If they shared one SQLite statement, the second bind or step would disturb the first.
  auto one = session->prepare(sql);
  auto two = session->prepare(sql);
  one.bind("id", Value::integer(1));
  two.bind("id", Value::integer(2));
  ASSERT_TRUE(two.next());
  ASSERT_TRUE(one.next());
  EXPECT_EQ(one.value(0).toText(), "Primeiro");
  EXPECT_EQ(two.value(0).toText(), "Alterado");
  EXPECT_FALSE(one.next());
  EXPECT_FALSE(two.next());
}

TEST(Session, SessionTablesArePrivateToEachSession) {
  PlantFixture plant;
  auto first = plant.openWithRole();
  auto second = plant.openWithRole();
  first->execute("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                 {{"CHAVE", Value::integer(2)}, {"DADOS", Value::integer(7)}});
  // Counts the rows with key 2 as the given session sees them; the same text runs in both
  // sessions.
  auto count = [](Session& s) {
    auto statement = s.prepare("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2");
    statement.next();
    return statement.value(0).toInt64();
  };
  EXPECT_EQ(count(*first), 1);
  EXPECT_EQ(count(*second), 0);
  // The server accepts DELETE without FROM, and execute returns the number of rows removed.
  EXPECT_EQ(first->execute("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(2)}}),
            1);
  EXPECT_EQ(count(*first), 0);
}

// The procedure leaves its argument in the session's state and the function reads it back from
// there, so the value passes from one call to the next through the session. The 12 is bound as a
// real and stored as an integer.
TEST(Session, StoredFunctionsAndProceduresReachTheSession) {
  PlantFixture plant;
  plant.extensions().addProcedure(
      {"KORVA.PKG_KORVA.SET_EMPRESA", 1, 1, [](Session& s, std::span<Value> args) {
         s.state().values["EMPRESA"] = Value::integer(args[0].toInt64());
       }});
  plant.extensions().addFunction(
      {"KORVA.PKG_KORVA.GET_EMPRESA", 0, 0, OracleType::Number,
       [](Session& s, std::span<const Value>) { return s.state().values["EMPRESA"]; }});
  auto session = plant.open();
  session->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(12)}});
  // The function is called without parentheses and in mixed case, as the server allows.
  auto statement = session->prepare("SELECT KORVA.PKG_KORVA.Get_Empresa FROM DUAL");
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(0).toInt64(), 12);
  expectOracleError(6550, [&] { session->execute("BEGIN KORVA.NAO_EXISTE; END;"); });
}

TEST(Session, DataManipulationFollowsTheServersRules) {
  PlantFixture plant;
  auto session = plant.openWithRole();
  // Set before the first insert because the texts below depend on it: '15/03/2025' is read as day
  // 15, month 3.
  session->state().nls.dateFormat = "DD/MM/YYYY";
  // A text bound into a DATE column is read with the session's date format.
  session->execute("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("15/03/2025")}});
  session->execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (9, '')");
  // 3 / 2 must give 1.5, where SQLite's own integer division would give 1. The literal is compared
  // as a date, so it matches the first row and not the one whose DATA is null.
  EXPECT_EQ(session->execute("UPDATE KORVA.CLAUSULA_IN C SET C.NUMERO = 3 / 2 WHERE C.DATA = '15/03/2025'"),
            1);
  // NULLS FIRST brings the row inserted second to the front: its DATA was left out and its
  // CARACTER was ''.
  auto statement = session->prepare(
      "SELECT DATA, NUMERO, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY DATA NULLS FIRST");
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(0), Value::null());
  EXPECT_EQ(statement.value(2), Value::null());  // '' is NULL
  ASSERT_TRUE(statement.next());
  EXPECT_EQ(statement.value(0), Value::dateTime(45731));
  EXPECT_EQ(statement.value(1), Value::real(1.5));
  EXPECT_EQ(session->execute("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9"), 2);
  // The year-first text does not fit DD/MM/YYYY and is refused, not stored as text.
  expectOracleError(1861, [&] {
    session->execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, :d)",
                     {{"d", Value::text("2025-03-15")}});
  });
  expectOracleError(
      904, [&] { session->execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NAO_EXISTE) VALUES (1, 2)"); });
}

// The SQLite statements prepared on a connection.
std::set<sqlite3_stmt*> preparedOn(sqlite3* db) {
  std::set<sqlite3_stmt*> statements;
  // A null statement asks SQLite for the first one on the connection; passing each one back gives
  // the next, until null ends the walk.
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s != nullptr; s = sqlite3_next_stmt(db, s))
    statements.insert(s);
  return statements;
}

// One translation per text, one SQLite statement per Statement: new binds run the statement again
// instead of preparing it again, a second Statement of the text shares the translation, and one
// prepared after both are gone takes a kept SQLite statement back.
TEST(Session, StatementsAreReusedWithNewBinds) {
  PlantFixture plant(kLotDdl);
  auto session = plant.openWithRole();
  const std::string text = "SELECT NOME FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE = :id";
  // Opening the session may already have left statements on the connection, so later counts are
  // taken against this set.
  const std::set<sqlite3_stmt*> before = preparedOn(session->handle());
  {
    auto statement = session->prepare(text);
    for (const auto& [id, nome] :
         std::vector<std::pair<int, const char*>>{{1, "Primeiro"}, {2, "Segundo"}, {1, "Primeiro"}}) {
      // A bind after next() starts the statement over. Going back to 1 at the end shows that the
      // row of 2 does not linger.
      statement.bind("id", Value::integer(id));
      ASSERT_TRUE(statement.next());
      EXPECT_EQ(statement.value(0), Value::text(nome));
    }
    std::set<sqlite3_stmt*> added = preparedOn(session->handle());
    for (sqlite3_stmt* s : before) added.erase(s);
    ASSERT_EQ(added.size(), 1u) << "one SQLite statement for the three binds";
    // SQLite counts the runs of each statement itself; the final 0 reads the counter without
    // resetting it.
    EXPECT_EQ(sqlite3_stmt_status(*added.begin(), SQLITE_STMTSTATUS_RUN, 0), 3) << "run once per bind";

    const auto& translations = session->internals().translations;
    const size_t translated = translations.size();
    const auto entry = translations.find(text);
    ASSERT_NE(entry, translations.end());
    // This copy is itself an owner and is counted in the use count of 4 below.
    const std::shared_ptr<const PreparedStatement> shared = entry->second;
    auto second = session->prepare(text);
    EXPECT_EQ(translations.size(), translated) << "no second translation of the same text";
    EXPECT_EQ(translations.find(text)->second, shared);
    EXPECT_EQ(shared.use_count(), 4) << "the cache, both statements and this test hold the one translation";
  }
  // Two Statements of the text have ended by now, yet the connection holds just one more SQLite
  // statement than at the start.
  const std::set<sqlite3_stmt*> idle = preparedOn(session->handle());
  EXPECT_EQ(idle.size(), before.size() + 1) << "one SQLite statement of the text kept for the next";
  auto again = session->prepare(text);
  again.bind("id", Value::integer(2));
  ASSERT_TRUE(again.next());
  EXPECT_EQ(again.value(0), Value::text("Segundo"));
  EXPECT_EQ(preparedOn(session->handle()), idle) << "the kept SQLite statement serves again";
}

TEST(Session, MissingFileIsNoDatabaseAndIsNamed) {
  expectOracleError(12154, [] { Session::open("/nonexistent/plant.db", "KORVA_APP", "senha"); });
  // Opened a second time to read the message, since expectOracleError compares only the code.
  try {
    Session::open("/nonexistent/plant.db", "KORVA_APP", "senha");
    FAIL() << "opened a missing file";
  } catch (const OracleError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/plant.db"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists("/nonexistent/plant.db")) << "nothing is created";
}

}  // namespace
}  // namespace korva::sqlite::test
