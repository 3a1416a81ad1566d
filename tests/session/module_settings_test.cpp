/*
 * Checks how ModuleSettings keeps per-user values: shipped defaults until something is written,
 * exact reading back, a file and trace folder open to the owner alone, and a failed write that
 * raises an error and keeps the earlier value. The tests steer the storage location through
 * QStandardPaths test mode or freshSettingsFolder(). Both change state of the whole process, so
 * they still hold for later tests in the same run.
 */
#include "session/module_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "support/file_size_limit.h"
#include "support/test_paths.h"

using korva::session::ModuleSettings;

TEST(ModuleSettings, ShippedDefaultsUntilChangedThenThePerUserValue) {
  QStandardPaths::setTestModeEnabled(true);  // keeps the user's real settings out of the test
  // A value left by an earlier run would hide the defaults checked next; the clear at the end does
  // the same for whatever runs afterwards.
  QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();

  EXPECT_EQ(ModuleSettings::rolePassword(), QStringLiteral("ZKK323468537N0JIX5822MY985898"));
  EXPECT_EQ(ModuleSettings::offlinePosPassword(), QStringLiteral("r2564l4836y2248k"));
  EXPECT_FALSE(ModuleSettings::traceSqlFolder().startsWith(QStringLiteral("/tmp")));

  ModuleSettings::setRolePassword(QStringLiteral("OUTRASENHA1"));
  EXPECT_EQ(ModuleSettings::rolePassword(), QStringLiteral("OUTRASENHA1"));
  QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
}

namespace {

QFile::Permissions ownerOnly() {
  return QFile::ReadOwner | QFile::WriteOwner;
}

// Qt reports the current user's rights in separate User bits beside the Owner ones. They are
// masked out so that the result can be compared for equality with Owner, Group and Other bits
// alone.
QFile::Permissions permissionsOf(const QString& path) {
  return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Settings of this test alone, in a fresh folder.
QString freshSettingsFolder() {
  const QString folder = korva::test::scratchDir();
  // Applies to QSettings objects created from here on; one that already exists keeps its old path.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  return folder;
}

}  // namespace

TEST(ModuleSettings, TheFileWithThePasswordsIsTheOwnersAlone) {
  const QString folder = freshSettingsFolder();
  ModuleSettings::setRolePassword(QStringLiteral("SEGREDO1"));
  const QString file = QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).fileName();
  // Stops the test before the permission change below if the file lies outside the scratch folder.
  ASSERT_TRUE(file.startsWith(folder));
  EXPECT_EQ(permissionsOf(file), ownerOnly());
  ModuleSettings::setOfflinePosPassword(QStringLiteral("segredo2"));
  EXPECT_EQ(permissionsOf(file), ownerOnly()) << "every rewrite keeps it so";

  // Widens the file to 0644 by hand, as one left by another tool could be; the next write must
  // bring it back to 0600.
  QFile::setPermissions(file, ownerOnly() | QFile::ReadGroup | QFile::ReadOther);
  ModuleSettings::setRolePassword(QStringLiteral("SEGREDO3"));
  EXPECT_EQ(permissionsOf(file), ownerOnly()) << "a file others could read is narrowed at the next write";
}

TEST(ModuleSettings, TheDefaultTraceFolderIsTheOwnersAlone) {
  QStandardPaths::setTestModeEnabled(true);
  freshSettingsFolder();
  const QString folder = ModuleSettings::traceSqlFolder();
  // Nothing in this test creates the folder, so reading the setting must have done it.
  ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  // A folder also needs the owner's execute bit to be entered, hence 0700 and not 0600.
  EXPECT_EQ(permissionsOf(folder), ownerOnly() | QFile::ExeOwner);
}

TEST(ModuleSettings, AFileThatCannotBeWrittenIsAnErrorAndTheEarlierSettingsStay) {
  struct Case {
    const char* why;
    bool blockFolder;    // a plain file where the settings folder should be
    bool limitFileSize;  // the disk refuses more bytes
  };
  const Case cases[] = {{"folder cannot be made", true, false}, {"disk refuses the bytes", false, true}};
  for (const Case& c : cases) {
    const QString folder = freshSettingsFolder();
    if (c.blockFolder) {
      // Opening for writing creates a plain file under the organisation's name, where the settings
      // folder would have to go.
      QFile block(folder + QStringLiteral("/Korva"));
      ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    } else {
      ModuleSettings::setRolePassword(QStringLiteral("ANTERIOR1"));
    }
    // With the folder blocked nothing could be stored earlier, so the shipped default must still
    // be read; in the other case it is the value written before the limit.
    const QString expected =
        c.blockFolder ? QStringLiteral("ZKK323468537N0JIX5822MY985898") : QStringLiteral("ANTERIOR1");
    try {
      const QString longValue(8192, QLatin1Char('X'));
      if (c.limitFileSize) {
        // The 8192 characters cannot fit in 1024 bytes. The inner scope confines the limit to this
        // write, so the check after the catch reads without it.
        korva::test::FileSizeLimit limit(1024);
        ModuleSettings::setRolePassword(longValue);
      } else {
        ModuleSettings::setRolePassword(longValue);
      }
      ADD_FAILURE() << c.why << ": written";
    } catch (const std::runtime_error& e) {
      // The message has to contain the path, so that the user can tell which location failed.
      EXPECT_NE(std::string(e.what()).find(folder.toStdString()), std::string::npos)
          << c.why << ": " << e.what();
    }
    EXPECT_EQ(ModuleSettings::rolePassword(), expected) << c.why;
  }
}

TEST(ModuleSettings, EveryTextReadsBackAsItWasWritten) {
  // Each text holds something an INI-style file treats specially: commas separate lists,
  // semicolons start comments, outer spaces get trimmed, quotes and backslashes need escaping, and
  // a leading @ marks a typed value.
  const QString values[] = {
      QStringLiteral("ZKK323468537N0JIX5822MY985898"),
      QStringLiteral("/dados/Relatórios SIF, turno 2/TraceSQL"),
      QStringLiteral("  espaços nas pontas  "),
      QStringLiteral("aspas \" e barra \\ e ponto e vírgula ; e igual ="),
      QStringLiteral("@Variant(não é um tipo)"),
      QStringLiteral("linha\nquebrada\tcom tab"),
      QString(),
  };
  for (const QString& value : values) {
    // A new folder for each value, so that a write that did nothing could not pass on the previous
    // one's text.
    freshSettingsFolder();
    ModuleSettings::setTraceSqlFolder(value);
    EXPECT_EQ(ModuleSettings::traceSqlFolder(), value) << value.toStdString();
  }
}
