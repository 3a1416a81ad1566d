// korva-relatorio's choices as a script gives them, read back from the PDF with pdftotext: a list
// option means the same with or without blanks after its commas, in every report that has it; and
// R03 for a day without animals prints what was asked, zero totals and exit 0. And the command's
// guide names every report and every option the command has.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

using reports::test::DemoDate;
using reports::test::DemoDay;
using reports::test::DemoFile;
using reports::test::kLineOfCompany1;
using reports::test::PlantFile;

// The text of the PDF one run writes; the emission time fixed, so that two runs compare.
QString reportText(const QString& report, const QStringList& options, const QString& name) {
  const QString pdf = korva::test::scratchDir() + QLatin1Char('/') + name + QStringLiteral(".pdf");
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773136800"));
  // The report name comes first and the caller's options last, after the database, user and output
  // arguments shared by all runs.
  const ProgramRun run =
      RunProgram(KorvaRelatorioProgram(),
                 QStringList{report, QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                             QStringLiteral("OPERADOR"), QStringLiteral("--password"),
                             QStringLiteral("korva-demo"), QStringLiteral("--pdf"), pdf} +
                     options,
                 environment);
  // A fatal assertion needs a function returning void, so a failed run is recorded here and the
  // text is still read and returned.
  EXPECT_EQ(run.exitCode, 0) << report.toStdString() << ": " << run.err.toStdString();
  return PdfText(pdf);
}

// The line and day a report is asked for, with the day zero-padded: the fifth of March becomes
// 05/03 followed by the year. Callers append their own options to this list.
QStringList dayOptions(const QDate& date) {
  return {QStringLiteral("--line"), QString::number(kLineOfCompany1), QStringLiteral("--date"),
          date.toString(QStringLiteral("dd/MM/yyyy"))};
}

TEST(KorvaRelatorioChoices, ABlankAfterACommaInAListChangesNothing) {
  struct Case {
    const char* report;
    const char* option;
    const char* spaced;
    const char* packed;
    const char* firstOnly;  // a report without the second item: the second item must count
  };
  // Each row pairs one report with one list option it accepts, so an option shared by two reports
  // is tried in both.
  const Case cases[] = {
      {"r03", "--destinations", "UE, MI", "UE,MI", "UE"},
      {"r08", "--destinations", "UE, MI", "UE,MI", "UE"},
      {"r08", "--chambers", "101, 102", "101,102", "101"},
      {"r08", "--lots", "1, 2", "1,2", "1"},
      {"r08v8", "--destinations", "UE, MI", "UE,MI", "UE"},
      {"r10", "--destinations", "UE, MI", "UE,MI", "UE"},
      {"r10", "--chambers", "101, 102", "101,102", "101"},
      {"r10", "--lots", "1, 2", "1,2", "1"},
  };
  for (const Case& c : cases) {
    const QString report = QString::fromLatin1(c.report);
    const QString option = QString::fromLatin1(c.option);
    SCOPED_TRACE(report.toStdString() + " " + c.option + " \"" + c.spaced + "\"");
    auto textWith = [&](const char* value, const char* name) {
      // Report, option and spelling together name the PDF, as in r08--lotsspaced.pdf, so the runs
      // of one case do not overwrite each other.
      return reportText(report, dayOptions(DemoDate()) << option << QString::fromUtf8(value),
                        report + option + QString::fromLatin1(name));
    };
    const QString spaced = textWith(c.spaced, "spaced");
    const QString packed = textWith(c.packed, "packed");
    // Two empty texts would compare equal, so the comparison below means something only once the
    // packed run has produced text.
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(spaced.toStdString(), packed.toStdString());
    // Equality alone would also hold if the command dropped the second item in both spellings. For
    // "1, 2" the report must therefore differ from the one for "1".
    EXPECT_NE(textWith(c.firstOnly, "first").toStdString(), packed.toStdString())
        << "the second item adds records of its own";
  }
}

