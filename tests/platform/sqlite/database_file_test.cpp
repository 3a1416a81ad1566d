// Files that are not a healthy plant database: each gives an error about the file, naming it, never
// a logon failure; and the file is left exactly as it was, with nothing created beside it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <functional>

#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "support/test_paths.h"

namespace korva::sqlite::test {
namespace {

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here;
// the directory listing in the test below tells them apart.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A healthy plant file of a few pages, as bytes.
QByteArray healthyPlant() {
  // 400 rows with a 150-character name hold at least 60,000 bytes, well beyond the 8 * 4096 =
  // 32,768 the test requires. SQLite's printf repeats the character as often as the precision of
  // %c says.
  PlantFixture plant(
      "CREATE TABLE KORVA_PEC__LOTE_ABATE (ID_LOTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(200));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "INSERT INTO KORVA_PEC__LOTE_ABATE SELECT i, printf('%.150c', 'x') FROM n;");
  return contentsOf(QString::fromStdString(plant.path()));
}

// bounded(256) yields 0 to 255. The global generator is seeded by the system, so the bytes differ
// from run to run.
QByteArray randomBytes(int size) {
  QByteArray bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
  return bytes;
}

// A valid SQLite file without the plant's tables: it opens normally at the SQLite level, so it has
// to be told apart by its content.
QByteArray anotherProgramsDatabase() {
  const QString path = korva::test::scratchDir() + QStringLiteral("/other.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "CREATE TABLE notas (texto TEXT); INSERT INTO notas VALUES ('lista de compras');", nullptr,
               nullptr, nullptr);
  // Closing comes before reading so that the bytes returned are those of a finished file.
  sqlite3_close(db);
  return contentsOf(path);
}

TEST(DatabaseFile, ADamagedOrForeignFileIsReportedAsSuchAndLeftUntouched) {
  const QByteArray plant = healthyPlant();
  // Ensures that the cuts below remove real pages: half the file is still more than four pages of
  // 4,096 bytes, and the first page alone is less than an eighth of it.
  ASSERT_GT(plant.size(), 8 * 4096);
  QByteArray overwrittenSchema = plant;
  // The first 100 bytes are SQLite's file header and stay intact. The file still presents itself
  // as a database while the schema behind the header is noise, which is why this case expects
  // corruption and random bytes do not.
  overwrittenSchema.replace(100, 4000, randomBytes(4000));
  struct Case {
    const char* why;
    QByteArray bytes;
    int code;
  };
  // Content that never was a plant database expects kFileVerificationFailed; content that began as
  // the healthy plant file and was then cut or overwritten expects kDataBlockCorrupted.
  const Case cases[] = {
      {"empty file", QByteArray(), ora::kFileVerificationFailed},
      {"a text file", QByteArray("SERVER NAME=planta\r\nUSER NAME=operador\r\n"),
       ora::kFileVerificationFailed},
      {"random bytes", randomBytes(64 * 1024), ora::kFileVerificationFailed},
      {"another program's database", anotherProgramsDatabase(), ora::kFileVerificationFailed},
      {"cut to half its size", plant.left(plant.size() / 2), ora::kDataBlockCorrupted},
      {"cut to its first page", plant.left(4096), ora::kDataBlockCorrupted},
      {"schema page overwritten", overwrittenSchema, ora::kDataBlockCorrupted},
  };
  for (const Case& c : cases) {
    const QString folder = korva::test::scratchDir();
    const QString path = folder + QStringLiteral("/planta.db");
    write(path, c.bytes);
    try {
      Session::open(path.toStdString(), "KORVA_APP", "senha");
      ADD_FAILURE() << c.why << ": opened";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.code(), c.code) << c.why << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("'" + path.toStdString() + "'"), std::string::npos)
          << c.why << ": the file is named: " << e.what();
    }
    EXPECT_EQ(contentsOf(path), c.bytes) << c.why << ": the file is not touched";
    // Journal, -wal and -shm files would appear in this listing. The check relies on the folder
    // holding nothing else before the file is written.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("planta.db")})
        << c.why << ": nothing is created beside it";
  }
}

// The journal mode kept in the file, read by a connection of its own.
std::string journalModeOf(const std::string& path) {
  sqlite3* db = nullptr;
  // Opened read-only, so looking at the mode can't change it.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
  // The text is copied into a std::string here because SQLite's pointer is no longer valid once
  // the statement is finalized. A failed step gives an empty string, which matches neither mode
  // expected below.
  const std::string text =
      sqlite3_step(mode) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
  sqlite3_finalize(mode);
  sqlite3_close(db);
  return text;
}

// Write-ahead logging is recorded in the file itself, so a separate connection can see the switch.
// The order matters: the refused logon is checked first, while the file is still in "delete" mode.
TEST(DatabaseFile, AHealthyPlantFileIsSwitchedToWriteAheadLoggingAfterTheLogon) {
  PlantFixture plant;
  EXPECT_THROW(plant.open("KORVA_APP", "errada"), OracleError);
  EXPECT_EQ(journalModeOf(plant.path()), "delete") << "a refused logon changes nothing";
  auto session = plant.open();
  EXPECT_EQ(journalModeOf(plant.path()), "wal");
}

}  // namespace
}  // namespace korva::sqlite::test
