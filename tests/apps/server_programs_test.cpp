// The programs pointed at a plant database on a PostgreSQL server, as a plant's station is: the demo
// host's check through the module, with a login that holds the plant's rights only through the role,
// and what a failed logon shows.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sstream>

#include "library/host_call_order.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/connection.h"
#include "program_run.h"
#include "server_plant.h"
#include "support/postgres_server.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

QString plantDbProgram() {
  return qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/plantdb/korva-plantdb");
}

QString hostProgram() {
  return qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/host/korva-host");
}

// The module by its path: under AddressSanitizer, dlopen by name does not follow the host's RUNPATH.
QString builtModule() {
  return qEnvironmentVariable("KORVA_BINARY_DIR") +
         QStringLiteral("/src/library/libkorva_rastreabilidade.so.0");
}

// The ASSERT leaves only this helper, so a caller goes on after a failure. The QFile closes on
// return, which puts the whole text on disk before a program is started to read it.
void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects what the programs print and write below root_, so that a test can search all of it for
// a password. environment_ begins empty and SetUp() gives it just the five folder variables; a
// test that needs more adds to a copy.
class ServerPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called for its effect: if the plant cannot be made, the exception fails the test here and
    // its body does not run.
    ServerPlant::shared();
    root_ = korva::test::scratchDir();
    for (const char* folder : {"home", "config", "data", "cache", "tmp"})
      QDir(root_).mkdir(QLatin1String(folder));
    // Settings, data, cache and temporary files are all steered below root_, because
    // everythingWritten() looks nowhere else.
    environment_.insert(QStringLiteral("HOME"), root_ + QStringLiteral("/home"));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), root_ + QStringLiteral("/config"));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), root_ + QStringLiteral("/data"));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), root_ + QStringLiteral("/cache"));
    environment_.insert(QStringLiteral("TMPDIR"), root_ + QStringLiteral("/tmp"));
  }

  // Runs the host once with the given password, handed over in a parameter file, and adds both
  // output streams to seen_. Calls add up, so a test can make several runs and search them
  // together.
  ProgramRun hostCheck(const QString& password) {
    const QString parameters = root_ + QStringLiteral("/conexao.params");
    writeFile(parameters, "SERVER NAME=" + ServerPlant::shared().uri().toUtf8() +
                              "\nUSER NAME=" + QByteArray(ServerPlant::kLogin) +
                              "\nPASSWORD=" + password.toUtf8() + "\nDEFAULT COMPANY=1\n");
    const ProgramRun run = RunProgram(hostProgram(),
                                      {QStringLiteral("--check"), QStringLiteral("--library"), builtModule(),
                                       QStringLiteral("--params"), parameters},
                                      environment_);
    // This file holds the password in plain text. Left in place, it would be found by
    // everythingWritten() and the search would fail on the test's own file.
    QFile::remove(parameters);
    seen_ += (run.out + run.err).toUtf8();
    return run;
  }

  // Every file the runs left under their folders.
  QByteArray everythingWritten() const {
    QByteArray all = seen_;
    // Hidden is needed because programs often keep settings and caches under dot names, which the
    // iterator would otherwise pass over.
    QDirIterator files(root_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) all += contentsOf(files.next());
    return all;
  }

  QString root_;
  QProcessEnvironment environment_;
  QByteArray seen_;
};

