/*
 * Installs the same demo plant twice through runPlantDbTool, into a PostgreSQL database and into
 * an SQLite file, and compares them table by table. fileRows and serverRows let each engine write
 * its own rows as text in one agreed form; both end in sortedLines, so the order an engine returns
 * rows in does not matter. A second test makes the copy fail and checks what is left. The tests
 * share one server, so their database names must differ, and the server's password reaches the
 * tool through KORVA_PASSWORD, set just before the call and unset after it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "plantdb/plant_database.h"
#include "plantdb/plantdb_tool.h"
#include "plantdb/schema.h"
#include "support/postgres_server.h"

namespace korva::plantdb {
namespace {

using test::PostgresServer;

// A last line without a break still counts, and a final break adds no empty line: "b\na\n" gives a
// and b. Empty text gives no rows.
std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A table's rows as text made by plain SQL on the file: dates by SQLite's own calendar, whole
// numbers without a fraction, BLOBs in hex, columns joined by '|'.
std::vector<std::string> fileRows(sqlite3* db, const std::string& table) {
  std::string select;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
    std::string e;
    // Dates are day counts from 1899-12-30, so 45730.25 comes out as 2025-03-14 06:00:00, the form
    // to_char gives on the server.
    if (type == "DATE")
      // A DATE keeps whole seconds: the stored day fraction to the nearest second.
      e = "strftime('%Y-%m-%d %H:%M:%S', julianday('1899-12-30') + round(" + c + " * 86400) / 86400.0)";
    else if (type.rfind("NUMBER", 0) == 0)
      e = "CASE WHEN " + c + " = CAST(" + c + " AS INTEGER) THEN CAST(CAST(" + c +
          " AS INTEGER) AS TEXT) ELSE " + "CAST(" + c + " AS TEXT) END";
    else if (type == "BLOB")
      e = "CASE WHEN " + c + " IS NOT NULL THEN lower(hex(" + c + ")) END";  // hex(NULL) is
    else
      e = c;
    // In SQL a NULL joined with || makes the whole line NULL, so a NULL column is replaced by '~'
    // before joining; without it a row with one NULL would read back as a null pointer.
    select += (select.empty() ? "" : " || '|' || ") + ("coalesce(" + e + ", '~')");
  }
  sqlite3_finalize(info);
  std::string text;
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + select + " FROM " + table).c_str(), -1, &rows, nullptr);
  while (sqlite3_step(rows) == SQLITE_ROW)
    text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "\n";
  sqlite3_finalize(rows);
  return sortedLines(text);
}

// The same on the server, by the server's own functions.
std::vector<std::string> serverRows(PostgresServer& server, const std::string& database,
                                    const std::string& table) {
  // KORVA__USUARIO_EMPRESA splits at its first double underscore into korva and usuario_empresa.
  // Lower case is needed because PostgreSQL folds unquoted names and the catalogue query compares
  // them as plain strings.
  std::string schema = table.substr(0, table.find("__")), name = table.substr(table.find("__") + 2);
  std::transform(schema.begin(), schema.end(), schema.begin(), ::tolower);
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  // Each column's text, NULL as '~' as on the file's side.
  std::string select = server.psql(
      "SELECT string_agg('coalesce(' || CASE WHEN data_type = 'numeric' THEN 'trim_scale(' || column_name || ')::text'"
      " WHEN data_type LIKE 'timestamp%' THEN 'to_char(' || column_name || ', ''YYYY-MM-DD HH24:MI:SS'')'"
      " WHEN data_type = 'bytea' THEN 'encode(' || column_name || ', ''hex'')'"
      " ELSE column_name || '::text' END || ', ''~'')', ' || ''|'' || ' ORDER BY ordinal_position)"
      " FROM information_schema.columns WHERE table_schema = '" +
          schema + "' AND table_name = '" + name + "';",
      database);
  select.pop_back();  // psql's line break
  // The first query's answer is itself SQL: the select list for this one, in column order.
  return sortedLines(server.psql("SELECT " + select + " FROM " + schema + "." + name + ";", database));
}

TEST(ServerDemo, TheServerHoldsTheRowsOfAFileMadeWithTheSameOptions) {
  PostgresServer& server = PostgresServer::shared();
  server.psql("CREATE DATABASE demo;");
  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  std::ostringstream out, err;
  const std::vector<std::string> options{"--animals", "240", "--seed", "11", "--date", "14/03/2025"};
  std::vector<std::string> onServer{"create", server.uri("demo"), "--user", server.adminUser()};
  onServer.insert(onServer.end(), options.begin(), options.end());
  ASSERT_EQ(runPlantDbTool(onServer, out, err), 0) << err.str();
  qunsetenv("KORVA_PASSWORD");

  QTemporaryDir folder;
  const std::string file = folder.filePath("planta.db").toStdString();
  std::vector<std::string> onFile{"create",     file,  "--user",          "OPERADOR",
                                  "--password", "x-1", "--role-password", "y-2"};
  onFile.insert(onFile.end(), options.begin(), options.end());
  ASSERT_EQ(runPlantDbTool(onFile, out, err), 0) << err.str();

  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  size_t rows = 0;
  for (const std::string& table : plantTableNames()) {
    // Names holding __V_ are neither compared nor counted in rows.
    if (table.find("__V_") != std::string::npos) continue;
    std::vector<std::string> expected = fileRows(db, table);
    // The file opens the demo companies to its user, the server to its login.
    if (table == "KORVA__USUARIO_EMPRESA")
      for (std::string& row : expected) row.replace(0, row.find('|'), "KORVA_ADMIN");
    // The first field may just have been replaced, which can change the order fileRows left.
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> actual = serverRows(server, "demo", table);
    EXPECT_EQ(actual.size(), expected.size()) << table;
    // Stops at the first differing row, since one missing row shifts those that follow; the
    // smaller size keeps the index inside both lists.
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
      if (actual[i] != expected[i]) {
        ADD_FAILURE() << table << " row " << i << ":\n"
                      << actual[i].substr(0, 300) << "\n"
                      << expected[i].substr(0, 300);
        break;
      }
    rows += expected.size();
  }
  sqlite3_close(db);
  // Two sides that are both empty would agree, so a minimum of rows is asked for.
  EXPECT_GT(rows, 2000u);
}

TEST(ServerDemo, AFailureHalfwayLeavesTheDatabaseAsItWas) {
  PostgresServer& server = PostgresServer::shared();
  server.psql("CREATE DATABASE ocupado;");
  // A table the copy writes into, made unwritable for the login: the copy fails after the schema.
  server.psql(
      "CREATE ROLE instalador LOGIN PASSWORD 'Instala-9'; GRANT CREATE ON DATABASE ocupado TO instalador;"
      "ALTER DATABASE ocupado OWNER TO instalador;");
  server.psql("CREATE SCHEMA korva_ven; CREATE TABLE korva_ven.entidade (x int);", "ocupado");
  qputenv("KORVA_PASSWORD", "Instala-9");
  std::ostringstream out, err;
  EXPECT_EQ(
      runPlantDbTool({"create", server.uri("ocupado"), "--user", "instalador", "--animals", "20"}, out, err),
      1);
  qunsetenv("KORVA_PASSWORD");
  // The one schema left is korva_ven, made above by the test; a schema the installer had created
  // and kept would raise the count.
  EXPECT_EQ(server.psql("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'korva%';", "ocupado"), "1\n")
      << err.str();
}

}  // namespace
}  // namespace korva::plantdb
