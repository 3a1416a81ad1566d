// The three programs' command lines as a script or a person uses them, on a machine with no display:
// --help and --version answer on standard output with exit 0 before any window system is
// touched; a usage error goes to standard error with exit 2. And the demo host's --check, given no
// --library, loads the module by its SONAME from the build folder, with no display either.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <utility>

#include "support/test_paths.h"

namespace {

// What one finished run left behind. A code of -1 stands for a crash, so it matches neither of the
// exit codes expected below, 0 and 2.
struct ProgramRun {
  int code = -1;
  QString out;
  QString err;
};

// build/apps/<folder>/<program>: korva-host in host/, korva-plantdb in plantdb/, ...
QString program(const QString& name) {
  // The folder is the part after the first hyphen: in korva-host it is at index 5, so mid(6) gives
  // host. A name without a hyphen would be used whole, as indexOf returns -1.
  const QString folder = name.mid(name.indexOf(QLatin1Char('-')) + 1);
  return QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) + QStringLiteral("/apps/") + folder +
         QLatin1Char('/') + name;
}

// No display and no platform chosen: a program that created its QApplication would abort.
ProgramRun runWithoutDisplay(const QString& name, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too: an offscreen setting inherited from the test run would let a
  // QApplication start and hide the very mistake these tests look for.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program(name), arguments);
  // Waits for up to a minute, so that both output channels are complete when they are read below.
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  for (const QString& name :
       {QStringLiteral("korva-host"), QStringLiteral("korva-plantdb"), QStringLiteral("korva-relatorio")}) {
    SCOPED_TRACE(name.toStdString());
    const ProgramRun help = runWithoutDisplay(name, {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso:"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
    // Nothing may reach standard error, so even a stray warning fails the test.
    EXPECT_EQ(help.err, QString());

    // One line: the program's name first, the project's version last.
    const ProgramRun version = runWithoutDisplay(name, {QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    // The space after the name matters: without it, a longer name with the same beginning would
    // pass.
    EXPECT_TRUE(version.out.startsWith(name + QLatin1Char(' '))) << version.out.toStdString();
    // KORVA_PROJECT_VERSION has to be a string literal, as it is joined to its neighbours at
    // compile time. For version 0.1.0 the output must end in a space, 0.1.0 and a newline.
    EXPECT_TRUE(version.out.endsWith(QStringLiteral(" " KORVA_PROJECT_VERSION "\n")))
        << version.out.toStdString();
    EXPECT_EQ(version.out.count(QLatin1Char('\n')), 1) << version.out.toStdString();
    EXPECT_EQ(version.err, QString());
  }
}

// Runs each mistake without a display as well, so the arguments must be refused before a window
// system is needed.
TEST(CommandLine, UsageErrorsGoToStandardErrorWithExitTwo) {
  struct Case {
    const char* why;
    QString program;
    QStringList arguments;
    QString message;
  };
  // Each message is a fragment to be found anywhere in standard error, since the usage text is
  // expected there too. The last two cases pass no arguments at all.
  const Case cases[] = {
      {"unknown option",
       QStringLiteral("korva-host"),
       {QStringLiteral("--bogus")},
       QStringLiteral("Opção desconhecida: --bogus")},
      {"option without its value",
       QStringLiteral("korva-host"),
       {QStringLiteral("--params")},
       QStringLiteral("Falta o valor da opção --params.")},
      {"value given to a flag",
       QStringLiteral("korva-host"),
       {QStringLiteral("--check=sim")},
       QStringLiteral("A opção --check não leva valor.")},
      {"stray argument",
       QStringLiteral("korva-host"),
       {QStringLiteral("planta.db")},
       QStringLiteral("Argumento inesperado: planta.db")},
      {"unknown command",
       QStringLiteral("korva-plantdb"),
       {QStringLiteral("--bogus")},
       QStringLiteral("Comando desconhecido: --bogus")},
      {"no command", QStringLiteral("korva-plantdb"), {}, QStringLiteral("Informe o comando")},
      {"no report", QStringLiteral("korva-relatorio"), {}, QStringLiteral("Informe o relatório.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ProgramRun run = runWithoutDisplay(c.program, c.arguments);
    EXPECT_EQ(run.code, 2);
    // Standard output stays empty, so a script that captures it never takes an error text for a
    // result.
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Uso:"))) << run.err.toStdString();
  }
}

// korva-host --check as a script runs it on a machine with no display and no platform chosen: it
// loads the module, opens and closes the connection, and unloads, never needing a window system.
ProgramRun runHostCheck(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), korva::test::scratchDir());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program(QStringLiteral("korva-host")), QStringList{QStringLiteral("--check")} + arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

// The connection parameters of a plant database file for DBSyncXE.
QByteArray connectionParameters(const QString& database) {
  return QByteArray("SERVER NAME=") + database.toLocal8Bit() + "\nUSER NAME=OPERADOR\nPASSWORD=segredo\n";
}

// A small demo plant as korva-plantdb creates it, for the user OPERADOR.
void createDemoPlant(const QString& database) {
  QProcess create;
  create.start(program(QStringLiteral("korva-plantdb")),
               {QStringLiteral("create"), database, QStringLiteral("--animals"), QStringLiteral("20"),
                QStringLiteral("--user"), QStringLiteral("OPERADOR"), QStringLiteral("--password"),
                QStringLiteral("segredo")});
  create.waitForFinished(120000);
  ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();
}

TEST(CommandLine, DemoHostLoadsTheBuiltModuleByItsSoname) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer intercepts dlopen, and the lookup then no longer follows the host's RUNPATH.
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  const ProgramRun run = runHostCheck({});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("Módulo carregado: ") +
                                 QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) +
                                 QStringLiteral("/src/library/libkorva_rastreabilidade.so.0\n")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("LibExit e descarga concluídos.\n"))) << run.out.toStdString();
}

TEST(CommandLine, DemoHostCheckOpensAPlantDatabaseWithoutADisplay) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  const QString dir = korva::test::scratchDir();
  const QString database = dir + QStringLiteral("/planta.db");
  ASSERT_NO_FATAL_FAILURE(createDemoPlant(database));
  const QString parameters = dir + QStringLiteral("/conexao.params");
  writeFile(parameters, connectionParameters(database));

  const ProgramRun run = runHostCheck({QStringLiteral("--params"), parameters});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("DBSyncXE: conexão aberta.\n"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("LibExit e descarga concluídos.\n"))) << run.out.toStdString();
}

