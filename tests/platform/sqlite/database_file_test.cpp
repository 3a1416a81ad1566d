// Files that are not a healthy plant database: each gives an error about the file, naming it, never
// a logon failure; and the file is left exactly as it was, with nothing created beside it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <variant>

#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "support/second_program.h"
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

// A plant file in write-ahead-log mode, as every session leaves it.
QByteArray inWriteAheadLogMode(const QByteArray& plant) {
  const QString path = korva::test::scratchDir() + QStringLiteral("/wal.db");
  write(path, plant);
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return contentsOf(path);
}

// Where the user may read the plant file but SQLite may not create the log and its index beside it.
enum class ReadOnlyPlace {
  FolderTheUserCannotWrite,  // permissions: as root the check runs as user nobody
  ReadOnlyFileSystem,        // a tmpfs mounted read-only (needs root)
};

struct ReadOnlyCase {
  const char* why;
  ReadOnlyPlace place;
  bool writeAheadLog;  // the file's journal mode; otherwise the rollback journal
  bool fileWritable;
  int code;  // 0: the file opens and is read as it is
};

std::ostream& operator<<(std::ostream& out, const ReadOnlyCase& c) {
  return out << c.why;
}

// This thread's mounts, private to it: what the test mounts is seen by no other program.
bool privateMounts() {
  static const bool done = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return done;
}

// Root reads and writes any file whatever its permissions: the check runs with nobody's effective
// ids (or another account's), given back at the end of the scope (the real and saved ids stay root's).
class AsNobody {
 public:
  AsNobody() {
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    active_ = setegid(gid) == 0 && seteuid(uid) == 0;
  }
  explicit AsNobody(uid_t id) { active_ = setegid(id) == 0 && seteuid(id) == 0; }
  ~AsNobody() {
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // never go on with the wrong ids
  }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

class ReadOnlyPlantFile : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyPlantFile, IsReportedAsAFileThatCannotBeWrittenAndLeftUntouched) {
  const ReadOnlyCase& c = GetParam();
  const bool root = geteuid() == 0;
  // Outside the test's private scratch folder, which nobody may not enter.
  QTemporaryDir folderOwner;
  ASSERT_TRUE(folderOwner.isValid());
  const QString folder = folderOwner.path();
  const std::string path = (folder + QStringLiteral("/planta.db")).toStdString();
  ASSERT_EQ(chmod(folder.toUtf8().constData(), 0755), 0);
  const bool mounted = c.place == ReadOnlyPlace::ReadOnlyFileSystem;
  if (mounted) {
    if (!privateMounts()) GTEST_SKIP() << "mounting a read-only file system needs root with CAP_SYS_ADMIN";
    ASSERT_EQ(mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0, "size=8m,mode=0755"), 0);
  }
  struct Restore {
    std::string folder;
    bool mounted;
    ~Restore() {
      if (mounted) umount2(folder.c_str(), MNT_DETACH);
      chmod(folder.c_str(), 0755);
    }
  } restore{folder.toStdString(), mounted};

  const QByteArray plant = c.writeAheadLog ? inWriteAheadLogMode(healthyPlant()) : healthyPlant();
  write(QString::fromStdString(path), plant);
  // Root owns the file, so for nobody write access comes from "others"; anyone else owns it.
  const mode_t fileMode = c.fileWritable ? (root ? 0666 : 0644) : 0444;
  ASSERT_EQ(chmod(path.c_str(), fileMode), 0);
  if (mounted) {
    ASSERT_EQ(mount(nullptr, folder.toUtf8().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  } else {
    ASSERT_EQ(chmod(folder.toUtf8().constData(), root ? 0755 : 0555), 0);
  }

  std::optional<OracleError> error;
  int lots = -1;
  {
    std::optional<AsNobody> nobody;
    if (root && !mounted) {
      nobody.emplace();
      if (!nobody->active()) GTEST_SKIP() << "running as root without a way to take another user's ids";
    }
    try {
      auto session = Session::open(path, "KORVA_APP", "senha");
      session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + PlantFixture::kRolePassword);
      Statement count = session->prepare("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE");
      if (count.next()) lots = static_cast<int>(count.value(0).toInt64());
    } catch (const OracleError& e) {
      error = e;
    }
  }
  if (c.code == 0) {
    EXPECT_FALSE(error) << error->what();
    EXPECT_EQ(lots, 400) << "the file is read as it is";
  } else if (!error) {
    ADD_FAILURE() << "opened";
  } else {
    EXPECT_EQ(error->code(), c.code) << error->what();
    const std::string message = error->what();
    EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << "the file is named: " << message;
    EXPECT_NE(message.find("não permite gravação"), std::string::npos) << "the reason is given: " << message;
  }
  EXPECT_EQ(contentsOf(QString::fromStdString(path)), plant) << "the file is not touched";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("planta.db")})
      << "nothing is created beside it";
}

