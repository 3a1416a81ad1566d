/*
 * Collects the parameters of report R03 and starts it. The controls work directly on the datasets
 * of the RelatorioCalhaSangria object that the window owns, and the lot list depends on the
 * current production line and the date, so a change of either reloads it. Either button first
 * stores the destination filter in that object, then turns the controls into ParametrosExecucao,
 * runs Executa, and last shows or prints the same prepared report. FormShow sets the starting
 * values each time the application shows the window.
 */
#include "reports/r03/tf_rrastreabilidade_calha_sangria_v6.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/data/data_error.h"
#include "platform/report/page_viewer.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/exit_watcher.h"
#include "reports/common/caixa_data.h"
#include "reports/common/configuracao_filtro.h"
#include "reports/common/filtro_lista.h"
#include "reports/common/lista_lookup.h"
#include "reports/common/sql_candidatos.h"
#include "session/global_library.h"
#include "session/stored_sql.h"
#include "ui/framework/tcf_preview7.h"

using korva::data::DateTime;
using korva::data::Variant;
using korva::reports::FiltroLista;
using korva::reports::ListaLookup;
using korva::reports::r03::ParametrosExecucao;
using korva::reports::r03::RelatorioCalhaSangria;
using korva::reports::r03::Situacao;

// relatorio_ is created in the initialiser list because buildControls already hands the addresses
// of its datasets to the two lookup lists.
TF_RRastreabilidade_CalhaSangriaV6::TF_RRastreabilidade_CalhaSangriaV6(QWidget* owner)
    : TCF_Print_Form7(owner),
      relatorio_(std::make_unique<RelatorioCalhaSangria>(korva::session::MainConnection())) {
  setObjectName(QStringLiteral("F_RRastreabilidade_CalhaSangriaV6"));
  setWindowTitle(QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
  buildControls();
  // Both buttons run the report; the sender tells the preview from the printer.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
}

TF_RRastreabilidade_CalhaSangriaV6::~TF_RRastreabilidade_CalhaSangriaV6() = default;

// Fills a grid of three columns, captions in column 0 and controls in columns 1 and 2. The running
// row number moves on with the row++ in the last cell placed on each line.
void TF_RRastreabilidade_CalhaSangriaV6::buildControls() {
  QWidget* area = clientArea();
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setHorizontalSpacing(8);
  int row = 0;
  // Captures row by reference, so it must be called before the row++ that ends its line: the first
  // caption lands on row 0, the list beside it on row 0 too, and only then does row become 1.
  auto caption = [&](const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, area);
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  };

  DBLookupComboBoxLinha = new ListaLookup(area);
  DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
  DBLookupComboBoxLinha->setMinimumWidth(320);
  DBLookupComboBoxLinha->setListSource(&relatorio_->cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"),
                                       QStringLiteral("DESCRICAO"));
  // Closing the list and leaving it are handled apart: only closing it moves the dataset to the
  // chosen line, while both reload the lots.
  DBLookupComboBoxLinha->OnCloseUp = [this] { DBLookupComboBoxLinhaCloseUp(); };
  DBLookupComboBoxLinha->OnExit = [this] { DBLookupComboBoxLinhaExit(); };
  caption(QStringLiteral("Linha Produção"), DBLookupComboBoxLinha);
  grid->addWidget(DBLookupComboBoxLinha, row++, 1, 1, 2);

  cxDateEditDataAbate = new korva::reports::CaixaData(area);
  cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
  // The reload hangs on leaving the box; no handler is tied to the date changing, so a half-typed
  // date does not query the lots.
  new korva::toolkit::ExitWatcher(cxDateEditDataAbate, [this] { cxDateEditDataAbateExit(); });
  caption(QStringLiteral("Data do Abate"), cxDateEditDataAbate);
  grid->addWidget(cxDateEditDataAbate, row++, 1, Qt::AlignLeft);

  DBLookupComboBoxLote = new ListaLookup(area);
  DBLookupComboBoxLote->setObjectName(QStringLiteral("DBLookupComboBoxLote"));
  DBLookupComboBoxLote->setMinimumWidth(320);
  DBLookupComboBoxLote->setListSource(&relatorio_->CDS_LoteAbate, QStringLiteral("SEQUENCIA"),
                                      QStringLiteral("PROPRIEDADE_RURAL"));
  caption(QStringLiteral("Lote"), DBLookupComboBoxLote);
  grid->addWidget(DBLookupComboBoxLote, row++, 1, 1, 2);

  FiltroDestinos = new FiltroLista(
      korva::reports::ConfiguracaoDestinosR03(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  // Passed as a function, so the stored statement is read when the filter asks for it and not
  // while the window is being built.
  FiltroDestinos->setSqlCandidatos([] {
    return korva::reports::SqlCandidatosDestinos(
        korva::session::StoredSql(QStringLiteral("reports/r03"), QStringLiteral("PesquisaDestinos")));
  });
  // These three members are second names for widgets that FiltroDestinos holds, so a change
  // through either name reaches the same widget.
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Botao;
  lblDestinos = FiltroDestinos->Rotulo;
  grid->addWidget(FiltroDestinos->Legenda, row, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(edtDestinos, row, 1);
  auto* pickerColumn = new QHBoxLayout;
  pickerColumn->addWidget(b_pesquisaDestino);
  pickerColumn->addWidget(lblDestinos);
  pickerColumn->addStretch(1);
  grid->addLayout(pickerColumn, row++, 2, Qt::AlignTop);

  ckbExibeRaca = new QCheckBox(QStringLiteral("Exibe Raça"), area);
  ckbExibeRaca->setObjectName(QStringLiteral("ckbExibeRaca"));
  ckbExibeRaca->setChecked(true);
  grid->addWidget(ckbExibeRaca, row++, 1);
  chkExibirAssinatura = new QCheckBox(QStringLiteral("Exibir Assinaturas"), area);
  chkExibirAssinatura->setObjectName(QStringLiteral("chkExibirAssinatura"));
  chkExibirAssinatura->setChecked(false);
  grid->addWidget(chkExibirAssinatura, row++, 1);

  // The radio buttons get this box as their parent, and Qt makes sibling radio buttons exclusive;
  // with different parents, several could be checked at once.
  rgSituacao = new QGroupBox(area);
  rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
  auto* situacaoLayout = new QHBoxLayout(rgSituacao);
  const QString captions[] = {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"),
                              QStringLiteral("Todas")};
  // The position in the array is the value of Situacao, so the captions must keep the order of
  // that enum: 0, 1, 2.
  for (int index = 0; index < 3; ++index) {
    situacoes_[index] = new QRadioButton(captions[index], rgSituacao);
    situacaoLayout->addWidget(situacoes_[index]);
  }
  situacoes_[2]->setChecked(true);
  caption(QStringLiteral("Situação"), rgSituacao);
  grid->addWidget(rgSituacao, row++, 1, 1, 2);
  // After seven lines row is 7, an empty row below the last control. Giving it the stretch sends
  // the spare height there and keeps the controls together at the top.
  grid->setRowStretch(row, 1);

  // Each call puts its second widget right after its first, so the calls have to run in the order
  // of the chain.
  QWidget::setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
  QWidget::setTabOrder(cxDateEditDataAbate, DBLookupComboBoxLote);
  QWidget::setTabOrder(DBLookupComboBoxLote, edtDestinos);
  QWidget::setTabOrder(edtDestinos, ckbExibeRaca);
  QWidget::setTabOrder(ckbExibeRaca, chkExibirAssinatura);
  QWidget::setTabOrder(chkExibirAssinatura, situacoes_[0]);
}

// Returns -1 when no button is checked, a value that is no member of Situacao.
int TF_RRastreabilidade_CalhaSangriaV6::SituacaoIndex() const {
  for (int index = 0; index < 3; ++index) {
    if (situacoes_[index]->isChecked()) return index;
  }
  return -1;
}

// An index outside 0 to 2 is ignored and the present choice stays. Checking one button clears the
// others.
void TF_RRastreabilidade_CalhaSangriaV6::setSituacaoIndex(int index) {
  if (index >= 0 && index < 3) situacoes_[index]->setChecked(true);
}

void TF_RRastreabilidade_CalhaSangriaV6::showEvent(QShowEvent* event) {
  TCF_Print_Form7::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Skipping them keeps what the user has entered; a show made by the application sets
  // the starting values again.
  if (!event->spontaneous()) korva::toolkit::runEvent([this] { FormShow(); });
}

// The order follows the dependencies: the date and the current line must be set before the lots
// are loaded, because both are parameters of the lot query.
void TF_RRastreabilidade_CalhaSangriaV6::FormShow() {
  cxDateEditDataAbate->setDate(QDate::currentDate());
  korva::data::ClientDataset& linhas = relatorio_->cds_LinhaProducao;
  // The line list is opened once and kept for later shows. first() puts the dataset on the row
  // whose key the list box gets below, so the company read from the dataset belongs to the line
  // displayed.
  if (!linhas.active()) linhas.open();
  linhas.first();
  // With no production line the key is null, CodigoEmpresaLinhaAtual gives 0, and the lots are
  // queried for company 0.
  DBLookupComboBoxLinha->setKeyValue(
      linhas.isEmpty() ? Variant::null() : linhas.fieldByName(QStringLiteral("Id_Linha_Producao")).value());
  RecarregaLotes();
  korva::data::ClientDataset& lotes = relatorio_->CDS_LoteAbate;
  lotes.first();
  // The first lot is preselected, so a run without further choices covers that lot alone and not
  // the whole day.
  DBLookupComboBoxLote->setKeyValue(lotes.isEmpty() ? Variant::null()
                                                    : lotes.fieldByName(QStringLiteral("sequencia")).value());
  relatorio_->sqlRelatorioOriginal = relatorio_->Q_Relatorio.sqlText();
  setSituacaoIndex(static_cast<int>(Situacao::Todas));
}

DateTime TF_RRastreabilidade_CalhaSangriaV6::DataAbate() const {
  return DateTime::fromQDate(cxDateEditDataAbate->date());
}

void TF_RRastreabilidade_CalhaSangriaV6::RecarregaLotes() {
  relatorio_->RecarregaLotes(DataAbate());
}

void TF_RRastreabilidade_CalhaSangriaV6::DBLookupComboBoxLinhaCloseUp() {
  // The company is read from the dataset's current row and not from the list's key, so the row has
  // to move to the chosen line before the lots are reloaded.
  relatorio_->cds_LinhaProducao.locate(QStringLiteral("id_linha_producao"),
                                       DBLookupComboBoxLinha->KeyValue());
  RecarregaLotes();
}

void TF_RRastreabilidade_CalhaSangriaV6::DBLookupComboBoxLinhaExit() {
  RecarregaLotes();
}

void TF_RRastreabilidade_CalhaSangriaV6::cxDateEditDataAbateExit() {
  RecarregaLotes();
}

bool TF_RRastreabilidade_CalhaSangriaV6::EscolheLinha(double idLinhaProducao) {
  return DBLookupComboBoxLinha->Escolhe(Variant::fromFloat64(idLinhaProducao));
}

void TF_RRastreabilidade_CalhaSangriaV6::InformaDataAbate(const QDate& date) {
  cxDateEditDataAbate->setDate(date);
  // Setting the date from code does not make the box lose the focus, so the exit handler is called
  // by hand to reload the lots.
  cxDateEditDataAbateExit();
}

bool TF_RRastreabilidade_CalhaSangriaV6::EscolheLote(double sequencia) {
  return DBLookupComboBoxLote->Escolhe(Variant::fromFloat64(sequencia));
}

void TF_RRastreabilidade_CalhaSangriaV6::b_pesquisaDestinoClick() {
  FiltroDestinos->PesquisaClick();
}

void TF_RRastreabilidade_CalhaSangriaV6::edtDestinosExit() {
  FiltroDestinos->MemoExit();
}

// Must run before Executa, which binds filtrarProcedencia to the main statement. The list text is
// used later, as the caption the report sets when it starts to print.
void TF_RRastreabilidade_CalhaSangriaV6::GravaFiltroDestinos() {
  const korva::reports::FiltroGravado filtro = FiltroDestinos->Grava();
  relatorio_->filtrarProcedencia = filtro.filtrar;
  relatorio_->listaProcedenciaFiltro = filtro.lista;
}

ParametrosExecucao TF_RRastreabilidade_CalhaSangriaV6::ParametrosDosControles() const {
  ParametrosExecucao p;
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  const Variant lote = DBLookupComboBoxLote->KeyValue();
  // A list without a chosen key gives 0. For the lot below, 0 means every lot: key 12 prints lot
  // sequence 12 alone, an empty key prints them all.
  p.idLinhaProducao = linha.isEmptyOrNull() ? 0 : linha.toDouble();
  p.dataAbate = DataAbate();
  p.situacao = static_cast<Situacao>(SituacaoIndex());
  p.sequencia = lote.isEmptyOrNull() ? 0 : lote.toDouble();
  p.exibeRaca = ckbExibeRaca->isChecked();
  p.exibeAssinaturas = chkExibirAssinatura->isChecked();
  return p;
}

// Serves both buttons, with the filter written first because Executa reads it. Any sender other
// than B_Visualiza, a null one included, goes to the printer.
void TF_RRastreabilidade_CalhaSangriaV6::B_VisualizaClick(QObject* Sender) {
  GravaFiltroDestinos();
  relatorio_->Executa(ParametrosDosControles());
  if (Sender == B_Visualiza) {
    MostraRelatorio();
  } else {
    ImprimeRelatorio();
  }
}

void TF_RRastreabilidade_CalhaSangriaV6::MostraRelatorio() {
  TCF_Preview7::showReport(this, &relatorio_->ReportRelatorio());
}

void TF_RRastreabilidade_CalhaSangriaV6::ImprimeRelatorio() {
  // The engine prints through its print dialog (printer or PDF file), producing the pages anew.
  korva::report::PageViewer printer;
  // The viewer lives only for this call, while the report belongs to relatorio_ and stays ready
  // for another run.
  printer.attachReport(&relatorio_->ReportRelatorio());
  printer.print();
}
