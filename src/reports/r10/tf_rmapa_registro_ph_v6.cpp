/*
 * Builds the R10 parameter window in code and runs the report from what its controls hold. The
 * constructor creates the report object first, because the line list reads the report's own
 * dataset and two of the filter pickers ask it for the current company. Each non-spontaneous show
 * resets the date, the line and the situation through FormShow. A run clears one selection list,
 * writes the three filters into the report's fields, collects the remaining controls into
 * ParametrosExecucao and calls Executa. Preview and print then both work from the same
 * ppRelatorio, so neither may come before a successful Executa.
 */
#include "reports/r10/tf_rmapa_registro_ph_v6.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

#include "platform/report/page_viewer.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/message_box.h"
#include "reports/common/caixa_data.h"
#include "reports/common/chaves_clausula_in.h"
#include "reports/common/configuracao_filtro.h"
#include "reports/common/filtro_lista.h"
#include "reports/common/lista_lookup.h"
#include "reports/common/sql_candidatos.h"
#include "session/global_library.h"
#include "session/rotinas_banco.h"
#include "session/stored_sql.h"
#include "ui/framework/tcf_preview7.h"

using korva::data::DateTime;
using korva::data::Variant;
using korva::reports::FiltroLista;
using korva::reports::ListaLookup;
using korva::reports::r10::Assinatura;
using korva::reports::r10::ParametrosExecucao;
using korva::reports::r10::PhRegistryReport;
using korva::reports::r10::Situacao;

namespace {

// Fetches an R10 statement by name; the three filter pickers use it inside their callbacks, so the
// text is looked up when a picker asks for it and not while the window is being built.
QString storedR10(const QString& name) {
  return korva::session::StoredSql(QStringLiteral("reports/r10"), name);
}

const QString kNenhumMapeamento = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ");

}  // namespace

// The report is created in the initializer list, ahead of buildControls, which stores the address
// of its line dataset in the lookup. MainConnection raises when Global_Library is null, so the
// window cannot be constructed before the session container.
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

// relatorio_ is destroyed before the child widgets, which the QWidget base deletes afterwards. A
// child must therefore not reach for the report, its datasets or the window's callbacks while it
// is being destroyed.
TF_RMapaRegistroPHV6::~TF_RMapaRegistroPHV6() = default;

void TF_RMapaRegistroPHV6::buildControls() {
  QWidget* area = clientArea();
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setHorizontalSpacing(8);
  int row = 0;
  // Places the label in the current row without advancing it, so it must be called before the
  // addWidget whose row++ moves on; called after, the label would land one row too low.
  auto caption = [&](const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, area);
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  };

  DBLookupComboBoxLinha = new ListaLookup(area);
  DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
  DBLookupComboBoxLinha->setMinimumWidth(320);
  // The lookup keeps working on the report's dataset, with ID_LINHA_PRODUCAO as key and DESCRICAO
  // as text. The dataset is not opened here; FormShow does that.
  DBLookupComboBoxLinha->setListSource(&relatorio_->cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"),
                                       QStringLiteral("DESCRICAO"));
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  caption(QStringLiteral("Linha Produção"), DBLookupComboBoxLinha);
  grid->addWidget(DBLookupComboBoxLinha, row++, 1, 1, 2);

  cxDateEditDataAbate = new korva::reports::CaixaData(area);
  cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
  caption(QStringLiteral("Data do Abate"), cxDateEditDataAbate);
  grid->addWidget(cxDateEditDataAbate, row++, 1, Qt::AlignLeft);

  // Both helpers take row by reference and leave it on the next free row, so the stretch below
  // falls on row 9, under the last control, and takes up the spare height.
  buildFilters(grid, row);
  buildOptions(grid, row);
  grid->setRowStretch(row, 1);

  // The tab chain comes last because it needs controls that buildFilters and buildOptions create.
  // Each option group is entered at its first button and left from its last, so a new button at
  // either end must be entered here too.
  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, edtDestinos);
  QWidget::setTabOrder(edtDestinos, edtLote);
  QWidget::setTabOrder(edtLote, edtCamara);
  QWidget::setTabOrder(edtCamara, situacoes_[0]);
  QWidget::setTabOrder(situacoes_[2], assinaturas_[0]);
  QWidget::setTabOrder(assinaturas_[1], ckbImprimirAssinatura);
  QWidget::setTabOrder(ckbImprimirAssinatura, ckbImprimirData);
}

