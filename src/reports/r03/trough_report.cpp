/*
 * Runs the R03 report: binds the chosen parameters to the main statement, loads the rows into
 * memory and adjusts the layout while it prints. Run fills cds_Relatorio and remembers the choices
 * needed at print time; GeraPaginas then lays the report out, which calls the handlers attached in
 * the constructor. Those handlers share datasets and flags with Run, so Run has to come before
 * GeraPaginas. When a lot ends, its footer handler rebuilds the legend data for that lot.
 */
#include "reports/r03/trough_report.h"

#include <exception>
#include <optional>

#include "platform/report/layout_engine.h"
#include "platform/report/text_measurer.h"
#include "reports/r03/trough_legends.h"
#include "session/database_routines.h"
#include "session/stored_sql.h"

namespace korva::reports::r03 {

namespace {

// The marker is itself an SQL comment, so a run for Situation::Todas can leave it in place and
// gets conforming and non-conforming animals alike. A row counts as conforming when ANOMALIAS is
// null.
const QString kMarcadorSituacao = QStringLiteral("/*AND*/");
const QString kSomenteConformes = QStringLiteral(" WHERE ANOMALIAS is null");
const QString kSomenteNaoConformes = QStringLiteral(" WHERE ANOMALIAS IS NOT NULL ");

}  // namespace

TroughReport::TroughReport(data::Connection& connection)
    : Q_LinhaProducao(connection, QStringLiteral("Q_LinhaProducao")),
      Q_LoteAbate(connection, QStringLiteral("Q_LoteAbate")),
      Q_Relatorio(connection, QStringLiteral("Q_Relatorio")),
      Q_Legenda(connection, QStringLiteral("Q_Legenda")),
      qLegendaHabilitacao(connection, QStringLiteral("qLegendaHabilitacao")),
      cds_LinhaProducao(QStringLiteral("cds_LinhaProducao")),
      CDS_LoteAbate(QStringLiteral("CDS_LoteAbate")),
      cds_Relatorio(QStringLiteral("cds_Relatorio")),
      cds_Legenda(QStringLiteral("cds_Legenda")),
      cdsLegendaHabilitacao(QStringLiteral("cdsLegendaHabilitacao")),
      Layout(cds_Relatorio, cdsLegendaHabilitacao, cds_Legenda),
      pageFields_(Layout.ppBDEPipeline1) {
  Q_LinhaProducao.setSqlText(StoredR03(QStringLiteral("Q_LinhaProducao")));
  Q_LoteAbate.setSqlText(StoredR03(QStringLiteral("Q_LoteAbate")));
  Q_Relatorio.setSqlText(StoredR03(QStringLiteral("Q_Relatorio")));
  Q_Legenda.setSqlText(StoredR03(QStringLiteral("Q_Legenda")));
  qLegendaHabilitacao.setSqlText(StoredR03(QStringLiteral("qLegendaHabilitacao")));
  cds_LinhaProducao.setSource(&Q_LinhaProducao);
  CDS_LoteAbate.setSource(&Q_LoteAbate);
  cds_Relatorio.setSource(&Q_Relatorio);
  cds_Legenda.setSource(&Q_Legenda);
  cdsLegendaHabilitacao.setSource(&qLegendaHabilitacao);

  report::Report& relatorio = Layout.ReportRelatorio;
  // The handlers capture this, so the object must stay at one address while the report can print.
  relatorio.beforePrint = [this] { ReportRelatorioBeforePrint(); };
  Layout.ppHeaderBand1->beforePrint = [this] { ppHeaderBand1BeforePrint(); };
  Layout.ppGroup1->footer.beforePrint = [this] { ppGroupFooterBand1BeforePrint(); };
  // Has to follow the building of Layout, whose page fields it points at pageFields_, so that a
  // run without rows can still print the user's choices.
  PointPageFieldsAt(relatorio, Layout.ppBDEPipeline1, pageFields_);
}

double TroughReport::CurrentLineCompany() const {
  if (!cds_LinhaProducao.active() || cds_LinhaProducao.isEmpty()) return 0;
  return cds_LinhaProducao.fieldByName(QStringLiteral("codigo_empresa")).asFloat();
}

void TroughReport::Q_LoteAbateBeforeOpen(data::DateTime dataAbate) {
  Q_LoteAbate.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(CurrentLineCompany());
  Q_LoteAbate.paramByName(QStringLiteral("data_abate")).setAsDate(dataAbate);
}

void TroughReport::ReloadLots(data::DateTime dataAbate) {
  CDS_LoteAbate.close();
  // Binding belongs between close and open: the dataset holds the rows of its last opening, so a
  // new company or date takes effect when it is opened again.
  Q_LoteAbateBeforeOpen(dataAbate);
  CDS_LoteAbate.open();
}

void TroughReport::ReadCompanyFlags(double codigoEmpresa) {
  data::Query parametros(Q_Relatorio.connection());
  parametros.setSqlText(StoredR03(QStringLiteral("Parametros")));
  parametros.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
  parametros.open();
  // Without a parameters row both flags read as 0.
  const bool hasRow = !parametros.eof();
  const double emissao =
      hasRow ? parametros.fieldByName(QStringLiteral("data_emissao_relatorio")).asFloat() : 0;
  const double banda =
      hasRow ? parametros.fieldByName(QStringLiteral("utiliza_desclassificacao_banda")).asFloat() : 0;
  // Exactly 1 turns the issue date on; the other flag goes to the query as the number that was
  // read.
  ImprimiDataEmissao = emissao == 1;
  Q_Relatorio.paramByName(QStringLiteral("utiliza_desclassificacao_banda")).setAsFloat(banda);
}

void TroughReport::Run(const RunParameters& parametros) {
  cds_Relatorio.close();
  oldLote = 0;
  Q_Relatorio.setSqlText(sqlRelatorioOriginal.isEmpty() ? StoredR03(QStringLiteral("Q_Relatorio"))
                                                        : sqlRelatorioOriginal);
  if (parametros.situacao == Situation::Conforme) {
    SubstituiSQL(Q_Relatorio, kMarcadorSituacao, kSomenteConformes);
  } else if (parametros.situacao == Situation::NaoConforme) {
    SubstituiSQL(Q_Relatorio, kMarcadorSituacao, kSomenteNaoConformes);
  }
  // The company is that of the current row of cds_LinhaProducao, not looked up from
  // parametros.idLinhaProducao, so the caller must have that dataset on the chosen line.
  ReadCompanyFlags(CurrentLineCompany());
  Layout.ppRegionAssinatura->visible = parametros.exibeAssinaturas;
  exibeRaca_ = parametros.exibeRaca;

  Q_Relatorio.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(parametros.idLinhaProducao);
  Q_Relatorio.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(parametros.dataAbate);
  Q_Relatorio.paramByName(QStringLiteral("SITUACAO")).setAsInteger(static_cast<int>(parametros.situacao));
  Q_Relatorio.paramByName(QStringLiteral("SEQUENCIA")).setAsFloat(parametros.sequencia);
  Q_Relatorio.paramByName(QStringLiteral("filtrarProcedencia")).setAsInteger(filtrarProcedencia);
  cds_Relatorio.open();
  chosenSituation_ = parametros.situacao;
  prepareEmptyResult(parametros);
}

QString TroughReport::lineDescription(double idLinhaProducao) {
  data::ClientDataset& linhas = cds_LinhaProducao;
  if (!linhas.active() || linhas.isEmpty()) return {};
  const data::ClientDataset::Bookmark atual = linhas.bookmark();
  QString descricao;
  if (linhas.locate(QStringLiteral("id_linha_producao"), data::Variant::fromFloat64(idLinhaProducao)))
    descricao = linhas.fieldByName(QStringLiteral("descricao")).asString();
  // Returns to the row that was current before the search, because CurrentLineCompany reads
  // whichever row is current.
  linhas.gotoBookmark(atual);
  return descricao;
}

void TroughReport::prepareEmptyResult(const RunParameters& parametros) {
  if (!cds_Relatorio.isEmpty()) return;
  data::Query usuario(Q_Relatorio.connection());
  usuario.setSqlText(StoredR03(QStringLiteral("SessionUser")));
  usuario.open();
  EmptyResultChoices choices;
  choices.descricaoLinha = lineDescription(parametros.idLinhaProducao);
  choices.dataAbate = parametros.dataAbate;
  choices.sequencia = parametros.sequencia;
  // With no body row there is no USUARIO value to print, so the name comes from a statement of its
  // own.
  choices.usuario = usuario.eof() ? QString() : usuario.fieldByName(QStringLiteral("USUARIO")).asString();
  pageFields_.setChoices(choices);
}

std::vector<report::Page> TroughReport::GeraPaginas() {
  report::QtTextMeasurer measurer;
  report::LayoutEngine engine(measurer);
  return engine.run(Layout.ReportRelatorio);
}

void TroughReport::ReportRelatorioBeforePrint() {
  Layout.ppLblProcedencia->caption = listaProcedenciaFiltro;
  // Applied at each print, since the layout outlives a run and may still hold the previous run's
  // column places.
  Layout.ApplyBreedOption(exibeRaca_);
  Layout.ppLblNoAnimals->visible = cds_Relatorio.isEmpty();
  Layout.ppLblNoAnimals->caption =
      QStringLiteral("Nenhum animal encontrado. Situação: %1").arg(SituationCaption(chosenSituation_));
}

void TroughReport::ppHeaderBand1BeforePrint() {
  logo_.load(*Layout.ppImage1);
  Layout.ppLblEmissao->visible = ImprimiDataEmissao;
  Layout.ppSystemVariableEmissao->visible = ImprimiDataEmissao;
}

void TroughReport::ppGroupFooterBand1BeforePrint() {
  // The order is fixed: the legend queries depend on the keys written here, and their datasets
  // hold the previous lot's rows until they are closed and opened again. Opening them first would
  // print the wrong lot's legends.
  GravaLegendasLote(cds_Relatorio);
  cdsLegendaHabilitacao.close();
  cdsLegendaHabilitacao.open();
  cds_Legenda.close();
  cds_Legenda.open();
  // Set for each lot, so a lot without reasons hides the legend and a later one with reasons shows
  // it again.
  Layout.ppSubReportMotivo->visible = !cds_Legenda.isEmpty();
}

}  // namespace korva::reports::r03
