#include "reports/r10/legend_keys.h"

#include "platform/data/query.h"
#include "reports/common/chaves_clausula_in.h"
#include "reports/common/legend_key_writer.h"
#include "reports/common/legend_codes.h"
#include "session/rotinas_banco.h"

namespace korva::reports::r10 {

void GravaClausulasLegenda(data::Query& Q_Anomalias) {
  LimpaClausulaIn(ChavesClausulaIn::kLegendaDestinos);
  LimpaClausulaIn(ChavesClausulaIn::kLegendaMotivos);
  Q_Anomalias.close();
  Q_Anomalias.open();
  LegendKeyWriter chaves;
  const data::Field& sigla = Q_Anomalias.fieldByName(QStringLiteral("SIGLA"));
  const data::Field& anomalias = Q_Anomalias.fieldByName(QStringLiteral("ANOMALIAS"));
  for (Q_Anomalias.first(); !Q_Anomalias.eof(); Q_Anomalias.next()) {
    chaves.write(ChavesClausulaIn::kLegendaDestinos, sigla.asString(), 1);
    if (anomalias.isNull()) continue;
    for (const QString& code : SplitLegendCodes(anomalias.asString())) {
      chaves.write(ChavesClausulaIn::kLegendaMotivos, code, 1);
    }
  }
}

}  // namespace korva::reports::r10
