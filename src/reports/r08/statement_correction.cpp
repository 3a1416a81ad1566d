/*
 * Counts the matches of a pattern in a statement and replaces them only when the count is the
 * expected one.
 */
#include "reports/r08/statement_correction.h"

#include "platform/data/data_error.h"

namespace korva::reports::r08 {

QString CorrectedStatement(const QString& statement, const QRegularExpression& pattern,
                           const QString& replacement, int expected, const QString& whatIsCounted) {
  const int found = static_cast<int>(statement.count(pattern));
  // More matches are refused as well as fewer: with 2 expected, both 1 and 3 throw before any text
  // is changed.
  if (found != expected) {
    throw data::DataError(QStringLiteral("Instrução do R08 inesperada: %1 %2, esperadas %3.")
                              .arg(found)
                              .arg(whatIsCounted)
                              .arg(expected));
  }
  QString corrected = statement;
  corrected.replace(pattern, replacement);
  return corrected;
}

}  // namespace korva::reports::r08
