// The session rules a plant database keeps for the report module: logon, the application role,
// national settings, the company of each session, company permissions and the private selection table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

#include "plantdb/plant_database.h"
#include "plantdb/plant_extensions.h"
#include "plantdb/plant_fixture.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session.h"

namespace korva::plantdb::test {
namespace {

using sqlite::OracleError;
using sqlite::Session;
using sqlite::Value;

// Turns an expected failure into a number to compare: the error's code if the action throws an
// OracleError, 0 if it finishes. Exceptions of other types pass through and fail the test.
int oracleCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const OracleError& e) {
    return e.code();
  }
  return 0;
}

class SessionRules : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the extensions are registered before a
  // session is opened here.
  static void SetUpTestSuite() { registerPlantExtensionsGlobally(); }
  const std::string& path() { return sharedDemoDatabase(); }
};

TEST_F(SessionRules, LogonRefusesAWrongUserOrPasswordWithTheServerError) {
  struct Case {
    const char* name;
    const char* user;
    const char* password;
  };
  for (const Case& c :
       {Case{"wrong password", kDemoUser, "errada"}, Case{"unknown user", "FULANO", kDemoPassword},
        Case{"empty password", kDemoUser, ""}}) {
    SCOPED_TRACE(c.name);
    try {
      Session::open(path(), c.user, c.password);
      FAIL() << "logon accepted";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.code(), 1017);
      EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
  }
}

TEST_F(SessionRules, PlantTablesAreHiddenUntilTheRoleIsEnabled) {
  auto session = Session::open(path(), kDemoUser, kDemoPassword);
  for (const char* sql :
       {"SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE", "SELECT COUNT(*) FROM KORVA_MAT.CAMARA",
        "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(oracleCode([&] { session->prepare(sql); }), 942);
  }
  session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + kDefaultRolePassword);
  EXPECT_GT(queryValue(*session, "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE").toInt64(), 0);
}

TEST_F(SessionRules, AWrongRolePasswordStopsTheOpenSequence) {
  EXPECT_EQ(oracleCode([&] {
              openPlantSession(path(), kDemoUser, kDemoPassword, "ZKP907304556M2RWB8830QN774600", 1);
            }),
            1979);
  // Text that could extend the statement never reaches it.
  EXPECT_EQ(oracleCode([&] { openPlantSession(path(), kDemoUser, kDemoPassword, "X; DROP TABLE Y", 1); }),
            1979);
}

TEST_F(SessionRules, PasswordsAreNotStoredInClearAnywhereInTheFile) {
  FILE* file = std::fopen(path().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string bytes;
  char buffer[65536];
  // The pieces are joined before the search, so a password lying across the border of two
  // 65536-byte reads is still found. Searching a std::string also carries on past zero bytes,
  // which a binary file is full of.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  EXPECT_EQ(bytes.find(kDefaultRolePassword), std::string::npos);
  EXPECT_EQ(bytes.find(kDemoPassword), std::string::npos);
}

TEST_F(SessionRules, NationalSettingsAreThePlantsAfterTheOpenSequence) {
  auto session = openAsModule(path());
  EXPECT_EQ(session->state().nls.dateFormat, "DD/MM/YYYY");
  EXPECT_EQ(session->state().nls.decimalCharacter, ',');
  EXPECT_EQ(session->state().nls.groupSeparator, '.');
}

TEST_F(SessionRules, EachSessionKeepsItsOwnCompany) {
  // Both sessions are open on the same file at once. After the swap below, a company kept in the
  // file or in the process would make the first session read 1, the last value set, instead of its
  // own 2.
  auto first = openAsModule(path(), 1);
  auto second = openAsModule(path(), 2);
  const char* sql = "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL";
  EXPECT_EQ(queryValue(*first, sql).toInt64(), 1);
  EXPECT_EQ(queryValue(*second, sql).toInt64(), 2);
  first->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(2)}});
  second->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(1)}});
  EXPECT_EQ(queryValue(*first, sql).toInt64(), 2);
  EXPECT_EQ(queryValue(*second, sql).toInt64(), 1);
  // Opening without a company skips the choice altogether, and GET_EMPRESA then answers 0.
  auto withoutCompany = openAsModule(path(), std::nullopt);
  EXPECT_EQ(queryValue(*withoutCompany, sql).toInt64(), 0);
}

TEST_F(SessionRules, SetEmpresaRefusesUnknownCompaniesAndCompaniesTheUserMayNotSee) {
  // A database of its own lets the test decide which companies and permissions exist without
  // touching the shared demo data. Raw statements use the stored table names, with two underscores
  // where module SQL has a dot.
  const std::string file = newEmptyDatabase();
  executeRaw(file,
             "INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um'), (2, 'Dois');"
             "INSERT INTO KORVA__USUARIO_EMPRESA VALUES ('OPERADOR', 1);");
  EXPECT_EQ(oracleCode([&] { openAsModule(file, 1); }), 0);
  // Company 0 has no row in either table and is still accepted, while 9 is refused below.
  EXPECT_EQ(oracleCode([&] { openAsModule(file, 0); }), 0);
  try {
    // Company 2 exists but OPERADOR has no permission row for it, hence 20002. Company 9 has
    // neither row and gets 20001, so existence is checked before permission.
    openAsModule(file, 2);
    FAIL() << "company 2 accepted";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), 20002);
    EXPECT_STREQ(e.what(), "ORA-20002: O usuário OPERADOR não tem permissão de acesso à empresa 2.");
  }
  try {
    openAsModule(file, 9);
    FAIL() << "company 9 accepted";
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-20001: Empresa 9 não cadastrada.");
  }
}

