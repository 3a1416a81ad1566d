#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plantdb/calendar.h"
#include "plantdb/plant_database.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::plantdb::test {

// The demo plant's main slaughter date in the tests.
inline constexpr CivilDate kDemoDate{2025, 3, 10};
inline double demoDay() {
  return static_cast<double>(daysSince1899(kDemoDate));
}

// A demo database shared by the tests of one process (created on first use, 240 animals).
const std::string& sharedDemoDatabase();

// A new, empty plant database (schema, role, the demo user; no rows) in a fresh folder.
std::string newEmptyDatabase(const PlantAccess& access = {});

// Opens a session as the module does, as the demo user.
std::unique_ptr<sqlite::Session> openAsModule(const std::string& path, std::optional<double> company = 1);

using Row = std::vector<sqlite::Value>;
std::vector<Row> queryRows(sqlite::Session& session, const std::string& sql,
                           const std::vector<std::pair<std::string, sqlite::Value>>& binds = {});
// The single value of a one-row, one-column query.
sqlite::Value queryValue(sqlite::Session& session, const std::string& sql,
                         const std::vector<std::pair<std::string, sqlite::Value>>& binds = {});

// Runs raw SQLite SQL on the file (fixtures: the plant's own rows, written as the plant's systems would).
void executeRaw(const std::string& path, const std::string& sql);

}  // namespace korva::plantdb::test
