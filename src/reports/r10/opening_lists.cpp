/*
 * Formats ids as a comma-separated list and puts such lists into a stored statement in place of
 * its single-id binds.
 */
#include "reports/r10/opening_lists.h"

#include <QStringList>

#include "platform/data/data_error.h"
#include "reports/common/candidate_sql.h"

namespace korva::reports::r10 {

namespace {

const QString kOpeningCondition = QStringLiteral(" = :Id_Historico_Abertura_Camara");
const QString kChamberCondition = QStringLiteral(" = :id_camara");

QString inList(const QString& ids) {
  return QStringLiteral(" IN (") + ids + QLatin1Char(')');
}

}  // namespace

QString IdList(const std::vector<double>& ids) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(ids.size()));
  for (double id : ids) texts << CompanyCodeText(id);
  return texts.join(QLatin1Char(','));
}

QString StatementForOpenings(const QString& storedText, const QString& openings, const QString& chambers) {
  // "IN ()" is no statement: an empty list is the caller's defect, not the user's.
  if (openings.isEmpty() || chambers.isEmpty())
    throw data::DataError(QStringLiteral("Lista de aberturas de câmara vazia."));
  QString text = storedText;
  // The match is plain text, blanks included: with openings "8,9" the condition becomes " IN
  // (8,9)", while one written without exactly one blank on each side of "=" keeps its bind. No
  // count is checked, so a statement lacking either condition passes through without an error.
  text.replace(kOpeningCondition, inList(openings), Qt::CaseInsensitive);
  text.replace(kChamberCondition, inList(chambers), Qt::CaseInsensitive);
  return text;
}

}  // namespace korva::reports::r10
