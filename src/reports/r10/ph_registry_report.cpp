/*
 * Fetches the data of R10 and reacts to its bands while the layout prints. Run stores the choices
 * and opens the master; when it has rows, AbreItensRegistro loads the items of its openings in one
 * statement and links them to it. GeraPaginas then runs the layout, and the handlers wired in the
 * constructor fetch lots, chamber totals and legends as their bands come up, reading the master's
 * current row. Those results are remembered for one production, and ppRelatorioBeforePrint resets
 * them. The filter fields must be set before Run, because the statements take their parameters
 * from them.
 */
#include "reports/r10/ph_registry_report.h"

#include <exception>
#include <optional>

#include "platform/report/layout_engine.h"
#include "platform/report/text_measurer.h"
#include "platform/report/units.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/r10/general_legend.h"
#include "reports/r10/legend_keys.h"
#include "reports/r10/opening_lists.h"
#include "reports/r10/sql_trace.h"
#include "session/database_routines.h"
#include "session/stored_sql.h"

namespace korva::reports::r10 {

namespace {

using data::Variant;

QString stored(const QString& name) {
  return session::StoredSql(QStringLiteral("reports/r10"), name);
}

// Q_Lotes has parameters with these same names, so they serve both to read the master and to bind
// the lots.
const QString kAbertura = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");
const QString kCamara = QStringLiteral("ID_CAMARA");

}  // namespace

QString SignatureCaption(Signature assinatura) {
  return assinatura == Signature::ResponsavelSetor ? QStringLiteral("Responsável do Setor")
                                                   : QStringLiteral("Supervisor de Qualidade");
}

// The datasets are declared before Layout, so they exist when it receives them. The remembered
// results come last in the class but are still built before this body runs, which hands them out
// as sources.
PhRegistryReport::PhRegistryReport(data::Connection& connection)
    : Q_LinhaProducao(connection, QStringLiteral("Q_LinhaProducao")),
      Q_Relatorio(connection, QStringLiteral("Q_Relatorio")),
      Q_RelatorioItem(connection, QStringLiteral("Q_RelatorioItem")),
      Q_Lotes(connection, QStringLiteral("Q_Lotes")),
      Q_Total(connection, QStringLiteral("Q_Total")),
      Q_Legenda(connection, QStringLiteral("Q_Legenda")),
      Q_Anomalias(connection, QStringLiteral("Q_Anomalias")),
      qLegendaAnomalias(connection, QStringLiteral("qLegendaAnomalias")),
      Q_TotalGeral(connection, QStringLiteral("Q_TotalGeral")),
      cds_LinhaProducao(QStringLiteral("cds_LinhaProducao")),
      cds_Relatorio(QStringLiteral("cds_Relatorio")),
      cds_RelatorioItem(QStringLiteral("cds_RelatorioItem")),
      cds_lotes(QStringLiteral("cds_lotes")),
      CDS_Total(QStringLiteral("CDS_Total")),
      CDS_Legenda(QStringLiteral("CDS_Legenda")),
      cdsLegendaAnomalias(QStringLiteral("cdsLegendaAnomalias")),
      CDS_TotalGeral(QStringLiteral("CDS_TotalGeral")),
      CDS_LegendaGeral(QStringLiteral("CDS_LegendaGeral")),
      Layout({cds_Relatorio, cds_RelatorioItem, cds_lotes, CDS_Total, CDS_Legenda, cdsLegendaAnomalias,
              CDS_TotalGeral, CDS_LegendaGeral}) {
  // The query's name is also the name of its stored text, so renaming a query here makes it look
  // for another text.
  for (data::Query* query : {&Q_LinhaProducao, &Q_Relatorio, &Q_RelatorioItem, &Q_Lotes, &Q_Total, &Q_Legenda,
                             &Q_Anomalias, &qLegendaAnomalias, &Q_TotalGeral}) {
    query->setSqlText(stored(query->name()));
  }
  cds_LinhaProducao.setSource(&Q_LinhaProducao);
  cds_Relatorio.setSource(&Q_Relatorio);
  cds_RelatorioItem.setSource(&Q_RelatorioItem);
  // Lots and totals read through remembered results instead of their queries; the chamber legend
  // goes through chamberLegend_, which wraps its own remembered results. Setting the bare query as
  // source would run the statements again on a second pass.
  cds_lotes.setSource(&lotesDaProducao_);
  CDS_Total.setSource(&totaisDaProducao_);
  CDS_Legenda.setSource(&chamberLegend_);
  cdsLegendaAnomalias.setSource(&qLegendaAnomalias);
  CDS_TotalGeral.setSource(&Q_TotalGeral);
  RebuildGeneralLegend(CDS_LegendaGeral);

  report::Report& relatorio = Layout.ppRelatorio;
  // The handlers capture this, so the object must stay at its address; a copy would carry handlers
  // that act on the original, and copying is deleted in the class.
  relatorio.beforePrint = [this] { ppRelatorioBeforePrint(); };
  relatorio.endFirstPass = [this] { ppRelatorioEndFirstPass(); };
  Layout.ppHeaderBand1->beforePrint = [this] { ppHeaderBand1BeforePrint(); };
  Layout.ppGroupHeaderBand1->beforePrint = [this] { ppGroupHeaderBand1BeforePrint(); };
  Layout.ppDetailBand1->beforePrint = [this] { ppDetailBand1BeforePrint(); };
  Layout.ppDetailBand5->beforePrint = [this] { ppDetailBand5BeforePrint(); };
  Layout.ppSummaryBand5->beforePrint = [this] { ppSummaryBand5BeforePrint(); };
  Layout.ppSummaryBand2->beforePrint = [this] { ppSummaryBand2BeforePrint(); };
  Layout.ppDBText13->onPrint = [this] { ppDBText13Print(); };
  Layout.ppTitleBand5->beforePrint = [this] { ppTitleBand5BeforePrint(); };
  Layout.ppSummaryBand1->beforePrint = [this] { ppSummaryBand1BeforePrint(); };
  Layout.ppFooterBand1->beforePrint = [this] { ppFooterBand1BeforePrint(); };
}

// A list not opened yet counts as empty and also gives 0.
double PhRegistryReport::CurrentLineCompany() const {
  if (!cds_LinhaProducao.active() || cds_LinhaProducao.isEmpty()) return 0;
  return cds_LinhaProducao.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

// A missing row, a null or any value other than 1 turns the flag off. The tests run left to right,
// so the value is read only when there is a row and it is not null.
void PhRegistryReport::ReadIssueDateFlag(double codigoEmpresa) {
  data::Query parametros(Q_Relatorio.connection());
  parametros.setSqlText(stored(QStringLiteral("Parametros")));
  parametros.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
  parametros.open();
  const data::Field& emissao = parametros.fieldByName(QStringLiteral("DATA_EMISSAO_RELATORIO"));
  ImprimiDataEmissao = !parametros.eof() && !emissao.isNull() && emissao.asFloat() == 1;
}

// Binds what these statements share. FILTRARCAMARA is left out because only Q_Relatorio and
// Q_Anomalias get it, each next to its own call. The situation comes from parametros_, so Run must
// have stored it first; Todas goes out as 2.
void PhRegistryReport::bindFilters(data::Command& statement) {
  statement.paramByName(QStringLiteral("SITUACAO")).setAsInteger(static_cast<int>(parametros_.situacao));
  statement.paramByName(QStringLiteral("FILTRARPROCEDENCIA")).setAsInteger(filtrarProcedencia);
  statement.paramByName(QStringLiteral("FILTRARLOTE")).setAsInteger(filtrarLote);
}

bool PhRegistryReport::Run(const RunParameters& parametros) {
  parametros_ = parametros;
  cds_Relatorio.close();
  Q_Relatorio.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(parametros.idLinhaProducao);
  Q_Relatorio.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(parametros.dataAbate);
  bindFilters(Q_Relatorio);
  Q_Relatorio.paramByName(QStringLiteral("FILTRARCAMARA")).setAsInteger(filtrarCamara);
  cds_Relatorio.open();
  if (cds_Relatorio.isEmpty()) return false;
  AbreItensRegistro();
  return true;
}

// Rows (opening 10, chamber 1), (11, 1) and (12, 2) give the opening list 10, 11, 12, the chamber
// list 1, 1, 2 and the map 1 -> {10, 11}, 2 -> {12}. refetchForChamber later reads that map.
void PhRegistryReport::AbreItensRegistro() {
  std::vector<double> camaras;
  std::vector<double> aberturas;
  aberturasPorCamara_.clear();
  // Both references are taken once and read inside the loop, where they give the values of the row
  // the cursor is on.
  const data::Field& abertura = cds_Relatorio.fieldByName(kAbertura);
  const data::Field& camara = cds_Relatorio.fieldByName(kCamara);
  for (cds_Relatorio.first(); !cds_Relatorio.eof(); cds_Relatorio.next()) {
    camaras.push_back(camara.asFloat());
    aberturas.push_back(abertura.asFloat());
    aberturasPorCamara_[camara.asFloat()].push_back(abertura.asFloat());
  }
  // The loop leaves the cursor past the last row; the link and the handlers need it on a real one.
  cds_Relatorio.first();

  cds_RelatorioItem.close();
  // The index starts with the two link fields in the order the master link names them; SEQUENCIAL
  // and BANDA then sort the half carcasses inside an opening.
  cds_RelatorioItem.setIndexFieldNames(
      QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA"));
  cds_RelatorioItem.setMasterSource(&cds_Relatorio, QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA"));
  // Always from the stored text: one run's lists never reach the next.
  Q_RelatorioItem.setSqlText(
      StatementForOpenings(stored(QStringLiteral("Q_RelatorioItem")), IdList(aberturas), IdList(camaras)));
  // Bound after the text is replaced, so the values land on the parameters of the statement about
  // to run.
  bindFilters(Q_RelatorioItem);
  cds_RelatorioItem.open();
  GravaTraceSQL(Q_RelatorioItem);
}

// Call it after a Run that returned true, since the handlers read the current row of
// cds_Relatorio.
std::vector<report::Page> PhRegistryReport::GeraPaginas() {
  report::QtTextMeasurer measurer;
  report::LayoutEngine engine(measurer);
  return engine.run(Layout.ppRelatorio);
}

double PhRegistryReport::aberturaAtual() const {
  return cds_Relatorio.fieldByName(kAbertura).asFloat();
}

double PhRegistryReport::camaraAtual() const {
  return cds_Relatorio.fieldByName(kCamara).asFloat();
}

// Puts the ids of the chamber's openings into the statement text and uses that text as the key of
// the remembered result. With openings 10 and 11 in chamber 1, a second pass builds the same text
// and finds the first pass's rows. The dataset is closed before the selection changes and opened
// after it.
void PhRegistryReport::refetchForChamber(data::ClientDataset& dataset, data::RememberedResults& results,
                                         data::Query& query, const QString& storedName, bool withFilters) {
  const double camara = camaraAtual();
  const auto openings = aberturasPorCamara_.find(camara);
  // A chamber absent from the map falls back to the current opening alone.
  const std::vector<double> ids =
      openings == aberturasPorCamara_.end() ? std::vector<double>{aberturaAtual()} : openings->second;
  // The filters are the run's, the same for the whole production: the text names the result.
  QString text = StatementForOpenings(stored(storedName), IdList(ids), IdList({camara}));
  dataset.close();
  // The callback holds its own copy of the text but refers to withFilters in this call, so it must
  // run no later than the open() below.
  results.select(text, [&, text] {
    query.setSqlText(text);
    if (withFilters) bindFilters(query);
  });
  dataset.open();
}

// Starts a production from a clean state, since the same report object can print more than once.
// It has to run once per production, not per pass: a second call between passes would set
// FSecondPass back to false and drop the remembered rows.
void PhRegistryReport::ppRelatorioBeforePrint() {
  logo_.load(*Layout.ppImage1);
  Layout.ppLblHabilitacao->caption = listaProcedenciaFiltro;
  Layout.ppLblLote->caption = listaLoteFiltro;
  Layout.ppLblCamara->caption = listaCamaraFiltro;
  RebuildGeneralLegend(CDS_LegendaGeral);
  FSecondPass = false;
  chavesLegendaGravadas_ = false;
  totaisGeraisLidos_ = false;
  // Closing the lots makes the first group header fetch them, even if its opening equals the one
  // left in lotesDaAbertura_ by the previous production.
  cds_lotes.close();
  lotesDaProducao_.forget();
  totaisDaProducao_.forget();
  legendasDaProducao_.forget();
  // Signatures on the last page only: the first pass counts the pages.
  Layout.ppRegionAssinatura->visible = !parametros_.assinaturasApenasNaUltimaPagina;
  Layout.ppRelatorio.twoPass = parametros_.assinaturasApenasNaUltimaPagina;
}

void PhRegistryReport::ppRelatorioEndFirstPass() {
  FSecondPass = true;
}

void PhRegistryReport::ppHeaderBand1BeforePrint() {
  Layout.ppLblEmissao->visible = ImprimiDataEmissao;
  Layout.ppSystemVariableEmissao->visible = ImprimiDataEmissao;
}

void PhRegistryReport::ppGroupHeaderBand1BeforePrint() {
  // A header printed again for the same opening shows the same lots: fetched once per production.
  if (!cds_lotes.active() || lotesDaAbertura_ != aberturaAtual()) {
    cds_lotes.close();
    const double abertura = aberturaAtual(), camara = camaraAtual();
    // Here the statement text stays fixed and only parameters change, so the key is the pair of
    // ids, such as 10 and 1 for opening 10 in chamber 1.
    lotesDaProducao_.select(IdList({abertura, camara}), [this, abertura, camara] {
      Q_Lotes.paramByName(kAbertura).setAsFloat(abertura);
      Q_Lotes.paramByName(kCamara).setAsFloat(camara);
      bindFilters(Q_Lotes);
    });
    cds_lotes.open();
    lotesDaAbertura_ = aberturaAtual();
  }
  // Outside the test above, so the opening reaches key 8 whether or not the lots had to be
  // fetched.
  InsereClausulaIn(ClausulaInKeys::kR10Openings, Variant::fromFloat64(aberturaAtual()));
  Layout.ShowCollectionDates(parametros_.imprimirDatasColeta);
}

void PhRegistryReport::ppDetailBand1BeforePrint() {
  // Every opening whose list prints counts in the grand totals, also the second opening of a
  // chamber whose header printed only once.
  InsereClausulaIn(ClausulaInKeys::kR10Openings, Variant::fromFloat64(aberturaAtual()));
}

// The same region and text serve each row, so both cases set the colours; without the reset, the
// red of one anomaly would stay on the rows after it. A field holding only spaces counts as no
// anomaly.
void PhRegistryReport::ppDetailBand5BeforePrint() {
  const bool anomalia =
      !cds_RelatorioItem.fieldByName(QStringLiteral("ANOMALIAS")).asString().trimmed().isEmpty();
  const QColor fundo = anomalia ? QColor(Qt::red) : QColor();  // no fill: the white page
  Layout.ppRegionConformePara->fill = fundo;
  Layout.ppDBTextStatus->background = fundo;
  Layout.ppDBTextStatus->color = anomalia ? QColor(Qt::white) : QColor(Qt::black);
}

void PhRegistryReport::ppSummaryBand5BeforePrint() {
  refetchForChamber(CDS_Total, totaisDaProducao_, Q_Total, QStringLiteral("Q_Total"), true);
}

void PhRegistryReport::ppSummaryBand2BeforePrint() {
  // Q_Anomalias reads the whole report, not the chamber: keys 5 and 6 come out the same at every
  // chamber, so they are written at the first chamber of each production.
  if (!chavesLegendaGravadas_) {
    Q_Anomalias.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(parametros_.idLinhaProducao);
    Q_Anomalias.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(parametros_.dataAbate);
    bindFilters(Q_Anomalias);
    Q_Anomalias.paramByName(QStringLiteral("FILTRARCAMARA")).setAsInteger(filtrarCamara);
    // The legend keys must be written before the legend is fetched below, which is why this block
    // comes first.
    GravaClausulasLegenda(Q_Anomalias);
    chavesLegendaGravadas_ = true;
  }
  refetchForChamber(CDS_Legenda, legendasDaProducao_, Q_Legenda, QStringLiteral("Q_Legenda"), false);
}

// Runs as a chamber legend line prints, so the general legend is gathered from the current row of
// CDS_Legenda during the layout.
void PhRegistryReport::ppDBText13Print() {
  const QString text = GeneralLegendText(CDS_Legenda.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                         CDS_Legenda.fieldByName(QStringLiteral("DESCRICAO_PH")).asString());
  AddToGeneralLegend(CDS_LegendaGeral, text, CDS_Legenda.fieldByName(QStringLiteral("PH")).asString());
}

void PhRegistryReport::ppTitleBand5BeforePrint() {
  CDS_LegendaGeral.setIndexFieldNames(QStringLiteral("descricao"));
  CDS_LegendaGeral.first();
}

// The grand totals read key 8, which the group headers and detail bands fill, so they can't be
// fetched before those bands have printed.
void PhRegistryReport::ppSummaryBand1BeforePrint() {
  // Keys 8 and 6 hold the same rows when the second pass reaches the summary: fetched once per
  // production.
  if (!totaisGeraisLidos_) {
    CDS_TotalGeral.close();
    bindFilters(Q_TotalGeral);
    CDS_TotalGeral.open();
    cdsLegendaAnomalias.close();
    cdsLegendaAnomalias.open();
    totaisGeraisLidos_ = true;
  }
  // Set on each call, outside the test; the subreport disappears when there is no anomaly legend
  // to show.
  Layout.ppSubReportAnomalias->visible = !cdsLegendaAnomalias.isEmpty();
}

void PhRegistryReport::ppFooterBand1BeforePrint() {
  Layout.ppLabelAssinaturaMeio->caption = SignatureCaption(parametros_.assinatura);
  if (parametros_.assinaturasApenasNaUltimaPagina) {
    const report::Report& relatorio = Layout.ppRelatorio;
    // In a report of 7 pages the region stays hidden through the first pass, when the page count
    // isn't final, and shows in the second only where 7 == 7. Without the last-page option the
    // region keeps the visibility set in ppRelatorioBeforePrint.
    Layout.ppRegionAssinatura->visible = FSecondPass && relatorio.pageNumber() == relatorio.pageCount();
  }
}

}  // namespace korva::reports::r10
