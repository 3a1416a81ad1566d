/*
 * Counts the direct side-B address joins in a stored statement and swaps each one for the NVL
 * form, throwing before anything is replaced when the count differs from the expected one.
 */
#include "reports/r08/side_b_address.h"

#include <QRegularExpression>

#include "platform/data/data_error.h"

namespace korva::reports::r08 {

QString WithSideAFallbackForSideB(const QString& statement, int expectedJoins) {
  // The join as the statements write it: any letter case, any blanks around "=".
  static const QRegularExpression directJoin(
      QStringLiteral("\\bR\\.ID_ENDERECO_ALMOXARIFADO_B\\s*=\\s*E\\.ID_ENDERECO_ALMOXARIFADO\\b"),
      QRegularExpression::CaseInsensitiveOption);
  // In this text a comma, not "=", follows the side-B column, so directJoin no longer matches it:
  // a corrected statement passed in again counts 0 joins.
  static const QString fallback = QStringLiteral(
      "NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO");
  const int found = static_cast<int>(statement.count(directJoin));
  if (found != expectedJoins) {
    throw data::DataError(QStringLiteral("Instrução do R08 inesperada: %1 junções do endereço da banda B, "
                                         "esperadas %2.")
                              .arg(found)
                              .arg(expectedJoins));
  }
  QString corrected = statement;
  corrected.replace(directJoin, fallback);
  return corrected;
}

}  // namespace korva::reports::r08
