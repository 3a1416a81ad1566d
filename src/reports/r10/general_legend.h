#pragma once
// CDS_LegendaGeral, the general legend of the report's closing page: one row per destination and
// maturation state met in the chamber legends, built while the chamber legends print.
//   - Each chamber legend row gives the text DESCRICAO + " com Maturação" when its column title
//     DESCRICAO_PH is "pH Aceito Maturacao", else DESCRICAO + " sem Maturação".
//   - A text already in the table (same letters, same case) is not added again: the table keeps
//     the pH range of the first chamber that showed it.
//   - The table is shown ordered by its text.

#include <QString>

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r10 {

// Closes the table, defines its two text fields (descricao 88, ph 39) and opens it empty.
void RebuildGeneralLegend(data::ClientDataset& CDS_LegendaGeral);

QString GeneralLegendText(const QString& descricao, const QString& descricaoPh);

// Appends (text, ph) unless a row already has that text.
void AddToGeneralLegend(data::ClientDataset& CDS_LegendaGeral, const QString& text, const QString& ph);

}  // namespace korva::reports::r10
