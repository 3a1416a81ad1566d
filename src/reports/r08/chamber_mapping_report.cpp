#include "reports/r08/chamber_mapping_report.h"

#include <exception>
#include <optional>

#include "platform/report/layout_engine.h"
#include "platform/report/text_measurer.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/filter_writing.h"
#include "reports/common/memo_lines.h"
#include "reports/r08/chamber_openings.h"
#include "reports/r08/legend_keys.h"
#include "reports/r08/side_b_address.h"
#include "session/database_routines.h"

namespace korva::reports::r08 {

namespace {

using data::Variant;

const QString kMarcadorCamaras = QStringLiteral("/*FILTRO_ID_CAMARAS*/");
const QString kMeiasCarcacas = QStringLiteral("Total de Meias Carcaças na Câmara:");
const QString kCarcacas = QStringLiteral("Total de Carcaças na Câmara:");
const QColor kVermelho(255, 0, 0);

// The first edition's carcass, lot and summary statements, with each side B placed at its side-A
// address when it has none of its own (side_b_address.h): two side-B branches each.
QString StoredWithSideBFallback(Edition edition, const QString& name) {
  const QString stored = StoredR08(edition, name);
  return edition == Edition::V6 ? WithSideAFallbackForSideB(stored, 2) : stored;
}

// The flag statement with its first line reduced to the emission flag.
QString SomenteDataEmissao(const QString& statement) {
  QStringList lines = statement.split(QLatin1Char('\n'));
  lines[0] = QStringLiteral("select data_emissao_relatorio");
  return lines.join(QLatin1Char('\n'));
}

void restrictToChamber(data::ClientDataset& dataset, const QString& filter) {
  // A page that goes on with the same chamber finds the restriction in place: nothing to redo.
  if (dataset.filtered() && dataset.filter() == filter) return;
  dataset.setFiltered(false);
  dataset.setFilter(filter);
  dataset.setFiltered(true);
}

}  // namespace

ChamberMappingReport::ChamberMappingReport(data::Connection& connection, Edition edition)
    : Q_LinhaProducao(connection, QStringLiteral("Q_LinhaProducao")),
      Q_Relatorio(connection, QStringLiteral("Q_Relatorio")),
      Q_Classificado(connection, QStringLiteral("Q_Classificado")),
      Q_Lotes(connection, QStringLiteral("Q_Lotes")),
      Q_Resumo(connection, QStringLiteral("Q_Resumo")),
      Q_Legenda(connection, QStringLiteral("Q_Legenda")),
      Q_LegendaAnomallias(connection, QStringLiteral("Q_LegendaAnomallias")),
      Q_ConformePara(connection, QStringLiteral("Q_ConformePara")),
      cds_LinhaProducao(QStringLiteral("cds_LinhaProducao")),
      cds_Relatorio(QStringLiteral("cds_Relatorio")),
      cds_classificado(QStringLiteral("cds_classificado")),
      cds_lotes(QStringLiteral("cds_lotes")),
      cds_Resumo(QStringLiteral("cds_Resumo")),
      cds_Legenda(QStringLiteral("cds_Legenda")),
      cds_LegendaAnomalias(QStringLiteral("cds_LegendaAnomalias")),
      cds_ConformePara(QStringLiteral("cds_ConformePara")),
      Layout(edition, {cds_Relatorio, cds_classificado, cds_lotes, cds_Resumo, cds_Legenda, cds_ConformePara,
                       cds_LegendaAnomalias}),
      edition_(edition) {
  Q_LinhaProducao.setSqlText(StoredR08(edition, QStringLiteral("Q_LinhaProducao")));
  // A chamber two lines opened on the day must head the run with its own line's opening
  // (chamber_openings.h).
  Q_Relatorio.setSqlText(WithOpeningsOfTheRunsLine(StoredR08(edition, QStringLiteral("Q_Relatorio")), 2));
  Q_Classificado.setSqlText(StoredWithSideBFallback(edition, QStringLiteral("Q_Classificado")));
  Q_Lotes.setSqlText(StoredWithSideBFallback(edition, QStringLiteral("Q_Lotes")));
  Q_Resumo.setSqlText(StoredWithSideBFallback(edition, QStringLiteral("Q_Resumo")));
  Q_Legenda.setSqlText(StoredR08(edition, QStringLiteral("Q_Legenda")));
  Q_LegendaAnomallias.setSqlText(StoredR08(edition, QStringLiteral("Q_LegendaAnomallias")));
  Q_ConformePara.setSqlText(StoredR08(edition, QStringLiteral("Q_ConformePara")));
  cds_LinhaProducao.setSource(&Q_LinhaProducao);
  cds_Relatorio.setSource(&Q_Relatorio);
  cds_classificado.setSource(&Q_Classificado);
  cds_lotes.setSource(&Q_Lotes);
  cds_Resumo.setSource(&Q_Resumo);
  cds_Legenda.setSource(&Q_Legenda);
  cds_LegendaAnomalias.setSource(&Q_LegendaAnomallias);
  cds_ConformePara.setSource(&Q_ConformePara);
  // The statement orders the main records by chamber number and closing date; two chambers that
  // share a number must still come one after the other, each a group of its own.
  cds_Relatorio.setIndexFieldNames(QStringLiteral("NUMERO_CAMARA;ID_CAMARA"));

  Layout.ppRel.beforePrint = [this] { ppRelBeforePrint(); };
  Layout.ppHeaderBand2->beforePrint = [this] { ppHeaderBand2BeforePrint(); };
  if (edition == Edition::V8)
    Layout.ppGroup2->header.beforePrint = [this] { ppGroupHeaderBand2BeforePrint(); };
  Layout.ppDetailBand3->beforePrint = [this] { ppDetailBand3BeforePrint(); };
  Layout.ppDetailBand6->beforePrint = [this] { ppDetailBand6BeforePrint(); };
}

double ChamberMappingReport::CompanyOfLine(double idLinhaProducao) const {
  auto& linhas = const_cast<data::ClientDataset&>(cds_LinhaProducao);
  if (!linhas.active() ||
      !linhas.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant::fromFloat64(idLinhaProducao))) {
    return 0;
  }
  return linhas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

void ChamberMappingReport::LeParametros(const QString& sql, double codigoEmpresa, bool bothFlags) {
  data::Query parametros(Q_Relatorio.connection());
  parametros.setSqlText(sql);
  parametros.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
  parametros.open();
  const bool hasRow = !parametros.eof();
  ImprimiDataEmissao =
      hasRow && parametros.fieldByName(QStringLiteral("data_emissao_relatorio")).asFloat() == 1;
  if (!bothFlags) return;
  const data::Field* banda =
      hasRow ? &parametros.fieldByName(QStringLiteral("utiliza_desclassificacao_banda")) : nullptr;
  considerar_carcaca_A_AB = banda && !banda->isNull() ? banda->asInteger() : 0;
}

void ChamberMappingReport::ReadCompanyFlags(double codigoEmpresa) {
  LeParametros(StoredR08(edition_, QStringLiteral("ParametrosEmpresa")), codigoEmpresa, true);
}

void ChamberMappingReport::ReadIssueDateFlag(double codigoEmpresa) {
  LeParametros(SomenteDataEmissao(StoredR08(edition_, QStringLiteral("ParametrosEmpresa"))), codigoEmpresa,
               false);
}

void ChamberMappingReport::GravaCamaras(const QStringList& linhasCamara) {
  for (const QString& linha : CountedLines(linhasCamara)) {
    InsereClausulaIn(ClausulaInKeys::kExcludedChambers, Variant::fromInt32(LineToInteger(linha)));
  }
}

void ChamberMappingReport::SetMainParameters(data::Query& query) {
  query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(idLinhaProducao_);
  query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(dataAbate_);
  query.paramByName(QStringLiteral("filtrarProcedencia")).setAsFloat(filtrarProcedencia);
  query.paramByName(QStringLiteral("FILTRARLOTE")).setAsFloat(filtrarLote);
}

bool ChamberMappingReport::Run(const RunParameters& parametros) {
  idLinhaProducao_ = parametros.idLinhaProducao;
  dataAbate_ = parametros.dataAbate;
  linhasCamara_ = parametros.linhasCamara;
  LimpaClausulaIn(ClausulaInKeys::kExcludedChambers);
  Layout.ppRegionAssinatura->visible = parametros.exibirAssinatura;
  GravaCamaras(parametros.linhasCamara);
  // The half-carcass caption and the emission stamp follow the company of the line this run is for.
  ReadCompanyFlags(CompanyOfLine(parametros.idLinhaProducao));

  cds_Relatorio.close();
  SetMainParameters(Q_Relatorio);
  cds_Relatorio.open();
  if (cds_Relatorio.isEmpty()) return false;
  MarkFirstChamberRecords();
  cds_Relatorio.first();
  AbreDadosMapeamento();
  Layout.AplicaExibirConformePara(parametros.exibirConformePara);
  return true;
}

void ChamberMappingReport::MarkFirstChamberRecords() {
  primeiroDaCamara_.clear();
  const data::Field& camara = cds_Relatorio.fieldByName(QStringLiteral("ID_CAMARA"));
  Variant anterior;
  for (cds_Relatorio.first(); !cds_Relatorio.eof(); cds_Relatorio.next()) {
    primeiroDaCamara_.push_back(primeiroDaCamara_.empty() || !data::sameValue(camara.value(), anterior));
    anterior = camara.value();
  }
}

void ChamberMappingReport::AbreDadosMapeamento() {
  cds_classificado.close();
  SetMainParameters(Q_Classificado);
  cds_classificado.open();

  // The lots of the first main record's line and lot date.
  cds_lotes.close();
  Q_Lotes.paramByName(QStringLiteral("ID_LINHA_PRODUCAO"))
      .setAsFloat(cds_Relatorio.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat());
  Q_Lotes.paramByName(QStringLiteral("DATA_ABATE"))
      .setAsDate(cds_Relatorio.fieldByName(QStringLiteral("DATA_ABATE")).asDateTime());
  Q_Lotes.paramByName(QStringLiteral("filtrarProcedencia")).setAsFloat(filtrarProcedencia);
  Q_Lotes.paramByName(QStringLiteral("FILTRARLOTE")).setAsFloat(filtrarLote);
  cds_lotes.open();

  OpenSummary();
  GravaClausulasLegenda(cds_Resumo);
  for (data::ClientDataset* legenda : {&cds_Legenda, &cds_LegendaAnomalias, &cds_ConformePara}) {
    legenda->close();
    legenda->open();
  }
  cds_Resumo.first();
}

void ChamberMappingReport::OpenSummary() {
  cds_Resumo.close();
  if (edition_ == Edition::V6) {
    // Only integers converted from the chamber lines reach the statement (ListaCamarasInformadas).
    if (!sqlResumoOriginal.isEmpty()) Q_Resumo.setSqlText(sqlResumoOriginal);
    const QString camaras = ListaCamarasInformadas(linhasCamara_);
    if (!camaras.isEmpty()) {
      SubstituiSQL(Q_Resumo, kMarcadorCamaras,
                   QStringLiteral("AND C.CODIGO_CAMARA IN (") + camaras + QLatin1Char(')'));
    }
  }
  SetMainParameters(Q_Resumo);
  cds_Resumo.open();
}

std::vector<report::Page> ChamberMappingReport::GeraPaginas() {
  report::QtTextMeasurer measurer;
  report::LayoutEngine engine(measurer);
  return engine.run(Layout.ppRel);
}

void ChamberMappingReport::ppRelBeforePrint() {
  // Every production starts on the first chamber, also when the pages are produced again (print
  // after preview).
  cds_Relatorio.first();
  logo_.load(*Layout.ppImage2);
  Layout.pplblProcedencia->caption = listaProcedenciaFiltro;
  Layout.pplblLote->caption = listaLoteFiltro;
  Layout.ppLabel18->caption = considerar_carcaca_A_AB != 0 ? kMeiasCarcacas : kCarcacas;
}

void ChamberMappingReport::RestrictToCurrentChamber() {
  const QString filtro = QStringLiteral("ID_CAMARA = ") +
                         QString::number(cds_Relatorio.fieldByName(QStringLiteral("ID_CAMARA")).asLargeInt());
  restrictToChamber(cds_lotes, filtro);
  restrictToChamber(cds_classificado, filtro);
}

void ChamberMappingReport::ppHeaderBand2BeforePrint() {
  // First edition: every page restricts the sets to the chamber being printed; on a page that
  // continues a chamber the restriction is the same, and the carcass list goes on where it was.
  if (edition_ == Edition::V6) RestrictToCurrentChamber();
  Layout.ppLabel40->visible = ImprimiDataEmissao;
  Layout.ppSystemVariable2->visible = ImprimiDataEmissao;
}

void ChamberMappingReport::ppGroupHeaderBand2BeforePrint() {
  RestrictToCurrentChamber();
}

void ChamberMappingReport::ppDetailBand3BeforePrint() {
  // A chamber may have several main records (the line opened it twice on the day, or its sides
  // belong to lots of two dates); its carcass list is printed once, with the first.
  const int index = cds_Relatorio.recNo() - 1;
  Layout.ppDetailBand3->visible = index >= 0 && index < static_cast<int>(primeiroDaCamara_.size()) &&
                                  primeiroDaCamara_[static_cast<size_t>(index)];
}

void ChamberMappingReport::ppDetailBand6BeforePrint() {
  // A side sent to rendering: red cell, white text. The colour is the text's background, which is
  // drawn under the text (the cell's frame is drawn over it). The other cells stay white: the paper's
  // own colour, so nothing is painted.
  const data::Field& graxaria = cds_classificado.fieldByName(QStringLiteral("GRAXARIA"));
  const bool rendering = !graxaria.isNull() && graxaria.asFloat() == 1;
  Layout.ppDBText4->background = rendering ? kVermelho : QColor();
  Layout.ppDBText4->color = rendering ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace korva::reports::r08
