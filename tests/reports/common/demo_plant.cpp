/*
 * Creates demo plant databases with the plant tool and opens them in two ways: as the module's
 * session behind Global_Library, or as a plain SQLite handle for expected values and changes. The
 * two shared files are made on first use and kept for the process, so a test that writes plant
 * data should work on the copy. Date, seed, animal count and login are fixed here, which keeps the
 * creation and the later sign-in in step.
 */
#include "reports/common/demo_plant.h"

#include <QDir>
#include <QFile>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/connection_params.h"
#include "platform/sqlite/exec_script.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "support/test_paths.h"

namespace korva::reports::test {

namespace {

// The tool creates this user and FileLogin() signs in with it, so both take the same constants.
const char* kUsuario = "OPERADOR";
const char* kSenha = "korva-demo";

}  // namespace

QDate DemoDate() {
  return QDate(2026, 3, 10);
}

// Counts from 30/12/1899 as day 0, so 10/03/2026 is day 46091.
long DemoDay() {
  return static_cast<long>(QDate(1899, 12, 30).daysTo(DemoDate()));
}

namespace {

// A plant database on the demo date, created with `korva-plantdb create`.
QString createPlant(const QString& name, int animals, int seed) {
  const QString file = korva::test::scratchDir() + QStringLiteral("/") + name;
  std::ostringstream out, err;
  // The tool runs inside this process with its output captured, so a failure can be thrown with
  // the tool's own message.
  const int code = plantdb::runPlantDbTool(
      {"create", file.toStdString(), "--animals", std::to_string(animals), "--seed", std::to_string(seed),
       "--date", DemoDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--user", kUsuario,
       "--password", kSenha, "--role-password", session::ModuleSettings::rolePassword().toStdString()},
      out, err);
  if (code != 0) throw std::runtime_error("korva-plantdb create: " + err.str());
  return file;
}

}  // namespace

const QString& DemoFile() {
  // The static is filled by the first call only. If the creation throws it stays unset, and the
  // next call tries again.
  static const QString path = createPlant(QStringLiteral("planta-demo.db"), kDemoAnimals, kDemoSeed);
  return path;
}

const QString& BusyDayFile() {
  static const QString path = createPlant(QStringLiteral("busy-day.db"), 10910, 11);
  return path;
}

QString CopyOfDemo() {
  const QString copy = korva::test::scratchDir() + QStringLiteral("/planta-copia.db");
  // QFile::copy does not overwrite: it fails while a copy of that name is still there.
  if (!QFile::copy(DemoFile(), copy)) throw std::runtime_error("cannot copy the demo database");
  return copy;
}

PlantLogin FileLogin(const QString& arquivo) {
  return {arquivo, QLatin1String(kUsuario), QLatin1String(kSenha)};
}

PlantSession::PlantSession(const QString& arquivo, int empresa) : PlantSession(FileLogin(arquivo), empresa) {}

PlantSession::PlantSession(const PlantLogin& login, int empresa) {
  plantdb::registerPlantExtensionsGlobally();
  library_ = std::make_unique<TGlobal_Library>();
  // Set before open(), so code that reaches for the global during the opening finds this library.
  // There is one such global, so sessions must not overlap.
  Global_Library = library_.get();
  data::ConnectionParams& params = library_->DBXConnection.params();
  params.setValue(QLatin1String(data::ConnectionParams::kDatabase), login.database);
  params.setValue(QLatin1String(data::ConnectionParams::kUserName), login.user);
  params.setValue(QLatin1String(data::ConnectionParams::kPassword), login.password);
  params.setValue(QLatin1String(data::ConnectionParams::kDefaultCompany), QString::number(empresa));
  library_->DBXConnection.open();
}

PlantSession::~PlantSession() {
  // Cleared first, so the global does not point at a library that is being destroyed.
  Global_Library = nullptr;
  library_.reset();
}

PlantFile::PlantFile(const QString& arquivo) {
  // Without the create flag a missing file is an error instead of a new, empty database.
  if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot open " + arquivo.toStdString());
  }
}

PlantFile::~PlantFile() {
  sqlite3_close(db_);
}

void PlantFile::exec(const std::string& sql) {
  if (auto error = sqlite::execScript(db_, sql.c_str())) throw std::runtime_error("sqlite: " + *error);
}

std::vector<std::string> PlantFile::rows(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in " + sql);
  }
  std::vector<std::string> out;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      if (c > 0) row += '|';
      const unsigned char* text = sqlite3_column_text(statement, c);
      // NULL and empty text look the same here: a row of 'UE' and NULL becomes "UE|".
      row += text ? reinterpret_cast<const char*>(text) : "";
    }
    out.push_back(row);
  }
  sqlite3_finalize(statement);
  return out;
}

double PlantFile::number(const std::string& sql) {
  const std::vector<std::string> all = rows(sql);
  // For a one-column statement, no row and a NULL both give 0.
  return all.empty() || all.front().empty() ? 0.0 : std::stod(all.front());
}

}  // namespace korva::reports::test
