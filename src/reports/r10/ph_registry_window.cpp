/*
 * Collects the choices for R10 and starts its run. The constructor builds the controls and sends
 * both buttons to B_VisualizaClick, which clears the openings key, writes the three filters into
 * relatorio_, turns the other controls into RunParameters and calls Run. If the run finds
 * something, the report goes on to ShowOrPrint; otherwise a message appears. FormShow opens the
 * line list and sets defaults, and the current row of that list then supplies the company for the
 * lot and chamber searches and for the issue date flag.
 */
#include "reports/r10/ph_registry_window.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/toolkit/message_box.h"
#include "reports/common/candidate_sql.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/date_box.h"
#include "reports/common/filter_settings.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/common/report_window_builder.h"
#include "session/database_routines.h"
#include "session/global_library.h"
#include "session/stored_sql.h"

using korva::data::DateTime;
using korva::data::Variant;
using korva::reports::ListFilter;
using korva::reports::LookupList;
using korva::reports::r10::PhRegistryReport;
using korva::reports::r10::RunParameters;
using korva::reports::r10::Signature;
using korva::reports::r10::Situation;

namespace {

QString storedR10(const QString& name) {
  return korva::session::StoredSql(QStringLiteral("reports/r10"), name);
}

const QString kNoMappingMessage = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ");

}  // namespace

// relatorio_ is created in the initialiser list because buildControls binds the line list to its
// dataset. The main connection must therefore be available before the window is constructed.
TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(QWidget* owner)
    : TCF_Print_Form7(owner),
      relatorio_(std::make_unique<PhRegistryReport>(korva::session::MainConnection())) {
  setObjectName(QStringLiteral("F_RMapaRegistroPHV6"));
  setWindowTitle(QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
  resize(560, 571);
  buildControls();
  // Both buttons run the report; the sender tells the preview from the printer.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
}

// Defined here because the header only declares SituationGroup, and the unique_ptr that owns it
// needs the full type to delete it.
TF_RMapaRegistroPHV6::~TF_RMapaRegistroPHV6() = default;

void TF_RMapaRegistroPHV6::buildControls() {
  korva::reports::ReportWindowBuilder rows(clientArea());
  DBLookupComboBoxLinha = rows.addLineList(relatorio_->cds_LinhaProducao);
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  cxDateEditDataAbate = rows.addDateBox();
  buildFilters(rows);
  buildOptions(rows);
  rows.finish();

  // The tab order comes last because each call needs both of its widgets to exist already.
  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, edtDestinos);
  QWidget::setTabOrder(edtDestinos, edtLote);
  QWidget::setTabOrder(edtLote, edtCamara);
  // The chain enters a radio group at its first button and leaves it from its last, which is index
  // 2 for the situation and 1 for the signature. Another button in either group means changing
  // these indexes.
  QWidget::setTabOrder(edtCamara, situacao_->button(0));
  QWidget::setTabOrder(situacao_->button(2), assinaturas_[0]);
  QWidget::setTabOrder(assinaturas_[1], ckbImprimirAssinatura);
  QWidget::setTabOrder(ckbImprimirAssinatura, ckbImprimirData);
}

