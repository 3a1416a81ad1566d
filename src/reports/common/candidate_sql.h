#pragma once
// Candidate statements of the filter pickers. Each is stored as fragments, one per line of its
// file; the statement is the fragments joined with no separator, with program values pasted
// between given fragments: the company code of the current production line and the slaughter
// date, never anything the user typed.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/date_time.h"

namespace korva::reports {

// A value pasted right after fragment `aposFragmento` (0-based).
struct PastedValue {
  int afterFragment;
  QString text;
};

// The fragments of a stored statement: its lines, without the final line end of the file.
QStringList SqlFragments(const QString& storedText);

// Joins the fragments with the values pasted in. Throws DataError when a value points past the
// fragments (a stored statement that does not have the expected shape).
QString BuildCandidateSql(const QStringList& fragments, const std::vector<PastedValue>& values);

// The company code as a plain number ("1", "12").
QString CompanyCodeText(double codigoEmpresa);
// The slaughter date in the module's short date format, in single quotes ('15/12/2026').
QString PastedDateText(data::DateTime data);

// The lot candidates (R08, R10): company code after the first fragment, date after the second.
QString LotCandidatesSql(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate);
// The chamber candidates (R08, R10): company code after the first fragment, date after the sixth.
QString ChamberCandidatesSql(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate);
// The destination candidates: nothing pasted.
QString DestinationCandidatesSql(const QString& storedText);

}  // namespace korva::reports
