#pragma once
// GravaClausulasLegenda: the selection-table keys the three legends of R08 read, written from the
// summary rows.
//   key 5 (CARACTER): the qualification code of every summary row, one row per summary row;
//   key 6 (NUMERO):   every anomaly code of the rows' anomaly lists that is an integer;
//   key 7 (CARACTER): every item of the rows' conforming-destination lists.
// The lists are split by the shared rule of the legend codes (SplitLegendCodes). The legends select
// each code once, so repeated codes do no harm.
//
// The anomaly lists reach the report cut to kAnomalyListWidth characters. A list of exactly that
// length may end in a code cut short ("12,41,5" from "12,41,53"), which would put the legend of
// another code under the report; such a last item is left out of key 6.
//
// An item that is not an integer is skipped (it matches no anomaly code). A failure of the database
// while the keys are written stops the run: legends quietly missing rows would look complete.

#include <QStringList>

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r08 {

// The width the statements cut ANOMALIAS to.
inline constexpr int kAnomalyListWidth = 40;

// The codes of one anomaly list that go under key 6, in list order.
QList<int> AnomalyLegendCodes(const QString& anomalias);

// Clears keys 5, 6 and 7, then writes them from every row of cds_Resumo (which ends on its last row).
void GravaClausulasLegenda(data::ClientDataset& cds_Resumo);

}  // namespace korva::reports::r08