TEST_F(SessionRules, PermissaoEmpresaAnswersForTheConnectedUser) {
  const std::string file = newEmptyDatabase();
  executeRaw(file,
             "INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um'), (2, 'Dois');"
             "INSERT INTO KORVA__USUARIO_EMPRESA VALUES ('OPERADOR', 2), ('OUTRO', 1);");
  auto session = openAsModule(file, std::nullopt);
  const auto rows =
      queryRows(*session,
                "SELECT E.CODIGO_EMPRESA, KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA E"
                " ORDER BY E.CODIGO_EMPRESA");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].toInt64(), 0);
  EXPECT_EQ(rows[1][1].toInt64(), 1);
  EXPECT_EQ(queryValue(*session, "SELECT KORVA.PERMISSAO_EMPRESA(NULL) FROM DUAL").toInt64(), 0);
}

TEST_F(SessionRules, SelectionTableRowsAreInvisibleToAnotherConnection) {
  auto first = openAsModule(path());
  auto second = openAsModule(path());
  first->execute("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
                 {{"CHAVE", Value::integer(3)}, {"DADOS", Value::text("UE")}});
  const char* count = "SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3";
  EXPECT_EQ(queryValue(*first, count).toInt64(), 1);
  EXPECT_EQ(queryValue(*second, count).toInt64(), 0);
  // The second session's delete runs without error but must leave the first session's row alone.
  // It also shows that DELETE is accepted without FROM.
  second->execute("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(3)}});
  EXPECT_EQ(queryValue(*first, count).toInt64(), 1);
  // Closing the session that inserted the row and opening a new one shows that the row was not
  // left behind in the file.
  first.reset();
  auto third = openAsModule(path());
  EXPECT_EQ(queryValue(*third, count).toInt64(), 0);
}

// A key read whole comes back in the order its rows were written (R08's heading lists the chambers
// as chosen), and a lookup of one number finds it under its own key only, beside legend rows of the
// same number.
TEST_F(SessionRules, SelectionTableKeysKeepTheOrderWrittenAndLookupsTheirKey) {
  auto session = openAsModule(path());
  const char* insert = "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:c, :n, :t)";
  auto add = [&](int key, int number, Value text) {
    session->execute(insert, {{"c", Value::integer(key)}, {"n", Value::integer(number)}, {"t", text}});
  };
  for (int chamber : {105, 101, 103}) add(1, chamber, Value::null());
  for (const char* code : {"UE", "MI", "UE"}) add(5, 1, Value::text(code));
  add(8, 1, Value::null());
  EXPECT_EQ(
      queryValue(*session, "SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1")
          .toText(),
      "105,101,103");
  auto rows = session->prepare("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1");
  std::string numbers;
  while (rows.next()) numbers += rows.value(0).toText() + ";";
  EXPECT_EQ(numbers, "105;101;103;");
  const char* lookup =
      "SELECT COUNT(*) FROM DUAL WHERE EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = :c AND "
      "C.NUMERO = :n)";
  EXPECT_EQ(queryValue(*session, lookup, {{"c", Value::integer(8)}, {"n", Value::integer(1)}}).toInt64(), 1);
  EXPECT_EQ(queryValue(*session, lookup, {{"c", Value::integer(4)}, {"n", Value::integer(1)}}).toInt64(), 0);
  EXPECT_EQ(queryValue(*session, lookup, {{"c", Value::integer(1)}, {"n", Value::integer(101)}}).toInt64(),
            1);
  session->execute("DELETE KORVA.CLAUSULA_IN", {});
}

TEST_F(SessionRules, TheServerClockRunsAtTheDatabasesOffset) {
  const std::string file = newEmptyDatabase();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // The offset is given in seconds: 3 * 3600 is 10800, or 0.125 of a day. It is set through a
  // separate connection, closed before the session opens, so the session can only have learned it
  // from the file.
  sqlite::security::setServerClockOffset(db, 3 * 3600);
  sqlite3_close(db);
  auto session = openAsModule(file, std::nullopt);
  auto local = Session::open(sharedDemoDatabase(), kDemoUser, kDemoPassword);
  const double server = queryValue(*session, "SELECT SYSDATE \"Data\" FROM DUAL").asDays();
  const double machine = local->serverNow().days;
  // The two clocks are read one after the other, so the difference may be off by up to a minute,
  // 1/1440 of a day.
  EXPECT_NEAR(server - machine, 0.125, 1.0 / (24 * 60));
}

}  // namespace
}  // namespace korva::plantdb::test
