#include "reports/r03/trough_legends.h"

#include "platform/data/client_dataset.h"
#include "platform/data/value_compare.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/key_number_writer.h"
#include "reports/common/legend_codes.h"
#include "reports/common/legend_key_writer.h"
#include "session/database_routines.h"

namespace korva::reports::r03 {

namespace {

using data::ClientDataset;
using data::Variant;

// Every item of the list goes to key 6 as text; storing text cannot fail for one item, so any
// failure here is the database's and ends the report (a swallowed one would print a legend with
// smaller quantities as if all had gone well).
void gravaAnomalias(LegendKeyWriter& chaves, const QString& anomalias) {
  for (const QString& item : SplitLegendCodes(anomalias)) {
    chaves.write(ClausulaInKeys::kReasonLegend, item, 1);
  }
}

// cds_Relatorio comes ordered by lot (Q_Relatorio's ORDER BY), so the rows of a lot are one run
// around the current row: its first row is found by walking back, and the writes then read the run
// alone instead of every row of the day for every lot.
void gotoFirstRowOfLot(ClientDataset& cds_Relatorio, const data::Field& sequencia, const Variant& lote) {
  for (;;) {
    cds_Relatorio.prior();
    if (cds_Relatorio.bof()) return;
    if (!data::sameValue(sequencia.value(), lote)) {
      cds_Relatorio.next();
      return;
    }
  }
}

}  // namespace

void GravaLegendasLote(ClientDataset& cds_Relatorio) {
  const data::Field& sequencia = cds_Relatorio.fieldByName(QStringLiteral("SEQUENCIA"));
  const data::Field& sigla = cds_Relatorio.fieldByName(QStringLiteral("SIGLA"));
  const data::Field& idDestino = cds_Relatorio.fieldByName(QStringLiteral("ID_DESTINO_ABATE"));
  const data::Field& anomalias = cds_Relatorio.fieldByName(QStringLiteral("ANOMALIAS"));

  const Variant lote = sequencia.value();
  const ClientDataset::Bookmark atual = cds_Relatorio.bookmark();
  LimpaClausulaIn(ClausulaInKeys::kDestinationLegend);
  LimpaClausulaIn(ClausulaInKeys::kReasonLegend);
  LimpaClausulaIn(ClausulaInKeys::kLotDestinationIds);

  struct Restore {
    ClientDataset& dataset;
    ClientDataset::Bookmark bookmark;
    ~Restore() {
      if (dataset.bookmarkValid(bookmark)) dataset.gotoBookmark(bookmark);
    }
  } restore{cds_Relatorio, atual};

  if (cds_Relatorio.isEmpty()) return;
  LegendKeyWriter chaves;
  KeyNumberWriter destinos(ClausulaInKeys::kLotDestinationIds);
  gotoFirstRowOfLot(cds_Relatorio, sequencia, lote);
  for (; !cds_Relatorio.eof() && data::sameValue(sequencia.value(), lote); cds_Relatorio.next()) {
    chaves.write(ClausulaInKeys::kDestinationLegend, sigla.asString(), 1);
    destinos.write(idDestino.asFloat());
    if (!anomalias.isNull()) gravaAnomalias(chaves, anomalias.asString());
  }
}

}  // namespace korva::reports::r03
