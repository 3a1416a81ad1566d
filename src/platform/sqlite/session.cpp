#include "platform/sqlite/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/sql/dialect.h"
#include "platform/sql/identifier_case.h"
#include "platform/sql/sql_error.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/exec_script.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/reader_vfs.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session_internals.h"

namespace korva::sqlite {

using sql::upperIdentifier;

namespace {

void exec(sqlite3* db, const std::string& sql) {
  if (auto error = execScript(db, sql.c_str())) throw errorFromMessage(*error);
}

// Column list with Oracle spellings -> SQLite: the declared type is kept as written (SQLite gives
// NUMBER and DATE numeric affinity, VARCHAR2 text affinity), so the declared precision survives.
std::string sessionTableDdl(const SessionTableDefinition& table) {
  return "CREATE TEMP TABLE IF NOT EXISTS " + sqliteObjectName(table.name) + " (" + table.columns + ")";
}

[[noreturn]] void throwUnresolved(const std::string& why) {
  throw OracleError(12154, "TNS:could not resolve the connect identifier specified (" + why + ")");
}

// The server's code for a name it cannot resolve, with the file named so the user knows where to look.
void requireDatabaseFile(const std::string& path) {
  if (path.empty()) throwUnresolved("nenhum arquivo de banco de dados foi informado");
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  if (error.value() == ENAMETOOLONG) throw pathTooLong(path);
  if (!regular) throwUnresolved("o arquivo do banco de dados " + path + " não existe ou não é um arquivo");
}

// A file this user may read but not write is opened read-only, through the layer that never creates
// the log files beside it, and the log's index is only read.
std::string readerUri(const std::string& path) {
  std::string uri = "file://";
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?mode=ro&readonly_shm=1";
}

// Asked with the effective ids, the ones the file system checks when SQLite opens the file.
bool mayOnlyRead(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
         faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

}  // namespace

Session::Session(std::string path, const ExtensionRegistry* extensions)
    : path_(std::move(path)),
      extensions_(extensions ? extensions : &ExtensionRegistry::global()),
      internals_(std::make_unique<Internals>(*this)) {}

Session::~Session() {
  close();
}

std::unique_ptr<Session> Session::open(const std::string& databasePath, const std::string& user,
                                       const std::string& password, const ExtensionRegistry* extensions,
                                       int busyTimeoutMs) {
  std::unique_ptr<Session> session(new Session(databasePath, extensions));
  requireDatabaseFile(databasePath);
  session->readerOnly_ = mayOnlyRead(databasePath);
  const int opened =
      session->readerOnly_
          ? sqlite3_open_v2(readerUri(databasePath).c_str(), &session->db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, readerVfsName())
          : sqlite3_open_v2(databasePath.c_str(), &session->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr);
  if (opened != SQLITE_OK) {
    const std::string reason = session->db_ ? sqlite3_errmsg(session->db_) : sqlite3_errstr(opened);
    sqlite3_close(session->db_);
    session->db_ = nullptr;
    throw databaseFileError(opened, databasePath, reason)
        .value_or(OracleError(12154, "TNS:could not resolve the connect identifier specified"));
  }
  sqlite3_busy_timeout(session->db_, busyTimeoutMs);
  sqlite3_extended_result_codes(session->db_, 1);
  // A double-quoted name is always a name, never a string; LIKE compares case as the server does.
  sqlite3_db_config(session->db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(session->db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_exec(session->db_, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
  // Sorts and window partitions of a report run stay in memory rather than in temporary files.
  sqlite3_exec(session->db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  // Until the logon succeeded nothing is written: a damaged file or a stranger's file stays as it is.
  session->requirePlantDatabase();
  session->runDatabaseChecks();
  session->logOn(user, password);
  session->useWriteAheadLog(busyTimeoutMs);
  session->createSessionObjects();
  return session;
}

void Session::requirePlantDatabase() {
  sqlite3_stmt* probe = nullptr;
  // Preparing reads the file's header and schema: a damaged file, one that is no database or one
  // locked by another program fails here.
  int rc = sqlite3_prepare_v2(
      db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'KORVA_ENGINE_USERS'", -1, &probe,
      nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(probe);
  sqlite3_finalize(probe);
  if (rc == SQLITE_ROW) return;
  std::optional<OracleError> fileError = rc == SQLITE_DONE ? std::nullopt : databaseFileError(db_, path_);
  // A file in write-ahead-log mode cannot be read without its log; a user who may only read the file
  // never makes one, so he waits for the owner's.
  if (readerOnly_ && (rc & 0xff) == SQLITE_CANTOPEN) fileError = readerWithoutLog(path_);
  close();
  if (fileError) throw *fileError;
  throw notAPlantDatabase(path_);
}

void Session::runDatabaseChecks() {
  try {
    for (const DatabaseCheck& check : extensions_->databaseChecks()) check(db_, path_);
  } catch (...) {
    close();
    throw;
  }
}

void Session::logOn(const std::string& user, const std::string& password) {
  bool valid = false;
  try {
    valid = security::checkUserPassword(db_, user, password);
  } catch (const std::exception&) {
    // The dictionary could not be read: the file is at fault, not the password.
    std::optional<OracleError> fileError = databaseFileError(db_, path_);
    close();
    if (fileError) throw *fileError;
    throw notAPlantDatabase(path_);
  }
  if (!valid) {
    close();
    throw OracleError(ora::kInvalidLogon, "invalid username/password; logon denied");
  }
  state_.user = upperIdentifier(user);
  for (const std::string& schema : security::protectedSchemas(db_))
    internals_->protectedSchemas.insert(schema);
  internals_->clockOffsetSeconds = security::serverClockOffset(db_);
}

// The plant's programs write to the file while reports read it. With a write-ahead log a reader
// sees the last commit made before its statement began and neither waits for a writer nor makes
// one wait, as on the server. The mode is kept in the file. Switching needs a moment alone with the
// file: when another program is using it in the old mode, this session goes on in that mode without
// waiting, and a later session switches. A file opened read-only is read as it is.
// The log and its index stay beside the file when the last session closes, with the file's owner and
// mode: a user who may only read the file reads through them and never has to make his own.
void Session::useWriteAheadLog(int busyTimeoutMs) {
  if (sqlite3_db_readonly(db_, "main") == 1) return;
  int keep = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  sqlite3_busy_timeout(db_, 0);
  sqlite3_stmt* pragma = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &pragma, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(pragma);
  sqlite3_finalize(pragma);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE || (rc & 0xff) == SQLITE_BUSY) return;
  OracleError error = databaseFileError(db_, path_).value_or(errorFromSqlite(db_));
  close();
  throw error;
}

void Session::createSessionObjects() {
  exec(db_, "CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY");
  for (const auto& [name, table] : extensions_->sessionTables()) {
    exec(db_, sessionTableDdl(table));
    for (size_t i = 0; i < table.indexes.size(); ++i) {
      const std::string object = sqliteObjectName(table.name);
      const std::string& index = table.indexes[i];
      const size_t where = index.find(" WHERE ");
      exec(db_, "CREATE INDEX IF NOT EXISTS temp." + object + "_" + std::to_string(i + 1) + " ON " + object +
                    " (" + index.substr(0, where) + ")" +
                    (where == std::string::npos ? "" : index.substr(where)));
    }
  }
  registerOracleFunctions(*this);
  registerStoredFunctions(*this);
}

void Session::close() {
  if (!db_) return;
  for (auto& [sql, stmt] : internals_->statementCache) sqlite3_finalize(stmt);
  internals_->statementCache.clear();
  for (auto& [sql, stmt] : internals_->idleStatements) sqlite3_finalize(stmt);
  internals_->idleStatements.clear();
  internals_->translations.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Session::isOpen() const {
  return db_ != nullptr;
}

DateTime Session::serverNow() const {
  const qint64 ms = QDateTime::currentDateTime().toMSecsSinceEpoch();
  // Local wall-clock time, as the server's SYSDATE reports it.
  const qint64 localMs = ms + static_cast<qint64>(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
  const double days = 25569.0 + static_cast<double>(localMs) / 86400000.0;
  return DateTime{days + internals_->clockOffsetSeconds / 86400.0};
}

sqlite3_stmt* Session::cachedStatement(const std::string& sqliteSql) {
  if (!db_) throw OracleError(ora::kNotConnected, "not connected to ORACLE");
  auto it = internals_->statementCache.find(sqliteSql);
  if (it == internals_->statementCache.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sqliteSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
      throw errorFromSqlite(db_);
    it = internals_->statementCache.emplace(sqliteSql, stmt).first;
  }
  sqlite3_reset(it->second);
  sqlite3_clear_bindings(it->second);
  return it->second;
}

namespace {
std::shared_ptr<const PreparedStatement> translateCached(Session& session, Session::Internals& in,
                                                         std::string_view oracleSql) {
  if (auto it = in.translations.find(oracleSql); it != in.translations.end()) return it->second;
  auto prepared = std::make_shared<PreparedStatement>();
  prepared->oracleSql = std::string(oracleSql);
  try {
    prepared->translation = sql::translate(oracleSql, in.catalog);
  } catch (const sql::SqlError& e) {
    throw OracleError(e.code(), e.text(), e.position());
  }
  (void)session;
  in.translations.emplace(prepared->oracleSql, prepared);
  return prepared;
}
}  // namespace

Statement Session::prepare(std::string_view oracleSql) {
  if (!db_) throw OracleError(ora::kNotConnected, "not connected to ORACLE");
  auto prepared = translateCached(*this, *internals_, oracleSql);
  for (const std::string& schema : prepared->translation.schemas) {
    const bool allowed = !internals_->protectedSchemas.count(schema) || schema == state_.user ||
                         internals_->grantedSchemas.count(schema);
    if (!allowed) throw OracleError(ora::kTableNotFound, "table or view does not exist");
  }
  return Statement(*this, std::move(prepared));
}

int Session::execute(std::string_view oracleSql, const std::vector<std::pair<std::string, Value>>& binds) {
  Statement statement = prepare(oracleSql);
  for (const auto& [name, value] : binds) statement.bind(name, value);
  statement.execute();
  return statement.rowsAffected();
}

std::string Session::translate(std::string_view oracleSql) {
  return translateCached(*this, *internals_, oracleSql)->translation.sql;
}

std::string Session::translateForServer(std::string_view oracleSql) {
  return sql::translate(oracleSql, internals_->catalog, sql::postgresDialect()).sql;
}

std::vector<std::string> Session::serverBindOrder(std::string_view oracleSql) {
  return sql::translate(oracleSql, internals_->catalog, sql::postgresDialect()).numberedBinds;
}

}  // namespace korva::sqlite
