/*
 * Fills the closing legend's table: RebuildGeneralLegend must run first, because it defines the
 * two fields that AddToGeneralLegend searches and writes.
 */
#include "reports/r10/general_legend.h"

#include "platform/data/client_dataset.h"

namespace korva::reports::r10 {

namespace {

const QString kDescricao = QStringLiteral("descricao");
const QString kPh = QStringLiteral("ph");

}  // namespace

void RebuildGeneralLegend(data::ClientDataset& CDS_LegendaGeral) {
  CDS_LegendaGeral.close();
  // The index is dropped before the field definitions are cleared, so no sort order still names a
  // removed field.
  CDS_LegendaGeral.setIndexFieldNames(QString());
  CDS_LegendaGeral.clearFields();
  CDS_LegendaGeral.addFieldDef(kDescricao, data::FieldType::String, 88);
  CDS_LegendaGeral.addFieldDef(kPh, data::FieldType::String, 39);
  CDS_LegendaGeral.createDataset();
}

QString GeneralLegendText(const QString& descricao, const QString& descricaoPh) {
  // The comparison is exact, letter case included: "pH aceito maturacao" would give " sem
  // Maturação".
  const bool matured = descricaoPh == QStringLiteral("pH Aceito Maturacao");
  return descricao + (matured ? QStringLiteral(" com Maturação") : QStringLiteral(" sem Maturação"));
}

void AddToGeneralLegend(data::ClientDataset& CDS_LegendaGeral, const QString& text, const QString& ph) {
  if (CDS_LegendaGeral.locate(kDescricao, data::Variant::fromString(text))) return;
  CDS_LegendaGeral.append();
  CDS_LegendaGeral.fieldByName(kDescricao).setValue(data::Variant::fromString(text));
  // A null ph is stored as null and is not turned into a text value.
  CDS_LegendaGeral.fieldByName(kPh).setValue(ph.isNull() ? data::Variant::null()
                                                         : data::Variant::fromString(ph));
  CDS_LegendaGeral.post();
}

}  // namespace korva::reports::r10
