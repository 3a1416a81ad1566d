/*
 * Creates plant databases in scratch folders, opens sessions on them and moves rows in and out for
 * the tests. A test either takes the shared demo file or makes an empty one, fills it with raw SQL
 * and then queries it through a session. Raw SQL uses its own short-lived connection, so it can
 * also change a file that a session has open.
 */
#include "plantdb/plant_fixture.h"

#include <sqlite3.h>

#include <QDir>
#include <stdexcept>

#include "support/test_paths.h"

namespace korva::plantdb::test {

const std::string& sharedDemoDatabase() {
  // The static initialiser runs once per process, and the fixed seed and date are meant to keep
  // the data repeatable. Changes a test makes to this file are seen by later tests.
  static const std::string path = [] {
    const std::string file = QDir(korva::test::scratchDir()).filePath("demo.db").toStdString();
    DemoOptions options;
    options.animals = 240;
    options.seed = 7;
    options.date = kDemoDate;
    createDemoPlantDatabase(file, PlantAccess{}, options);
    return file;
  }();
  return path;
}

std::string newEmptyDatabase(const PlantAccess& access) {
  const std::string file = QDir(korva::test::scratchDir()).filePath("plant.db").toStdString();
  createEmptyPlantDatabase(file, access);
  return file;
}

std::unique_ptr<sqlite::Session> openAsModule(const std::string& path, std::optional<double> company) {
  return openPlantSession(path, kDemoUser, kDemoPassword, kDefaultRolePassword, company);
}

std::vector<Row> queryRows(sqlite::Session& session, const std::string& sql,
                           const std::vector<std::pair<std::string, sqlite::Value>>& binds) {
  sqlite::Statement statement = session.prepare(sql);
  for (const auto& [name, value] : binds) statement.bind(name, value);
  std::vector<Row> rows;
  const int columns = static_cast<int>(statement.columns().size());
  while (statement.next()) {
    Row row;
    for (int i = 0; i < columns; ++i) row.push_back(statement.value(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

sqlite::Value queryValue(sqlite::Session& session, const std::string& sql,
                         const std::vector<std::pair<std::string, sqlite::Value>>& binds) {
  const auto rows = queryRows(session, sql, binds);
  // Throwing keeps a query with no row or several from passing as a value.
  if (rows.size() != 1 || rows[0].size() != 1) throw std::logic_error("expected one value from: " + sql);
  return rows[0][0];
}

void executeRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the connection is closed before any
  // throw.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

}  // namespace korva::plantdb::test
