/*
 * Prepares a database file over a raw SQLite connection, then opens sessions on the same path. The
 * user, the role and its grants are in place before the caller's DDL runs. Each session is handed
 * the fixture's own extension registry, and its role stays off until SET ROLE is executed with the
 * password.
 */
#include "platform/sqlite/plant_fixture.h"

#include <stdexcept>

#include "support/test_paths.h"

namespace korva::sqlite::test {

PlantFixture::PlantFixture(const std::string& ddl) {
  path_ = (korva::test::scratchDir() + "/plant.db").toStdString();
  if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot create " + path_);
  security::createUser(db_, "KORVA_APP", "senha");
  security::createRole(db_, "KORVA_USER", kRolePassword);
  security::grantRole(db_, "KORVA_USER", "KORVA_APP");
  security::grantSchemas(db_, "KORVA_USER", {"KORVA_PEC"});
  extensions_.addSessionTable(
      {"KORVA.CLAUSULA_IN", "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)"});
  if (!ddl.empty()) exec(ddl);
}

PlantFixture::~PlantFixture() {
  sqlite3_close(db_);
}

void PlantFixture::exec(const std::string& sql) {
  char* error = nullptr;
  // Runs every statement in the string and stops at the first failure; the message is copied
  // before SQLite's buffer is freed.
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "";
    sqlite3_free(error);
    throw std::runtime_error("fixture: " + message);
  }
}

std::unique_ptr<Session> PlantFixture::open(const std::string& user, const std::string& password) {
  return Session::open(path_, user, password, &extensions_);
}

std::unique_ptr<Session> PlantFixture::openWithRole() {
  auto session = open();
  session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + kRolePassword);
  return session;
}

}  // namespace korva::sqlite::test
