/*
 * Turns the summary rows into selection-table keys: the old keys are cleared, then one pass over
 * the dataset writes each row's codes, with the anomaly list first going through a filter for cut
 * and non-numeric items.
 */
#include "reports/r08/legend_keys.h"

#include "platform/data/client_dataset.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/legend_codes.h"
#include "session/database_routines.h"

namespace korva::reports::r08 {

using data::Variant;

QList<int> AnomalyLegendCodes(const QString& anomalias) {
  QStringList items = SplitLegendCodes(anomalias);
  // Length alone cannot tell a cut code from a whole one, so a list of 40 characters loses its
  // last item even when that item is complete. The isEmpty test is needed because removeLast
  // requires a non-empty list.
  if (anomalias.size() >= kAnomalyListWidth && !items.isEmpty()) items.removeLast();
  QList<int> codes;
  for (const QString& item : items) {
    bool isInteger = false;
    const int code = item.toInt(&isInteger);
    if (isInteger) codes << code;
  }
  return codes;
}

void GravaClausulasLegenda(data::ClientDataset& cds_Resumo) {
  // Clearing comes before the loop, so a summary without rows leaves the three keys empty.
  LimpaClausulaIn(ClausulaInKeys::kDestinationLegend);
  LimpaClausulaIn(ClausulaInKeys::kReasonLegend);
  LimpaClausulaIn(ClausulaInKeys::kConformingFor);
  const data::Field& classificacao = cds_Resumo.fieldByName(QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"));
  const data::Field& anomalias = cds_Resumo.fieldByName(QStringLiteral("ANOMALIAS"));
  const data::Field& status = cds_Resumo.fieldByName(QStringLiteral("STATUS"));
  for (cds_Resumo.first(); !cds_Resumo.eof(); cds_Resumo.next()) {
    InsereClausulaIn(ClausulaInKeys::kDestinationLegend, Variant::fromString(classificacao.asString()));
    if (!anomalias.isNull()) {
      for (int code : AnomalyLegendCodes(anomalias.asString()))
        InsereClausulaIn(ClausulaInKeys::kReasonLegend, Variant::fromInt32(code));
    }
    if (!status.isNull()) {
      for (const QString& item : SplitLegendCodes(status.asString()))
        InsereClausulaIn(ClausulaInKeys::kConformingFor, Variant::fromString(item));
    }
  }
}

}  // namespace korva::reports::r08
