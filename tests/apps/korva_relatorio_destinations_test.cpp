// Where korva-relatorio puts its PDF when the destination is not a plain new file: a device or a
// pipe is never replaced, a symbolic link of the user's own is written through to its target and one
// of another user is refused, and the temporary file a killed run left beside the destination is
// removed by the next run, while a live run's temporary and anything not of this pattern stay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

using reports::test::DemoDate;
using reports::test::DemoFile;
using reports::test::kLineOfCompany1;

// A user id that is not the one running the tests (root may give files to it).
constexpr uid_t kOtherUser = 65534;

QStringList r03To(const QString& pdf) {
  return {QStringLiteral("r03"),
          QStringLiteral("--database"),
          DemoFile(),
          QStringLiteral("--user"),
          QStringLiteral("OPERADOR"),
          QStringLiteral("--password"),
          QStringLiteral("korva-demo"),
          QStringLiteral("--line"),
          QString::number(kLineOfCompany1),
          QStringLiteral("--date"),
          DemoDate().toString(QStringLiteral("dd/MM/yyyy")),
          QStringLiteral("--pdf"),
          pdf};
}

QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

mode_t typeOf(const QString& path) {
  struct stat found {};
  if (::lstat(QFile::encodeName(path).constData(), &found) != 0) return 0;
  return found.st_mode & S_IFMT;
}

QStringList entries(const QString& folder) {
  QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

QString failure(const QString& pdf, const QString& reason) {
  return QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(pdf, reason);
}

TEST(KorvaRelatorioDestinations, ADeviceOrAPipeIsNeverReplaced) {
  const QString folder = korva::test::scratchDir();
  const QString device = folder + QStringLiteral("/nulo");
  const QString pipe = folder + QStringLiteral("/fila.pdf");
  // The numbers of /dev/null; a container may refuse to make a device node.
  const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    QString path;
    mode_t type;
  };
  QList<Case> cases{{pipe, S_IFIFO}};
  if (haveDevice) cases.append({device, S_IFCHR});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const ProgramRun run = RunProgram(KorvaRelatorioProgram(), r03To(c.path));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err.trimmed(),
              failure(c.path, QStringLiteral("o destino não é um arquivo comum (é um dispositivo, uma fila "
                                             "ou um soquete)")));
    EXPECT_EQ(typeOf(c.path), c.type);
  }
  EXPECT_EQ(entries(folder), haveDevice ? (QStringList{QStringLiteral("fila.pdf"), QStringLiteral("nulo")})
                                        : QStringList{QStringLiteral("fila.pdf")});
  if (!haveDevice) GTEST_SKIP() << "no device node could be made here; the pipe was checked";
}

TEST(KorvaRelatorioDestinations, TheUsersOwnLinkIsWrittenThroughToTheFileItPointsTo) {
  const QString folder = korva::test::scratchDir();
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("arquivo")));
  const QString target = folder + QStringLiteral("/arquivo/r03-2025.pdf");
  const QString link = folder + QStringLiteral("/r03.pdf");
  write(target, "anterior");
  ASSERT_TRUE(QFile::link(QStringLiteral("arquivo/r03-2025.pdf"), link));

  const ProgramRun run = RunProgram(KorvaRelatorioProgram(), r03To(link));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.trimmed(), link);
  EXPECT_EQ(typeOf(link), static_cast<mode_t>(S_IFLNK)) << "the link stays a link";
  EXPECT_EQ(QFile::symLinkTarget(link), target);
  EXPECT_TRUE(read(target).startsWith("%PDF-")) << "the file the link points to has the new document";
  EXPECT_TRUE(PdfText(target).contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("arquivo"), QStringLiteral("r03.pdf")}));
  EXPECT_EQ(entries(folder + QStringLiteral("/arquivo")), QStringList{QStringLiteral("r03-2025.pdf")});
}

