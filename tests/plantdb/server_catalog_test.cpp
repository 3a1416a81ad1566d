// The translator's view of the demo plant read from the server's catalog, against the file's own view
// of the same plant: both are made from one schema script, so every table must read the same.
#include "platform/postgres/server_catalog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

#include "plantdb/demo_on_both.h"
#include "plantdb/plant_database.h"
#include "plantdb/plantdb_tool.h"
#include "platform/postgres/server_connection.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/session_internals.h"
#include "support/postgres_server.h"

namespace korva::plantdb {
namespace {

using korva::test::PostgresServer;
using plantdb::test::createDemoOnBoth;
using postgres::ServerCatalog;
using postgres::ServerConnection;

// Compares two views of one demo plant: the catalog read from a PostgreSQL server and the one an
// embedded SQLite session holds. The suite creates the plant once on both sides, and each test
// then opens its own server connection and file session. Tables are flattened to text lines by
// describe() so that a mismatch shows the differing column, while fileObjects() lists the expected
// names straight from the file, independently of either catalog. Functions and procedures are
// looked up by their dotted names and compared by argument counts, result type or server name.
constexpr const char* kDatabase = "catalogo";

// Gives the enum a readable name for failure messages. Unknown leaves the switch and shares the
// final return with any value outside the enum.
std::string typeText(sql::ValueType type) {
  switch (type) {
    case sql::ValueType::Number:
      return "Number";
    case sql::ValueType::Text:
      return "Text";
    case sql::ValueType::Date:
      return "Date";
    case sql::ValueType::Blob:
      return "Blob";
    case sql::ValueType::Unknown:
      break;
  }
  return "Unknown";
}

// One line per column with everything the translator reads about it, and the table's unique keys
// in a fixed order (an index's place in the catalog means nothing).
std::vector<std::string> describe(const sql::TableInfo& table) {
  // This line must stay first: the session table test removes the first line to compare the rest
  // when the stored names differ.
  std::vector<std::string> lines{"schema " + table.schema + " name " + table.sqliteName};
  // The per-column lists may be shorter than the column list. A missing entry reads as the
  // fallback, so an empty list and one full of false give the same text.
  const auto at = [](const auto& list, size_t i, auto fallback) {
    return i < list.size() ? list[i] : fallback;
  };
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const sql::ColumnLimits limits = at(table.columnLimits, i, sql::ColumnLimits{});
    std::ostringstream line;
    line << table.columns[i] << " " << typeText(table.columnTypes[i]) << " padded "
         << at(table.blankPadded, i, false) << " limits " << limits.precision << "," << limits.scale << ","
         << limits.size << " notnull " << at(table.notNull, i, false) << " timestamp "
         << at(table.timestampColumns, i, false);
    lines.push_back(line.str());
  }
  std::vector<std::string> keys;
  for (const auto& key : table.uniqueKeys) {
    std::string text = "unique";
    for (const auto& column : key) text += " " + column;
    keys.push_back(text);
  }
  // Only the order of the keys is evened out; columns keep their order within a key, so a key on
  // A, B still differs from one on B, A.
  std::sort(keys.begin(), keys.end());
  lines.insert(lines.end(), keys.begin(), keys.end());
  return lines;
}

// The plant's tables and views in the file, as SCHEMA.NAME, read by plain SQL from its dictionary.
std::vector<std::string> fileObjects(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* list = nullptr;
  // instr looks for two literal underscores, whereas in a LIKE pattern each underscore would match
  // any character. Names without the pair are left out, so the find below always succeeds.
  sqlite3_prepare_v2(
      db,
      "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND instr(name, '__') > 0 "
      "ORDER BY name",
      -1, &list, nullptr);
  std::vector<std::string> names;
  while (sqlite3_step(list) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
    // Only the first double underscore becomes a dot: KORVA_PEC__LOTE_ABATE turns into
    // KORVA_PEC.LOTE_ABATE, its single underscores untouched.
    names.push_back(name.replace(name.find("__"), 2, "."));
  }
  sqlite3_finalize(list);
  sqlite3_close(db);
  // The query's order no longer holds once the names change. KORVA_PEC__X sorts before KORVA__X,
  // since P comes before the underscore, but KORVA.X sorts before KORVA_PEC.X.
  std::sort(names.begin(), names.end());
  return names;
}

// The plant is costly enough to share, so the suite builds it once; connections are per test, so
// session state does not carry over from one test to the next.
class ServerCatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by pointer so the folder, and the plant file in it, lasts until the suite's teardown;
    // deleting the object removes the folder from disk.
    folder_ = new QTemporaryDir;
    file_ = createDemoOnBoth(kDatabase, *folder_, {"--animals", "40", "--seed", "3", "--date", "10/03/2025"});
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    PostgresServer& server = PostgresServer::shared();
    connection_ = ServerConnection::open(server.uri(kDatabase), server.adminUser(), server.adminPassword());
    // SET ROLE holds for this connection only, so each test repeats it, and it comes before the
    // call so that the procedure is called as korva_user.
    connection_->execute("SET ROLE korva_user");
    connection_->execute("CALL korva.make_session_objects()");
    embedded_ = openPlantSession(file_, "OPERADOR", "Senha1", "Papel2", 1);
  }

  static QTemporaryDir* folder_;
  static std::string file_;
  std::unique_ptr<ServerConnection> connection_;
  std::unique_ptr<sqlite::Session> embedded_;
};