TEST_F(ServerPrograms, HostCheckOpensThePlantOnTheServer) {
  const ProgramRun run = hostCheck(ServerPlant::kPassword);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The opening message may stand anywhere in the output, but the unloading message must end it,
  // so text printed after the unloading fails the test.
  EXPECT_TRUE(run.out.contains(QStringLiteral("DBSyncXE: conexão aberta.\n"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("LibExit e descarga concluídos.\n"))) << run.out.toStdString();
}

TEST_F(ServerPrograms, AFailedLogonNamesTheServerAndNoPasswordIsLeftAnywhere) {
  const QString wrong = QStringLiteral("Tentativa-Errada-0815");
  const ProgramRun failed = hostCheck(wrong);
  EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
  EXPECT_TRUE(failed.err.contains(QStringLiteral("ORA-01017"))) << failed.err.toStdString();
  EXPECT_TRUE(failed.err.contains(ServerPlant::shared().shown())) << failed.err.toStdString();
  // A logon that succeeds follows in the same folders, so the search below covers the traces of a
  // refused and of an accepted password. The ASSERT matters: without a good logon, the right
  // password's absence would say little.
  ASSERT_EQ(hostCheck(ServerPlant::kPassword).exitCode, 0);
  const QByteArray written = everythingWritten();
  // Finding no password proves nothing in an empty text, so a text known to come from the programs
  // must be there first.
  ASSERT_TRUE(written.contains("DBSyncXE")) << "the programs' texts are searched";
  for (const QString& secret : {QString::fromLatin1(ServerPlant::kPassword), wrong})
    EXPECT_FALSE(written.contains(secret.toUtf8())) << secret.toStdString();
}

// The tool's query on the server: the rows as plain SQL reads them there (psql, tab-separated), the
// company the open sequence set, and the password taken from the environment only.
TEST_F(ServerPrograms, PlantToolQueriesTheServer) {
  ServerPlant& plant = ServerPlant::shared();
  // A copy, so that environment_ stays without KORVA_PASSWORD for the refused run at the end.
  QProcessEnvironment withPassword = environment_;
  withPassword.insert(QStringLiteral("KORVA_PASSWORD"), QLatin1String(ServerPlant::kPassword));
  const ProgramRun rows = RunProgram(
      plantDbProgram(),
      {QStringLiteral("query"), plant.uri(), QStringLiteral("--user"), QLatin1String(ServerPlant::kLogin),
       QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--param"), QStringLiteral("n=2"),
       QStringLiteral("SELECT ID_LOTE_ABATE, NUMERO_LOTE FROM KORVA_PEC.LOTE_ABATE WHERE QUANTIDADE >= :n "
                      "ORDER BY ID_LOTE_ABATE"),
       QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA AS EMPRESA FROM DUAL")},
      withPassword);
  ASSERT_EQ(rows.exitCode, 0) << rows.err.toStdString();
  // The same question in PostgreSQL's own terms, with 2 written where the tool binds :n. Both
  // sides sort by the lot's id, so the rows can be compared as one text.
  const std::string expected = korva::test::PostgresServer::shared().psql(
      "\\pset tuples_only on\n\\pset format unaligned\n\\pset fieldsep '\\t'\n"
      "SELECT id_lote_abate, numero_lote FROM korva_pec.lote_abate WHERE quantidade >= 2 ORDER BY 1;",
      ServerPlant::kDatabase);
  // Two empty results would agree as well, so the demo must have lots that match.
  ASSERT_FALSE(QString::fromStdString(expected).trimmed().isEmpty());
  // Trimming drops the line end after psql's last row; the expected text then adds the tool's
  // heading lines and the second result, each result under its own column names.
  EXPECT_EQ(rows.out, QStringLiteral("ID_LOTE_ABATE\tNUMERO_LOTE\n") +
                          QString::fromStdString(expected).trimmed() + QStringLiteral("\nEMPRESA\n2\n"));

  // The password given here is the right one, so the refusal is due to passing it as an option,
  // not to a failed logon. The message must name the variable to use and must not repeat the
  // password.
  const ProgramRun refused =
      RunProgram(plantDbProgram(),
                 {QStringLiteral("query"), plant.uri(), QStringLiteral("--user"),
                  QLatin1String(ServerPlant::kLogin), QStringLiteral("--password"),
                  QLatin1String(ServerPlant::kPassword), QStringLiteral("SELECT 1 FROM DUAL")},
                 environment_);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("KORVA_PASSWORD"))) << refused.err.toStdString();
  EXPECT_FALSE((refused.out + refused.err).contains(QLatin1String(ServerPlant::kPassword)));
}

// A host's second DBSyncXE on another database is refused naming the one the module is on; when that
// is a server whose name carries the login's password, the message names it host:port/dbname only.
TEST_F(ServerPrograms, AnotherDatabaseIsRefusedWithoutThePasswordInTheServerName) {
  ServerPlant& plant = ServerPlant::shared();
  const QString withPassword =
      QStringLiteral("postgresql://%1:%2@%3")
          .arg(QLatin1String(ServerPlant::kLogin), QLatin1String(ServerPlant::kPassword),
               plant.uri().mid(QStringLiteral("postgresql://").size()));
  data::Connection connection;
  connection.params().setValue(QStringLiteral("Database"), withPassword);
  // No user or password parameter is set, so the logon has to come from the server name itself.
  connection.open();
  ASSERT_TRUE(connection.connected());
  library::DBSyncParams other;
  other.serverName = QStringLiteral("/dados/outra.db");
  other.userName = QLatin1String(ServerPlant::kLogin);
  // Stays empty if nothing is thrown. The first check below then fails, which keeps the second,
  // for the missing password, from passing unnoticed on an empty text.
  std::string message;
  try {
    library::RequireSameDatabase(connection, other);
  } catch (const std::exception& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("já está conectado ao banco de dados '" + plant.shown().toStdString() + "'"),
            std::string::npos)
      << message;
  EXPECT_EQ(message.find(ServerPlant::kPassword), std::string::npos) << message;
}

}  // namespace
}  // namespace korva::apps::test
