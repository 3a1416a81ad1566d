#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sqlite/session_state.h"
#include "platform/sqlite/statement.h"
#include "platform/sqlite/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korva::sqlite {

class ExtensionRegistry;

// One database session on a plant database file: a private SQLite connection, its Oracle session
// state (user, roles, NLS settings, package state), its session tables and its translation cache.
// Not thread-safe; one statement runs at a time. Every statement commits on completion.
class Session {
 public:
  // How long a statement waits for a lock another program holds before it fails with ORA-00054.
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  // Logs on; a wrong user or password throws "ORA-01017: invalid username/password; logon denied".
  // A missing file is no database: ORA-12154 (nothing is created). A file that is damaged, is no
  // plant database, or is locked by another program gives the file errors of
  // database_file_errors.h, and such a file is left untouched. A plant database is switched to
  // write-ahead logging (kept in the file): readers and writers in other processes on the same
  // machine no longer wait for each other. The file must live on a local file system, in a folder
  // where every program that opens it may create files (the log and its index sit beside it).
  static std::unique_ptr<Session> open(const std::string& databasePath, const std::string& user,
                                       const std::string& password,
                                       const ExtensionRegistry* extensions = nullptr,
                                       int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void close();
  bool isOpen() const;
  const std::string& databasePath() const { return path_; }

  // Translates (cached by text) and prepares an Oracle statement.
  Statement prepare(std::string_view oracleSql);
  // Prepares, binds and runs a statement to completion; returns the rows affected.
  int execute(std::string_view oracleSql, const std::vector<std::pair<std::string, Value>>& binds = {});

  SessionState& state() { return state_; }
  const SessionState& state() const { return state_; }
  const ExtensionRegistry& extensions() const { return *extensions_; }

  // The server clock (SYSDATE): the machine clock plus the database's clock offset, in days.
  DateTime serverNow() const;

  // For stored code written in C++: the raw connection, and a per-connection cache of prepared
  // SQLite statements keyed by their text (reset before they are handed out; never finalize them).
  sqlite3* handle() const { return db_; }
  sqlite3_stmt* cachedStatement(const std::string& sqliteSql);

  // The SQL translation of a statement, as the engine runs it (tests and diagnostics).
  std::string translate(std::string_view oracleSql);
  // The same statement over this file's catalog as the plant's PostgreSQL server would run it.
  std::string translateForServer(std::string_view oracleSql);
  // The same with the binds in the order the server's $1, $2 ... number them.
  std::vector<std::string> serverBindOrder(std::string_view oracleSql);

  struct Internals;
  Internals& internals() { return *internals_; }

 private:
  Session(std::string path, const ExtensionRegistry* extensions);
  void requirePlantDatabase();
  void runDatabaseChecks();
  void logOn(const std::string& user, const std::string& password);
  void useWriteAheadLog(int busyTimeoutMs);
  void createSessionObjects();

  std::string path_;
  const ExtensionRegistry* extensions_;
  sqlite3* db_ = nullptr;
  bool readerOnly_ = false;  // the user may read the file but not write it
  SessionState state_;
  std::unique_ptr<Internals> internals_;
};

}  // namespace korva::sqlite