QTemporaryDir* ServerCatalogTest::folder_ = nullptr;
std::string ServerCatalogTest::file_;

TEST_F(ServerCatalogTest, EveryTableAndViewReadsAsOnTheFile) {
  const ServerCatalog catalog(*connection_);
  const sql::Catalog& fileCatalog = embedded_->internals().catalog;
  const std::vector<std::string> objects = fileObjects(file_);
  // Guards against an empty listing, with which the loop below would check nothing and still pass.
  ASSERT_GT(objects.size(), 20u);
  std::vector<std::string> onServer;
  // rfind with position 0 is a starts-with test. Tables under PG_TEMP__ belong to the connection,
  // not the plant, and have their own test below.
  for (const auto& [key, table] : catalog.tables())
    if (table.sqliteName.rfind("PG_TEMP__", 0) != 0) onServer.push_back(key);
  std::sort(onServer.begin(), onServer.end());
  EXPECT_EQ(onServer, objects);
  for (const std::string& object : objects) {
    SCOPED_TRACE(object);
    const size_t dot = object.find('.');
    const auto expected = fileCatalog.findTable(object.substr(0, dot), object.substr(dot + 1));
    const auto actual = catalog.findTable(object.substr(0, dot), object.substr(dot + 1));
    // Stops the test here, because both results are dereferenced next.
    ASSERT_TRUE(expected && actual);
    // A copy, so the untyped column can be given its server type without touching the session's
    // catalog.
    sql::TableInfo file = *expected;
    // SQLite gives a view's computed column no type; the plant's only one, a concatenation of texts
    // (V_DESCRICAO_PONTO_CONTROLE.DESCRICAO_COMPLETA), is text on the server.
    for (size_t i = 0; i < file.columnTypes.size(); ++i) {
      if (file.columnTypes[i] != sql::ValueType::Unknown) continue;
      // Any other untyped column fails here under its full name instead of being quietly accepted
      // as text.
      EXPECT_EQ(object + "." + file.columns[i], "KORVA_PEC.V_DESCRICAO_PONTO_CONTROLE.DESCRICAO_COMPLETA");
      file.columnTypes[i] = sql::ValueType::Text;
    }
    EXPECT_EQ(describe(*actual), describe(file));
  }
}

