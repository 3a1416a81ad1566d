#pragma once
// Running one of the project's programs (or a shell around it) as a process, headless, with extra
// environment variables, and reading what it printed.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace korva::apps::test {

struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& extra = QProcessEnvironment());

// The built korva-relatorio.
QString KorvaRelatorioProgram();

// The text of a PDF file as pdftotext reads it.
QString PdfText(const QString& path);

}  // namespace korva::apps::test
