// The SQL trace of the pH registry: folder created owner-only with its parents, one file per
// statement replaced at each run, and failures reported instead of half a trace.
#include "reports/r10/sql_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/data/data_error.h"
#include "session/module_settings.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace korva::reports::r10 {
namespace {

// The marker text tells a file that cannot be opened from an empty one, so a comparison fails with
// a readable value.
QString read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(file.readAll());
}

TEST(SqlTrace, CreatesTheFolderWithItsParentsForItsOwnerAndReplacesTheFile) {
  const QString folder = korva::test::scratchDir() + QStringLiteral("/trace/a/b");
  const QString path =
      WriteSqlTrace(folder, QStringLiteral("Q_RelatorioItem"), QStringLiteral("SELECT 1\nFROM DUAL"));
  // Both sides are made absolute, so only the location counts and not how the path is spelled.
  EXPECT_EQ(QFileInfo(path).absoluteFilePath(),
            QFileInfo(folder + QStringLiteral("/Q_RelatorioItem.sql")).absoluteFilePath());
  EXPECT_EQ(read(path), QStringLiteral("SELECT 1\nFROM DUAL"));
  // Covers the leaf folder b, its parent a and the file, since an intermediate folder open to
  // others would also expose the trace.
  for (const QString& created : {folder, QFileInfo(folder).path(), path}) {
    const QFile::Permissions permissions = QFileInfo(created).permissions();
    EXPECT_TRUE(permissions & QFile::ReadOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
        << created.toStdString();
  }

  // Read back through the first path: the text is only the second statement, so the file was
  // replaced and not appended to, and the extra separator led to the same file.
  WriteSqlTrace(folder + QStringLiteral("/"), QStringLiteral("Q_RelatorioItem"), QStringLiteral("SELECT 2"));
  EXPECT_EQ(read(path), QStringLiteral("SELECT 2"))
      << "a trailing separator in the setting joins the same way";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Q_RelatorioItem.sql"})
      << "no temporary file left";
}

// Every refusal here must arrive as data::DataError: a folder that cannot be made, a file that
// cannot be written, an empty folder and a name that is not a plain file name.
TEST(SqlTrace, AFolderThatCannotBeCreatedOrAFileThatCannotBeWrittenIsAnError) {
  const QString base = korva::test::scratchDir() + QStringLiteral("/trace-errors");
  QDir().mkpath(base);
  QFile plain(base + QStringLiteral("/arquivo"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  try {
    // arquivo is a plain file, so no folder can be made under it whatever rights the user running
    // the test has. A case built on permissions would pass for root.
    WriteSqlTrace(base + QStringLiteral("/arquivo/sub"), QStringLiteral("Q_RelatorioItem"),
                  QStringLiteral("SELECT 1"));
    ADD_FAILURE() << "a folder under a file was accepted";
  } catch (const data::DataError& error) {
    EXPECT_TRUE(
        error.message().startsWith(QStringLiteral("Não foi possível criar a pasta de rastreamento de SQL")))
        << error.what();
  }

  // A folder where the file should be: the write fails and nothing is left beside it.
  QDir().mkpath(base + QStringLiteral("/ocupada/Q_RelatorioItem.sql"));
  EXPECT_THROW(WriteSqlTrace(base + QStringLiteral("/ocupada"), QStringLiteral("Q_RelatorioItem"),
                             QStringLiteral("x")),
               data::DataError);
  // QDir::Files leaves out the folder that occupies the name, so the expected list is empty and a
  // leftover partial file would show.
  EXPECT_EQ(QDir(base + QStringLiteral("/ocupada")).entryList(QDir::Files), QStringList());

  EXPECT_THROW(WriteSqlTrace(QString(), QStringLiteral("Q_RelatorioItem"), QStringLiteral("x")),
               data::DataError);
  // Joined to the folder, "../Q_RelatorioItem" would land outside it and "a/b" in a subfolder, so
  // a name may not carry a path.
  for (const char* name : {"../Q_RelatorioItem", "a/b", ".."}) {
    EXPECT_THROW(WriteSqlTrace(base, QString::fromLatin1(name), QStringLiteral("x")), data::DataError)
        << name;
  }
}

// A write that fails half way (here: a file size limit, as a full disk would) leaves the previous
// run's trace whole, and says which file and why.
TEST(SqlTrace, AFailedWriteKeepsThePreviousTrace) {
  const QString folder = korva::test::scratchDir();
  const QString path = WriteSqlTrace(folder, QStringLiteral("Q_RelatorioItem"), QStringLiteral("SELECT 1"));
  try {
    // The first trace takes 8 bytes and fits in 64; the second needs 4096. The limit object ends
    // with the try block, before the checks below.
    korva::test::FileSizeLimit limit(64);
    WriteSqlTrace(folder, QStringLiteral("Q_RelatorioItem"), QString(4096, QLatin1Char('x')));
    ADD_FAILURE() << "a trace cut short was accepted";
  } catch (const data::DataError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("Q_RelatorioItem.sql"))) << error.what();
  }
  EXPECT_EQ(read(path), QStringLiteral("SELECT 1"));
  // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Q_RelatorioItem.sql"});
}

// A user id that is not the one running the tests (root may give files to it).
constexpr uid_t kOtherUser = 65534;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The setting pointing into a folder every user may write, as the shipped "c:\temp\qtrace\" does:
// another user can put a link there in the trace folder's place, or make the folder theirs. Such a
// folder is not used, and the file the link leads to keeps its contents.
TEST(SqlTrace, AFolderSomeoneElseCouldHavePlacedOrChangedIsNotUsed) {
  const QString shared = korva::test::scratchDir() + QStringLiteral("/tmp");
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  const QString elsewhere = korva::test::scratchDir();
  const QString victim = elsewhere + QStringLiteral("/Q_RelatorioItem.sql");
  writeFile(victim, "intocado");

  const QString planted = shared + QStringLiteral("/qtrace");
  ASSERT_TRUE(QFile::link(elsewhere, planted));
  ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), kOtherUser, kOtherUser), 0);
  const QString theirs = shared + QStringLiteral("/deles");
  ASSERT_TRUE(QDir().mkpath(theirs));
  ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kOtherUser, kOtherUser), 0);
  const QString open = shared + QStringLiteral("/aberta");
  ASSERT_TRUE(QDir().mkpath(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
  struct Case {
    QString folder;
    QString reason;
  };
  const Case cases[] = {
      {planted, QStringLiteral("%1 é um link simbólico de outro usuário").arg(planted)},
      {planted + QStringLiteral("/sub"),
       QStringLiteral("%1 é um link simbólico de outro usuário").arg(planted)},
      {theirs, QStringLiteral("a pasta %1 pertence a outro usuário").arg(theirs)},
      {theirs + QStringLiteral("/sub"), QStringLiteral("a pasta %1 pertence a outro usuário").arg(theirs)},
      {open, QStringLiteral("outros usuários podem gravar na pasta %1").arg(open)},
      {open + QStringLiteral("/sub"), QStringLiteral("outros usuários podem gravar na pasta %1").arg(open)},
      {shared, QStringLiteral("outros usuários podem gravar na pasta %1").arg(shared)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    try {
      WriteSqlTrace(c.folder, QStringLiteral("Q_RelatorioItem"), QStringLiteral("SELECT 'novo' FROM DUAL"));
      ADD_FAILURE() << "the folder was used";
    } catch (const data::DataError& error) {
      EXPECT_EQ(
          error.message(),
          QStringLiteral("A pasta de rastreamento de SQL \"%1\" não foi usada: %2.").arg(c.folder, c.reason));
    }
  }
  EXPECT_EQ(read(victim), QStringLiteral("intocado"));
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Q_RelatorioItem.sql")});
  EXPECT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(QDir(open).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The user's own link for the folder is followed; a link in the place of the trace file itself is
// replaced by the new trace, never written through to the file it points to.
TEST(SqlTrace, TheUsersOwnFolderLinkIsFollowedButALinkForTheFileIsReplaced) {
  const QString base = korva::test::scratchDir();
  const QString real = base + QStringLiteral("/pasta-real");
  ASSERT_TRUE(QDir().mkpath(real));
  const QString folderLink = base + QStringLiteral("/qtrace");
  ASSERT_TRUE(QFile::link(real, folderLink));
  const QString victim = base + QStringLiteral("/outro.txt");
  writeFile(victim, "intocado");
  ASSERT_TRUE(QFile::link(victim, real + QStringLiteral("/Q_RelatorioItem.sql")));

  const QString path =
      WriteSqlTrace(folderLink, QStringLiteral("Q_RelatorioItem"), QStringLiteral("SELECT 3"));
  EXPECT_EQ(read(real + QStringLiteral("/Q_RelatorioItem.sql")), QStringLiteral("SELECT 3"));
  EXPECT_FALSE(QFileInfo(real + QStringLiteral("/Q_RelatorioItem.sql")).isSymLink());
  EXPECT_EQ(read(victim), QStringLiteral("intocado"));
  EXPECT_EQ(read(path), QStringLiteral("SELECT 3"));
}

// HOME and XDG_DATA_HOME for the length of a test: the default folder is made in a scratch home,
// never in the real user's.
class ScopedHome {
 public:
  ScopedHome(const QString& home, const QString& dataHome)
      : home_(qgetenv("HOME")),
        dataHome_(qgetenv("XDG_DATA_HOME")),
        hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("HOME", QFile::encodeName(home));
    if (dataHome.isEmpty()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    }
  }
  ~ScopedHome() {
    qputenv("HOME", home_);
    if (hadDataHome_) {
      qputenv("XDG_DATA_HOME", dataHome_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

 private:
  QByteArray home_, dataHome_;
  bool hadDataHome_;
};

bool sharedWithOthers(const QString& path) {
  return QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

// With the setting unset, the folder is under the user's data folder, made by the user for the user:
// nothing on the way from the home down can be written by anybody else, and the module's own
// levels are not even readable by others (the shipped default, a shared temporary folder, would be).
TEST(SqlTrace, TheDefaultFolderIsTheUsersOwn) {
  struct Case {
    const char* name;
    QString dataHome;  // relative to the home; empty: unset
    QString base;      // where the module's levels begin, relative to the home
  };
  const Case cases[] = {
      {"no XDG data folder: the home's .local/share", QString(), QStringLiteral(".local/share")},
      {"an XDG data folder of the user's", QStringLiteral("dados"), QStringLiteral("dados")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString home = QDir::cleanPath(korva::test::scratchDir() + QStringLiteral("/casa"));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedHome scoped(home, c.dataHome.isEmpty() ? QString() : home + QLatin1Char('/') + c.dataHome);
    const QString folder = QDir::cleanPath(session::ModuleSettings::traceSqlFolder());
    const QString base = home + QLatin1Char('/') + c.base;
    ASSERT_TRUE(folder.startsWith(base + QLatin1Char('/'))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    for (QString level = folder; level != home; level = QFileInfo(level).path()) {
      EXPECT_FALSE(QFileInfo(level).permissions() & (QFile::WriteGroup | QFile::WriteOther))
          << level.toStdString();
      if (level.size() > base.size()) {
        EXPECT_FALSE(sharedWithOthers(level)) << level.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace korva::reports::r10
