/*
 * Supplies the pattern and the replacement for the side-B join and leaves the counting and
 * replacing to CorrectedStatement.
 */
#include "reports/r08/side_b_address.h"

#include <QRegularExpression>

#include "reports/r08/statement_correction.h"

namespace korva::reports::r08 {

QString WithSideAFallbackForSideB(const QString& statement, int expectedJoins) {
  // The join as the statements write it: any letter case, any blanks around "=".
  static const QRegularExpression directJoin(
      QStringLiteral("\\bR\\.ID_ENDERECO_ALMOXARIFADO_B\\s*=\\s*E\\.ID_ENDERECO_ALMOXARIFADO\\b"),
      QRegularExpression::CaseInsensitiveOption);
  // The pattern does not match this replacement, so passing a corrected statement through again
  // counts 0 joins and throws when any are expected.
  static const QString fallback = QStringLiteral(
      "NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO");
  return CorrectedStatement(statement, directJoin, fallback, expectedJoins,
                            QStringLiteral("junções do endereço da banda B"));
}

}  // namespace korva::reports::r08
