// The SQL trace of the pH registry: folder created owner-only with its parents, one file per
// statement replaced at each run, and failures reported instead of half a trace.
#include "reports/r10/sql_trace.h"

#include <gtest/gtest.h>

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

TEST(SqlTrace, TheDefaultFolderIsTheUsersOwn) {
  const QString folder = QDir::cleanPath(session::ModuleSettings::traceSqlFolder());
  // The slash is added so that a sibling sharing the prefix does not match: with home /home/u, the
  // folder /home/u2/x must fail.
  EXPECT_TRUE(folder.startsWith(QDir::cleanPath(QDir::homePath()) + QLatin1Char('/')))
      << folder.toStdString();
  EXPECT_FALSE(folder.startsWith(QStringLiteral("/tmp"))) << folder.toStdString();
}

}  // namespace
}  // namespace korva::reports::r10
