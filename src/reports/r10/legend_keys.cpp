/*
 * Runs the query afresh and writes the selection-table keys of both legends in one pass over its
 * rows, after clearing what the previous call left.
 */
#include "reports/r10/legend_keys.h"

#include "platform/data/query.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/legend_codes.h"
#include "reports/common/legend_key_writer.h"
#include "session/database_routines.h"

namespace korva::reports::r10 {

void GravaClausulasLegenda(data::Query& Q_Anomalias) {
  LimpaClausulaIn(ClausulaInKeys::kDestinationLegend);
  LimpaClausulaIn(ClausulaInKeys::kReasonLegend);
  // Closing first makes open run the statement again with the parameters now set, instead of
  // keeping rows from an earlier call.
  Q_Anomalias.close();
  Q_Anomalias.open();
  LegendKeyWriter chaves;
  const data::Field& sigla = Q_Anomalias.fieldByName(QStringLiteral("SIGLA"));
  const data::Field& anomalias = Q_Anomalias.fieldByName(QStringLiteral("ANOMALIAS"));
  for (Q_Anomalias.first(); !Q_Anomalias.eof(); Q_Anomalias.next()) {
    chaves.write(ClausulaInKeys::kDestinationLegend, sigla.asString(), 1);
    // A half carcass without anomalies has already written its destination key above and adds
    // nothing to the reasons.
    if (anomalias.isNull()) continue;
    for (const QString& code : SplitLegendCodes(anomalias.asString())) {
      chaves.write(ClausulaInKeys::kReasonLegend, code, 1);
    }
  }
}

}  // namespace korva::reports::r10
