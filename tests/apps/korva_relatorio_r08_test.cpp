// korva-relatorio r08 and r08v8 run as processes on the demo plant: the options reach the window's
// controls, the PDF is read back with pdftotext, and the refusals exit non-zero with their text.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "expected_r08.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

// Runs the report program as a child process and judges it by exit code, output streams and the
// PDF it writes. The arguments start in base(), gain a case's own options through <<, and go to
// runBatch(), which hands back an Outcome. After a successful run pdfText() turns the PDF into
// words to search; after a refusal the checks want the error text and no file at all.
struct Outcome {
  int code = -1;
  QString out;
  QString err;
};

// The password travels in KORVA_PASSWORD, since base() passes no --password. The offscreen
// platform lets Qt start without a display, and KORVA_BINARY_DIR must name the build folder
// because the program's path is built from it.
Outcome runBatch(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QStringLiteral("korva-demo"));
  process.setProcessEnvironment(environment);
  process.start(
      QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) + QStringLiteral("/apps/relatorio/korva-relatorio"),
      arguments);
  process.waitForFinished(240000);
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// With "-" as output name the text goes to standard output, and -layout keeps the words of one
// printed line together. If the tool prints nothing the result is empty, and a check that some
// text is absent would then pass, so callers also need a check for text that is present.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList base(const QString& report, const QString& pdf, QDate date = DemoDate()) {
  return {report,
          QStringLiteral("--database"),
          DemoFile(),
          QStringLiteral("--user"),
          QStringLiteral("OPERADOR"),
          QStringLiteral("--line"),
          QString::number(kLineOfCompany1),
          QStringLiteral("--date"),
          date.toString(QStringLiteral("dd/MM/yyyy")),
          QStringLiteral("--pdf"),
          pdf};
}

TEST(KorvaRelatorioR08, BothEditionsWriteTheChosenChambersWithTheirOptions) {
  PlantFile plant;
  const ExpectedR08 all = ExpectedForLine(plant, kLineOfCompany1);
  // Two chambers are needed before std::next() below may be dereferenced.
  ASSERT_GE(all.chambers.size(), 2u);
  const ExpectedChamber& first = all.chambers.begin()->second;
  const ExpectedChamber& second = std::next(all.chambers.begin())->second;
  for (const QString& report : {QStringLiteral("r08"), QStringLiteral("r08v8")}) {
    SCOPED_TRACE(report.toStdString());
    const QString pdf = korva::test::scratchDir() + QStringLiteral("/%1.pdf").arg(report);
    // The codes are given in the reverse of the map's order, and the check on the same "%1,%2"
    // text below wants them printed as they were typed.
    const Outcome r =
        runBatch(base(report, pdf) << QStringLiteral("--chambers")
                                   << QStringLiteral("%1,%2").arg(second.codigo).arg(first.codigo)
                                   << QStringLiteral("--signatures") << QStringLiteral("--no-conforme-para"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Mapeamento de Câmaras de Resfriamento")));
    EXPECT_TRUE(text.contains(QStringLiteral("%1,%2").arg(second.codigo).arg(first.codigo)));
    // Counts headings of the form "Câmara: 102 - ". A list such as "Câmara: 102,101" is not
    // counted, because a comma follows the first number instead of " - ".
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Câmara:\\s+\\d+ - "))), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Inspetor da Rastreabilidade")));
    EXPECT_FALSE(text.contains(QStringLiteral("Conforme Para")));
    EXPECT_FALSE(text.contains(QStringLiteral("TOTAL:")));
  }
}

TEST(KorvaRelatorioR08, RefusalsExitNonZeroWithTheirText) {
  // All the cases share this path, so a file left by one refusal would also fail the cases after
  // it.
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/recusa.pdf");
  struct Case {
    const char* why;
    QStringList arguments;
    QString text;
  };
  // For "101,1x2" the message must quote just the bad piece, '1x2', and not the whole list.
  const Case cases[] = {
      {"a chamber that is not a number",
       base(QStringLiteral("r08"), pdf) << QStringLiteral("--chambers") << QStringLiteral("101,1x2"),
       QStringLiteral("'1x2' não é um valor inteiro válido.")},
      {"a lot that is not a number",
       base(QStringLiteral("r08v8"), pdf) << QStringLiteral("--lots") << QStringLiteral("dois"),
       QStringLiteral("'dois' não é um valor inteiro válido.")},
      {"a day without mapping", base(QStringLiteral("r08v8"), pdf, DemoDate().addDays(-40)),
       QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data!")},
  };
  for (const Case& c : cases) {
    const Outcome r = runBatch(c.arguments);
    EXPECT_EQ(r.code, 1) << c.why << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.text)) << c.why << ": " << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << c.why;
  }
}

}  // namespace
}  // namespace korva::reports::test
