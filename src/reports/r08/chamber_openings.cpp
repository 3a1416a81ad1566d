#include "reports/r08/chamber_openings.h"

#include <QRegularExpression>

#include "reports/r08/statement_correction.h"

namespace korva::reports::r08 {

QString WithOpeningsOfTheRunsLine(const QString& statement, int expectedSubqueries) {
  // The date condition of the openings' inline view, as the statement writes it: any letter case,
  // any blanks around "=".
  static const QRegularExpression openingsOfTheDate(
      QStringLiteral("\\bHH\\.DATA_ABATE\\s*=\\s*:DATA_ABATE\\b"), QRegularExpression::CaseInsensitiveOption);
  static const QString openingsOfTheLine =
      QStringLiteral("HH.DATA_ABATE = :DATA_ABATE AND HH.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO");
  return CorrectedStatement(statement, openingsOfTheDate, openingsOfTheLine, expectedSubqueries,
                            QStringLiteral("consultas das aberturas de câmara"));
}

}  // namespace korva::reports::r08