// Each filter creates its own memo, button and label under the object names given here; the
// window's fields are just shortcuts to them. A filter must exist before its shortcuts are set,
// and buildControls uses the memos afterwards for the tab order.
void TF_RMapaRegistroPHV6::buildFilters(korva::reports::ReportWindowBuilder& rows) {
  QWidget* area = clientArea();
  FiltroDestinos = new ListFilter(
      korva::reports::DestinationFilter(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  FiltroDestinos->setCandidateSql(
      [] { return korva::reports::DestinationCandidatesSql(storedR10(QStringLiteral("PesquisaDestinos"))); });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Button;
  lblDestinos = FiltroDestinos->Label;

  FiltroLotes =
      new ListFilter(korva::reports::LotFilter(),
                     {QStringLiteral("edtLote"), QStringLiteral("btnLote"), QStringLiteral("txtLote")}, area);
  // The statement is built in a callback, so it takes the line and date that are set when the
  // callback runs, not those present while the window is being built. The chamber filter works the
  // same way; the destination search depends on neither.
  FiltroLotes->setCandidateSql([this] {
    return korva::reports::LotCandidatesSql(storedR10(QStringLiteral("PesquisaLotes")),
                                            relatorio_->CurrentLineCompany(), SlaughterDate());
  });
  FiltroLotes->setSlaughterDate([this] { return SlaughterDate(); });
  edtLote = FiltroLotes->Memo;
  btnLote = FiltroLotes->Button;
  txtLote = FiltroLotes->Label;

  FiltroCamaras = new ListFilter(
      korva::reports::ChamberFilterR10(),
      {QStringLiteral("edtCamara"), QStringLiteral("btnCamara"), QStringLiteral("txtCamara")}, area);
  FiltroCamaras->setCandidateSql([this] {
    return korva::reports::ChamberCandidatesSql(storedR10(QStringLiteral("PesquisaCamaras")),
                                                relatorio_->CurrentLineCompany(), SlaughterDate());
  });
  edtCamara = FiltroCamaras->Memo;
  btnCamara = FiltroCamaras->Button;
  txtCamara = FiltroCamaras->Label;

  for (ListFilter* filter : {FiltroDestinos, FiltroLotes, FiltroCamaras}) {
    filter->Memo->setFixedHeight(64);
    rows.addFilter(*filter);
  }
}

void TF_RMapaRegistroPHV6::buildOptions(korva::reports::ReportWindowBuilder& rows) {
  QWidget* area = clientArea();
  situacao_ = std::make_unique<korva::reports::SituationGroup>(area);
  rgSituacao = situacao_->box();
  rows.addSituationGroup(*situacao_);

  rgAssinatura = new QGroupBox(area);
  rgAssinatura->setObjectName(QStringLiteral("rgAssinatura"));
  auto* assinaturaLayout = new QGridLayout(rgAssinatura);
  const QString assinaturas[] = {QStringLiteral("Supervisor de Qualidade"),
                                 QStringLiteral("Responsável do Setor")};
  // The positions must match the values of Signature, because ParametersFromControls casts the
  // index straight to it: 0 is the supervisor, 1 the sector's responsible.
  for (int index = 0; index < 2; ++index) {
    assinaturas_[index] = new QRadioButton(assinaturas[index], rgAssinatura);
    assinaturaLayout->addWidget(assinaturas_[index], 0, index);
  }
  assinaturas_[0]->setChecked(true);
  rows.addCaptioned(QStringLiteral("Assinatura"), rgAssinatura);

  ckbImprimirAssinatura =
      rows.addCheckBox(QStringLiteral("ckbImprimirAssinatura"),
                       QStringLiteral("Imprimir assinaturas apenas na última página"), false, 2);
  ckbImprimirData = rows.addCheckBox(QStringLiteral("ckbImprimirData"),
                                     QStringLiteral("Imprimir data de início e fim da coleta"), true, 2);
}

int TF_RMapaRegistroPHV6::SituationIndex() const {
  return situacao_->index();
}

void TF_RMapaRegistroPHV6::setSituationIndex(int index) {
  situacao_->setIndex(index);
}

// Any state in which the second button isn't checked reads as 0.
int TF_RMapaRegistroPHV6::SignatureIndex() const {
  return assinaturas_[1]->isChecked() ? 1 : 0;
}

// An index outside 0 and 1, such as 2, leaves the choice as it was. Checking one button unchecks
// the other, because radio buttons with the same parent exclude each other.
void TF_RMapaRegistroPHV6::setSignatureIndex(int index) {
  if (index >= 0 && index < 2) assinaturas_[index]->setChecked(true);
}

// Closing and reopening reads the production lines afresh each time the handler runs. The cursor
// goes to the first line before the combo and the flag are set, since both start from that row; an
// empty list gives a null key and company 0.
void TF_RMapaRegistroPHV6::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  korva::data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  linhas.close();
  linhas.open();
  linhas.first();
  DBLookupComboBoxLinha->setKeyValue(
      linhas.isEmpty() ? Variant::null() : linhas.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
  setSituationIndex(static_cast<int>(Situation::Todas));
  relatorio_->ReadIssueDateFlag(relatorio_->CurrentLineCompany());
}

// The flag belongs to the line's company, so it is read again after the list closes. It comes from
// the dataset's current row, not from the combo's key.
void TF_RMapaRegistroPHV6::DBLookupComboBoxLinhaCloseUp() {
  relatorio_->ReadIssueDateFlag(relatorio_->CurrentLineCompany());
}

DateTime TF_RMapaRegistroPHV6::SlaughterDate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

bool TF_RMapaRegistroPHV6::ChooseLine(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Choose(Variant::fromFloat64(idLinhaProducao));
}

void TF_RMapaRegistroPHV6::EnterSlaughterDate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
}

// This handler and the five after it pass straight on to their ListFilter, so a change in picker
// or memo behaviour belongs there.
void TF_RMapaRegistroPHV6::b_pesquisaDestinoClick() {
  FiltroDestinos->PickerClick();
}
void TF_RMapaRegistroPHV6::btnLoteClick() {
  FiltroLotes->PickerClick();
}
void TF_RMapaRegistroPHV6::btnCamaraClick() {
  FiltroCamaras->PickerClick();
}
void TF_RMapaRegistroPHV6::edtDestinosExit() {
  FiltroDestinos->MemoExit();
}
void TF_RMapaRegistroPHV6::edtLoteExit() {
  FiltroLotes->MemoExit();
}
void TF_RMapaRegistroPHV6::edtCamaraExit() {
  FiltroCamaras->MemoExit();
}

// The flag becomes the FILTRARPROCEDENCIA parameter and the caption is printed in the report's
// ppLblHabilitacao. Both come from one Write call, so the printed text and the filter in force
// match.
void TF_RMapaRegistroPHV6::GravaFiltroDestinos() {
  const korva::reports::WrittenFilter filtro = FiltroDestinos->Write();
  relatorio_->filtrarProcedencia = filtro.active;
  relatorio_->listaProcedenciaFiltro = filtro.caption;
}

void TF_RMapaRegistroPHV6::GravaFiltroLotes() {
  const korva::reports::WrittenFilter filtro = FiltroLotes->Write();
  relatorio_->filtrarLote = filtro.active;
  relatorio_->listaLoteFiltro = filtro.caption;
}

// Unlike the other two flags, this one isn't bound by bindFilters; Run and the chamber legend's
// handler bind it themselves.
void TF_RMapaRegistroPHV6::GravaFiltroCamaras() {
  const korva::reports::WrittenFilter filtro = FiltroCamaras->Write();
  relatorio_->filtrarCamara = filtro.active;
  relatorio_->listaCamaraFiltro = filtro.caption;
}

// Reads the controls without changing anything; the filters are not included, as they travel
// through the fields of relatorio_.
RunParameters TF_RMapaRegistroPHV6::ParametersFromControls() const {
  RunParameters p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  // With no line chosen the id is 0, and the run is still attempted with it.
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = SlaughterDate();
  // The casts hold only while the button order matches the enums: index 1 of the situation becomes
  // NaoConforme.
  p.situacao = static_cast<Situation>(SituationIndex());
  p.assinatura = static_cast<Signature>(SignatureIndex());
  p.assinaturasApenasNaUltimaPagina = ckbImprimirAssinatura->isChecked();
  p.imprimirDatasColeta = ckbImprimirData->isChecked();
  return p;
}

// Serves both buttons; Sender is passed through to ShowOrPrint, which is where the two paths part.
void TF_RMapaRegistroPHV6::B_VisualizaClick(QObject* Sender) {
  // Cleared before each run because the print handlers add openings to this key. Ids left by an
  // earlier run would otherwise be counted in the new grand totals.
  LimpaClausulaIn(korva::reports::ClausulaInKeys::kR10Openings);
  // The three writes must come before Run, which binds their flags when it opens the master. Their
  // order among themselves doesn't matter for the fields, since each sets its own pair.
  GravaFiltroCamaras();
  GravaFiltroLotes();
  GravaFiltroDestinos();
  if (!relatorio_->Run(ParametersFromControls())) {
    korva::toolkit::showInformation(kNoMappingMessage, this);
    return;
  }
  ShowOrPrint(Sender, relatorio_->ppRelatorio());
}
