/*
 * Keeps password hashes, role grants, schema grants and settings in tables inside the database
 * file, and answers the checks a session makes against them. The writing functions run
 * installDictionary first; the reading ones create nothing and give a neutral answer when
 * dictionaryExists finds no users table. Names pass through upperIdentifier on the way in and in
 * lookups, so both sides must keep using it. SQL runs through Query, whose failures surface as
 * std::runtime_error.
 */
#include "platform/sqlite/security.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <stdexcept>

#include "platform/sql/identifier_case.h"
#include "platform/sqlite/exec_script.h"

namespace korva::sqlite::security {

using sql::upperIdentifier;

namespace {

// Applies to newly stored secrets. The count is saved in the row and checkSecret reads it back, so
// changing it leaves existing passwords valid.
constexpr int kIterations = 10000;

// Session::logOn catches this as std::exception and reports a fault of the file, not a wrong
// password.
void exec(sqlite3* db, const char* sql) {
  if (auto error = execScript(db, sql)) throw std::runtime_error("dictionary: " + *error);
}

// One prepared statement, finalized on scope exit.
class Query {
 public:
  Query(sqlite3* db, const char* sql) {
    // A throwing constructor skips the destructor, but SQLite leaves stmt_ null when preparing
    // fails, so nothing leaks.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("dictionary: ") + sqlite3_errmsg(db));
  }
  ~Query() { sqlite3_finalize(stmt_); }
  Query& text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes. Callers pass temporaries such as
    // upperIdentifier(name), which may be gone before step() runs. Bind positions count from 1.
    sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& blob(int i, const QByteArray& v) {
    sqlite3_bind_blob(stmt_, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& integer(int i, long long v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Query& real(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  // True means a row is ready to read, false that the statement has finished. An INSERT does its
  // work in the first call and returns false.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("dictionary: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  }
  // Column positions count from 0, unlike bind positions. The bytes are copied, so the result
  // stays valid after the next step.
  QByteArray blobAt(int i) const {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                      sqlite3_column_bytes(stmt_, i));
  }
  long long intAt(int i) const { return sqlite3_column_int64(stmt_, i); }
  double realAt(int i) const { return sqlite3_column_double(stmt_, i); }
  std::string textAt(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // SQL NULL becomes an empty string, since a std::string cannot be built from a null pointer.
    return t ? t : "";
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Looks for the users table alone, which stands for the whole set that installDictionary creates.
// Asking sqlite_master writes nothing, so a logon can use it on a file that must stay untouched.
bool dictionaryExists(sqlite3* db) {
  Query q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'KORVA_ENGINE_USERS'");
  return q.step();
}

// PBKDF2-HMAC-SHA256 (RFC 8018), a 32-byte key. libcrypto runs the rounds on one HMAC state
// instead of rebuilding it each round, which makes a logon several times cheaper. An empty result
// (a count the library refuses) matches no stored hash.
QByteArray pbkdf2(const std::string& password, const QByteArray& salt, int iterations) {
  QByteArray key(32, '\0');
  const int ok = PKCS5_PBKDF2_HMAC(
      password.data(), static_cast<int>(password.size()),
      reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()), iterations,
      EVP_sha256(), static_cast<int>(key.size()), reinterpret_cast<unsigned char*>(key.data()));
  return ok == 1 ? key : QByteArray();
}

QByteArray newSalt() {
  QByteArray salt(16, '\0');
  // Four 32-bit words fill exactly the 16 bytes above; the two sizes must change together.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
  return salt;
}

// Compares in time independent of where the first difference lies.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  // Differences are gathered instead of returning at the first one: 0x41 against 0x43 sets diff to
  // 0x02, and later equal bytes OR in 0, so it stays nonzero.
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Storing an existing name again replaces its salt, count and hash, so this also changes a
// password; grants sit in other tables and remain. A table name cannot be bound as a parameter, so
// it is joined into the SQL and must be a fixed name from the code.
void storeSecret(sqlite3* db, const char* table, const std::string& name, const std::string& password) {
  installDictionary(db);
  const QByteArray salt = newSalt();
  const std::string sql = std::string("INSERT OR REPLACE INTO ") + table +
                          " (NAME, SALT, ITERATIONS, HASH) VALUES (?1, ?2, ?3, ?4)";
  Query(db, sql.c_str())
      .text(1, upperIdentifier(name))
      .blob(2, salt)
      .integer(3, kIterations)
      .blob(4, pbkdf2(password, salt, kIterations))
      .step();
}

// nullopt-like: returns -1 when the name is unknown, 0 wrong, 1 right.
int checkSecret(sqlite3* db, const char* table, const std::string& name, const std::string& password) {
  if (!dictionaryExists(db)) return -1;
  const std::string sql = std::string("SELECT SALT, ITERATIONS, HASH FROM ") + table + " WHERE NAME = ?1";
  Query q(db, sql.c_str());
  q.text(1, upperIdentifier(name));
  if (!q.step()) return -1;
  // The hash is derived again with the row's own salt and count, then compared with the stored
  // one.
  return sameBytes(pbkdf2(password, q.blobAt(0), static_cast<int>(q.intAt(1))), q.blobAt(2)) ? 1 : 0;
}

}  // namespace

// Safe to repeat, as existing tables are kept. The primary keys matter to the writers below: OR
// REPLACE and OR IGNORE act on a key conflict. VALUE has no declared type, so it keeps the type
// that was bound.
void installDictionary(sqlite3* db) {
  exec(
      db,
      "CREATE TABLE IF NOT EXISTS KORVA_ENGINE_USERS (NAME TEXT PRIMARY KEY, SALT BLOB, ITERATIONS INTEGER, HASH BLOB);"
      "CREATE TABLE IF NOT EXISTS KORVA_ENGINE_ROLES (NAME TEXT PRIMARY KEY, SALT BLOB, ITERATIONS INTEGER, HASH BLOB);"
      "CREATE TABLE IF NOT EXISTS KORVA_ENGINE_USER_ROLES (USER_NAME TEXT, ROLE TEXT, PRIMARY KEY (USER_NAME, ROLE));"
      "CREATE TABLE IF NOT EXISTS KORVA_ENGINE_ROLE_SCHEMAS (ROLE TEXT, SCHEMA_NAME TEXT, PRIMARY KEY (ROLE, SCHEMA_NAME));"
      "CREATE TABLE IF NOT EXISTS KORVA_ENGINE_SETTINGS (NAME TEXT PRIMARY KEY, VALUE);");
}

void createUser(sqlite3* db, const std::string& user, const std::string& password) {
  storeSecret(db, "KORVA_ENGINE_USERS", user, password);
}

void createRole(sqlite3* db, const std::string& role, const std::string& password) {
  storeSecret(db, "KORVA_ENGINE_ROLES", role, password);
}

// Neither name is checked, so a grant may come before the user or role exists. Repeating a grant
// changes nothing.
void grantRole(sqlite3* db, const std::string& role, const std::string& user) {
  installDictionary(db);
  Query(db, "INSERT OR IGNORE INTO KORVA_ENGINE_USER_ROLES (USER_NAME, ROLE) VALUES (?1, ?2)")
      .text(1, upperIdentifier(user))
      .text(2, upperIdentifier(role))
      .step();
}

void grantSchemas(sqlite3* db, const std::string& role, const std::vector<std::string>& schemas) {
  installDictionary(db);
  // Without a transaction opened by the caller, each insert commits by itself, and a failure
  // leaves the earlier schemas granted.
  for (const std::string& schema : schemas)
    Query(db, "INSERT OR IGNORE INTO KORVA_ENGINE_ROLE_SCHEMAS (ROLE, SCHEMA_NAME) VALUES (?1, ?2)")
        .text(1, upperIdentifier(role))
        .text(2, upperIdentifier(schema))
        .step();
}

void setServerClockOffset(sqlite3* db, double seconds) {
  installDictionary(db);
  Query(db, "INSERT OR REPLACE INTO KORVA_ENGINE_SETTINGS (NAME, VALUE) VALUES ('SERVER_CLOCK_OFFSET', ?1)")
      .real(1, seconds)
      .step();
}

// A missing dictionary or setting gives 0, which makes the server clock equal to the machine
// clock. Session::serverNow divides the value by 86400, so 3600 moves it by 1/24 of a day.
double serverClockOffset(sqlite3* db) {
  if (!dictionaryExists(db)) return 0;
  Query q(db, "SELECT VALUE FROM KORVA_ENGINE_SETTINGS WHERE NAME = 'SERVER_CLOCK_OFFSET'");
  return q.step() ? q.realAt(0) : 0;
}

// An unknown user (-1) and a wrong password (0) both give false, so the caller cannot tell them
// apart.
bool checkUserPassword(sqlite3* db, const std::string& user, const std::string& password) {
  return checkSecret(db, "KORVA_ENGINE_USERS", user, password) == 1;
}

bool userExists(sqlite3* db, const std::string& user) {
  if (!dictionaryExists(db)) return false;
  Query q(db, "SELECT 1 FROM KORVA_ENGINE_USERS WHERE NAME = ?1");
  q.text(1, upperIdentifier(user));
  return q.step();
}

int checkRolePassword(sqlite3* db, const std::string& user, const std::string& role,
                      const std::string& password) {
  if (!dictionaryExists(db)) return 1924;
  Query granted(db, "SELECT 1 FROM KORVA_ENGINE_USER_ROLES WHERE USER_NAME = ?1 AND ROLE = ?2");
  granted.text(1, upperIdentifier(user)).text(2, upperIdentifier(role));
  // The grant is tested before the password, so a role not granted to the user gives 1924 whatever
  // password was sent. 1979 is left for a granted, existing role with a wrong password.
  if (!granted.step()) return 1924;
  const int check = checkSecret(db, "KORVA_ENGINE_ROLES", role, password);
  if (check < 0) return 1924;
  return check == 1 ? 0 : 1979;
}

std::vector<std::string> protectedSchemas(sqlite3* db) {
  std::vector<std::string> out;
  if (!dictionaryExists(db)) return out;
  // DISTINCT because several roles may be granted the same schema. Session::logOn copies the
  // result into the set that Session::prepare checks.
  Query q(db, "SELECT DISTINCT SCHEMA_NAME FROM KORVA_ENGINE_ROLE_SCHEMAS");
  while (q.step()) out.push_back(q.textAt(0));
  return out;
}

// An unknown role and a role without schemas both give an empty list.
std::vector<std::string> schemasOfRole(sqlite3* db, const std::string& role) {
  std::vector<std::string> out;
  if (!dictionaryExists(db)) return out;
  Query q(db, "SELECT SCHEMA_NAME FROM KORVA_ENGINE_ROLE_SCHEMAS WHERE ROLE = ?1");
  q.text(1, upperIdentifier(role));
  while (q.step()) out.push_back(q.textAt(0));
  return out;
}

}  // namespace korva::sqlite::security
