/*
 * Gathers the criteria of an R08 run on a form and starts the run from either of its two buttons.
 * Building the form binds its controls to the report object, and showing it loads the production
 * lines and picks the first one with today's date. The candidate searches for lots and chambers
 * ask for the line's company and the date through callbacks. A click passes the destination and
 * lot results to the report's fields, then the other controls as run parameters, and the pages are
 * shown or printed only if the run found records.
 */
#include "reports/r08/chamber_mapping_window.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>

#include "platform/toolkit/message_box.h"
#include "reports/common/candidate_sql.h"
#include "reports/common/date_box.h"
#include "reports/common/filter_settings.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/common/report_window_builder.h"
#include "session/global_library.h"

namespace korva::reports::r08 {

namespace {

// Reads the first edition's statement whichever edition the window was created for, so both
// editions offer the same candidates.
QString storedCandidates(const QString& name) {
  return StoredR08(Edition::V6, name);
}

}  // namespace

using data::DateTime;
using data::Variant;

// The report has to exist before buildControls, which ties the line list to its cds_LinhaProducao.
ChamberMappingWindow::ChamberMappingWindow(Edition edition, const QString& formName, QWidget* owner)
    : TCF_Print_Form7(owner),
      relatorio_(std::make_unique<ChamberMappingReport>(korva::session::MainConnection(), edition)) {
  setObjectName(formName);
  setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
  buildControls();
  // Both buttons run the report; the sender tells the preview from the printer.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
}

ChamberMappingWindow::~ChamberMappingWindow() = default;

void ChamberMappingWindow::buildControls() {
  QWidget* area = clientArea();
  ReportWindowBuilder rows(area);
  DBLookupComboBoxLinha = rows.addLineList(relatorio_->cds_LinhaProducao);
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  cxDateEditDataAbate = rows.addDateBox();

  FiltroDestinos = new ListFilter(
      DestinationFilter(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  FiltroDestinos->setCandidateSql(
      [] { return DestinationCandidatesSql(storedCandidates(QStringLiteral("PesquisaDestinos"))); });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Button;
  lblDestinos = FiltroDestinos->Label;
  rows.addFilter(*FiltroDestinos);

  FiltroLotes = new ListFilter(
      LotFilter(), {QStringLiteral("edtLote"), QStringLiteral("btnLote"), QStringLiteral("txtLote")}, area);
  // A callback, not a finished text: company and date are read when it is called. While the
  // controls are being built the user has chosen neither.
  FiltroLotes->setCandidateSql([this] {
    return LotCandidatesSql(storedCandidates(QStringLiteral("PesquisaLotes")), CurrentCompany(),
                            SlaughterDate());
  });
  FiltroLotes->setSlaughterDate([this] { return SlaughterDate(); });
  edtLote = FiltroLotes->Memo;
  btnLote = FiltroLotes->Button;
  txtLote = FiltroLotes->Label;
  rows.addFilter(*FiltroLotes);

  FiltroCamaras = new ListFilter(
      ChamberFilterR08(),
      {QStringLiteral("edtCamara"), QStringLiteral("btnCamara"), QStringLiteral("txtCamara")}, area);
  FiltroCamaras->setCandidateSql([this] {
    return ChamberCandidatesSql(storedCandidates(QStringLiteral("PesquisaCamaras")), CurrentCompany(),
                                SlaughterDate());
  });
  edtCamara = FiltroCamaras->Memo;
  btnCamara = FiltroCamaras->Button;
  txtCamara = FiltroCamaras->Label;
  rows.addFilter(*FiltroCamaras);

  chkExibirConformePara =
      rows.addCheckBox(QStringLiteral("chkExibirConformePara"), QStringLiteral("Exibir Conforme Para"), true);
  chkExibirAssinatura =
      rows.addCheckBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
  rows.finish();

  // Each call places its second widget right after its first, so the pairs must stay in chain
  // order; a new control needs both neighbouring pairs changed.
  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, edtDestinos);
  QWidget::setTabOrder(edtDestinos, edtLote);
  QWidget::setTabOrder(edtLote, edtCamara);
  QWidget::setTabOrder(edtCamara, chkExibirConformePara);
  QWidget::setTabOrder(chkExibirConformePara, chkExibirAssinatura);
}

void ChamberMappingWindow::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  // An already open list is kept, so showing the form again does not query the lines anew.
  if (!linhas.active()) linhas.open();
  linhas.first();
  // With no lines the key becomes 0, and the flags below are then read for company 0.
  DBLookupComboBoxLinha->setKeyValue(Variant::fromFloat64(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat()));
  // Must be taken while the statement still holds its chamber marker: OpenSummary replaces the
  // marker in Q_Resumo and can search for it again only after putting this text back.
  if (relatorio_->edition() == Edition::V6) relatorio_->sqlResumoOriginal = relatorio_->Q_Resumo.sqlText();
  relatorio_->ReadCompanyFlags(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

double ChamberMappingWindow::CurrentCompany() const {
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  return relatorio_->CompanyOfLine(linha.isEmptyOrNull() ? 0 : linha.toDouble());
}

// considerar_carcaca_A_AB keeps its earlier value here; Run reads both flags again for the chosen
// line.
void ChamberMappingWindow::DBLookupComboBoxLinhaCloseUp() {
  relatorio_->ReadIssueDateFlag(CurrentCompany());
}

DateTime ChamberMappingWindow::SlaughterDate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

bool ChamberMappingWindow::ChooseLine(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Choose(Variant::fromFloat64(idLinhaProducao));
}

void ChamberMappingWindow::EnterSlaughterDate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
}

// Must precede Run, which binds filtrarProcedencia to the statements; the caption is printed in
// the page header.
void ChamberMappingWindow::GravaFiltroDestinos() {
  const WrittenFilter filtro = FiltroDestinos->Write();
  relatorio_->filtrarProcedencia = filtro.active;
  relatorio_->listaProcedenciaFiltro = filtro.caption;
}

void ChamberMappingWindow::GravaFiltroLotes() {
  const WrittenFilter filtro = FiltroLotes->Write();
  relatorio_->filtrarLote = filtro.active;
  relatorio_->listaLoteFiltro = filtro.caption;
}

RunParameters ChamberMappingWindow::ParametersFromControls() const {
  RunParameters p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = SlaughterDate();
  // Passed on as typed; the conversion to integers happens in GravaCamaras, during the run.
  p.linhasCamara = FiltroCamaras->Lines();
  p.exibirConformePara = chkExibirConformePara->isChecked();
  p.exibirAssinatura = chkExibirAssinatura->isChecked();
  return p;
}

void ChamberMappingWindow::B_VisualizaClick(QObject* Sender) {
  GravaFiltroDestinos();
  GravaFiltroLotes();
  // On false only the main records were queried, so leaving here keeps the preview and printer
  // from getting a report without data.
  if (!relatorio_->Run(ParametersFromControls())) {
    korva::toolkit::showInformation(kNoMappingMessage, this);
    return;
  }
  ShowOrPrint(Sender, relatorio_->ppRel());
}

}  // namespace korva::reports::r08
