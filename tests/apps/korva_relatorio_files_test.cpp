// korva-relatorio writing its PDF where it cannot: a missing folder and a disk that fills up. The
// run fails with the file and the reason, an earlier PDF of that name stays as it was, nothing else
// is left in the folder, and Qt's own messages stay off the terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

using reports::test::DemoDate;
using reports::test::DemoFile;
using reports::test::kLineOfCompany1;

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

// The command run with its PDF folder on a file system that is full after 64 KiB (a tmpfs mounted in
// a private mount namespace, gone with the process), holding an earlier PDF. Where the machine allows
// no mount, the system's file-size limit refuses the bytes past 64 KiB instead. The shell prints the
// exit code, the folder's entries and the earlier file's contents after the run.
struct FullDiskRun {
  ProgramRun run;
  bool realFileSystem = false;
};

FullDiskRun runOnAFullDisk(const QString& folder, const QString& pdf) {
  const QString report = QStringLiteral("\"$@\"; echo \"saída=$?\"; ls -A \"$dir\"; cat \"$dir/r03.pdf\"");
  const QString onTmpfs = QStringLiteral(
                              "dir=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$dir\" || exit 77; "
                              "printf anterior > \"$dir/r03.pdf\"; ") +
                          report;
  const QStringList command = QStringList{KorvaRelatorioProgram()} + r03To(pdf);
  FullDiskRun result;
  result.run = RunProgram(
      QStringLiteral("unshare"),
      QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                  QStringLiteral("sh"), QStringLiteral("-c"), onTmpfs, QStringLiteral("sh"), folder} +
          command);
  result.realFileSystem = result.run.out.contains(QStringLiteral("saída="));
  if (result.realFileSystem) return result;
  const QString underLimit = QStringLiteral(
                                 "dir=$1; shift; printf anterior > \"$dir/r03.pdf\"; trap '' XFSZ; "
                                 "ulimit -f 128; ") +
                             report;
  result.run =
      RunProgram(QStringLiteral("sh"),
                 QStringList{QStringLiteral("-c"), underLimit, QStringLiteral("sh"), folder} + command);
  return result;
}

TEST(KorvaRelatorioFiles, APdfThatCannotBeWrittenFailsNamingTheFileAndKeepsTheEarlierOne) {
  const QString missing = korva::test::scratchDir() + QStringLiteral("/falta/r03.pdf");
  const ProgramRun run = RunProgram(KorvaRelatorioProgram(), r03To(missing));
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.out, QString());
  EXPECT_EQ(run.err.trimmed(),
            QStringLiteral("Não foi possível gravar o arquivo PDF '%1': a pasta não existe.").arg(missing));

  const QString folder = korva::test::scratchDir();
  const QString pdf = folder + QStringLiteral("/r03.pdf");
  const FullDiskRun full = runOnAFullDisk(folder, pdf);
  const QString reason = full.realFileSystem
                             ? QStringLiteral("não há espaço livre no disco")
                             : QStringLiteral("o arquivo passaria do tamanho máximo permitido");
  EXPECT_EQ(full.run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("saída=1"), QStringLiteral("r03.pdf"), QStringLiteral("anterior")}))
      << "exit 1, nothing but the earlier file in the folder, and that file as it was; stderr: "
      << full.run.err.toStdString();
  EXPECT_EQ(full.run.err.trimmed(),
            QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(pdf, reason));
}

}  // namespace
}  // namespace korva::apps::test
