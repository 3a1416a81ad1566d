/*
 * Gives each test a new plant database on disk and a new session container pointing at nothing
 * yet. SetUp clears the settings, builds the database, adds company 12 and creates Global_Library;
 * TearDown deletes the container and clears the settings again. The connection stays closed until
 * a test calls openMain, or sets the parameters and lets a statement open it. Tests share the
 * container through the global pointer, so it must not be kept beyond TearDown.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <string>

#include "plantdb/plant_database.h"
#include "plantdb/plant_extensions.h"
#include "session/global_library.h"
#include "support/test_paths.h"

namespace korva::test {

// A demo plant database (company 1 with a logo, company 2 without, company 12 added here) and the
// module's session container opened on it the way DBSyncXE opens it.
class SessionFixture : public ::testing::Test {
 protected:
  static constexpr const char* kUser = "OPERADOR";
  static constexpr const char* kPassword = "senha-teste";

  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
    korva::plantdb::registerPlantExtensionsGlobally();
    // scratchDir returns a new folder on each call, so no test finds rows left by another.
    path_ = (scratchDir() + "/planta.db").toStdString();
    korva::plantdb::PlantAccess access;
    access.user = kUser;
    access.password = kPassword;
    korva::plantdb::DemoOptions options;
    options.animals = 20;
    options.date = {2025, 3, 5};
    korva::plantdb::createDemoPlantDatabase(path_, access, options);
    // Writes straight into the file, so the database must have been created by the line above.
    addCompany12();
    Global_Library = new TGlobal_Library;
  }

  void TearDown() override {
    delete Global_Library;
    Global_Library = nullptr;
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
  }

  void setConnectionParams(korva::data::Connection& connection, const QString& defaultCompany) {
    auto& params = connection.params();
    params.setValue(QStringLiteral("Database"), QString::fromStdString(path_));
    params.setValue(QStringLiteral("User_Name"), QLatin1String(kUser));
    params.setValue(QStringLiteral("Password"), QLatin1String(kPassword));
    // A null string means "do not set" and also does not remove a value set earlier, whereas an
    // empty string is stored as the parameter's value.
    if (!defaultCompany.isNull()) params.setValue(QStringLiteral("DEFAULT COMPANY"), defaultCompany);
  }

  void openMain(const QString& defaultCompany = QStringLiteral("1")) {
    setConnectionParams(Global_Library->DBXConnection, defaultCompany);
    Global_Library->DBXConnection.open();
  }

  std::string path_;

 private:
  // Goes through plain SQLite rather than the module's connection, so it works before the
  // container exists. The row and the user's permission for the company are two separate steps.
  void addCompany12() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                           "VALUES (12, 'Filial Doze')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    korva::plantdb::allowCompany(db, kUser, 12);
    sqlite3_close(db);
  }
};

}  // namespace korva::test
