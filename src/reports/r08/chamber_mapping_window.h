#pragma once
// The parameter window of report R08 "Mapeamento de Câmaras de Resfriamento", shared by both
// editions (TF_RMapeamentoCamaraResfriamentoV6 and V8): production line, slaughter date, the
// destination, lot and chamber filters, "Exibir Conforme Para" and "Exibir Assinaturas".
// "&Visualiza" shows the report in the preview window, "&Imprime" prints it.

#include <QString>
#include <memory>

#include "reports/r08/chamber_mapping_report.h"
#include "ui/framework/tcf_print_form7.h"

class QCheckBox;
class QDate;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace korva::reports {
class ListFilter;
class LookupList;
}  // namespace korva::reports

namespace korva::reports::r08 {

class ChamberMappingWindow : public TCF_Print_Form7 {
  Q_OBJECT

 public:
  ~ChamberMappingWindow() override;

  korva::reports::LookupList* DBLookupComboBoxLinha;
  QDateEdit* cxDateEditDataAbate;
  korva::reports::ListFilter* FiltroDestinos;
  QPlainTextEdit* edtDestinos;
  QToolButton* b_pesquisaDestino;
  QLabel* lblDestinos;
  korva::reports::ListFilter* FiltroLotes;
  QPlainTextEdit* edtLote;
  QToolButton* btnLote;
  QLabel* txtLote;
  korva::reports::ListFilter* FiltroCamaras;
  QPlainTextEdit* edtCamara;
  QToolButton* btnCamara;
  QLabel* txtCamara;
  QCheckBox* chkExibirConformePara;
  QCheckBox* chkExibirAssinatura;

  // The data and print-time logic of the report (statements, datasets, layout).
  ChamberMappingReport& reportData() { return *relatorio_; }

  // Window fields.
  bool ImprimiDataEmissao() const { return relatorio_->ImprimiDataEmissao; }
  std::int32_t considerar_carcaca_A_AB() const { return relatorio_->considerar_carcaca_A_AB; }
  std::int16_t filtrarProcedencia() const { return relatorio_->filtrarProcedencia; }
  const QString& listaProcedenciaFiltro() const { return relatorio_->listaProcedenciaFiltro; }
  std::int16_t filtrarLote() const { return relatorio_->filtrarLote; }
  const QString& listaLoteFiltro() const { return relatorio_->listaLoteFiltro; }

  // What a user does with the controls, for batch runs: pick a line from the list (false when the
  // list has no such line) and type a date.
  bool ChooseLine(double idLinhaProducao);
  void EnterSlaughterDate(const QDate& date);

  // The filter write routines of the run.
  void GravaFiltroDestinos();
  void GravaFiltroLotes();

 protected:
  ChamberMappingWindow(Edition edition, const QString& formName, QWidget* owner);

  void B_VisualizaClick(QObject* Sender) override;
  void FormShow() override;

 private:
  void buildControls();
  void DBLookupComboBoxLinhaCloseUp();
  double CurrentCompany() const;
  data::DateTime SlaughterDate() const;
  RunParameters ParametersFromControls() const;

  std::unique_ptr<ChamberMappingReport> relatorio_;
};

}  // namespace korva::reports::r08
