/*
 * Gathers the destinations and anomaly codes of the animals in the current row's lot and writes
 * them under three ChavesClausulaIn keys. The keys are emptied first, then the whole dataset is
 * scanned, and at the end the cursor returns to the row where it stood.
 */
#include "reports/r03/grava_legendas_lote.h"

#include <QRegularExpression>
#include <exception>

#include "platform/data/client_dataset.h"
#include "platform/data/value_compare.h"
#include "reports/common/chaves_clausula_in.h"
#include "reports/common/grava_filtro.h"
#include "session/rotinas_banco.h"

namespace korva::reports::r03 {

namespace {

using data::ClientDataset;
using data::Variant;

// The items of an anomaly list: commas separate them, and a blank ends an item too.
QStringList itensAnomalias(const QString& anomalias) {
  // A run of separators counts as one: "12, 15  7" gives 12, 15 and 7, and an empty text gives no
  // item.
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  return anomalias.split(separators, Qt::SkipEmptyParts);
}

void gravaAnomalias(const QString& anomalias) {
  for (const QString& item : itensAnomalias(anomalias)) {
    try {
      InsereClausulaInQtde(ChavesClausulaIn::kLegendaMotivos, item, 1);
    } catch (const std::exception&) {
      // One code that cannot be written must not cost the lot its other codes.
    }
  }
}

}  // namespace

void GravaLegendasLote(ClientDataset& cds_Relatorio) {
  const data::Field& sequencia = cds_Relatorio.fieldByName(QStringLiteral("SEQUENCIA"));
  const data::Field& sigla = cds_Relatorio.fieldByName(QStringLiteral("SIGLA"));
  const data::Field& idDestino = cds_Relatorio.fieldByName(QStringLiteral("ID_DESTINO_ABATE"));
  const data::Field& anomalias = cds_Relatorio.fieldByName(QStringLiteral("ANOMALIAS"));

  // Copied before the scan, since the field references follow the cursor and sequencia soon reads
  // other rows.
  const Variant lote = sequencia.value();
  const ClientDataset::Bookmark atual = cds_Relatorio.bookmark();
  LimpaClausulaIn(ChavesClausulaIn::kLegendaDestinos);
  LimpaClausulaIn(ChavesClausulaIn::kLegendaMotivos);
  LimpaClausulaIn(ChavesClausulaIn::kIdDestinosLote);

  // The destructor puts the cursor back at the normal end and also when a destination write throws
  // out of the loop.
  struct Restore {
    ClientDataset& dataset;
    ClientDataset::Bookmark bookmark;
    ~Restore() {
      if (dataset.bookmarkValid(bookmark)) dataset.gotoBookmark(bookmark);
    }
  } restore{cds_Relatorio, atual};

  for (cds_Relatorio.first(); !cds_Relatorio.eof(); cds_Relatorio.next()) {
    // Rows of other lots are skipped rather than ending the loop, so a lot's rows need not be
    // adjacent.
    if (!data::sameValue(sequencia.value(), lote)) continue;
    InsereClausulaInQtde(ChavesClausulaIn::kLegendaDestinos, sigla.asString(), 1);
    InsereClausulaIn(ChavesClausulaIn::kIdDestinosLote, Variant::fromFloat64(idDestino.asFloat()));
    if (!anomalias.isNull()) gravaAnomalias(anomalias.asString());
  }
}

}  // namespace korva::reports::r03
