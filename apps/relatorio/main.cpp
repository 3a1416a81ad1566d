// korva-relatorio: headless batch runs of the module's reports to PDF files.
#include <QApplication>
#include <cstdio>
#include <stdexcept>

#include "executa_batch.h"
#include "opcoes_batch.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  korva::apps::OpcoesBatch opcoes;
  try {
    opcoes = korva::apps::LeOpcoesBatch(arguments, qEnvironmentVariable("KORVA_PASSWORD"));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s\n%s", error.what(), korva::apps::UsoBatch().toLocal8Bit().constData());
    return 2;
  }
  const QString error = korva::apps::ExecutaBatch(opcoes);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%s\n", opcoes.pdf.toLocal8Bit().constData());
  return 0;
}
