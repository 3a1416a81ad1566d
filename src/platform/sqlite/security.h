#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace korva::sqlite {

// Users, roles and grants that the engine keeps inside the database file, as the server's
// dictionary does. A plant database is built with these; sessions check them.
//
// A schema becomes protected when a role is granted access to it: a session then reads or writes
// its tables only when the connected user is the schema's owner (same name) or has enabled a role
// granted on it (SET ROLE r IDENTIFIED BY pw); otherwise ORA-00942.
namespace security {

// Creates the dictionary tables when missing (every function below does it first).
void installDictionary(sqlite3* db);

// Passwords are kept as salted, iterated hashes (PBKDF2-HMAC-SHA256), never in clear.
void createUser(sqlite3* db, const std::string& user, const std::string& password);
void createRole(sqlite3* db, const std::string& role, const std::string& password);
void grantRole(sqlite3* db, const std::string& role, const std::string& user);
void grantSchemas(sqlite3* db, const std::string& role, const std::vector<std::string>& schemas);

// The server's clock runs at the machine clock plus this offset (seconds, may be negative).
void setServerClockOffset(sqlite3* db, double seconds);
double serverClockOffset(sqlite3* db);

// Checks and queries used by sessions.
bool checkUserPassword(sqlite3* db, const std::string& user, const std::string& password);
bool userExists(sqlite3* db, const std::string& user);
// 0: fine; otherwise the Oracle error number (role unknown or not granted, wrong password).
int checkRolePassword(sqlite3* db, const std::string& user, const std::string& role,
                      const std::string& password);
std::vector<std::string> protectedSchemas(sqlite3* db);
std::vector<std::string> schemasOfRole(sqlite3* db, const std::string& role);

}  // namespace security
}  // namespace korva::sqlite
