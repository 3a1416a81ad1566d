// The translator's function table names SQLite functions; each must exist on a session's connection
// with an argument count the generated call uses. A typo or a missing registration shows here, not
// in a user's statement.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/sql/function_map.h"
#include "platform/sqlite/plant_fixture.h"

namespace korva::sqlite::test {
namespace {

// (name in upper case, argument count; -1 for a variadic registration) of every function on the
// connection.
std::set<std::pair<std::string, int>> registeredFunctions(Session& session) {
  std::set<std::pair<std::string, int>> out;
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(session.handle(), "SELECT upper(name), narg FROM pragma_function_list", -1, &list,
                     nullptr);
  while (sqlite3_step(list) == SQLITE_ROW)
    out.emplace(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)), sqlite3_column_int(list, 1));
  sqlite3_finalize(list);
  return out;
}

bool accepts(const std::set<std::pair<std::string, int>>& functions, std::string_view name, int count) {
  const std::string upper(name);
  return functions.count({upper, count}) > 0 || functions.count({upper, -1}) > 0;
}

TEST(FunctionTable, EveryMappedFunctionIsRegisteredWithTheArgumentsItIsCalledWith) {
  PlantFixture plant;
  auto session = plant.open();
  const auto functions = registeredFunctions(*session);
  for (const sql::BuiltinFunction& f : sql::builtinFunctions()) {
    if (f.sqliteName.empty()) continue;
    if (f.sqliteArguments != sql::BuiltinFunction::kAsWritten) {
      if (f.sqliteArguments >= 0)
        EXPECT_TRUE(accepts(functions, f.sqliteName, f.sqliteArguments))
            << f.oracleName << " -> " << f.sqliteName;
      else
        EXPECT_TRUE(functions.count({std::string(f.sqliteName), -1}))
            << f.oracleName << " -> " << f.sqliteName;
      continue;
    }
    const int last = f.maxArgs < 0 ? f.minArgs + 3 : f.maxArgs;
    for (int count = f.minArgs; count <= last; ++count)
      EXPECT_TRUE(accepts(functions, f.sqliteName, count))
          << f.oracleName << " -> " << f.sqliteName << " with " << count << " arguments";
  }
  for (const sql::HelperFunction& h : sql::helperFunctions()) {
    if (h.arguments < 0)
      EXPECT_TRUE(functions.count({std::string(h.sqliteName), -1})) << h.sqliteName;
    else
      EXPECT_TRUE(accepts(functions, h.sqliteName, h.arguments)) << h.sqliteName << " with " << h.arguments;
  }
}

}  // namespace
}  // namespace korva::sqlite::test
