#pragma once

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r03 {

// Fills the legend keys of the selection table from the rows of the lot that has just printed (the
// lot of the current row of cds_Relatorio): key 5 the destination code of each row with quantity 1,
// key 99 its destination identifier, key 6 each disqualification code of its anomaly list with
// quantity 1 (the list split by the legend-code rule). A database failure ends the routine; the
// current row is restored afterwards in every case.
void GravaLegendasLote(data::ClientDataset& cds_Relatorio);

}  // namespace korva::reports::r03
