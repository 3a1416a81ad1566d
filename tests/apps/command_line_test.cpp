// The three programs' command lines as a script or a person uses them, on a machine with no display:
// --help and --version answer on standard output with exit 0 before any window system is
// touched; a usage error goes to standard error with exit 2. And the demo host, given no
// --library, loads the module by its SONAME from the build folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <utility>

#include "support/test_paths.h"

namespace {

struct ProgramRun {
  int code = -1;
  QString out;
  QString err;
};

// build/apps/<folder>/<program>: korva-host in host/, korva-plantdb in plantdb/, ...
QString program(const QString& name) {
  const QString folder = name.mid(name.indexOf(QLatin1Char('-')) + 1);
  return QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) + QStringLiteral("/apps/") + folder +
         QLatin1Char('/') + name;
}

// No display and no platform chosen: a program that created its QApplication would abort.
ProgramRun runWithoutDisplay(const QString& name, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program(name), arguments);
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
    EXPECT_EQ(help.err, QString());

    // One line: the program's name first, the project's version last.
    const ProgramRun version = runWithoutDisplay(name, {QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(name + QLatin1Char(' '))) << version.out.toStdString();
    EXPECT_TRUE(version.out.endsWith(QStringLiteral(" " KORVA_PROJECT_VERSION "\n")))
        << version.out.toStdString();
    EXPECT_EQ(version.out.count(QLatin1Char('\n')), 1) << version.out.toStdString();
    EXPECT_EQ(version.err, QString());
  }
}

TEST(CommandLine, UsageErrorsGoToStandardErrorWithExitTwo) {
  struct Case {
    const char* why;
    QString program;
    QStringList arguments;
    QString message;
  };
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
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Uso:"))) << run.err.toStdString();
  }
}

TEST(CommandLine, DemoHostLoadsTheBuiltModuleByItsSoname) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer intercepts dlopen, and the lookup then no longer follows the host's RUNPATH.
  GTEST_SKIP() << "the host's RUNPATH is not followed through AddressSanitizer's dlopen";
#endif
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), korva::test::scratchDir());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program(QStringLiteral("korva-host")), {QStringLiteral("--check")});
  process.waitForFinished(60000);
  const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(out.startsWith(QStringLiteral("Módulo carregado: ") +
                             QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) +
                             QStringLiteral("/src/library/libkorva_rastreabilidade.so.0\n")))
      << out.toStdString();
  EXPECT_TRUE(out.endsWith(QStringLiteral("LibExit e descarga concluídos.\n"))) << out.toStdString();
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
  for (const auto& [path, text] :
       {std::pair{notADatabase, QByteArray("texto qualquer, nenhum banco\n")},
        std::pair{parameters, QByteArray("SERVER NAME=") + notADatabase.toLocal8Bit() +
                                  "\nUSER NAME=OPERADOR\nPASSWORD=x\n"}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program(QStringLiteral("korva-host")),
                {QStringLiteral("--check"), QStringLiteral("--params"), parameters});
  process.waitForFinished(60000);
  const QString err = QString::fromLocal8Bit(process.readAllStandardError());
  ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("ORA-01122"))) << err.toStdString();
  EXPECT_TRUE(err.contains(notADatabase)) << err.toStdString();
  EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput())
                  .endsWith(QStringLiteral("LibExit e descarga concluídos.\n")));
}

}  // namespace