TEST_F(ServerCatalogTest, SessionTableAndDualAsTheTranslatorReachesThem) {
  const ServerCatalog catalog(*connection_);
  const sql::Catalog& fileCatalog = embedded_->internals().catalog;
  // An empty schema stands for an unqualified name, so the session table is looked up both with
  // and without its schema.
  for (const auto& [schema, name] : std::vector<std::pair<std::string, std::string>>{
           {"KORVA", "CLAUSULA_IN"}, {"", "CLAUSULA_IN"}, {"", "DUAL"}}) {
    SCOPED_TRACE(schema + "." + name);
    const auto expected = fileCatalog.findTable(schema, name);
    const auto actual = catalog.findTable(schema, name);
    ASSERT_TRUE(expected && actual);
    std::vector<std::string> want = describe(*expected), have = describe(*actual);
    // The file names its session table KORVA__CLAUSULA_IN; the server's is the connection's own.
    want.erase(want.begin()), have.erase(have.begin());
    EXPECT_EQ(have, want);
    // The schema went with the removed first line, so it is compared separately; the stored name
    // is checked after the loop.
    EXPECT_EQ(actual->schema, expected->schema);
  }
  EXPECT_EQ(catalog.findTable("KORVA", "CLAUSULA_IN")->sqliteName, "PG_TEMP__CLAUSULA_IN");
  EXPECT_EQ(catalog.findTable("", "DUAL")->sqliteName, "DUAL");
  EXPECT_FALSE(catalog.findTable("KORVA_PEC", "NAO_EXISTE"));
  // A plant table is not found by its bare name, unlike the session table and DUAL; without a
  // schema it needs the joined form, as the next line shows.
  EXPECT_FALSE(catalog.findTable("", "LOTE_ABATE"));
  EXPECT_TRUE(catalog.findTable("", "KORVA_PEC__LOTE_ABATE"));
}

// Every function the file registers for the plant is on the server under its package__member name,
// with the same argument counts and result family.
TEST_F(ServerCatalogTest, PackagedFunctionsByTheirOracleNames) {
  const ServerCatalog catalog(*connection_);
  const sql::Catalog& fileCatalog = embedded_->internals().catalog;
  int compared = 0;
  // Goes from the file's functions to the server's, so functions that exist only on the server
  // play no part here.
  for (const auto& [name, definition] : embedded_->extensions().functions()) {
    SCOPED_TRACE(name);
    const auto expected = fileCatalog.findFunction(name);
    const auto actual = catalog.findFunction(name);
    ASSERT_TRUE(expected);
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->minArgs, expected->minArgs);
    EXPECT_EQ(actual->maxArgs, expected->maxArgs);
    EXPECT_EQ(typeText(actual->resultType), typeText(expected->resultType));
    ++compared;
  }
  // An empty registry would skip the loop and pass without comparing anything.
  EXPECT_GT(compared, 0);
  // Looked up in lower case here and in capitals for the procedure below; both resolve to a
  // lower-case server name where only the dot between package and member becomes a double
  // underscore.
  const auto getEmpresa = catalog.findFunction("korva.pkg_korva.get_empresa");
  ASSERT_TRUE(getEmpresa);
  EXPECT_EQ(getEmpresa->sqliteName, "korva.pkg_korva__get_empresa");
  const auto setEmpresa = catalog.findProcedure("KORVA.PKG_KORVA.SET_EMPRESA");
  ASSERT_TRUE(setEmpresa);
  EXPECT_EQ(setEmpresa->serverName, "korva.pkg_korva__set_empresa");
  EXPECT_EQ(setEmpresa->maxArgs, 1);
  EXPECT_TRUE(catalog.findProcedure("KORVA.SET_NLS_PARAMETERS"));
  // Functions and procedures are separate lookups: the name just found as a procedure must not be
  // found as a function.
  EXPECT_FALSE(catalog.findFunction("KORVA.PKG_KORVA.SET_EMPRESA"));
}

}  // namespace
}  // namespace korva::plantdb
