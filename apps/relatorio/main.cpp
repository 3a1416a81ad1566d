// korva-relatorio: headless batch runs of the module's reports to PDF files.
//
//   korva-relatorio --help | --version
//   korva-relatorio REPORT --help
//   korva-relatorio REPORT --database FILE --user U [--password P] [--company N] --pdf OUT.pdf [options]
//                   (--xlsx OUT.xlsx and --csv OUT.csv beside or instead of --pdf: the report's rows)
//
// Without --password the password is read from KORVA_PASSWORD, so it need not appear in the
// process list. Exit status: 0 files written, 1 the run failed, 2 a command-line error.
#include <QApplication>
#include <cstdio>

#include "batch_options.h"
#include "batch_reports.h"
#include "batch_run.h"
#include "quiet_platform_messages.h"
#include "version/module_version.h"

namespace {

using korva::apps::BatchReport;

// The converted bytes are a temporary that lives until the end of the statement, long enough for
// fputs to read the pointer. The text leaves in the locale's 8-bit encoding, the one argumentsOf
// decodes from.
void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

// Pads each name to six columns so the titles line up; a longer name is not cut and pushes its
// title to the right.
QString knownReports() {
  QString text;
  for (const BatchReport& report : korva::apps::BatchReports()) {
    text += QStringLiteral("  %1  %2\n").arg(report.name.leftJustified(6), report.title);
  }
  return text;
}

QString generalUsage() {
  return QStringLiteral(
             "Uso: korva-relatorio RELATÓRIO --database ARQUIVO --user USUARIO [--password SENHA]\n"
             "                     [--company N] [--pdf SAIDA.pdf] [--xlsx SAIDA.xlsx] [--csv SAIDA.csv]\n"
             "                     [opções do relatório]\n"
             "     korva-relatorio RELATÓRIO --help   opções de um relatório\n"
             "     korva-relatorio --version\n"
             "Sem --password, a senha é lida da variável de ambiente KORVA_PASSWORD.\n\n"
             "Relatórios:\n") +
         knownReports();
}

// The option list is joined just as main joins it for the parser, so the help shows the same
// options that the parser is given.
QString reportUsage(const BatchReport& report) {
  return QStringLiteral("Uso: korva-relatorio %1 [opções]   (%2)\n\nOpções:\n")
             .arg(report.name, report.title) +
         korva::apps::OptionsUsage(korva::apps::CommonBatchOptions() + report.options) +
         QStringLiteral("Sem --password, a senha é lida da variável de ambiente KORVA_PASSWORD.\n");
}

// Starts at 1 to skip the program name. main calls this before QApplication exists, because its
// constructor removes the Qt options it recognises from argv.
QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Writes to standard error, which leaves standard output to the help, the version and the names of
// written files.
int usageError(const QString& message, const QString& usage) {
  print(stderr, message + QLatin1Char('\n') + usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList arguments = argumentsOf(argc, argv);
  if (arguments.isEmpty()) return usageError(QStringLiteral("Informe o relatório."), generalUsage());
  const QString first = arguments.first();
  if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
    print(stdout, generalUsage());
    return 0;
  }
  if (first == QStringLiteral("--version")) {
    print(stdout, QString::fromStdString(korva::versionLine("korva-relatorio")) + QLatin1Char('\n'));
    return 0;
  }
  const BatchReport* report = korva::apps::FindBatchReport(first);
  if (report == nullptr) {
    // Both values go into one arg call, which substitutes in a single pass, so a "%2" typed as the
    // report name stays as typed. The list of reports is already in the message, so no usage text
    // is added.
    return usageError(QStringLiteral("Relatório desconhecido: '%1'. Relatórios disponíveis:\n%2")
                          .arg(first, knownReports()),
                      QString());
  }
  const QStringList options = arguments.mid(1);
  // Looked for before parsing, so help is given even when the other options are incomplete or
  // wrong.
  if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
    print(stdout, reportUsage(*report));
    return 0;
  }
  korva::apps::BatchArguments parsed;
  try {
    parsed = korva::apps::ParseBatchArguments(korva::apps::CommonBatchOptions() + report->options, options);
  } catch (const korva::apps::UsageError& error) {
    return usageError(QString::fromUtf8(error.what()), reportUsage(*report));
  }
  if (!parsed.has(QStringLiteral("--pdf")) && !parsed.has(QStringLiteral("--xlsx")) &&
      !parsed.has(QStringLiteral("--csv")))
    return usageError(QStringLiteral("Informe o arquivo a gravar: --pdf, --xlsx ou --csv."),
                      reportUsage(*report));
  // A --password on the command line wins and the environment is then not read. An unset variable
  // gives an empty text, which is passed on as it is.
  const QString password = parsed.has(QStringLiteral("--password"))
                               ? parsed.text(QStringLiteral("--password"))
                               : qEnvironmentVariable("KORVA_PASSWORD");

  // Comes before QApplication, whose constructor loads the platform plugin.
  korva::apps::QuietPlatformMessages();
  // Qt picks its platform while QApplication is being constructed, so the default has to be in the
  // environment by then. A value the user has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList written;
  const QString error = korva::apps::RunBatchReport(*report, parsed, password, written);
  // After a failure only the error is printed, even if `written` already holds names.
  if (!error.isEmpty()) {
    print(stderr, error + QLatin1Char('\n'));
    return 1;
  }
  for (const QString& file : written) print(stdout, file + QLatin1Char('\n'));
  return 0;
}
