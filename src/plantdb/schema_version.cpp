/*
 * Marks a new plant file with its identity and decides whether an existing file or server database
 * can be used. The expected tables, views and columns come from a reference schema built once in
 * memory, and missingObjects compares them with whatever column lookup it is given.
 * checkPlantSchema looks at the header numbers first and passes a lookup on the open file;
 * checkPlantCatalog has no header to read and passes a lookup on the server's catalog. Both return
 * silently when nothing is missing and otherwise throw through refuse.
 */
#include "plantdb/schema_version.h"

#include <sqlite3.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "plantdb/schema.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::plantdb {

namespace {

using Columns = std::vector<std::string>;

int pragmaNumber(sqlite3* db, const char* pragma) {
  sqlite3_stmt* statement = nullptr;
  int value = 0;
  if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// The column names of a table or view as the file holds them; empty when there is no such object.
Columns columnsOf(sqlite3* db, const std::string& object) {
  Columns columns;
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr) != SQLITE_OK)
    return columns;
  sqlite3_bind_text(info, 1, object.c_str(), -1, SQLITE_TRANSIENT);
  // An error while stepping ends the loop just as the last row does, so the columns not reached
  // count as missing.
  while (sqlite3_step(info) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
  sqlite3_finalize(info);
  return columns;
}

// What the plant schema creates, read once from a database built in memory by the same code that
// builds a plant file, so the check can never drift from the schema.
const std::map<std::string, Columns>& expectedObjects() {
  // The static is filled on the first call and shared by later ones; C++ makes other threads wait
  // while it is being filled.
  static const std::map<std::string, Columns> objects = [] {
    std::map<std::string, Columns> result;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    createPlantSchema(db);
    // The map sorts by name, so missing objects are reported alphabetically and not in creation
    // order.
    for (const std::string& name : plantTableNames()) result[name] = columnsOf(db, name);
    sqlite3_close(db);
    return result;
  }();
  return objects;
}

// KORVA_PEC__LOTE_ABATE -> KORVA_PEC.LOTE_ABATE, as the statements and the user name it.
std::string oracleName(const std::string& sqliteName) {
  const size_t split = sqliteName.find("__");
  return split == std::string::npos ? sqliteName
                                    : sqliteName.substr(0, split) + "." + sqliteName.substr(split + 2);
}

// Tables, views and columns the plant schema makes that `columnsOf` (an object's columns, empty when
// there is none) does not find.
std::vector<std::string> missingObjects(const std::function<Columns(const std::string&)>& columnsOf) {
  std::vector<std::string> missing;
  for (const auto& [name, expected] : expectedObjects()) {
    const Columns present = columnsOf(name);
    // An absent object gets one message instead of one for each of its columns. Columns or objects
    // beyond the expected ones are not looked at.
    if (present.empty()) {
      missing.push_back("tabela " + oracleName(name) + " ausente");
      continue;
    }
    for (const std::string& column : expected) {
      bool found = false;
      for (const std::string& have : present)
        found = found || sqlite3_stricmp(have.c_str(), column.c_str()) == 0;
      if (!found) missing.push_back("coluna " + oracleName(name) + "." + column + " ausente");
    }
  }
  return missing;
}

// The first ten, and how many more.
std::string listed(const std::vector<std::string>& missing) {
  constexpr size_t kNamed = 10;
  std::string list;
  // With 12 missing, ten are named and the text ends in "; e mais 2"; with exactly ten nothing is
  // added.
  for (size_t i = 0; i < missing.size() && i < kNamed; ++i) list += (i ? "; " : "") + missing[i];
  if (missing.size() > kNamed) list += "; e mais " + std::to_string(missing.size() - kNamed);
  return list;
}

// Adds the closing full stop, so callers pass their text without one.
[[noreturn]] void refuse(const std::string& text) {
  throw sqlite::OracleError(sqlite::ora::kFileVerificationFailed, text + ".");
}

}  // namespace

void writeSchemaVersion(sqlite3* db) {
  const std::string pragmas = "PRAGMA application_id = " + std::to_string(kPlantApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kPlantSchemaVersion);
  if (sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("Falha ao gravar a versão do esquema: ") + sqlite3_errmsg(db));
}

void checkPlantSchema(sqlite3* db, const std::string& path) {
  const std::string file = "'" + path + "'";
  const int application = pragmaNumber(db, "PRAGMA application_id");
  const int version = pragmaNumber(db, "PRAGMA user_version");
  // An application_id of 0 passes here: an unmarked file is judged by its objects alone.
  if (application != 0 && application != kPlantApplicationId) {
    refuse("o arquivo " + file + " é o banco de dados de outro programa (application_id " +
           std::to_string(application) + "; o da planta é " + std::to_string(kPlantApplicationId) + ")");
  }
  // user_version is compared only under the plant's own application_id, since any program may use
  // that number. With id 0 and version 7 the check goes on to the objects, and the 7 appears only
  // in the message if something is missing.
  if (application == kPlantApplicationId && version > kPlantSchemaVersion) {
    refuse("o banco de dados da planta " + file + " tem a versão de esquema " + std::to_string(version) +
           ", mais nova que a versão " + std::to_string(kPlantSchemaVersion) +
           " que este módulo lê; instale a versão do módulo que acompanha o banco de dados");
  }
  const std::vector<std::string> missing =
      missingObjects([db](const std::string& name) { return columnsOf(db, name); });
  if (missing.empty()) return;
  refuse("o banco de dados da planta " + file + " não tem o que o módulo usa (versão de esquema " +
         std::to_string(version) + "): " + listed(missing));
}

void checkPlantCatalog(const sql::Catalog& catalog, const std::string& shown) {
  const std::vector<std::string> missing = missingObjects([&catalog](const std::string& name) {
    // KORVA_PEC__LOTE_ABATE is looked up as schema KORVA_PEC and table LOTE_ABATE. This relies on
    // every expected name holding the double underscore, as the plant schema writes them.
    const size_t split = name.find("__");
    const auto table = catalog.findTable(name.substr(0, split), name.substr(split + 2));
    // A table the catalog does not find becomes an empty list, which missingObjects reads as an
    // absent object.
    return table ? table->columns : Columns{};
  });
  if (missing.empty()) return;
  refuse("o banco de dados da planta " + shown + " não tem o que o módulo usa: " + listed(missing));
}

}  // namespace korva::plantdb
