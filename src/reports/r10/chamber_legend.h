#pragma once
// CDS_Legenda, the pH legend under a chamber's totals: Q_Legenda over every opening of the chamber,
// one row per destination and maturation code, with two columns of its own for the printed legend:
//   LEGEND_TEXT, the text of the line, and PH_TITLE, the title of the pH column.
//   - Rows of one maturation state (DESCRICAO_PH): the line is DESCRICAO and the title that state.
//   - Rows of both states (a chamber opened with and without maturation on the day): one title
//     cannot name the state of every range, so each line is DESCRICAO with its state in the
//     general legend's words (GeneralLegendText), under the plain title "pH Aceito".
//   - A line equal to an earlier one in text and range is left out (openings with different
//     maturation codes read the same limits).
// The statement's own columns stay as fetched: the general legend is built from them.

#include <QString>

#include "platform/data/client_dataset.h"

namespace korva::reports::r10 {

inline const QString kLegendText = QStringLiteral("LEGEND_TEXT");
inline const QString kPhTitle = QStringLiteral("PH_TITLE");

// The fetched legend rows with the two printed columns added.
data::RecordBatch ChamberLegendRows(data::RecordBatch fetched);

// The record source of CDS_Legenda: the rows of `source` (the legend statement) through
// ChamberLegendRows.
class ChamberLegendSource : public data::RecordSource {
 public:
  explicit ChamberLegendSource(data::RecordSource& source) : source_(source) {}
  data::RecordBatch fetchAll() override { return ChamberLegendRows(source_.fetchAll()); }

 private:
  data::RecordSource& source_;
};

}  // namespace korva::reports::r10
