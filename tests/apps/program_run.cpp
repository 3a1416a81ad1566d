/*
 * Starts a program, waits for it to end and returns its exit code and output as one ProgramRun.
 * PdfText goes through the same path with pdftotext.
 */
#include "program_run.h"

#include <QProcess>

namespace korva::apps::test {

namespace {
// Only a guard against a hung child; the runs take seconds.
constexpr int kGuardMs = 240000;
}  // namespace

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& extra) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Inserted last so that a caller's variables override both the inherited ones and the offscreen
  // setting.
  environment.insert(extra);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForFinished(kGuardMs);
  // QProcess gives a meaningful exit code after a normal exit alone, so a crash is reported as -1
  // and cannot pass for success.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

QString KorvaRelatorioProgram() {
  return qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/relatorio/korva-relatorio");
}

QString PdfText(const QString& path) {
  return RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
}

}  // namespace korva::apps::test
