#pragma once
// GravaClausulasLegenda: the legend keys of the selection table, rebuilt from Q_Anomalias (every
// half carcass of the date, line and filters, in all chambers) each time a chamber's totals close:
//   key 5: the destination code (SIGLA) of each half carcass, quantity 1 (the chamber legend);
//   key 6: each disqualification code of its ANOMALIAS list, quantity 1 (the reasons table).
// The list is split by the reports' shared rule (SplitLegendCodes). Every insert that fails ends
// the report with the database's error: a skipped code would print a reasons table with smaller
// counts as if it were complete.

namespace korva::data {
class Query;
}

namespace korva::reports::r10 {

// Opens Q_Anomalias with the parameters the caller has set and rewrites keys 5 and 6.
void GravaClausulasLegenda(data::Query& Q_Anomalias);

}  // namespace korva::reports::r10
