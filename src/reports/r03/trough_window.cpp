/*
 * Collects the parameters of report R03 and runs it. The lookup lists work on datasets owned by
 * the report object, which also receives the outcome of the destination filter, so the window
 * keeps little state of its own. Showing the window fills date, line and lot in that order, and
 * leaving the date box or closing the line list reloads the lots for the date on screen. A click
 * on either button writes the filter into the report object, packs the other controls into
 * RunParameters, runs the report and passes the result to ShowOrPrint.
 */
#include "reports/r03/trough_window.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/data/data_error.h"
#include "platform/toolkit/exit_watcher.h"
#include "reports/common/candidate_sql.h"
#include "reports/common/date_box.h"
#include "reports/common/filter_settings.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/common/report_window_builder.h"
#include "session/global_library.h"
#include "session/stored_sql.h"

using korva::data::DateTime;
using korva::data::Variant;
using korva::reports::ListFilter;
using korva::reports::LookupList;
using korva::reports::r03::RunParameters;
using korva::reports::r03::Situation;
using korva::reports::r03::TroughReport;

// The report object is created before buildControls runs, because the lookup lists are built on
// its datasets.
TF_RRastreabilidade_CalhaSangriaV6::TF_RRastreabilidade_CalhaSangriaV6(QWidget* owner)
    : TCF_Print_Form7(owner), relatorio_(std::make_unique<TroughReport>(korva::session::MainConnection())) {
  setObjectName(QStringLiteral("F_RRastreabilidade_CalhaSangriaV6"));
  setWindowTitle(QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
  buildControls();
  // Both buttons run the report; the sender tells the preview from the printer.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
}

// Defaulted here and not in the header, where SituationGroup is just a forward declaration:
// destroying its unique_ptr needs the complete type.
TF_RRastreabilidade_CalhaSangriaV6::~TF_RRastreabilidade_CalhaSangriaV6() = default;

void TF_RRastreabilidade_CalhaSangriaV6::buildControls() {
  QWidget* area = clientArea();
  korva::reports::ReportWindowBuilder rows(area);
  DBLookupComboBoxLinha = rows.addLineList(relatorio_->cds_LinhaProducao);
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  DBLookupComboBoxLinha->OnExit = [this] { DBLookupComboBoxLinhaExit(); };

  cxDateEditDataAbate = rows.addDateBox();
  // A QDateEdit has no OnExit hook like the lookup lists, so a watcher carries the exit to the
  // handler.
  new korva::toolkit::ExitWatcher(cxDateEditDataAbate, [this] { cxDateEditDataAbateExit(); });

  DBLookupComboBoxLote = rows.addLookupList(QStringLiteral("Lote"), QStringLiteral("DBLookupComboBoxLote"),
                                            relatorio_->CDS_LoteAbate, QStringLiteral("SEQUENCIA"),
                                            QStringLiteral("PROPRIEDADE_RURAL"));

  FiltroDestinos = new ListFilter(
      korva::reports::DestinationFilterR03(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  // The statement is passed as a function, so the stored text is read when that function is
  // called.
  FiltroDestinos->setCandidateSql([] {
    return korva::reports::DestinationCandidatesSql(
        korva::session::StoredSql(QStringLiteral("reports/r03"), QStringLiteral("PesquisaDestinos")));
  });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Button;
  lblDestinos = FiltroDestinos->Label;
  rows.addFilter(*FiltroDestinos);

  ckbExibeRaca = rows.addCheckBox(QStringLiteral("ckbExibeRaca"), QStringLiteral("Exibe Raça"), true);
  chkExibirAssinatura =
      rows.addCheckBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
  situacao_ = std::make_unique<korva::reports::SituationGroup>(area);
  rgSituacao = situacao_->box();
  rows.addSituationGroup(*situacao_);
  rows.finish();

  // The chain is set pair by pair, the second widget following the first, so a control inserted in
  // the middle must be linked to both neighbours. It ends at the first button of the situation
  // group.
  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, DBLookupComboBoxLote);
  QWidget::setTabOrder(DBLookupComboBoxLote, edtDestinos);
  QWidget::setTabOrder(edtDestinos, ckbExibeRaca);
  QWidget::setTabOrder(ckbExibeRaca, chkExibirAssinatura);
  QWidget::setTabOrder(chkExibirAssinatura, situacao_->button(0));
}

int TF_RRastreabilidade_CalhaSangriaV6::SituationIndex() const {
  return situacao_->index();
}

void TF_RRastreabilidade_CalhaSangriaV6::setSituationIndex(int index) {
  situacao_->setIndex(index);
}

// The order matters: ReloadLots reads the date box, so the date is set first, and the first lot
// can be selected only after the reload.
void TF_RRastreabilidade_CalhaSangriaV6::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  korva::data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  // An already open dataset is reused; first() then puts it back on its first record, whose id
  // becomes the selected line.
  if (!linhas.active()) linhas.open();
  linhas.first();
  // With no lines the key is null, which ParametersFromControls later turns into 0.
  DBLookupComboBoxLinha->setKeyValue(
      linhas.isEmpty() ? Variant::null() : linhas.fieldByName(QStringLiteral("Id_Linha_Producao")).value());
  ReloadLots();
  korva::data::ClientDataset& lotes = relatorio_->CDS_LoteAbate;
  lotes.first();
  DBLookupComboBoxLote->setKeyValue(lotes.isEmpty() ? Variant::null()
                                                    : lotes.fieldByName(QStringLiteral("sequencia")).value());
  // Keeps the statement text as it stands at this moment, before a run started from this window.
  relatorio_->sqlRelatorioOriginal = relatorio_->Q_Relatorio.sqlText();
  setSituationIndex(static_cast<int>(Situation::Todas));
}

// One conversion serves both the lot reload and the run parameters, so the two work from the same
// date box value.
DateTime TF_RRastreabilidade_CalhaSangriaV6::SlaughterDate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

void TF_RRastreabilidade_CalhaSangriaV6::ReloadLots() {
  relatorio_->ReloadLots(SlaughterDate());
}

void TF_RRastreabilidade_CalhaSangriaV6::DBLookupComboBoxLinhaCloseUp() {
  // ReloadLots passes just the date, so the line dataset is moved to the chosen record before the
  // reload.
  relatorio_->cds_LinhaProducao.locate(QStringLiteral("id_linha_producao"),
                                       DBLookupComboBoxLinha->KeyValue());
  ReloadLots();
}

void TF_RRastreabilidade_CalhaSangriaV6::DBLookupComboBoxLinhaExit() {
  ReloadLots();
}

void TF_RRastreabilidade_CalhaSangriaV6::cxDateEditDataAbateExit() {
  ReloadLots();
}

bool TF_RRastreabilidade_CalhaSangriaV6::ChooseLine(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Choose(Variant::fromFloat64(idLinhaProducao));
}

// Setting the date in code does not move the focus, so the exit handler is called directly to
// reload the lots.
void TF_RRastreabilidade_CalhaSangriaV6::EnterSlaughterDate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
  cxDateEditDataAbateExit();
}

