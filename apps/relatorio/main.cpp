// Headless batch runs of the module's reports to PDF files.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::fprintf(stderr, "uso: korva-relatorio RELATORIO --database ARQUIVO ... --pdf SAIDA.pdf\n"
                       "Nenhum relatório disponível nesta versão.\n");
  return 2;
}
