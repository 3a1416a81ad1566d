#include "session/save_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace {

using korva::session::SaveLog;

// Gives the file suffix 250305 (year, month, day) and the entry stamp 05/03/2025 14:07:09. Day and
// month differ, so swapping them would show.
const QDateTime kMarch5(QDate(2025, 3, 5), QTime(14, 7, 9));

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SaveLog, NamesTheDailyFileAfterTheNameOrNotificacoes) {
  const QString folder = korva::test::scratchDir();
  SaveLog(QStringLiteral("sem nome"), QString(), folder, kMarch5);
  // The date follows the name directly, so the caller supplies the underscore: "Balanca_" becomes
  // Balanca_250305.txt.
  SaveLog(QStringLiteral("com nome"), QStringLiteral("Balanca_"), folder, kMarch5);
  EXPECT_TRUE(QFile::exists(folder + "/LogPDV/Notificacoes_250305.txt"));
  EXPECT_TRUE(QFile::exists(folder + "/LogPDV/Balanca_250305.txt"));
}

TEST(SaveLog, WritesEachEntryByItsMarkers) {
  const QString folder = korva::test::scratchDir() + "/programa/bin";  // missing parents are created
  SaveLog(QStringLiteral("INICIO da carga"), QString(), folder, kMarch5);
  SaveLog(QStringLiteral("lote 12 gravado"), QString(), folder, kMarch5);
  SaveLog(QStringLiteral("FIM da carga"), QString(), folder, kMarch5);
  SaveLog(QStringLiteral("INICIO e FIM"), QString(), folder, kMarch5);      // INICIO wins: no empty line
  SaveLog(QStringLiteral("inicio minúsculo"), QString(), folder, kMarch5);  // markers are upper case only
  // Entries with a marker carry no stamp, and FIM adds an empty line after itself to close the
  // block. The expected text is converted with toLocal8Bit because the log is compared as bytes in
  // the local encoding, which matters for the ú.
  EXPECT_EQ(readAll(folder + "/LogPDV/Notificacoes_250305.txt"),
            QString::fromUtf8("INICIO da carga\r\n"
                              "05/03/2025 14:07:09 - lote 12 gravado\r\n"
                              "FIM da carga\r\n\r\n"
                              "INICIO e FIM\r\n"
                              "05/03/2025 14:07:09 - inicio minúsculo\r\n")
                .toLocal8Bit());
}

TEST(SaveLog, FolderThatCannotBeCreatedWritesNothingAndRaisesNothing) {
  const QString folder = korva::test::scratchDir();
  QFile blocker(folder + "/LogPDV");  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_NO_THROW(SaveLog(QStringLiteral("x"), QString(), folder, kMarch5));
  // The blocking file must still be there: SaveLog may not remove it to make room for its folder.
  EXPECT_EQ(QFileInfo(folder + "/LogPDV").isFile(), true);
}

TEST(SaveLog, UnwritableFileIsRaised) {
  const QString folder = korva::test::scratchDir();
  ASSERT_TRUE(
      QDir().mkpath(folder + "/LogPDV/Notificacoes_250305.txt"));  // a folder where the file should be
  EXPECT_THROW(SaveLog(QStringLiteral("x"), QString(), folder, kMarch5), std::runtime_error);
}

TEST(SaveLog, AnEntryTheDiskTakesOnlyPartOfIsNotLeftHalfWritten) {
  const QString folder = korva::test::scratchDir();
  const QString file = folder + "/LogPDV/Notificacoes_250305.txt";
  SaveLog(QStringLiteral("INICIO da carga"), QString(), folder, kMarch5);
  const QByteArray before = readAll(file);
  try {
    // The first entry is 15 characters plus CRLF, 17 bytes, so the limit is 27. The stamp and
    // separator alone take 22, so the write breaks off after 10 bytes, inside the date.
    korva::test::FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 10);
    SaveLog(QStringLiteral("lote 12 gravado com um texto longo que não cabe no limite"), QString(), folder,
            kMarch5);
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(
        QString::fromUtf8(e.what()),
        QStringLiteral("Não foi possível gravar o arquivo de log '%1': o arquivo passaria do tamanho máximo "
                       "permitido.")
            .arg(file));
  }
  EXPECT_EQ(readAll(file), before) << "the part that was written is taken back";
  // With the limit gone the log must accept entries again, and this one must follow the first
  // directly, with no fragment between them.
  SaveLog(QStringLiteral("FIM da carga"), QString(), folder, kMarch5);
  EXPECT_EQ(readAll(file), before + "FIM da carga\r\n\r\n");
}

mode_t modeOf(const QString& path) {
  struct stat found {};
  return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? (found.st_mode & 07777) : 0;
}