TEST(KorvaRelatorioDestinations, AnotherUsersLinkOrADanglingLinkIsRefused) {
  const QString folder = korva::test::scratchDir();
  const QString target = folder + QStringLiteral("/alvo.pdf");
  write(target, "anterior");
  const QString foreign = folder + QStringLiteral("/alheio.pdf");
  const QString dangling = folder + QStringLiteral("/solto.pdf");
  ASSERT_TRUE(QFile::link(target, foreign));
  ASSERT_EQ(::lchown(QFile::encodeName(foreign).constData(), kOtherUser, kOtherUser), 0);
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/nao-existe.pdf"), dangling));
  struct Case {
    QString link;
    QString reason;
  };
  const Case cases[] = {
      {foreign, QStringLiteral("o destino é um link simbólico de outro usuário")},
      {dangling, QStringLiteral("o destino é um link simbólico para um arquivo que não existe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    const ProgramRun run = RunProgram(KorvaRelatorioProgram(), r03To(c.link));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.trimmed(), failure(c.link, c.reason));
    EXPECT_EQ(typeOf(c.link), static_cast<mode_t>(S_IFLNK));
  }
  EXPECT_EQ(read(target), QByteArray("anterior"));
  EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("alheio.pdf"), QStringLiteral("alvo.pdf"),
                                          QStringLiteral("solto.pdf")}));
}

// A temporary file of the pattern, held open and locked as a run that is still writing holds its own.
class LiveWriter {
 public:
  explicit LiveWriter(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~LiveWriter() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

TEST(KorvaRelatorioDestinations, AKilledRunsTemporaryIsRemovedByTheNextRunAndNothingElse) {
  const QString folder = korva::test::scratchDir();
  const QString pdf = folder + QStringLiteral("/r03.pdf");
  // The first run is killed by the system (SIGXFSZ) when its PDF passes 64 KiB: it dies in the middle
  // of writing its temporary file, as a run killed by an operator or a power cut would.
  const ProgramRun killed =
      RunProgram(QStringLiteral("sh"),
                 QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -c 0; ulimit -f 128; exec \"$@\""),
                             QStringLiteral("sh"), KorvaRelatorioProgram()} +
                     r03To(pdf));
  ASSERT_EQ(killed.exitCode, -1) << "the run must be killed: " << killed.err.toStdString();
  const QRegularExpression temporary(QStringLiteral("^\\.r03\\.pdf\\.[0-9a-f]{8}\\.tmp$"));
  const QStringList left = entries(folder);
  ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
  ASSERT_TRUE(temporary.match(left.first()).hasMatch()) << left.first().toStdString();

  // What is not a killed run's temporary for this destination stays.
  const QString live = QStringLiteral(".r03.pdf.0000beef.tmp");
  const LiveWriter writer(folder + QLatin1Char('/') + live);
  ASSERT_TRUE(writer.ok());
  const QString foreign = QStringLiteral(".r03.pdf.0000abcd.tmp");
  write(folder + QLatin1Char('/') + foreign, "de outro usuário");
  ASSERT_EQ(
      ::chown(QFile::encodeName(folder + QLatin1Char('/') + foreign).constData(), kOtherUser, kOtherUser), 0);
  const QString otherDestination = QStringLiteral(".r08.pdf.12345678.tmp");
  write(folder + QLatin1Char('/') + otherDestination, "outro destino");
  const QString notThePattern = QStringLiteral(".r03.pdf.XYZ12345.tmp");
  write(folder + QLatin1Char('/') + notThePattern, "outro padrão");
  const QString aLink = QStringLiteral(".r03.pdf.11111111.tmp");
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/nao-existe"), folder + QLatin1Char('/') + aLink));

  const ProgramRun next = RunProgram(KorvaRelatorioProgram(), r03To(pdf));
  ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_TRUE(read(pdf).startsWith("%PDF-"));
  QStringList expected{live, foreign, aLink, notThePattern, otherDestination, QStringLiteral("r03.pdf")};
  expected.sort();
  EXPECT_EQ(entries(folder), expected) << entries(folder).join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace korva::apps::test