INSTANTIATE_TEST_SUITE_P(
    DatabaseFile, ReadOnlyPlantFile,
    ::testing::Values(ReadOnlyCase{"LogModeFileTheUserMayOnlyReadInAFolderHeCannotWrite",
                                   ReadOnlyPlace::FolderTheUserCannotWrite, true, false,
                                   ora::kCannotIdentifyFile},
                      ReadOnlyCase{"WritableFileInAFolderTheUserCannotWrite",
                                   ReadOnlyPlace::FolderTheUserCannotWrite, false, true,
                                   ora::kCannotIdentifyFile},
                      ReadOnlyCase{"LogModeFileOnAReadOnlyFileSystem", ReadOnlyPlace::ReadOnlyFileSystem,
                                   true, false, ora::kCannotIdentifyFile},
                      ReadOnlyCase{"RollbackJournalFileOnAReadOnlyFileSystemIsReadAsItIs",
                                   ReadOnlyPlace::ReadOnlyFileSystem, false, false, 0}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.why); });

// A file system with no room left where the plant file lies: the session cannot make the log beside
// the file, and the error says the disk is full.
TEST(DatabaseFile, AFullDiskIsNamedAsSuch) {
  if (!privateMounts()) GTEST_SKIP() << "mounting a small file system needs root with CAP_SYS_ADMIN";
  QTemporaryDir folderOwner;
  ASSERT_TRUE(folderOwner.isValid());
  const QString folder = folderOwner.path();
  ASSERT_EQ(mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0, "size=1m,mode=0755"), 0);
  struct Unmount {
    std::string folder;
    ~Unmount() { umount2(folder.c_str(), MNT_DETACH); }
  } unmount{folder.toStdString()};
  const std::string path = (folder + QStringLiteral("/planta.db")).toStdString();
  const QByteArray plant = inWriteAheadLogMode(healthyPlant());
  write(QString::fromStdString(path), plant);
  {
    QFile filler(folder + QStringLiteral("/enchimento"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  try {
    Session::open(path, "KORVA_APP", "senha");
    ADD_FAILURE() << "opened on a full disk";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), ora::kUnableToExtend) << e.what();
    EXPECT_NE(std::string(e.what()).find("sem espaço em disco para o banco de dados '" + path + "'"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(contentsOf(QString::fromStdString(path)), plant) << "the file is not touched";
}

// A path longer than the system takes: the error names it, shortened to its start and end.
TEST(DatabaseFile, APathTooLongIsNamedShortened) {
  const std::string start = "/tmp/" + std::string(200, 'p') + "/";
  std::string path = start;
  while (path.size() < 9990) path += std::string(100, 'q') + "/";
  path += "planta.db";
  try {
    Session::open(path, "KORVA_APP", "senha");
    ADD_FAILURE() << "opened";
  } catch (const OracleError& e) {
    const std::string message = e.what();
    EXPECT_EQ(e.code(), 12154) << message.substr(0, 300);
    EXPECT_EQ(message.find("filesystem error"), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("longo demais"), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("'" + path.substr(0, 60) + "..."), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("/planta.db'"), std::string::npos) << message.substr(0, 300);
    EXPECT_EQ(message.find(path), std::string::npos) << "the whole path is not repeated";
  }
}

// The plant's writer owns the plant file under an account of its own and writes it with its own
// program; reports run under an account that may only read the file, in a folder everyone may
// write. Whatever the reports do, the writer goes on writing, and nothing beside the file belongs to
// the reader.
class ReaderBesideTheWriter : public ::testing::Test {
 protected:
  static constexpr uid_t kWriter = 64001;  // an account unknown to the system, as good as any

  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "the writer and the reader run under two other accounts: needs root";
    ASSERT_TRUE(folderOwner_.isValid());
    folder_ = folderOwner_.path();
    ASSERT_EQ(chmod(folder_.toUtf8().constData(), 01777), 0);
    path_ = (folder_ + QStringLiteral("/planta.db")).toStdString();
    write(QString::fromStdString(path_), inWriteAheadLogMode(healthyPlant()));
    ASSERT_EQ(chown(path_.c_str(), kWriter, kWriter), 0);
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  }

  // The report's count of lots as the reader, or the error it got.
  std::variant<int, OracleError> readerCount() {
    AsNobody nobody;
    if (!nobody.active()) return OracleError(0, "could not take nobody's ids");
    try {
      return lotCount(*openSession());
    } catch (const OracleError& e) {
      return e;
    }
  }

  std::unique_ptr<Session> openSession() {
    auto session = Session::open(path_, "KORVA_APP", "senha");
    session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + PlantFixture::kRolePassword);
    return session;
  }

  static int lotCount(Session& session) {
    Statement count = session.prepare("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE");
    return count.next() ? static_cast<int>(count.value(0).toInt64()) : -1;
  }

  // The files beside the plant file (and itself) that do not belong to the writer.
  QStringList filesNotTheWriters() const {
    QStringList others;
    for (const QString& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden)) {
      struct stat info {};
      if (stat((folder_ + '/' + name).toUtf8().constData(), &info) != 0 || info.st_uid != kWriter)
        others << name;
    }
    return others;
  }

  static std::string insertLot(int id) {
    return "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (" + std::to_string(id) + ", 'novo')";
  }

  QTemporaryDir folderOwner_;
  QString folder_;
  std::string path_;
};