// The umask for the length of a test.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// A name that would lead out of the log folder is refused, whatever it leads to; nothing is written
// anywhere.
TEST(SaveLog, TheNameStaysInsideTheLogFolder) {
  const QString base = korva::test::scratchDir();
  const QString folder = base + "/programa";
  const QString absolute = base + "/fora_";
  for (const QString& name :
       {QStringLiteral("../fora_"), absolute, QStringLiteral("a/b_"), QStringLiteral("..\\fora_")}) {
    SCOPED_TRACE(name.toStdString());
    try {
      SaveLog(QStringLiteral("x"), name, folder, kMarch5);
      ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("Nome inválido para o arquivo de log: '%1' (sem barras).").arg(name));
    }
  }
  EXPECT_FALSE(QFile::exists(folder + "/fora_250305.txt"));
  EXPECT_FALSE(QFile::exists(absolute + "250305.txt"));
  EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  // Dots alone are part of a file name, not a way out.
  SaveLog(QStringLiteral("x"), QStringLiteral(".."), folder, kMarch5);
  EXPECT_TRUE(QFileInfo(folder + "/LogPDV/..250305.txt").isFile());
}

// The log is the user's own whatever the umask: a new folder 0700, a new file 0600.
TEST(SaveLog, FoldersAreMadeForTheOwnerAndFilesReadableByTheOwnerOnly) {
  const QString folder = korva::test::scratchDir() + "/programa/bin";
  const ScopedUmask open(0);
  SaveLog(QStringLiteral("x"), QString(), folder, kMarch5);
  EXPECT_EQ(modeOf(folder), 0700u) << "missing parents too";
  EXPECT_EQ(modeOf(folder + "/LogPDV"), 0700u);
  EXPECT_EQ(modeOf(folder + "/LogPDV/Notificacoes_250305.txt"), 0600u);
}

// A link in the place of the day's file is refused, never followed to the file it points to; nor is
// a log folder that another user's link leads to.
TEST(SaveLog, ALinkForTheFileOrAnotherUsersLinkForTheFolderIsNotFollowed) {
  const QString base = korva::test::scratchDir();
  const QString victim = base + "/outro.txt";
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intocado");
  }
  const QString folder = base + "/programa";
  ASSERT_TRUE(QDir().mkpath(folder + "/LogPDV"));
  const QString file = folder + "/LogPDV/Notificacoes_250305.txt";
  ASSERT_TRUE(QFile::link(victim, file));
  try {
    SaveLog(QStringLiteral("x"), QString(), folder, kMarch5);
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("Não foi possível gravar o arquivo de log '%1': o arquivo é um link simbólico.")
                  .arg(file));
  }
  EXPECT_EQ(readAll(victim), QByteArray("intocado"));

  const QString elsewhere = base + "/alheia";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QString shared = base + "/compartilhada";
  ASSERT_TRUE(QDir().mkpath(shared));
  const QString planted = shared + "/LogPDV";
  ASSERT_TRUE(QFile::link(elsewhere, planted));
  ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
  try {
    SaveLog(QStringLiteral("x"), QString(), shared, kMarch5);
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("A pasta de log '%1' não foi usada: %1 é um link simbólico de outro usuário.")
                  .arg(planted));
  }
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// XDG_DATA_HOME for the length of a test.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const QString& folder)
      : previous_(qgetenv("XDG_DATA_HOME")), had_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
  }
  ~ScopedDataHome() {
    if (had_) {
      qputenv("XDG_DATA_HOME", previous_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

 private:
  QByteArray previous_;
  bool had_;
};

// An installed host lies in /usr/bin: its log goes to the user's data folder, never into /usr/bin;
// a folder where an administrator made LogPDV keeps it there.
TEST(SaveLog, AnInstalledHostLogsInTheUsersDataFolder) {
  const QString dataHome = korva::test::scratchDir() + "/dados";
  const ScopedDataHome scoped(dataHome);
  const QString own = dataHome + "/korva/rastreabilidade";
  ASSERT_FALSE(QFileInfo::exists("/usr/bin/LogPDV"));
  EXPECT_EQ(korva::session::NotificationLogParent("/usr/bin"), own);
  const QString prepared = korva::test::scratchDir();
  ASSERT_TRUE(QDir().mkpath(prepared + "/LogPDV"));
  EXPECT_EQ(korva::session::NotificationLogParent(prepared), prepared);
  if (::geteuid() == 0) {
    // Root's own folder is still a system folder: no LogPDV is made beside the program.
    EXPECT_EQ(korva::session::NotificationLogParent(korva::test::scratchDir()), own);
  }

  // The writing itself, for a program folder that is not the user's own (a scratch copy, so the test
  // never writes into /usr/bin, whatever the code under test does).
  const QString installed = korva::test::scratchDir() + "/usr/bin";
  ASSERT_TRUE(QDir().mkpath(installed));
  ASSERT_EQ(::chown(QFile::encodeName(installed).constData(), 65534, 65534), 0);
  SaveLog(QStringLiteral("x"), QString(), korva::session::NotificationLogParent(installed), kMarch5);
  EXPECT_TRUE(QFileInfo(own + "/LogPDV/Notificacoes_250305.txt").isFile());
  EXPECT_FALSE(QFileInfo::exists(installed + "/LogPDV"));
}

}  // namespace
