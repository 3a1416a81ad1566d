#pragma once
// TF_RMapaRegistroPHV6, the parameter window of report R10 "Registro de pH em Meias Carcaças":
// production line, slaughter date, the destination, lot and chamber filters, "Situação", the
// middle signature, and whether the signatures go on the last page only and the collection dates
// are printed. "&Visualiza" shows the report in the preview window, "&Imprime" prints it.

#include <QString>
#include <cstdint>
#include <memory>

#include "reports/r10/ph_registry_report.h"
#include "ui/framework/tcf_print_form7.h"

class QCheckBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace korva::reports {
class ListFilter;
class LookupList;
class ReportWindowBuilder;
class SituationGroup;
}  // namespace korva::reports

class TF_RMapaRegistroPHV6 : public TCF_Print_Form7 {
  Q_OBJECT

 public:
  // Needs the module's session (Global_Library): its statements run on DBXConnection.
  explicit TF_RMapaRegistroPHV6(QWidget* owner = nullptr);
  ~TF_RMapaRegistroPHV6() override;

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
  QGroupBox* rgSituacao;
  QGroupBox* rgAssinatura;
  QCheckBox* ckbImprimirAssinatura;
  QCheckBox* ckbImprimirData;

  // "Situação": 0 "Conforme", 1 "Não Conforme", 2 "Todas".
  int SituationIndex() const;
  void setSituationIndex(int index);
  // "Assinatura": 0 "Supervisor de Qualidade", 1 "Responsável do Setor".
  int SignatureIndex() const;
  void setSignatureIndex(int index);

  // The data and print-time logic of the report (statements, datasets, layout).
  korva::reports::r10::PhRegistryReport& reportData() { return *relatorio_; }

  // Window fields.
  bool ImprimiDataEmissao() const { return relatorio_->ImprimiDataEmissao; }

  // What a user does with the controls, for batch runs: pick a line from the list (false when the
  // list has no such line), type a date.
  bool ChooseLine(double idLinhaProducao);
  void EnterSlaughterDate(const QDate& date);

  // Filter handlers.
  void b_pesquisaDestinoClick();
  void btnLoteClick();
  void btnCamaraClick();
  void edtDestinosExit();
  void edtLoteExit();
  void edtCamaraExit();
  // The write routines of a run: each memo to its key, the filtrar*/lista* fields set.
  void GravaFiltroDestinos();
  void GravaFiltroLotes();
  void GravaFiltroCamaras();

 protected:
  void B_VisualizaClick(QObject* Sender) override;
  void FormShow() override;

 private:
  void buildControls();
  void buildFilters(korva::reports::ReportWindowBuilder& rows);
  void buildOptions(korva::reports::ReportWindowBuilder& rows);
  void DBLookupComboBoxLinhaCloseUp();
  korva::data::DateTime SlaughterDate() const;
  korva::reports::r10::RunParameters ParametersFromControls() const;

  std::unique_ptr<korva::reports::r10::PhRegistryReport> relatorio_;
  std::unique_ptr<korva::reports::SituationGroup> situacao_;
  QRadioButton* assinaturas_[2] = {};
};
