// No password reaches what korva-relatorio leaves behind: its output and error texts, the PDF
// (bytes and text), and every file it writes under its home, settings, data, cache and temporary
// folders, the pH registry's SQL trace among them. Runs of every report with known passwords, and
// runs with wrong ones, on a plant database made for them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sstream>

#include "plantdb/plantdb_tool.h"
#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "session/settings_file.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

// Plants known passwords, runs the reports with right and wrong ones, and then searches all that
// the runs left for any of them. The Secrets fixture builds a database and a set of private
// folders under one root, and each run() adds its output to seen_. everythingWritten() joins seen_
// with the files found under that root, so it must be called after the last run. The four
// passwords differ and none contains another, so a failed check names the one that leaked.
const QString kUserPassword = QStringLiteral("Usuario-Secreto-4711");
const QString kWrongUserPassword = QStringLiteral("Tentativa-Errada-0815");
const QString kRolePassword = QStringLiteral("PAPELSECRETO4711XY");
const QString kWrongRolePassword = QStringLiteral("PAPELERRADO0815QZ");

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Secrets : public ::testing::Test {
 protected:
  // The folders and the database share one root, so a single walk reaches them all. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    root_ = korva::test::scratchDir();
    for (const char* folder : {"home", "config", "data", "cache", "tmp", "saida"})
      QDir(root_).mkdir(QLatin1String(folder));
    database_ = root_ + QStringLiteral("/planta.db");
    std::ostringstream out, err;
    // The right user and role passwords are set here; the wrong ones are wrong because they differ
    // from these.
    ASSERT_EQ(plantdb::runPlantDbTool(
                  {"create", database_.toStdString(), "--animals", "60", "--date",
                   reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--user",
                   "OPERADOR", "--password", kUserPassword.toStdString(), "--role-password",
                   kRolePassword.toStdString()},
                  out, err),
              0)
        << err.str();
    // These variables point the program's home, settings, data, cache and temporary folders into
    // the root. A folder left out could receive files that the search never visits.
    environment_.insert(QStringLiteral("HOME"), root_ + QStringLiteral("/home"));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), root_ + QStringLiteral("/config"));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), root_ + QStringLiteral("/data"));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), root_ + QStringLiteral("/cache"));
    environment_.insert(QStringLiteral("TMPDIR"), root_ + QStringLiteral("/tmp"));
  }

  void setRolePassword(const QString& password) {
    session::WriteSettingsFile(settingsFile(), {{QStringLiteral("database/rolePassword"), password}});
  }
  // This path has to agree with XDG_CONFIG_HOME above: the program reads the role password there,
  // and everythingWritten() skips exactly this file.
  QString settingsFile() const { return root_ + QStringLiteral("/config/Korva/rastreabilidade.conf"); }

  // The test's runs go through here so that their output and error texts are kept in seen_; a
  // program started another way would escape that part of the search.
  ProgramRun run(const QString& password, const QString& pdf, const QString& report = QStringLiteral("r03")) {
    const ProgramRun result = RunProgram(
        KorvaRelatorioProgram(),
        {report, QStringLiteral("--database"), database_, QStringLiteral("--user"),
         QStringLiteral("OPERADOR"), QStringLiteral("--password"), password, QStringLiteral("--line"),
         QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
         reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--pdf"), pdf},
        environment_);
    seen_ += (result.out + result.err).toUtf8();
    return result;
  }

  // Every file under the run's folders but the settings file, which holds the role password by
  // design (readable by its owner only).
  QByteArray everythingWritten() const {
    QByteArray all = seen_;
    // The database lies under the root too, so a password stored there as plain text also fails
    // the test. Hidden entries are included.
    QDirIterator files(root_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      // The paths are compared as strings, so settingsFile() must begin with root_ just as the
      // iterator's paths do.
      if (file != settingsFile()) all += contentsOf(file);
      // A PDF is searched both as bytes and as extracted text, because page content may be
      // compressed and then does not show in the bytes.
      if (file.endsWith(QStringLiteral(".pdf"))) all += PdfText(file).toUtf8();
    }
    return all;
  }

  QString root_;
  QString database_;
  QProcessEnvironment environment_;
  QByteArray seen_;
};

TEST_F(Secrets, NoPasswordInAnyTextOrFileAfterRunsRightAndWrong) {
  setRolePassword(kRolePassword);
  for (const QString& report :
       {QStringLiteral("r03"), QStringLiteral("r08"), QStringLiteral("r08v8"), QStringLiteral("r10")}) {
    // Each report gets its own file name, so no PDF is overwritten before the search.
    const ProgramRun right = run(kUserPassword, root_ + QStringLiteral("/saida/%1.pdf").arg(report), report);
    ASSERT_EQ(right.exitCode, 0) << report.toStdString() << ": " << right.err.toStdString();
  }
  ASSERT_FALSE(QDir(root_ + QStringLiteral("/data/korva/rastreabilidade/TraceSQL")).isEmpty())
      << "the pH registry's SQL trace is among the files searched";
  // The role password in the settings is still the right one here, so the user's password is what
  // causes this refusal.
  const ProgramRun wrongUser = run(kWrongUserPassword, root_ + QStringLiteral("/saida/errado.pdf"));
  EXPECT_TRUE(wrongUser.err.startsWith(QStringLiteral("ORA-01017"))) << wrongUser.err.toStdString();
  // Changes the settings for every later run, so it comes after the runs that need the right role
  // password.
  setRolePassword(kWrongRolePassword);
  const ProgramRun wrongRole = run(kUserPassword, root_ + QStringLiteral("/saida/papel.pdf"));
  EXPECT_TRUE(wrongRole.err.startsWith(QStringLiteral("ORA-01979"))) << wrongRole.err.toStdString();
  // The settings file is left out of the search but read here, which shows that contentsOf() and
  // the UTF-8 comparison can find a password that is there.
  EXPECT_TRUE(contentsOf(settingsFile()).contains(kWrongRolePassword.toUtf8()))
      << "the search does find a password";

  const QByteArray written = everythingWritten();
  // Without this, an empty extraction would let the checks below pass with nothing searched.
  ASSERT_TRUE(written.contains("Monitoramento - Calha de Sangria")) << "the PDF's text is searched";
  for (const QString& secret : {kUserPassword, kWrongUserPassword, kRolePassword, kWrongRolePassword}) {
    EXPECT_FALSE(written.contains(secret.toUtf8())) << secret.toStdString();
  }
}

}  // namespace
}  // namespace korva::apps::test
