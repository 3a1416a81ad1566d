/*
 * Creates plant database files and opens sessions on them. A new database is built under a
 * temporary name: schema and version first, then role, grants and user, then optionally the demo
 * rows and company access. Only commit() gives it its final name, so an exception on the way
 * leaves nothing at the requested path. Opening a session registers the stored code, logs on, and
 * then enables the role before running the setup procedures.
 */
#include "plantdb/plant_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "plantdb/plant_extensions.h"
#include "plantdb/schema.h"
#include "plantdb/schema_version.h"
#include "platform/sql/identifier_case.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session.h"

namespace korva::plantdb {

using sql::upperIdentifier;

namespace {

void syncToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// An open SQLite handle on a file being built; the file is removed unless commit() is reached.
class NewDatabaseFile {
 public:
  explicit NewDatabaseFile(const std::string& path) : path_(path), building_(path + ".criando") {
    std::error_code error;
    // The overload with an error code does not throw, so a path that is too long can be told apart
    // and reported with a shortened name.
    const bool exists = std::filesystem::exists(path, error);
    if (error.value() == ENAMETOOLONG) {
      throw std::runtime_error("O caminho do arquivo é longo demais para o sistema (" +
                               std::to_string(path.size()) + " bytes): '" + sqlite::shortenedPath(path) +
                               "'.");
    }
    if (exists) throw std::runtime_error("O arquivo " + path + " já existe.");
    // A build cut short by a crash can leave this file behind; without the removal SQLite would
    // open it and the schema would be created on top of old tables.
    std::filesystem::remove(building_);
    if (sqlite3_open_v2(building_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails, and it owns the message, so
      // the text is copied before closing. The destructor does not run when a constructor throws,
      // so the handle must be closed here.
      const std::string message = db_ ? sqlite3_errmsg(db_) : "sem memória";
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("Não foi possível criar o arquivo " + path + ": " + message);
    }
    // The file is built under another name and renamed when complete, so a crash leaves no half
    // database behind: no journal or per-statement sync is needed while building; one sync at the end.
    sqlite3_exec(db_, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  }
  ~NewDatabaseFile() {
    if (db_) sqlite3_close(db_);
    // Reached uncommitted when a build step or commit() itself throws; the handle is closed first,
    // then the partial file goes.
    if (!committed_) std::filesystem::remove(building_);
  }
  sqlite3* handle() const { return db_; }
  void commit() {
    // Born in write-ahead-log mode: the report module reads while the plant's programs write.
    if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error("Não foi possível preparar o arquivo " + path_ + ": " + sqlite3_errmsg(db_));
    // Closing lets SQLite finish with the file before it is synced and renamed. The null handle
    // keeps the destructor from closing it twice, and committed_ is set last so that a failed
    // rename still removes the temporary file.
    sqlite3_close(db_);
    db_ = nullptr;
    syncToDisk(building_);
    std::filesystem::rename(building_, path_);
    committed_ = true;
  }

 private:
  std::string path_;
  std::string building_;
  sqlite3* db_ = nullptr;
  bool committed_ = false;
};

void checkAccess(const PlantAccess& access) {
  if (access.user.empty()) throw std::runtime_error("Informe o usuário do banco de dados.");
  if (access.password.empty()) throw std::runtime_error("Informe a senha do usuário do banco de dados.");
  if (access.rolePassword.empty()) throw std::runtime_error("Informe a senha do papel KORVA_USER.");
}

// Schema and version are written in one transaction. The order afterwards matters: the role must
// exist before it receives the schemas, and the user before it receives the role.
void buildSchemaAndAccess(sqlite3* db, const PlantAccess& access) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  createPlantSchema(db);
  writeSchemaVersion(db);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite::security::createRole(db, kRoleName, access.rolePassword);
  sqlite::security::grantSchemas(db, kRoleName, plantSchemas());
  sqlite::security::createUser(db, access.user, access.password);
  sqlite::security::grantRole(db, kRoleName, access.user);
}

// The role password travels inside the SET ROLE statement (the server does not take it as a bind),
// so only what an Oracle password may hold unquoted is let through.
void checkRolePasswordText(const std::string& password) {
  // The unsigned char parameter matters because std::isalnum is undefined for negative values,
  // which bytes of accented letters can be. A text such as AB_1$ passes; one with a space, quote
  // or semicolon does not.
  const bool plain = !password.empty() && std::all_of(password.begin(), password.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#';
  });
  if (!plain) {
    throw sqlite::OracleError(sqlite::ora::kMissingRolePassword,
                              "missing or invalid password for role '" + std::string(kRoleName) + "'");
  }
}

}  // namespace

std::vector<std::string> plantSchemas() {
  return {"KORVA", "KORVA_PEC", "KORVA_MAT", "KORVA_PCP", "KORVA_FIS", "KORVA_VEN"};
}

void createEmptyPlantDatabase(const std::string& path, const PlantAccess& access) {
  // Checked before the file object exists, so a blank user or password touches nothing on disk.
  checkAccess(access);
  NewDatabaseFile file(path);
  buildSchemaAndAccess(file.handle(), access);
  file.commit();
}

DemoSummary createDemoPlantDatabase(const std::string& path, const PlantAccess& access,
                                    const DemoOptions& options) {
  checkAccess(access);
  NewDatabaseFile file(path);
  buildSchemaAndAccess(file.handle(), access);
  // writeDemoData runs its own transaction, so it has to come after the schema's COMMIT. Company
  // access follows while the handle is still open, since commit() closes it.
  const DemoSummary summary = writeDemoData(file.handle(), options);
  for (int company : {1, 2, 3}) allowCompany(file.handle(), access.user, company);
  file.commit();
  return summary;
}

void allowCompany(sqlite3* db, const std::string& user, int company) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(
          db, "INSERT OR IGNORE INTO KORVA__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2)", -1,
          &s, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("Falha ao liberar a empresa: ") + sqlite3_errmsg(db));
  }
  const std::string name = upperIdentifier(user);
  sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, company);
  const int rc = sqlite3_step(s);
  // Finalized before the result is checked, so the statement is released on the failure path too;
  // the connection still holds the error text afterwards.
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE)
    throw std::runtime_error(std::string("Falha ao liberar a empresa: ") + sqlite3_errmsg(db));
}

std::unique_ptr<sqlite::Session> openPlantSession(const std::string& path, const std::string& user,
                                                  const std::string& password,
                                                  const std::string& rolePassword,
                                                  std::optional<double> company) {
  registerPlantExtensionsGlobally();
  auto session = sqlite::Session::open(path, user, password);
  // Checked after logon, so a wrong user or password is reported ahead of a malformed role
  // password, and before the text is joined into the statement below.
  checkRolePasswordText(rolePassword);
  session->execute(std::string("SET ROLE ") + kRoleName + " IDENTIFIED BY " + rolePassword);
  session->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
  session->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                   {{"empresa", sqlite::Value::real(company.value_or(0))}});
  return session;
}

}  // namespace korva::plantdb
