#include "reports/r08/chamber_mapping_window.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>

#include "platform/toolkit/message_box.h"
#include "reports/common/caixa_data.h"
#include "reports/common/configuracao_filtro.h"
#include "reports/common/filtro_lista.h"
#include "reports/common/lista_lookup.h"
#include "reports/common/report_window_builder.h"
#include "reports/common/sql_candidatos.h"
#include "session/global_library.h"

namespace korva::reports::r08 {

namespace {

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

  FiltroDestinos = new FiltroLista(
      ConfiguracaoDestinos(),
      {QStringLiteral("edtDestinos"), QStringLiteral("b_pesquisaDestino"), QStringLiteral("lblDestinos")},
      area);
  FiltroDestinos->setSqlCandidatos(
      [] { return SqlCandidatosDestinos(storedCandidates(QStringLiteral("PesquisaDestinos"))); });
  edtDestinos = FiltroDestinos->Memo;
  b_pesquisaDestino = FiltroDestinos->Botao;
  lblDestinos = FiltroDestinos->Rotulo;
  rows.addFilter(*FiltroDestinos);

  FiltroLotes = new FiltroLista(
      ConfiguracaoLotes(), {QStringLiteral("edtLote"), QStringLiteral("btnLote"), QStringLiteral("txtLote")},
      area);
  FiltroLotes->setSqlCandidatos([this] {
    return SqlCandidatosLotes(storedCandidates(QStringLiteral("PesquisaLotes")), CodigoEmpresaAtual(),
                              DataAbate());
  });
  FiltroLotes->setDataAbate([this] { return DataAbate(); });
  edtLote = FiltroLotes->Memo;
  btnLote = FiltroLotes->Botao;
  txtLote = FiltroLotes->Rotulo;
  rows.addFilter(*FiltroLotes);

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
  rows.addFilter(*FiltroCamaras);

  chkExibirConformePara =
      rows.addCheckBox(QStringLiteral("chkExibirConformePara"), QStringLiteral("Exibir Conforme Para"), true);
  chkExibirAssinatura =
      rows.addCheckBox(QStringLiteral("chkExibirAssinatura"), QStringLiteral("Exibir Assinaturas"), false);
  rows.finish();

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
  if (!linhas.active()) linhas.open();
  linhas.first();
  DBLookupComboBoxLinha->setKeyValue(Variant::fromFloat64(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat()));
  if (relatorio_->edition() == Edition::V6) relatorio_->sqlResumoOriginal = relatorio_->Q_Resumo.sqlText();
  relatorio_->LeParametrosEmpresa(
      linhas.isEmpty() ? 0 : linhas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

double ChamberMappingWindow::CodigoEmpresaAtual() const {
  const Variant linha = DBLookupComboBoxLinha->KeyValue();
  return relatorio_->CodigoEmpresaDaLinha(linha.isEmptyOrNull() ? 0 : linha.toDouble());
}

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

void ChamberMappingWindow::B_VisualizaClick(QObject* Sender) {
  GravaFiltroDestinos();
  GravaFiltroLotes();
  if (!relatorio_->Executa(ParametrosDosControles())) {
    korva::toolkit::showInformation(kNenhumMapeamento, this);
    return;
  }
  ShowOrPrint(Sender, relatorio_->ppRel());
}

}  // namespace korva::reports::r08
