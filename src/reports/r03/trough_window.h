#pragma once
// TF_RRastreabilidade_CalhaSangriaV6, the parameter window of report R03 "Monitoramento - Calha de
// Sangria": production line, slaughter date, lot, destination filter, race and signature options
// and "Situação". "&Visualiza" shows the report in the preview window, "&Imprime" prints it.

#include <QString>
#include <cstdint>
#include <memory>

#include "reports/r03/trough_report.h"
#include "ui/framework/tcf_print_form7.h"

class QCheckBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace korva::reports {
class ListFilter;
class LookupList;
class SituationGroup;
}  // namespace korva::reports

class TF_RRastreabilidade_CalhaSangriaV6 : public TCF_Print_Form7 {
  Q_OBJECT

 public:
  // Needs the module's session (Global_Library): its statements run on DBXConnection.
  explicit TF_RRastreabilidade_CalhaSangriaV6(QWidget* owner = nullptr);
  ~TF_RRastreabilidade_CalhaSangriaV6() override;

  korva::reports::LookupList* DBLookupComboBoxLinha;
  QDateEdit* cxDateEditDataAbate;
  korva::reports::LookupList* DBLookupComboBoxLote;
  korva::reports::ListFilter* FiltroDestinos;
  QPlainTextEdit* edtDestinos;
  QToolButton* b_pesquisaDestino;
  QLabel* lblDestinos;
  QCheckBox* ckbExibeRaca;
  QCheckBox* chkExibirAssinatura;
  QGroupBox* rgSituacao;

  // "Situação": 0 "Conforme", 1 "Não Conforme", 2 "Todas".
  int SituationIndex() const;
  void setSituationIndex(int index);

  // The data and print-time logic of the report (statements, datasets, layout).
  korva::reports::r03::TroughReport& reportData() { return *relatorio_; }

  // Window fields.
  bool ImprimiDataEmissao() const { return relatorio_->ImprimiDataEmissao; }
  std::int16_t filtrarProcedencia() const { return relatorio_->filtrarProcedencia; }
  const QString& listaProcedenciaFiltro() const { return relatorio_->listaProcedenciaFiltro; }

  // What a user does with the controls, for batch runs: pick a line from the list (the lot list
  // reloads), type a date and leave the box (the lot list reloads), pick a lot from the list. The
  // pickers return false when the list has no such entry.
  bool ChooseLine(double idLinhaProducao);
  void EnterSlaughterDate(const QDate& date);
  bool ChooseLot(double sequencia);

  // Destination filter handlers.
  void b_pesquisaDestinoClick();
  void edtDestinosExit();
  // Writes the destination memo under key 3 and sets filtrarProcedencia and listaProcedenciaFiltro.
  void GravaFiltroDestinos();

 protected:
  void B_VisualizaClick(QObject* Sender) override;
  void FormShow() override;

 private:
  void buildControls();
  void DBLookupComboBoxLinhaCloseUp();
  void DBLookupComboBoxLinhaExit();
  void cxDateEditDataAbateExit();
  void ReloadLots();
  korva::data::DateTime SlaughterDate() const;
  korva::reports::r03::RunParameters ParametersFromControls() const;

  std::unique_ptr<korva::reports::r03::TroughReport> relatorio_;
  std::unique_ptr<korva::reports::SituationGroup> situacao_;
};
