/*
 * Checks the PostgreSQL install script against a real server, with the embedded SQLite schema as
 * the reference for columns. Both schemas are reduced to maps from schema.table.column to a
 * '|'-joined description, so one map comparison finds missing, extra and differing columns. The
 * remaining tests provoke constraint errors, look up an index count and a view, make an install
 * fail halfway, and run the install through the command-line tool. The suite setup installs the
 * database planta once on the shared server; tests that need another starting state create a
 * database of their own.
 */
#include "plantdb/server_schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <map>
#include <sstream>
#include <string>

#include "plantdb/plantdb_tool.h"
#include "plantdb/schema.h"
#include "support/postgres_server.h"

namespace korva::plantdb {
namespace {

using test::PostgresServer;

// The server's view of a column: type, length, precision, scale, fractional-second digits,
// nullable; as information_schema words them.
std::string serverColumn(const std::string& declared, bool notNull) {
  // With no parenthesis, find gives npos and substr keeps the whole declaration, so DATE is its
  // own base.
  std::string base = declared.substr(0, declared.find('('));
  std::string size =
      declared.find('(') == std::string::npos
          ? std::string()
          : declared.substr(declared.find('(') + 1, declared.find(')') - declared.find('(') - 1);
  std::string precision = size.substr(0, size.find(','));
  // A precision without a scale means scale 0, while a bare NUMBER leaves both empty. NUMBER(10,2)
  // NOT NULL becomes "numeric||10|2||NO", and NUMBER(10) NOT NULL becomes "numeric||10|0||NO".
  std::string scale =
      size.find(',') == std::string::npos ? (size.empty() ? "" : "0") : size.substr(size.find(',') + 1);
  // A base type not listed here leaves this empty, so the column matches no server row and the
  // comparison fails.
  std::string type;
  if (base == "NUMBER") type = "numeric||" + precision + "|" + scale + "|";
  if (base == "VARCHAR2") type = "character varying|" + size + "|||";
  if (base == "CHAR") type = "character|" + size + "|||";
  if (base == "DATE") type = "timestamp without time zone||||0";  // whole seconds, as DATE keeps
  if (base == "BLOB") type = "bytea||||";
  return type + "|" + (notNull ? "NO" : "YES");
}

// Builds the expected side from a throwaway in-memory database. Table names carry their schema
// before the first "__", which is split off to form the server's schema.table key.
std::map<std::string, std::string> embeddedColumns() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  createPlantSchema(db);
  std::map<std::string, std::string> columns;
  sqlite3_stmt* tables = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
  while (sqlite3_step(tables) == SQLITE_ROW) {
    const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    const std::string schema = table.substr(0, table.find("__"));
    const std::string name = table.substr(table.find("__") + 2);
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
      std::string column = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
      std::string declared = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
      // Field 3 is SQLite's NOT NULL flag and field 5 the column's place in the primary key.
      // SQLite can report a key column as nullable, but PostgreSQL makes key columns NOT NULL, so
      // either flag counts.
      bool notNull = sqlite3_column_int(info, 3) != 0 || sqlite3_column_int(info, 5) != 0;
      std::string key = schema + "." + name + "." + column;
      // PostgreSQL folds unquoted identifiers to lower case, so the keys must be lower case to
      // meet.
      for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
      columns[key] = serverColumn(declared, notNull);
    }
    sqlite3_finalize(info);
  }
  sqlite3_finalize(tables);
  sqlite3_close(db);
  return columns;
}

// Views are filtered out because embeddedColumns reads tables alone. The text before the first '|'
// is the key; the rest must keep the field order that serverColumn writes, with nulls as empty
// fields.
std::map<std::string, std::string> serverColumns(PostgresServer& server, const std::string& database) {
  std::istringstream lines(server.psql(
      "SELECT table_schema || '.' || table_name || '.' || column_name, data_type, character_maximum_length,"
      " numeric_precision, numeric_scale, datetime_precision, is_nullable FROM information_schema.columns"
      " WHERE table_schema LIKE 'korva%' AND table_name IN (SELECT table_name FROM information_schema.tables"
      " WHERE table_type = 'BASE TABLE')",
      database));
  std::map<std::string, std::string> columns;
  for (std::string line; std::getline(lines, line);) {
    const size_t bar = line.find('|');
    columns[line.substr(0, bar)] = line.substr(bar + 1);
  }
  return columns;
}

class ServerSchema : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PostgresServer::shared().psql("CREATE DATABASE planta;");
    // The script runs in the new database, so the database has to exist first.
    PostgresServer::shared().psql(serverSchemaScript(), "planta");
  }
  PostgresServer& server = PostgresServer::shared();
};

