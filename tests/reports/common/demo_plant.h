#pragma once
// A demo plant database created by the plant database tool, and the module's session opened on it
// the way the host opens it (Global_Library with its after-open sequence).

#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <memory>
#include <string>

class TGlobal_Library;

namespace korva::reports::test {

// The slaughter date of the demo plant; the day before has a quarter of the animals.
QDate DemoDate();
inline constexpr int kDemoAnimals = 400;
inline constexpr int kDemoSeed = 7;

// Lines of the demo plant: company 1 prints the issue date and classifies per side, company 2 not.
inline constexpr int kLineOfCompany1 = 1;
inline constexpr int kLineOfCompany2 = 10;

// The demo database, created once per test process with `korva-plantdb create`.
const QString& DemoFile();
// The demo plant with a busy slaughter day on the same date (10,910 animals, as the benchmarks
// have it): long chamber lists and summaries whose legends fall anywhere on a page. Created once
// per test process.
const QString& BusyDayFile();
// A private copy of the demo database, for tests that change it.
QString CopyOfDemo();

// What the host's connection settings name to open a plant database: the file or the server
// (Database), and the plant login.
struct PlantLogin {
  QString database;
  QString user;
  QString password;
};
// The demo file with its login.
PlantLogin FileLogin(const QString& arquivo = DemoFile());

// Opens Global_Library on a plant database; closes and frees it when destroyed.
class PlantSession {
 public:
  explicit PlantSession(const QString& arquivo = DemoFile(), int empresa = 1);
  explicit PlantSession(const PlantLogin& login, int empresa = 1);
  ~PlantSession();
  PlantSession(const PlantSession&) = delete;
  PlantSession& operator=(const PlantSession&) = delete;

  TGlobal_Library& library() { return *library_; }

 private:
  std::unique_ptr<TGlobal_Library> library_;
};

// Plain SQLite access to a plant file, apart from the module's engine, for the expected values of a
// test and for changing a copy of the database.
class PlantFile {
 public:
  explicit PlantFile(const QString& arquivo = DemoFile());
  ~PlantFile();
  PlantFile(const PlantFile&) = delete;
  PlantFile& operator=(const PlantFile&) = delete;

  void exec(const std::string& sql);
  // The first column of the first row as a number (0 when there is none).
  double number(const std::string& sql);
  // Every row, columns joined with '|'.
  std::vector<std::string> rows(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

// The slaughter date as the plant stores it: days since 30/12/1899.
long DemoDay();

}  // namespace korva::reports::test
