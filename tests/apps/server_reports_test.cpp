// korva-relatorio with --database naming a PostgreSQL server: each report's PDF written from the
// plant's rows there, the password read from KORVA_PASSWORD, and no password left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sstream>

#include "plantdb/plantdb_tool.h"
#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "server_plant.h"
#include "session/settings_file.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ServerReports, EveryReportWritesItsPdfFromTheServer) {
  ServerPlant& plant = ServerPlant::shared();
  const QString root = korva::test::scratchDir();
  for (const char* folder : {"home", "config", "data", "cache", "tmp", "saida"})
    QDir(root).mkdir(QLatin1String(folder));
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
  environment.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QLatin1String(ServerPlant::kPassword));
  QByteArray seen;
  for (const QString& report :
       {QStringLiteral("r03"), QStringLiteral("r08"), QStringLiteral("r08v8"), QStringLiteral("r10")}) {
    SCOPED_TRACE(report.toStdString());
    const QString pdf = root + QStringLiteral("/saida/%1.pdf").arg(report);
    const ProgramRun run = RunProgram(
        KorvaRelatorioProgram(),
        {report, QStringLiteral("--database"), plant.uri(), QStringLiteral("--user"),
         QLatin1String(ServerPlant::kLogin), QStringLiteral("--line"),
         QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
         reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--pdf"), pdf},
        environment);
    seen += (run.out + run.err).toUtf8();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The server's remarks (a long column name shortened) are not the program's to print.
    EXPECT_FALSE(run.err.contains(QStringLiteral("NOTICE"))) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    if (QFile::exists(pdf)) seen += PdfText(pdf).toUtf8();
  }
  QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) seen += contentsOf(files.next());
  EXPECT_FALSE(seen.contains(ServerPlant::kPassword));
}

// A page's text lines sorted, each page apart (form feeds part the pages).
QStringList linesInAnyOrder(const QString& text) {
  QStringList pages = text.split(QLatin1Char('\f'));
  for (QString& page : pages) {
    QStringList lines = page.split(QLatin1Char('\n'));
    lines.sort();
    page = lines.join(QLatin1Char('\n'));
  }
  return pages;
}

// Each report from the file and from the server, made with the same demo options and the same
// login, with SOURCE_DATE_EPOCH fixing the PDF's dates: byte for byte the same PDF. R08's summary
// orders its chambers by a key that several rows share and reads its legends unordered, so there
// either database may list those rows in its own order, as the original's server may: the same
// pages with the same lines, in an order that may differ only there.
TEST(ServerReports, TheSameReportFromTheFileAndFromTheServerIsTheSamePdf) {
  ServerPlant& plant = ServerPlant::shared();
  const QString root = korva::test::scratchDir();
  for (const char* folder : {"home", "config", "data", "cache", "tmp", "saida"})
    QDir(root).mkdir(QLatin1String(folder));
  const std::string file = (root + QStringLiteral("/planta.db")).toStdString();
  const std::string rolePassword = "PAPELDIFERENCIAL1";
  std::ostringstream out, err;
  ASSERT_EQ(
      plantdb::runPlantDbTool(
          {"create", file, "--user", ServerPlant::kLogin, "--password", ServerPlant::kPassword,
           "--role-password", rolePassword, "--animals", ServerPlant::kAnimals, "--seed", ServerPlant::kSeed,
           "--date", reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
          out, err),
      0)
      << err.str();
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
  environment.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QLatin1String(ServerPlant::kPassword));
  environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1741608000"));
  session::WriteSettingsFile(
      root + QStringLiteral("/config/Korva/rastreabilidade.conf"),
      {{QStringLiteral("database/rolePassword"), QString::fromStdString(rolePassword)}});
  const auto pdfFrom = [&](const QString& report, const QString& database, const QString& name) {
    const QString pdf = root + QStringLiteral("/saida/") + name;
    const ProgramRun run = RunProgram(
        KorvaRelatorioProgram(),
        {report, QStringLiteral("--database"), database, QStringLiteral("--user"),
         QLatin1String(ServerPlant::kLogin), QStringLiteral("--line"),
         QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
         reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--pdf"), pdf},
        environment);
    EXPECT_EQ(run.exitCode, 0) << database.toStdString() << ": " << run.err.toStdString();
    return contentsOf(pdf);
  };
  for (const QString& report :
       {QStringLiteral("r03"), QStringLiteral("r08"), QStringLiteral("r08v8"), QStringLiteral("r10")}) {
    SCOPED_TRACE(report.toStdString());
    const QByteArray fromFile =
        pdfFrom(report, QString::fromStdString(file), report + QStringLiteral("-arquivo.pdf"));
    const QByteArray fromServer = pdfFrom(report, plant.uri(), report + QStringLiteral("-servidor.pdf"));
    ASSERT_FALSE(fromFile.isEmpty());
    if (!report.startsWith(QStringLiteral("r08"))) {
      EXPECT_TRUE(fromServer == fromFile) << "the server's PDF differs from the file's";
      continue;
    }
    const QString saida = root + QStringLiteral("/saida/") + report;
    EXPECT_EQ(linesInAnyOrder(PdfText(saida + QStringLiteral("-servidor.pdf"))),
              linesInAnyOrder(PdfText(saida + QStringLiteral("-arquivo.pdf"))));
  }
}

}  // namespace
}  // namespace korva::apps::test