TEST_F(ServerSchema, EveryColumnOfTheFileHasItsTypeAndNullabilityOnTheServer) {
  const auto expected = embeddedColumns();
  // Two empty maps would compare equal; this stops the test from passing on nothing.
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(serverColumns(server, "planta"), expected);
}

TEST_F(ServerSchema, KeysChecksAndReferencesHoldOnTheServer) {
  // This row is what the later cases collide with: the unique case repeats code 10 under a new id,
  // and the primary key case repeats id 1 under a new code. PostgreSQL words both as a unique
  // violation.
  server.psql(
      "INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade)"
      " VALUES (1, 10, 'Frigorífico', 'P');",
      "planta");
  struct Case {
    const char* what;
    const char* sql;
    const char* state;  // psql names the violated rule
  };
  for (const Case& c : {
           Case{"check", "INSERT INTO korva_ven.entidade VALUES (2, 20, 'X', 'X', NULL, NULL, NULL);",
                "check"},
           Case{"unique", "INSERT INTO korva_ven.entidade VALUES (3, 10, 'Y', 'F', NULL, NULL, NULL);",
                "unique"},
           Case{"primary key", "INSERT INTO korva_ven.entidade VALUES (1, 30, 'Z', 'F', NULL, NULL, NULL);",
                "unique"},
           Case{"reference", "INSERT INTO korva.usuario_empresa VALUES ('INSPETOR', 99);", "foreign key"},
           Case{"not null", "INSERT INTO korva_ven.entidade VALUES (4, 40, NULL, 'F', NULL, NULL, NULL);",
                "null value"},
       }) {
    try {
      server.psql(c.sql, "planta");
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << c.what << " accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.state), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST_F(ServerSchema, IndexesAndViewsAreMade) {
  EXPECT_EQ(
      server.psql(
          "SELECT count(*) FROM pg_indexes WHERE schemaname = 'korva_pec' AND tablename = 'lote_abate';",
          "planta"),
      "3\n");  // its key, and the indexes on (DATA, SEQUENCIA) and on its purchase order
  // Counting zero rows still proves that the view exists and its query runs.
  EXPECT_EQ(server.psql("SELECT count(*) FROM korva_pec.v_descricao_ponto_controle;", "planta"), "0\n");
}

TEST_F(ServerSchema, AFailedInstallLeavesNothingBehind) {
  server.psql("CREATE DATABASE metade;");
  // An object already in place makes the script collide. Afterwards korva_mat must be the sole
  // korva schema; another one in the list would be left over from the failed install.
  server.psql("CREATE SCHEMA korva_mat; CREATE TABLE korva_mat.camara (x int);", "metade");
  EXPECT_THROW(server.psql(serverSchemaScript(), "metade"), std::runtime_error);
  EXPECT_EQ(
      server.psql(
          "SELECT string_agg(nspname, ',' ORDER BY nspname) FROM pg_namespace WHERE nspname LIKE 'korva%';",
          "metade"),
      "korva_mat\n");
}

TEST_F(ServerSchema, TheToolInstallsWithThePasswordFromTheEnvironmentAndNamesAFailure) {
  server.psql("CREATE DATABASE pela_ferramenta;");
  std::ostringstream out, err;
  // The wrong password goes first, while err holds nothing else: the tool must return 1 and report
  // Oracle's invalid-login code without echoing the password.
  qputenv("KORVA_PASSWORD", "Errada-123");
  EXPECT_EQ(runPlantDbTool({"install-schema", server.uri("pela_ferramenta"), "--user", server.adminUser()},
                           out, err),
            1);
  EXPECT_NE(err.str().find("ORA-01017"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("Errada-123"), std::string::npos) << err.str();

  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  EXPECT_EQ(runPlantDbTool({"install-schema", server.uri("pela_ferramenta"), "--user", server.adminUser()},
                           out, err),
            0)
      << err.str();
  // The environment belongs to the whole process, so the password is removed before other tests
  // run.
  qunsetenv("KORVA_PASSWORD");
  EXPECT_NE(out.str().find("pela_ferramenta"), std::string::npos) << out.str();
  // Querying an installed table shows that the script reached this database, beyond what the exit
  // code says.
  EXPECT_EQ(server.psql("SELECT count(*) FROM korva_pec.registro_abate;", "pela_ferramenta"), "0\n");
}

}  // namespace
}  // namespace korva::plantdb
