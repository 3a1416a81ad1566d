#pragma once
// The command line of korva-relatorio, the headless batch run of the module's reports:
//
//   korva-relatorio r03 --database FILE --user U --password P [--company N] --line ID
//                   --date dd/mm/yyyy [--lot SEQ] [--destinations A,B]
//                   [--situation conforme|nao-conforme|todas] [--no-race] [--signatures] --pdf OUT.pdf
//
// Without --password the password is read from the environment variable KORVA_PASSWORD, so it
// need not appear in the process list.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace korva::apps {

struct OpcoesBatch {
  QString relatorio;
  QString database;
  QString user;
  QString password;
  std::optional<double> company;
  double line = 0;
  QDate date;
  std::optional<double> lot;
  QStringList destinations;
  int situation = 2;  // index of "Situação": 0 Conforme, 1 Não Conforme, 2 Todas
  bool race = true;
  bool signatures = false;
  QString pdf;
};

// The usage text printed on a command-line error.
QString UsoBatch();

// Reads the arguments (without the program name). Throws std::invalid_argument with a Portuguese
// message naming the faulty option.
OpcoesBatch LeOpcoesBatch(const QStringList& arguments, const QString& passwordFromEnvironment);

}  // namespace korva::apps
