#include "platform/postgres/oracle_functions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "plantdb/plant_database.h"
#include "platform/postgres/server_connection.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/statement.h"
#include "support/postgres_server.h"

namespace korva::postgres {
namespace {

using test::PostgresServer;

// One Oracle expression, the call the server answers it with, and the answer worked out by hand
// (nullopt: NULL). Both backends must give it, the embedded file through its own engine.
struct Case {
  const char* oracle;
  const char* server;
  std::optional<std::string> expected;
};

class OracleFunctions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PostgresServer::shared().psql("CREATE DATABASE funcoes;");
    PostgresServer::shared().psql(oracleFunctionsScript(), "funcoes");
  }

  std::unique_ptr<ServerConnection> server(const char* numericCharacters, const char* dateFormat) {
    auto connection =
        ServerConnection::open(PostgresServer::shared().uri("funcoes"), PostgresServer::shared().adminUser(),
                               PostgresServer::shared().adminPassword());
    connection->execute(
        "SELECT set_config('korva.nls_numeric_characters', $1, false),"
        " set_config('korva.nls_date_format', $2, false)",
        {std::string(numericCharacters), std::string(dateFormat)});
    return connection;
  }

  // The plant's session: KORVA.SET_NLS_PARAMETERS gives ',' '.' and DD/MM/YYYY.
  std::optional<std::string> onFile(const std::string& oracle) {
    if (!file_) {
      const std::string path = folder_.filePath("planta.db").toStdString();
      plantdb::createEmptyPlantDatabase(path, {"OPERADOR", "x-1", "papel2"});
      file_ = plantdb::openPlantSession(path, "OPERADOR", "x-1", "papel2", std::nullopt);
    }
    sqlite::Statement statement = file_->prepare("SELECT " + oracle + " FROM DUAL");
    statement.next();
    const sqlite::Value value = statement.value(0);
    if (value.isNullOrEmpty()) return std::nullopt;
    return value.toText();
  }

  QTemporaryDir folder_;
  std::unique_ptr<sqlite::Session> file_;
};

TEST_F(OracleFunctions, TextFunctionsAnswerAsTheServerDoesOnBothBackends) {
  auto connection = server(",.", "DD/MM/YYYY");
  const Case cases[] = {
      {"SUBSTR('abcdef', 2)", "korva_ora.substr('abcdef', 2)", "bcdef"},
      {"SUBSTR('abcdef', 0, 2)", "korva_ora.substr('abcdef', 0, 2)", "ab"},
      {"SUBSTR('abcdef', -3, 2)", "korva_ora.substr('abcdef', -3, 2)", "de"},
      {"SUBSTR('abcdef', -6)", "korva_ora.substr('abcdef', -6)", "abcdef"},
      {"SUBSTR('abcdef', -7)", "korva_ora.substr('abcdef', -7)", std::nullopt},
      {"SUBSTR('abcdef', 7)", "korva_ora.substr('abcdef', 7)", std::nullopt},
      {"SUBSTR('abcdef', 2, 0)", "korva_ora.substr('abcdef', 2, 0)", std::nullopt},
      {"SUBSTR('abcdef', 2.9, 2.9)", "korva_ora.substr('abcdef', 2.9, 2.9)", "bc"},
      {"SUBSTR('abcdef', 2, NULL)", "korva_ora.substr('abcdef', 2, NULL)", std::nullopt},
      {"SUBSTR('Ação', 2, 2)", "korva_ora.substr('Ação', 2, 2)", "çã"},
      {"REPLACE('a-b-c', '-')", "korva_ora.replace('a-b-c', '-')", "abc"},
      {"REPLACE('a-b-c', '-', NULL)", "korva_ora.replace('a-b-c', '-', NULL)", "abc"},
      {"REPLACE('a-b-c', NULL, 'x')", "korva_ora.replace('a-b-c', NULL, 'x')", "a-b-c"},
      {"REPLACE('--', '-')", "korva_ora.replace('--', '-')", std::nullopt},
      {"TRIM('  a b  ')", "korva_ora.trim('  a b  ')", "a b"},
      {"TRIM('   ')", "korva_ora.trim('   ')", std::nullopt},
      {"LTRIM('0012', '0')", "korva_ora.ltrim('0012', '0')", "12"},
      {"RTRIM('12xx', 'x')", "korva_ora.rtrim('12xx', 'x')", "12"},
      {"LPAD('7', 3, '0')", "korva_ora.lpad('7', 3, '0')", "007"},
      {"LPAD('12345', 3)", "korva_ora.lpad('12345', 3)", "123"},
      {"LPAD('7', 0)", "korva_ora.lpad('7', 0)", std::nullopt},
      {"RPAD('ab', 4, '.')", "korva_ora.rpad('ab', 4, '.')", "ab.."},
  };
  for (const Case& c : cases) {
    const auto rows = connection->execute(std::string("SELECT ") + c.server);
    EXPECT_EQ(rows.rows[0][0], c.expected) << c.server;
    EXPECT_EQ(onFile(c.oracle), c.expected) << c.oracle;
  }
}

TEST_F(OracleFunctions, NumbersAndDatesTakeTheSessionsNationalSettings) {
  auto plant = server(",.", "DD/MM/YYYY");
  const Case cases[] = {
      {"TO_CHAR(0.5)", "korva_ora.to_char(0.5)", ",5"},
      {"TO_CHAR(-0.25)", "korva_ora.to_char(-0.25)", "-,25"},
      {"TO_CHAR(12)", "korva_ora.to_char(12.000)", "12"},
      {"TO_CHAR(1.50)", "korva_ora.to_char(1.50)", "1,5"},
      {"TO_CHAR(5.8, 'FM9990D00')", "korva_ora.to_char(5.8, 'FM9990D00')", "5,80"},
      {"TO_CHAR(1234.5, '9G999D99')", "korva_ora.to_char(1234.5, '9G999D99')", " 1.234,50"},
      {"TO_CHAR(27.75, 'FM999900D00')", "korva_ora.to_char(27.75, 'FM999900D00')", "27,75"},
      {"TO_CHAR(TO_DATE('05/03/2025 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))",
       "korva_ora.to_char(timestamp '2025-03-05 14:07:09')", "05/03/2025"},
      {"TO_CHAR(TO_DATE('05/03/2025 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
       "korva_ora.to_char(timestamp '2025-03-05 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", "05/03/2025 14:07:09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plant->execute(std::string("SELECT ") + c.server).rows[0][0], c.expected) << c.server;
    EXPECT_EQ(onFile(c.oracle), c.expected) << c.oracle;
  }
  // Another connection keeps the server's own settings: the settings live with the connection.
  auto other = server("", "");
  EXPECT_EQ(other->execute("SELECT korva_ora.to_char(0.5)").rows[0][0], std::optional<std::string>(".5"));
  EXPECT_EQ(other->execute("SELECT korva_ora.to_char(timestamp '2025-03-05 14:07:09')").rows[0][0],
            std::optional<std::string>("05-MAR-25"));
}

}  // namespace
}  // namespace korva::postgres