// Creates the three filters in the same pattern: configuration, object names, candidate statement,
// then the window's own pointers to the filter's memo, button and label. Those pointers are
// aliases of widgets the FiltroLista made, not separate controls.
void TF_RMapaRegistroPHV6::buildFilters(QGridLayout* grid, int& row) {
  QWidget* area = clientArea();
  // Puts one filter on one row: caption, memo, then button and label side by side. The row
  // advances only in the last call, so all three cells share it.
  auto place = [&](FiltroLista* filter) {
    filter->Memo->setFixedHeight(64);
    grid->addWidget(filter->Legenda, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(filter->Memo, row, 1);
    auto* pickerColumn = new QHBoxLayout;
    pickerColumn->addWidget(filter->Botao);
    pickerColumn->addWidget(filter->Rotulo);
    pickerColumn->addStretch(1);
    grid->addLayout(pickerColumn, row++, 2, Qt::AlignTop);
  };

  FiltroDestinos = new FiltroLista(
      korva::reports::ConfiguracaoDestinos(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  // Destinations depend on neither company nor date, so this callback captures nothing, unlike the
  // two below.
  FiltroDestinos->setSqlCandidatos(
      [] { return korva::reports::SqlCandidatosDestinos(storedR10(QStringLiteral("PesquisaDestinos"))); });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Botao;
  lblDestinos = FiltroDestinos->Rotulo;
  place(FiltroDestinos);

  FiltroLotes = new FiltroLista(
      korva::reports::ConfiguracaoLotes(),
      {QStringLiteral("edtLote"), QStringLiteral("btnLote"), QStringLiteral("txtLote")}, area);
  // Passed as a callback so that company and slaughter date are read at the moment the filter asks
  // for its statement. Building the text here would freeze the values the controls had during
  // construction.
  FiltroLotes->setSqlCandidatos([this] {
    return korva::reports::SqlCandidatosLotes(storedR10(QStringLiteral("PesquisaLotes")),
                                              relatorio_->CodigoEmpresaLinhaAtual(), DataAbate());
  });
  // Lots are the only filter that also receives the date itself, besides the date inside its
  // candidate statement.
  FiltroLotes->setDataAbate([this] { return DataAbate(); });
  edtLote = FiltroLotes->Memo;
  btnLote = FiltroLotes->Botao;
  txtLote = FiltroLotes->Rotulo;
  place(FiltroLotes);

  FiltroCamaras = new FiltroLista(
      korva::reports::ConfiguracaoCamarasR10(),
      {QStringLiteral("edtCamara"), QStringLiteral("btnCamara"), QStringLiteral("txtCamara")}, area);
  FiltroCamaras->setSqlCandidatos([this] {
    return korva::reports::SqlCandidatosCamaras(storedR10(QStringLiteral("PesquisaCamaras")),
                                                relatorio_->CodigoEmpresaLinhaAtual(), DataAbate());
  });
  edtCamara = FiltroCamaras->Memo;
  btnCamara = FiltroCamaras->Botao;
  txtCamara = FiltroCamaras->Rotulo;
  place(FiltroCamaras);
}

// Adds the two radio groups and the two check boxes with their starting states. FormShow later
// resets only the situation, so the signature choice and both check boxes keep the user's setting
// when the window is shown again.
void TF_RMapaRegistroPHV6::buildOptions(QGridLayout* grid, int& row) {
  QWidget* area = clientArea();
  auto caption = [&](const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, area);
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  };

  rgSituacao = new QGroupBox(area);
  rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
  auto* situacaoLayout = new QHBoxLayout(rgSituacao);
  const QString situacoes[] = {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"),
                               QStringLiteral("Todas")};
  // The position in this array is the number that ParametrosDosControles casts to Situacao, and
  // FormShow casts back. Reordering the captions would change what a run filters without any
  // compile error. Sharing one parent makes the buttons mutually exclusive.
  for (int index = 0; index < 3; ++index) {
    situacoes_[index] = new QRadioButton(situacoes[index], rgSituacao);
    situacaoLayout->addWidget(situacoes_[index]);
  }
  situacoes_[2]->setChecked(true);
  caption(QStringLiteral("Situação"), rgSituacao);
  grid->addWidget(rgSituacao, row++, 1, 1, 2);

  rgAssinatura = new QGroupBox(area);
  rgAssinatura->setObjectName(QStringLiteral("rgAssinatura"));
  auto* assinaturaLayout = new QGridLayout(rgAssinatura);
  const QString assinaturas[] = {QStringLiteral("Supervisor de Qualidade"),
                                 QStringLiteral("Responsável do Setor")};
  // Here too the position is the value, cast to Assinatura for the run.
  for (int index = 0; index < 2; ++index) {
    assinaturas_[index] = new QRadioButton(assinaturas[index], rgAssinatura);
    assinaturaLayout->addWidget(assinaturas_[index], 0, index);
  }
  assinaturas_[0]->setChecked(true);
  caption(QStringLiteral("Assinatura"), rgAssinatura);
  grid->addWidget(rgAssinatura, row++, 1, 1, 2);

  ckbImprimirAssinatura = new QCheckBox(QStringLiteral("Imprimir assinaturas apenas na última página"), area);
  ckbImprimirAssinatura->setObjectName(QStringLiteral("ckbImprimirAssinatura"));
  ckbImprimirAssinatura->setChecked(false);
  grid->addWidget(ckbImprimirAssinatura, row++, 1, 1, 2);
  ckbImprimirData = new QCheckBox(QStringLiteral("Imprimir data de início e fim da coleta"), area);
  ckbImprimirData->setObjectName(QStringLiteral("ckbImprimirData"));
  ckbImprimirData->setChecked(true);
  grid->addWidget(ckbImprimirData, row++, 1, 1, 2);
}

// Gives -1 when no button is checked. buildOptions checks the third one, which keeps a run from
// casting -1 to Situacao.
int TF_RMapaRegistroPHV6::SituacaoIndex() const {
  for (int index = 0; index < 3; ++index) {
    if (situacoes_[index]->isChecked()) return index;
  }
  return -1;
}

// An index outside 0 to 2 is ignored and the present choice stays. Checking one button unchecks
// its siblings, so nothing has to be cleared first.
void TF_RMapaRegistroPHV6::setSituacaoIndex(int index) {
  if (index >= 0 && index < 3) situacoes_[index]->setChecked(true);
}

// Unlike SituacaoIndex there is no "none" result: anything but the second button counts as 0.
int TF_RMapaRegistroPHV6::AssinaturaIndex() const {
  return assinaturas_[1]->isChecked() ? 1 : 0;
}

void TF_RMapaRegistroPHV6::setAssinaturaIndex(int index) {
  if (index >= 0 && index < 2) assinaturas_[index]->setChecked(true);
}

void TF_RMapaRegistroPHV6::showEvent(QShowEvent* event) {
  TCF_Print_Form7::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window. Skipping them preserves the date and line the user has already entered.
  if (!event->spontaneous()) korva::toolkit::runEvent([this] { FormShow(); });
}

// Resets date, line and situation on every programmatic show; the filter memos are left alone.
void TF_RMapaRegistroPHV6::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  korva::data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  // Closing before opening makes the dataset run its statement again, so lines changed since the
  // last show appear.
  linhas.close();
  linhas.open();
  linhas.first();
  // Selects the first line, or null when there are none; ParametrosDosControles later turns that
  // null into id 0.
  DBLookupComboBoxLinha->setKeyValue(
      linhas.isEmpty() ? Variant::null() : linhas.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
  setSituacaoIndex(static_cast<int>(Situacao::Todas));
  // Must follow the opening and positioning of the line dataset, since it asks for the company of
  // the current line. DBLookupComboBoxLinhaCloseUp repeats this call whenever the user closes the
  // list.
  relatorio_->LeDataEmissao(relatorio_->CodigoEmpresaLinhaAtual());
}

void TF_RMapaRegistroPHV6::DBLookupComboBoxLinhaCloseUp() {
  relatorio_->LeDataEmissao(relatorio_->CodigoEmpresaLinhaAtual());
}

// Single source of the date for the pickers and for the run, so candidates and report refer to the
// same day as long as the control is unchanged.
DateTime TF_RMapaRegistroPHV6::DataAbate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

// The id is wrapped as a Float64 variant for the lookup, and the lookup's own answer is passed
// back.
bool TF_RMapaRegistroPHV6::EscolheLinha(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Escolhe(Variant::fromFloat64(idLinhaProducao));
}

void TF_RMapaRegistroPHV6::InformaDataAbate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
}

void TF_RMapaRegistroPHV6::b_pesquisaDestinoClick() {
  FiltroDestinos->PesquisaClick();
}
void TF_RMapaRegistroPHV6::btnLoteClick() {
  FiltroLotes->PesquisaClick();
}
void TF_RMapaRegistroPHV6::btnCamaraClick() {
  FiltroCamaras->PesquisaClick();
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

// Destinations go into the report's Procedencia fields, despite the different name. Flag and list
// are both overwritten on each run, so an earlier run's filter does not linger in them.
void TF_RMapaRegistroPHV6::GravaFiltroDestinos() {
  const korva::reports::FiltroGravado filtro = FiltroDestinos->Grava();
  relatorio_->filtrarProcedencia = filtro.filtrar;
  relatorio_->listaProcedenciaFiltro = filtro.lista;
}

void TF_RMapaRegistroPHV6::GravaFiltroLotes() {
  const korva::reports::FiltroGravado filtro = FiltroLotes->Grava();
  relatorio_->filtrarLote = filtro.filtrar;
  relatorio_->listaLoteFiltro = filtro.lista;
}

void TF_RMapaRegistroPHV6::GravaFiltroCamaras() {
  const korva::reports::FiltroGravado filtro = FiltroCamaras->Grava();
  relatorio_->filtrarCamara = filtro.filtrar;
  relatorio_->listaCamaraFiltro = filtro.lista;
}

// Takes a snapshot of the controls. The three filters are not part of it; they reach the report
// through the Grava methods, which must run before Executa.
ParametrosExecucao TF_RMapaRegistroPHV6::ParametrosDosControles() const {
  ParametrosExecucao p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = DataAbate();
  p.situacao = static_cast<Situacao>(SituacaoIndex());
  p.assinatura = static_cast<Assinatura>(AssinaturaIndex());
  p.assinaturasApenasNaUltimaPagina = ckbImprimirAssinatura->isChecked();
  p.imprimirDatasColeta = ckbImprimirData->isChecked();
  return p;
}

// Handles both buttons, and every click executes the report afresh. The selection list is cleared
// and the filters are written before Executa, which would otherwise work with the previous run's
// filter fields. The sender matters only at the end, when it picks the output.
void TF_RMapaRegistroPHV6::B_VisualizaClick(QObject* Sender) {
  LimpaClausulaIn(korva::reports::ChavesClausulaIn::kAberturasR10);
  GravaFiltroCamaras();
  GravaFiltroLotes();
  GravaFiltroDestinos();
  // A false result ends the run with a message, so no preview or print dialog appears for a date
  // without data.
  if (!relatorio_->Executa(ParametrosDosControles())) {
    korva::toolkit::showInformation(kNenhumMapeamento, this);
    return;
  }
  if (Sender == B_Visualiza) {
    MostraRelatorio();
  } else if (Sender == B_Imprime) {
    ImprimeRelatorio();
  }
}

void TF_RMapaRegistroPHV6::MostraRelatorio() {
  // Only the address is handed over; the report stays owned by relatorio_ and is therefore tied to
  // this window's lifetime.
  TCF_Preview7::showReport(this, &relatorio_->ppRelatorio());
}

void TF_RMapaRegistroPHV6::ImprimeRelatorio() {
  // The engine prints through its print dialog (printer or PDF file), producing the pages anew.
  korva::report::PageViewer printer;
  printer.attachReport(&relatorio_->ppRelatorio());
  printer.print();
}
