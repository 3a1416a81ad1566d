#pragma once
// The statements of report R10 that read one chamber opening at a time carry its conditions as
// binds (" = :Id_Historico_Abertura_Camara", " = :id_camara"). To read several openings at once
// (the half carcasses of every opening of a run, the totals and legend of every opening of a
// chamber) those conditions become IN lists of the ids.
//
// Safety: only ids read from the report's own master rows reach the statement, each written as a
// plain decimal number (never exponent notation or digit grouping); nothing typed by the user.

#include <QString>
#include <vector>

namespace korva::reports::r10 {

// The ids in the order given, repeats kept, joined by "," with no blanks: "8,9,9".
QString IdList(const std::vector<double>& ids);

// Every occurrence, in any letter case, of " = :Id_Historico_Abertura_Camara" becomes
// " IN (openings)" and then every occurrence of " = :id_camara" becomes " IN (chambers)".
// Both lists must hold at least one id.
QString StatementForOpenings(const QString& storedText, const QString& openings, const QString& chambers);

}  // namespace korva::reports::r10