bool TF_RRastreabilidade_CalhaSangriaV6::ChooseLot(double sequencia) {
  return DBLookupComboBoxLote->Choose(Variant::fromFloat64(sequencia));
}

void TF_RRastreabilidade_CalhaSangriaV6::b_pesquisaDestinoClick() {
  FiltroDestinos->PickerClick();
}

void TF_RRastreabilidade_CalhaSangriaV6::edtDestinosExit() {
  FiltroDestinos->MemoExit();
}

// The filter outcome goes to the report object and not into RunParameters, so this has to run
// before the report does.
void TF_RRastreabilidade_CalhaSangriaV6::GravaFiltroDestinos() {
  const korva::reports::WrittenFilter filtro = FiltroDestinos->Write();
  relatorio_->filtrarProcedencia = filtro.active;
  relatorio_->listaProcedenciaFiltro = filtro.caption;
}

RunParameters TF_RRastreabilidade_CalhaSangriaV6::ParametersFromControls() const {
  RunParameters p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  const Variant lote = DBLookupComboBoxLote->KeyValue();
  // No selection becomes 0; the lot below follows the same rule.
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = SlaughterDate();
  // The button index is cast straight to the enum, so the order of the buttons and the values of
  // Situation must stay in step: index 2 has to be Todas.
  p.situacao = static_cast<Situation>(SituationIndex());
  p.sequencia = lote.isEmptyOrNull() ? 0 : lote.toDouble();
  p.exibeRaca = ckbExibeRaca->isChecked();
  p.exibeAssinaturas = chkExibirAssinatura->isChecked();
  return p;
}

// The filter is written first, since Run is given only the parameters and the filter flag and
// caption already sit on the report object.
void TF_RRastreabilidade_CalhaSangriaV6::B_VisualizaClick(QObject* Sender) {
  GravaFiltroDestinos();
  relatorio_->Run(ParametersFromControls());
  ShowOrPrint(Sender, relatorio_->ReportRelatorio());
}
