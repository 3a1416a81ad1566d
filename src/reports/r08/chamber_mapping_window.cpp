/*
 * Builds the R08 parameter form and runs the report from it. Showing the form sets today's date,
 * opens the line list and has the company flags read into the report object held by relatorio_,
 * which also supplies the line list and the printed pages. A click on either button first writes
 * the destination and lot filters, then passes the other choices to Executa as RunParameters. Only
 * a run that finds main records goes on to the preview or the printer.
 */
#include "reports/r08/chamber_mapping_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>

#include "platform/report/page_viewer.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/message_box.h"
#include "reports/common/caixa_data.h"
#include "reports/common/configuracao_filtro.h"
#include "reports/common/filtro_lista.h"
#include "reports/common/lista_lookup.h"
#include "reports/common/sql_candidatos.h"
#include "session/global_library.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::r08 {

namespace {

// Asks for the first edition whichever edition the window serves. The three Pesquisa names passed
// here are not among the second edition's own statements, so StoredR08 would resolve them the same
// way for V8.
QString storedCandidates(const QString& name) {
  return StoredR08(Edition::V6, name);
}

}  // namespace

using data::DateTime;
using data::Variant;

ChamberMappingWindow::ChamberMappingWindow(Edition edition, const QString& formName, QWidget* owner)
    : TCF_Print_Form7(owner),
      relatorio_(std::make_unique<ChamberMappingReport>(korva::session::MainConnection(), edition)) {
  setObjectName(formName);
  setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
  // The initializer list has already created the report, which buildControls needs in order to
  // give the line list its dataset.
  buildControls();
  // Both buttons run the report; the sender tells the preview from the printer.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
}

ChamberMappingWindow::~ChamberMappingWindow() = default;

