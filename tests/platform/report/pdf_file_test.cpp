// A PDF file is the whole new document or what it was before: failures at each step (creating,
// writing, replacing) leave an earlier file as it was, leave no temporary file behind, and name the
// file and the reason.
#include "platform/report/pdf_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/report/report_error.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

// Writes documents over earlier files in scratch folders and then compares both the bytes at the
// destination and the listing of the folder. The first tests hand over a finished document in one
// call. The later ones use the device, which takes the bytes in pieces and replaces the
// destination only on commit. Failures are brought about with unusable paths and with a limit on
// file size, and must arrive as a ReportError with the exact text. The helpers read and write the
// files directly, apart from the code under test.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed, and its bytes written out, when the function returns. An ASSERT ends only
// this helper, not the test that calls it.
void put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// At 65,552 bytes this is far above the 4,096 allowed in the size case, and its own beginning and
// end make a cut-off copy differ.
const QByteArray kDocument = QByteArray("%PDF-1.4\n") + QByteArray(64 * 1024, 'x') + QByteArray("\n%%EOF\n");
const QByteArray kEarlier = QByteArray("%PDF-1.4 relatório de ontem\n%%EOF\n");

TEST(PdfFile, ReplacesAnEarlierFileWithTheWholeDocument) {
  const QString folder = korva::test::scratchDir();
  const QString path = folder + QStringLiteral("/r03.pdf");
  put(path, kEarlier);
  writePdfFile(path, kDocument);
  EXPECT_EQ(contentsOf(path), kDocument);
  // Hidden files are listed too, since a temporary file may have a name that begins with a dot.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r03.pdf")});
}

TEST(PdfFile, AFailureKeepsTheEarlierFileAndSaysWhichFileAndWhy) {
  struct Case {
    const char* why;
    QString name;  // inside a fresh folder
    QString reason;
    bool limitFileSize = false;
  };
  // Three cases have a path that cannot be used; the last has a good path and fails only once
  // bytes are being written.
  const Case cases[] = {
      {"missing folder", QStringLiteral("falta/r03.pdf"), QStringLiteral("a pasta não existe")},
      {"a file where a folder should be", QStringLiteral("arquivo.txt/r03.pdf"),
       QStringLiteral("uma parte do caminho não é uma pasta")},
      {"a folder of that name", QStringLiteral("pasta"), QStringLiteral("já existe uma pasta com esse nome")},
      {"the disk refuses more bytes", QStringLiteral("r03.pdf"),
       QStringLiteral("o arquivo passaria do tamanho máximo permitido"), true},
  };
  for (const Case& c : cases) {
    const QString folder = korva::test::scratchDir();
    // Every case gets the same text file and the same folder, and its name decides which of them
    // is in the way. The folder named in the first case is never made.
    put(folder + QStringLiteral("/arquivo.txt"), "texto");
    QDir(folder).mkdir(QStringLiteral("pasta"));
    const QString path = folder + QLatin1Char('/') + c.name;
    if (c.name == QStringLiteral("r03.pdf")) put(path, kEarlier);
    // The listing is taken after the preparation, so any difference later was left by the failed
    // write.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    try {
      if (c.limitFileSize) {
        // The inner block ends the limit together with the write, before the folder and the
        // earlier file are read.
        korva::test::FileSizeLimit limit(4096);
        writePdfFile(path, kDocument);
      } else {
        writePdfFile(path, kDocument);
      }
      ADD_FAILURE() << c.why << ": written";
    } catch (const ReportError& e) {
      EXPECT_EQ(e.message(),
                QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(path, c.reason))
          << c.why;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << c.why << ": no temporary file is left";
    if (c.name == QStringLiteral("r03.pdf")) {
      EXPECT_EQ(contentsOf(path), kEarlier) << c.why;
    }
  }
}

// A document written while it is made: its bytes reach the temporary file beside the destination as
// they come (a long report is never held whole), the earlier file stays until the commit, and a
// document never committed leaves nothing behind.
TEST(PdfFileDevice, BytesGoToATemporaryFileAsWrittenAndReplaceTheFileOnlyOnCommit) {
  const QString folder = korva::test::scratchDir();
  const QString path = folder + QStringLiteral("/r10.pdf");
  put(path, kEarlier);
  // Eight pieces make 819,200 bytes. Allowing 262,144 for the buffer, at least 557,056 must
  // already be in the temporary file before the commit.
  const QByteArray piece = QByteArray(100 * 1024, 'p');
  {
    PdfFileDevice file(path);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(file.write(piece), piece.size());
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(names.size(), 2) << names.join(u' ').toStdString();
    // The name of the temporary file is not fixed and the listing is sorted, so it may come before
    // or after the destination; whichever is not r10.pdf is taken.
    const QString temporary = names.first() == QStringLiteral("r10.pdf") ? names.last() : names.first();
    // All but what the last buffer holds is on the disk already.
    EXPECT_GE(QFileInfo(folder + u'/' + temporary).size(), 8 * piece.size() - 256 * 1024);
    EXPECT_EQ(contentsOf(path), kEarlier);
    file.write("\n%%EOF\n");
    file.commit();
  }
  EXPECT_EQ(contentsOf(path), piece.repeated(8) + "\n%%EOF\n");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r10.pdf")});

  {
    // Leaving the block destroys the device without a commit, which must discard the temporary
    // file.
    PdfFileDevice file(path);
    file.write(piece);
  }
  EXPECT_EQ(contentsOf(path), piece.repeated(8) + "\n%%EOF\n") << "a document never committed";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r10.pdf")});
}

TEST(PdfFileDevice, TheDiskRefusingBytesMidwayKeepsTheEarlierFileAndSaysWhy) {
  const QString folder = korva::test::scratchDir();
  const QString path = folder + QStringLiteral("/r10.pdf");
  put(path, kEarlier);
  const QByteArray piece = QByteArray(100 * 1024, 'p');
  {
    korva::test::FileSizeLimit limit(300 * 1024);
    PdfFileDevice file(path);
    qint64 written = 0;
    // The limit is passed after three pieces, but buffering can delay the report of it. Up to ten
    // pieces are tried, and the loop stops at the first -1.
    for (int i = 0; i < 10 && written >= 0; ++i) written = file.write(piece);
    EXPECT_EQ(written, -1);
    try {
      // A write can only return -1, as a QIODevice does; the reason is kept in the device and
      // thrown here.
      file.throwIfFailed();
      ADD_FAILURE() << "no failure";
    } catch (const ReportError& e) {
      EXPECT_EQ(e.message(),
                QStringLiteral("Não foi possível gravar o arquivo PDF '%1': o arquivo passaria do "
                               "tamanho máximo permitido.")
                    .arg(path));
    }
    // A commit after a failed write must throw as well, or an incomplete document would replace
    // the earlier file.
    EXPECT_THROW(file.commit(), ReportError);
  }
  EXPECT_EQ(contentsOf(path), kEarlier);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r10.pdf")});
}

}  // namespace
}  // namespace korva::report::test
