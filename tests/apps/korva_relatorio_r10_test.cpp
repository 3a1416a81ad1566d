// korva-relatorio r10 run as a process on the demo plant: each option reaches the window and the
// PDF read back shows it; the SQL trace lands in the user's own data folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "expected_r10.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

// Runs the r10 report as a child process with its data and settings folders moved under a folder
// the test chooses. runR10() adds the test's options to a fixed command, waits for the program,
// then has pdftotext read the PDF, and returns exit code, error text and PDF text together. The
// tests compare that text with figures computed from the plant, or look under the chosen folder
// for the files the run wrote there.
struct R10Process {
  int exitCode = -1;
  QString errors;
  QString text;  // of the PDF
};

// The caller picks home because the SQL trace is looked for under its data folder after the run.
// The PDF is converted whatever the exit code, so text is empty when no PDF was written; a test of
// a failing run should look at exitCode and errors.
R10Process runR10(const QStringList& options, const QString& home) {
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/r10.pdf");
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QStringLiteral("korva-demo"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  process.setProcessEnvironment(environment);
  process.start(
      QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) + QStringLiteral("/apps/relatorio/korva-relatorio"),
      QStringList{QStringLiteral("r10"), QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                  QStringLiteral("OPERADOR"), QStringLiteral("--line"), QString::number(kLineOfCompany1),
                  QStringLiteral("--date"), DemoDate().toString(QStringLiteral("dd/MM/yyyy")),
                  QStringLiteral("--pdf"), pdf} +
          options);
  process.waitForFinished(240000);
  R10Process result{process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()), {}};
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  text.waitForFinished(60000);
  result.text = QString::fromUtf8(text.readAllStandardOutput());
  return result;
}

TEST(KorvaRelatorioR10, EachOptionReachesTheReport) {
  PlantFile planta;
  // The chambers given here must stay the same as those in the --chambers option below, or the
  // expected count describes another selection.
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1, {1, {}, {}, {102, 119}});
  const QString home = korva::test::scratchDir();
  const R10Process run =
      runR10({QStringLiteral("--situation"), QStringLiteral("nao-conforme"), QStringLiteral("--chambers"),
              QStringLiteral("102,119"), QStringLiteral("--signature"), QStringLiteral("responsavel"),
              QStringLiteral("--signatures-last-page"), QStringLiteral("--no-collection-dates")},
             home);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The option is typed as "102,119" but printed as "102, 119", and the line break in the pattern
  // makes sure no third chamber follows.
  EXPECT_TRUE(run.text.contains(QRegularExpression(QStringLiteral("Câmara:\\s+102, 119\\n"))));
  EXPECT_TRUE(run.text.contains(QRegularExpression(QStringLiteral("Situação:\\s+Não Conforme"))));
  EXPECT_EQ(run.text.count(QStringLiteral("Responsável do Setor")), 1) << "on the last page only";
  EXPECT_FALSE(run.text.contains(QStringLiteral("Data Início Coleta:")));
  // Cuts the text at the grand total, so that an equal number in an earlier part of the report
  // cannot satisfy the next check.
  const QString geral = run.text.mid(run.text.indexOf(QStringLiteral("Total Geral")));
  // The count must stand alone at the end of its line: an expected 12 is not found in "112", since
  // white space has to come before it.
  EXPECT_TRUE(geral.contains(QRegularExpression(QStringLiteral("\\s%1\\n").arg(expected.listed))));
  EXPECT_TRUE(
      QFile::exists(home + QStringLiteral("/data/korva/rastreabilidade/TraceSQL/Q_RelatorioItem.sql")))
      << "the trace in the user's own data folder";
}

TEST(KorvaRelatorioR10, ABadChoiceIsACommandLineError) {
  const R10Process run =
      runR10({QStringLiteral("--signature"), QStringLiteral("gerente")}, korva::test::scratchDir());
  // A bad option value exits with 2, and the error has to name the option.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("--signature"))) << run.errors.toStdString();
}

// The chamber header prints two fields on its line after "Câmara:": the export names the first by
// that caption and the one further along (maturation) by its data field, so the two are told apart.
TEST(KorvaRelatorioR10, ExportTellsTheChamberHeaderFieldsApart) {
  const QString home = korva::test::scratchDir();
  const QString csv = home + QStringLiteral("/r10.csv");
  const R10Process run = runR10({QStringLiteral("--csv"), csv}, home);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The export does not land in the file named by --csv alone: for r10.csv the detail rows are in
  // r10-Detalhe.csv beside it.
  QFile detail(home + QStringLiteral("/r10-Detalhe.csv"));
  ASSERT_TRUE(detail.open(QIODevice::ReadOnly)) << detail.fileName().toStdString();
  // The byte order mark is removed because it would otherwise be part of the first title and spoil
  // an exact comparison with it.
  const QStringList lines =
      QString::fromUtf8(detail.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
  // A title line, one data row and the empty piece after a final line break make three, the least
  // that passes.
  ASSERT_GT(lines.size(), 2);
  const QStringList titles = lines[0].split(QLatin1Char(';'));
  // The list's count() compares whole titles, so a longer title that merely contains the word is
  // not counted.
  EXPECT_EQ(titles.count(QStringLiteral("Câmara")), 1) << lines[0].toStdString();
  // indexOf() gives -1 for a missing title, which the assertion stops before the index is used on
  // the rows.
  const qsizetype maturation = titles.indexOf(QStringLiteral("DESC_MATURACA"));
  ASSERT_GE(maturation, 0) << lines[0].toStdString();
  // Q_Relatorio: DECODE(H.MATURACAO, 1, 'MATURAÇÃO', 'SEM MATURAÇÃO').
  for (const QString& line : lines.mid(1)) {
    if (line.isEmpty()) continue;
    // value() gives an empty string when a row has too few fields, so a short row fails the check
    // below instead of reading past the end.
    const QString value = line.split(QLatin1Char(';')).value(maturation);
    EXPECT_TRUE(value == QStringLiteral("MATURAÇÃO") || value == QStringLiteral("SEM MATURAÇÃO"))
        << line.toStdString();
  }
}

}  // namespace
}  // namespace korva::reports::test