// Captions go in column 0 and inputs from column 1, with the line, date, three filters and two
// check boxes in rows 0 to 6. The edt, btn and txt style members are aliases of widgets that each
// filter exposes, not separate controls.
void ChamberMappingWindow::buildControls() {
  QWidget* area = clientArea();
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setHorizontalSpacing(8);
  auto caption = [&](const QString& text, QWidget* buddy, int row) {
    auto* label = new QLabel(text, area);
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  };

  DBLookupComboBoxLinha = new ListaLookup(area);
  DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
  DBLookupComboBoxLinha->setMinimumWidth(320);
  DBLookupComboBoxLinha->setListSource(&relatorio_->cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"),
                                       QStringLiteral("DESCRICAO"));
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  caption(QStringLiteral("Linha Produção"), DBLookupComboBoxLinha, 0);
  grid->addWidget(DBLookupComboBoxLinha, 0, 1, 1, 2);

  cxDateEditDataAbate = new CaixaData(area);
  cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
  caption(QStringLiteral("Data do Abate"), cxDateEditDataAbate, 1);
  grid->addWidget(cxDateEditDataAbate, 1, 1, Qt::AlignLeft);

  FiltroDestinos = new FiltroLista(
      ConfiguracaoDestinos(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  FiltroDestinos->setSqlCandidatos(
      [] { return SqlCandidatosDestinos(storedCandidates(QStringLiteral("PesquisaDestinos"))); });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Botao;
  lblDestinos = FiltroDestinos->Rotulo;
  addFilter(FiltroDestinos, 2);

  FiltroLotes = new FiltroLista(
      ConfiguracaoLotes(), {QStringLiteral("edtLote"), QStringLiteral("btnLote"), QStringLiteral("txtLote")},
      area);
  // The callable reads the line and date when it is called, so the candidate statement follows the
  // choices of that moment, not those present when the form was built.
  FiltroLotes->setSqlCandidatos([this] {
    return SqlCandidatosLotes(storedCandidates(QStringLiteral("PesquisaLotes")), CodigoEmpresaAtual(),
                              DataAbate());
  });
  FiltroLotes->setDataAbate([this] { return DataAbate(); });
  edtLote = FiltroLotes->Memo;
  btnLote = FiltroLotes->Botao;
  txtLote = FiltroLotes->Rotulo;
  addFilter(FiltroLotes, 3);

  FiltroCamaras = new FiltroLista(
      ConfiguracaoCamarasR08(),
      {QStringLiteral("edtCamara"), QStringLiteral("btnCamara"), QStringLiteral("txtCamara")}, area);
  FiltroCamaras->setSqlCandidatos([this] {
    return SqlCandidatosCamaras(storedCandidates(QStringLiteral("PesquisaCamaras")), CodigoEmpresaAtual(),
                                DataAbate());
  });
  edtCamara = FiltroCamaras->Memo;
  btnCamara = FiltroCamaras->Botao;
  txtCamara = FiltroCamaras->Rotulo;
  addFilter(FiltroCamaras, 4);

  chkExibirConformePara = new QCheckBox(QStringLiteral("Exibir Conforme Para"), area);
  chkExibirConformePara->setObjectName(QStringLiteral("chkExibirConformePara"));
  chkExibirConformePara->setChecked(true);
  grid->addWidget(chkExibirConformePara, 5, 1);
  chkExibirAssinatura = new QCheckBox(QStringLiteral("Exibir Assinaturas"), area);
  chkExibirAssinatura->setObjectName(QStringLiteral("chkExibirAssinatura"));
  chkExibirAssinatura->setChecked(false);
  grid->addWidget(chkExibirAssinatura, 6, 1);
  grid->setRowStretch(7, 1);

  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, edtDestinos);
  QWidget::setTabOrder(edtDestinos, edtLote);
  QWidget::setTabOrder(edtLote, edtCamara);
  QWidget::setTabOrder(edtCamara, chkExibirConformePara);
  QWidget::setTabOrder(chkExibirConformePara, chkExibirAssinatura);
}

// Needs the grid that buildControls installs on the client area; the cast is unchecked, so it
// relies on that layout staying a QGridLayout.
void ChamberMappingWindow::addFilter(FiltroLista* filter, int row) {
  auto* grid = static_cast<QGridLayout*>(clientArea()->layout());
  grid->addWidget(filter->Legenda, row, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(filter->Memo, row, 1);
  auto* picker = new QHBoxLayout;
  picker->addWidget(filter->Botao);
  picker->addWidget(filter->Rotulo);
  picker->addStretch(1);
  grid->addLayout(picker, row, 2, Qt::AlignTop);
}

void ChamberMappingWindow::showEvent(QShowEvent* event) {
  TCF_Print_Form7::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimized window.
  // Skipping it keeps the date and line already chosen, which FormShow would reset.
  if (!event->spontaneous()) korva::toolkit::runEvent([this] { FormShow(); });
}

void ChamberMappingWindow::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  if (!linhas.active()) linhas.open();
  linhas.first();
  // An empty list gives key 0 here and company 0 below, so the form still opens without a line.
  DBLookupComboBoxLinha->setKeyValue(Variant::fromFloat64(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat()));
  // The copy has to exist before a first-edition run; V8 leaves it unset because its summary
  // statement is not rewritten.
  if (relatorio_->edition() == Edition::V6) relatorio_->sqlResumoOriginal = relatorio_->Q_Resumo.sqlText();
  relatorio_->LeParametrosEmpresa(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

double ChamberMappingWindow::CodigoEmpresaAtual() const {
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  return relatorio_->CodigoEmpresaDaLinha(linha.isEmptyOrNull() ? 0 : linha.toDouble());
}

// Refreshes only the emission flag; Executa reads both flags again for the chosen line.
void ChamberMappingWindow::DBLookupComboBoxLinhaCloseUp() {
  relatorio_->LeDataEmissao(CodigoEmpresaAtual());
}

DateTime ChamberMappingWindow::DataAbate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

bool ChamberMappingWindow::EscolheLinha(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Escolhe(Variant::fromFloat64(idLinhaProducao));
}

void ChamberMappingWindow::InformaDataAbate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
}

// RunParameters does not carry the destination and lot filters, so their switch and list must
// reach the report's fields before Executa.
void ChamberMappingWindow::GravaFiltroDestinos() {
  const FiltroGravado filtro = FiltroDestinos->Grava();
  relatorio_->filtrarProcedencia = filtro.filtrar;
  relatorio_->listaProcedenciaFiltro = filtro.lista;
}

void ChamberMappingWindow::GravaFiltroLotes() {
  const FiltroGravado filtro = FiltroLotes->Grava();
  relatorio_->filtrarLote = filtro.filtrar;
  relatorio_->listaLoteFiltro = filtro.lista;
}

// An unset line becomes 0. The chamber lines go over as typed, because Executa checks that they
// are integers while writing key 1.
RunParameters ChamberMappingWindow::ParametrosDosControles() const {
  RunParameters p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = DataAbate();
  p.linhasCamara = FiltroCamaras->Linhas();
  p.exibirConformePara = chkExibirConformePara->isChecked();
  p.exibirAssinatura = chkExibirAssinatura->isChecked();
  return p;
}

// Both filters are written again on each click, ahead of Executa, so the run works with the lists
// as they stand now. When it returns false, no preview or print dialog opens.
void ChamberMappingWindow::B_VisualizaClick(QObject* Sender) {
  GravaFiltroDestinos();
  GravaFiltroLotes();
  if (!relatorio_->Executa(ParametrosDosControles())) {
    korva::toolkit::showInformation(kNenhumMapeamento, this);
    return;
  }
  // B_Imprime is the only other button connected to this handler, so any sender but B_Visualiza
  // prints.
  if (Sender == B_Visualiza) {
    MostraRelatorio();
  } else {
    ImprimeRelatorio();
  }
}

void ChamberMappingWindow::MostraRelatorio() {
  TCF_Preview7::showReport(this, &relatorio_->ppRel());
}

void ChamberMappingWindow::ImprimeRelatorio() {
  // The engine prints through its print dialog (printer or PDF file), producing the pages anew.
  korva::report::PageViewer printer;
  // The viewer ends with this call, while the attached report stays with relatorio_.
  printer.attachReport(&relatorio_->ppRel());
  printer.print();
}

}  // namespace korva::reports::r08
