#include "reports/r08/chamber_openings.h"

#include <QRegularExpression>

#include "platform/data/data_error.h"

namespace korva::reports::r08 {

QString WithOpeningsOfTheRunsLine(const QString& statement, int expectedSubqueries) {
  // The date condition of the openings' inline view, as the statement writes it: any letter case,
  // any blanks around "=".
  static const QRegularExpression openingsOfTheDate(
      QStringLiteral("\\bHH\\.DATA_ABATE\\s*=\\s*:DATA_ABATE\\b"), QRegularExpression::CaseInsensitiveOption);
  static const QString openingsOfTheLine =
      QStringLiteral("HH.DATA_ABATE = :DATA_ABATE AND HH.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO");
  const int found = static_cast<int>(statement.count(openingsOfTheDate));
  if (found != expectedSubqueries) {
    throw data::DataError(QStringLiteral("Instrução do R08 inesperada: %1 consultas das aberturas de câmara, "
                                         "esperadas %2.")
                              .arg(found)
                              .arg(expectedSubqueries));
  }
  QString restricted = statement;
  restricted.replace(openingsOfTheDate, openingsOfTheLine);
  return restricted;
}

}  // namespace korva::reports::r08