TEST(CommandLine, DemoHostCheckReportsAFailedConnectionAndStillUnloads) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  // A connection that fails (a file that is no plant database): the module's message on standard
  // error, exit 1, and LibExit and the unloading still done; never a signal.
  const QString dir = korva::test::scratchDir();
  const QString notADatabase = dir + QStringLiteral("/nao-e-banco.db");
  const QString parameters = dir + QStringLiteral("/conexao.params");
  writeFile(notADatabase, "texto qualquer, nenhum banco\n");
  writeFile(parameters, connectionParameters(notADatabase));

  const ProgramRun run = runHostCheck({QStringLiteral("--params"), parameters});
  EXPECT_EQ(run.code, 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-01122"))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(notADatabase)) << run.err.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("LibExit e descarga concluídos.\n"))) << run.out.toStdString();
}

// A plant file whose table a report reads was dropped by hand: the check names the table and the
// file at once, where before the connection opened and the report failed later with ORA-00942.
TEST(CommandLine, DemoHostCheckNamesATableMissingFromThePlantFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  const QString dir = korva::test::scratchDir();
  const QString database = dir + QStringLiteral("/planta.db");
  ASSERT_NO_FATAL_FAILURE(createDemoPlant(database));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE KORVA_PEC__HISTORICO_ANOMALIA", nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  const QString parameters = dir + QStringLiteral("/conexao.params");
  writeFile(parameters, connectionParameters(database));

  const ProgramRun run = runHostCheck({QStringLiteral("--params"), parameters});
  EXPECT_EQ(run.code, 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-01122"))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("'") + database + QStringLiteral("'")))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("tabela KORVA_PEC.HISTORICO_ANOMALIA ausente")))
      << run.err.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("DBSyncXE: conexão aberta."))) << run.out.toStdString();
}

// A parameter text that names no database would let --check succeed without connecting; a device
// such as /dev/zero would be read without end. Both are refused before the module is loaded.
TEST(CommandLine, DemoHostCheckRefusesAParameterTextWithoutADatabaseOrTooLarge) {
  const QString dir = korva::test::scratchDir();
  const QString empty = dir + QStringLiteral("/vazio.params");
  const QString noServer = dir + QStringLiteral("/sem-servidor.params");
  const QString blankServer = dir + QStringLiteral("/servidor-em-branco.params");
  const QString large = dir + QStringLiteral("/grande.params");
  writeFile(empty, "");
  writeFile(noServer, "USER NAME=OPERADOR\nPASSWORD=segredo\n");
  writeFile(blankServer, "SERVER NAME=  \r\nUSER NAME=OPERADOR\r\n");
  writeFile(large, connectionParameters(dir + QStringLiteral("/planta.db")) + QByteArray(64 * 1024, '#'));
  struct Case {
    QString file;
    QString message;
  };
  const Case cases[] = {
      {empty, QStringLiteral("O arquivo de parâmetros %1 não informa SERVER NAME.").arg(empty)},
      {noServer, QStringLiteral("O arquivo de parâmetros %1 não informa SERVER NAME.").arg(noServer)},
      {blankServer, QStringLiteral("O arquivo de parâmetros %1 não informa SERVER NAME.").arg(blankServer)},
      {large, QStringLiteral("O arquivo de parâmetros %1 passa de 64 KiB.").arg(large)},
      {QStringLiteral("/dev/zero"), QStringLiteral("O arquivo de parâmetros /dev/zero passa de 64 KiB.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const ProgramRun run = runHostCheck({QStringLiteral("--params"), c.file});
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.trimmed(), c.message);
    EXPECT_FALSE(run.out.contains(QStringLiteral("DBSyncXE: conexão aberta."))) << run.out.toStdString();
  }
}

// DEFAULT COMPANY as the host hands it: a number too long for the module to carry exactly used to
// connect as company 0; now the connection is refused naming the value.
TEST(CommandLine, DemoHostCheckRefusesACompanyNumberTooLarge) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  const QString dir = korva::test::scratchDir();
  const QString database = dir + QStringLiteral("/planta.db");
  ASSERT_NO_FATAL_FAILURE(createDemoPlant(database));
  const QString parameters = dir + QStringLiteral("/conexao.params");
  const QByteArray digits(400, '9');
  writeFile(parameters, connectionParameters(database) + "DEFAULT COMPANY=" + digits + "\n");
  const ProgramRun run = runHostCheck({QStringLiteral("--params"), parameters});
  EXPECT_EQ(run.code, 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("DEFAULT COMPANY: '%1'").arg(QString::fromLatin1(digits))))
      << run.err.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("DBSyncXE: conexão aberta."))) << run.out.toStdString();
}

}  // namespace