TEST(KorvaRelatorioChoices, R03ForADayWithoutAnimalsPrintsWhatWasAskedAndZeroTotals) {
  PlantFile plant;
  // The same 40 days are taken from DemoDate for the command and from DemoDay for the query, so
  // both name one day.
  const QDate emptyDay = DemoDate().addDays(-40);
  // Checks the precondition in the plant itself: if the demo data ever had animals on that day,
  // the test stops here instead of failing on the totals.
  ASSERT_EQ(plant.number("SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE WHERE DATA_ABATE = " +
                         std::to_string(DemoDay() - 40)),
            0);
  // The description is read from the plant, so the test does not depend on its wording. Exactly
  // one row must come back before line[0] is used.
  const std::vector<std::string> line =
      plant.rows("SELECT DESCRICAO FROM KORVA_PCP__LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = " +
                 std::to_string(kLineOfCompany1));
  ASSERT_EQ(line.size(), 1u);

  const QString text =
      reportText(QStringLiteral("r03"),
                 dayOptions(emptyDay) << QStringLiteral("--destinations") << QStringLiteral("UE,MI")
                                      << QStringLiteral("--situation") << QStringLiteral("conforme"),
                 QStringLiteral("r03-empty"));
  // The patterns put " +" between label and value because the text extracted from the PDF pads its
  // columns with a varying number of blanks.
  auto has = [&](const QString& pattern) { return text.contains(QRegularExpression(pattern)); };
  // The description is data and may hold characters special to a regular expression, so it is
  // escaped.
  EXPECT_TRUE(
      has(QStringLiteral("Linha Produção: +") + QRegularExpression::escape(QString::fromStdString(line[0]))))
      << text.toStdString();
  EXPECT_TRUE(has(QStringLiteral("Data do Abate: +") + emptyDay.toString(QStringLiteral("dd/MM/yyyy"))));
  EXPECT_TRUE(has(QStringLiteral("Lote: +< Todos >")));
  // The list was given as "UE,MI" without a blank, and the report prints it with one.
  EXPECT_TRUE(has(QStringLiteral("Habilitação: +UE, MI")));
  EXPECT_TRUE(has(QStringLiteral("Usuário: +OPERADOR")));
  EXPECT_TRUE(text.contains(QStringLiteral("Nenhum animal encontrado. Situação: Conforme")));
  // The three totals must stand on consecutive lines and be exactly 0: a total of 10 would not
  // match, because blanks must come directly before the 0 and a line break directly after it.
  EXPECT_TRUE(has(QStringLiteral("\\n +Conforme +0\\n +Não Conforme +0\\n +Total +0\\n")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Pecuarista:")));
}

TEST(KorvaRelatorioChoices, TheGuideNamesEveryReportAndEachOfItsOptions) {
  QFile file(korva::test::sourceDir() + QStringLiteral("/docs/batch-command.md"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString guide = QString::fromUtf8(file.readAll());
  const QString usage = RunProgram(KorvaRelatorioProgram(), {QStringLiteral("--help")}).out;
  // The usage is cut at the list's heading, so indented lines before it are not taken for reports.
  const QString reportList = usage.mid(usage.indexOf(QStringLiteral("Relatórios:")));
  QStringList reports;
  for (const QRegularExpressionMatch& m :
       QRegularExpression(QStringLiteral("\\n  (\\S+) ")).globalMatch(reportList))
    reports << m.captured(1);
  // The exact list, order included, also guards the loop below, which would check nothing if the
  // pattern found no report.
  EXPECT_EQ(reports, (QStringList{"r03", "r08", "r08v8", "r10"}));
  for (const QString& report : reports) {
    SCOPED_TRACE(report.toStdString());
    // Both backticks are required, so a mention of r08v8 does not count as one of r08.
    EXPECT_TRUE(guide.contains(QLatin1Char('`') + report + QLatin1Char('`')));
    const QString options = RunProgram(KorvaRelatorioProgram(), {report, QStringLiteral("--help")}).out;
    int count = 0;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("\\n  (--[a-z-]+)")).globalMatch(options)) {
      ++count;
      // Just the opening backtick is required, so the guide may write an option together with its
      // value inside the same code span.
      EXPECT_TRUE(guide.contains(QLatin1Char('`') + m.captured(1))) << m.captured(1).toStdString();
    }
    // Keeps the inner loop from passing with nothing checked if the layout of the help changes and
    // the pattern stops matching.
    EXPECT_GE(count, 7) << "the shared options and the line and date at least";
  }
}

}  // namespace
}  // namespace korva::apps::test
