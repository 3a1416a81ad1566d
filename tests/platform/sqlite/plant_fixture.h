#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session.h"

namespace korva::sqlite::test {

// A small database file built with the plant conventions (SCHEMA__NAME tables, Oracle type
// spellings, dates as day counts), a user KORVA_APP/senha and a role KORVA_USER on KORVA_PEC.
class PlantFixture {
 public:
  explicit PlantFixture(const std::string& ddl = {});
  ~PlantFixture();

  const std::string& path() const { return path_; }
  sqlite3* db() const { return db_; }
  void exec(const std::string& sql);
  std::unique_ptr<Session> open(const std::string& user = "KORVA_APP", const std::string& password = "senha");
  // A session with the role enabled, ready for queries on every schema.
  std::unique_ptr<Session> openWithRole();
  ExtensionRegistry& extensions() { return extensions_; }

  static constexpr const char* kRolePassword = "ROLE123";

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
  ExtensionRegistry extensions_;
};

}  // namespace korva::sqlite::test
