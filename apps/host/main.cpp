// Demo host: loads the report module the way the plant's management system does and lets a person
// connect, change the company and open each report, modal or not.
//
//   korva-host [--library PATH] [--params FILE]   window with the connection form and report menu
//   korva-host --check [--library PATH] [--params FILE]
//                                                 headless: load, DBSyncXE (when parameters are
//                                                 given), LibExit, unload; prints what it did
//
// FILE holds the NAME=VALUE lines given to DBSyncXE (SERVER NAME, USER NAME, PASSWORD, DEFAULT
// COMPANY); keeping the password in a file keeps it out of the process list.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <exception>
#include <memory>

#include "janela_host.h"
#include "modulo_carregado.h"

namespace {

QString readParameters(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Não foi possível ler o arquivo de parâmetros " + path.toStdString() + ".");
  }
  return QString::fromLocal8Bit(file.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("library"), QStringLiteral("Caminho do módulo."), QStringLiteral("PATH"),
                    QStringLiteral(KORVA_DEFAULT_LIBRARY)});
  parser.addOption({QStringLiteral("params"), QStringLiteral("Arquivo com as linhas NAME=VALUE."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("check"), QStringLiteral("Carrega, conecta e descarrega, sem janela.")});
  parser.addHelpOption();
  parser.process(app);

  try {
    const QString parametros = readParameters(parser.value(QStringLiteral("params")));
    auto modulo = std::make_unique<ModuloCarregado>(parser.value(QStringLiteral("library")));
    if (parser.isSet(QStringLiteral("check"))) {
      std::printf("Módulo carregado: %s\n", qPrintable(parser.value(QStringLiteral("library"))));
      if (!parametros.isEmpty()) {
        modulo->DBSyncXE(parametros);
        std::printf("DBSyncXE: conexão aberta.\n");
      }
      modulo.reset();
      std::printf("LibExit e descarga concluídos.\n");
      return 0;
    }
    JanelaHost window(*modulo, parametros);
    window.show();
    const int result = app.exec();
    modulo.reset();
    return result;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