TEST_F(ReaderBesideTheWriter, AReportWhileTheWriterIsClosedLeavesTheFileWritableForIt) {
  const auto read = readerCount();
  // No log beside the file: the reader cannot read it without making one, and says so.
  ASSERT_TRUE(std::holds_alternative<OracleError>(read)) << "read " << std::get<int>(read) << " lots";
  const OracleError& error = std::get<OracleError>(read);
  EXPECT_EQ(error.code(), ora::kCannotIdentifyFile) << error.what();
  EXPECT_NE(std::string(error.what()).find("'" + path_ + "'"), std::string::npos) << error.what();
  EXPECT_NE(std::string(error.what()).find("dono do arquivo"), std::string::npos) << error.what();
  EXPECT_EQ(filesNotTheWriters(), QStringList());

  korva::test::SecondProgram writer(QString::fromStdString(path_), kWriter);
  EXPECT_EQ(writer.run(QString::fromStdString(insertLot(401))), "ok");
}

TEST_F(ReaderBesideTheWriter, AReportReadsThroughTheLogOfTheWriterAtWork) {
  korva::test::SecondProgram writer(QString::fromStdString(path_), kWriter);
  ASSERT_EQ(writer.run(QString::fromStdString(insertLot(401))), "ok");
  {
    AsNobody nobody;
    ASSERT_TRUE(nobody.active());
    auto session = openSession();
    EXPECT_EQ(lotCount(*session), 401) << "the writer's commit, still in its log, is read";
    Statement lots = session->prepare("SELECT ID_LOTE FROM KORVA_PEC.LOTE_ABATE");
    ASSERT_TRUE(lots.next());
    EXPECT_EQ(writer.run(QString::fromStdString(insertLot(402))), "ok") << "the open report does not hold it";
    int rest = 0;
    while (lots.next()) ++rest;
    EXPECT_EQ(rest, 400) << "the statement begun before the commit reads its own snapshot to the end";
    EXPECT_EQ(lotCount(*session), 402) << "the next statement sees the commit";
  }
  EXPECT_EQ(writer.run(QString::fromStdString(insertLot(403))), "ok");
  EXPECT_EQ(filesNotTheWriters(), QStringList());
}

// The module's own session under the owner's account keeps the log beside the file, so reports under
// the reader's account read the file when no writer is at work.
TEST_F(ReaderBesideTheWriter, AfterASessionOfTheOwnerReportsReadTheClosedFile) {
  {
    AsNobody owner(kWriter);
    ASSERT_TRUE(owner.active());
    EXPECT_EQ(lotCount(*openSession()), 400);
  }
  const auto read = readerCount();
  ASSERT_TRUE(std::holds_alternative<int>(read)) << std::get<OracleError>(read).what();
  EXPECT_EQ(std::get<int>(read), 400);
  EXPECT_EQ(filesNotTheWriters(), QStringList());
  korva::test::SecondProgram writer(QString::fromStdString(path_), kWriter);
  EXPECT_EQ(writer.run(QString::fromStdString(insertLot(401))), "ok");
}

}  // namespace
}  // namespace korva::sqlite::test
