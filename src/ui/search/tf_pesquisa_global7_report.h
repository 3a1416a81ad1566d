#pragma once
// TF_PesquisaGlobal7Report: the multiple-selection search dialog. Shows the rows of a caller's
// SELECT statement, lets the user narrow them by a search on one column and by the active flag,
// mark rows in the SEL column, and returns the values of the first column after SEL of the marked
// rows as a list of texts.
//
// One instance serves the whole module; the caller sets parametrosPesquisa before every Open.

#include <QStringList>
#include <optional>

#include "ui/search/parametros_pesquisa.h"
#include "ui/search/report_grid_plan.h"
#include "ui/search/search_window.h"

class QCheckBox;
class QToolButton;

class TF_PesquisaGlobal7Report : public korva::search::SearchWindow {
  Q_OBJECT

 public:
  // The statements run on `connection`; the module hands it Global_Library->DBXConnection.
  explicit TF_PesquisaGlobal7Report(korva::data::Connection& connection, QWidget* owner = nullptr);

  TParametrosPesquisa parametrosPesquisa;
  // Which column's value is returned, counted from 0 over the caller's columns (after SEL in
  // multiple mode).
  int ResultField = 0;
  bool WordSearch = false;
  QWidget* TableForm = nullptr;

  QWidget* Panel_Situacao;  // the active filter row
  QCheckBox* chkAtivos;
  QCheckBox* chkInativos;
  QWidget* Panel_Marcas;  // the bottom strip of multiple mode
  QToolButton* B_SelecionarTodos;
  QToolButton* B_DesmarcarTodos;
  QToolButton* B_InverterSelecao;

  // Shows the window modally. A list when the user confirms (empty when nothing was marked),
  // nothing when the user cancels or a step fails (quietly: no message). The parameter record is
  // back at its reset values afterwards.
  std::optional<QStringList> Open();

  korva::search::SearchCondition Predicado(const QString& operador, const QString& valor) const {
    return korva::search::Predicado(operador, valor);
  }

  void Localizar() override;

  // The mark operations of the bottom strip.
  void SelecionarTodos();
  void DesmarcarTodos();
  void InverterSelecao();

  bool activeFilterShown() const { return activeFilterShown_; }

 protected:
  void onCreate() override;
  void FormShow() override;
  void FormClose(korva::search::ModalResult result) override;
  void GridDoubleClick() override;

 private:
  void LimpaParametros();
  void MontaSQLBase();
  std::optional<QStringList> OpenOrFail();
  void ConfigureGrid();
  QStringList ConfirmedValues();
  void CheckBoxClicked();
  korva::search::CellColors ColorsOfRow(int row, bool selected) const;

  bool vAtualizandoCheck = false;
  bool activeFilterShown_ = false;
  bool multiple_ = false;
};
