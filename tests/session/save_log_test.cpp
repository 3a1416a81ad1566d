/*
 * Checks the daily text log that SaveLog appends to under LogPDV in the given folder: how the file
 * is named, how markers in the text shape an entry, and what each failure does. A fixed time is
 * passed to each call, so names and stamps are predictable. The two failures differ: a folder that
 * cannot be created is passed over silently, while a file that cannot be written raises
 * std::runtime_error.
 */
#include "session/save_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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

}  // namespace
