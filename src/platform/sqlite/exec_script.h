#pragma once
// Runs statements that return no rows (DDL, PRAGMA, BEGIN/COMMIT scripts) with sqlite3_exec. Each
// caller words the failure for its own context, so the runner only hands back SQLite's message.

#include <sqlite3.h>

#include <optional>
#include <string>

namespace korva::sqlite {

// SQLite's message when a statement of the script failed (the rest is not run), or nothing.
inline std::optional<std::string> execScript(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return std::nullopt;
  std::string message = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  return message;
}

}  // namespace korva::sqlite
