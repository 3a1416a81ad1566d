#pragma once

#include <sqlite3.h>

#include <QString>
#include <string>

#include "platform/data/connection.h"
#include "platform/sqlite/extension_registry.h"

namespace korva::data::test {

// A small plant database file made the way the plant database is made: tables named
// SCHEMA__NAME with Oracle type spellings, dates as day counts, a user KORVA_APP (password
// "senha") and a role KORVA_USER that guards the schemas KORVA_PCP and KORVA_PEC, plus the
// per-session selection table KORVA.CLAUSULA_IN.
//
// Chambers 3, 7 and 9; openings 10 (chamber 3), 20 and 30 (chamber 7); six half carcasses.
class PlantFile {
 public:
  PlantFile();
  ~PlantFile();

  const QString& path() const { return path_; }
  sqlite3* db() const { return db_; }
  void exec(const std::string& sql);
  const sqlite::ExtensionRegistry* extensions() const { return &extensions_; }

  // A connection to this file as the module sets one up; its after-open handler enables the
  // role, so every table can be read. Not opened yet.
  void configure(Connection& connection, const QString& password = QStringLiteral("senha"));

  static constexpr const char* kRolePassword = "ROLE123";

 private:
  QString path_;
  sqlite3* db_ = nullptr;
  sqlite::ExtensionRegistry extensions_;
};

}  // namespace korva::data::test
