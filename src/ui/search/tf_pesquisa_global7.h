#pragma once
// TF_PesquisaGlobal7: the single-selection search dialog. Shows the rows of a caller's SELECT
// statement, optionally lets the user search them by one column, sorts by a clicked column title,
// and returns one value of the row the user confirms.

#include "platform/data/variant.h"
#include "ui/search/parametros_pesquisa.h"
#include "ui/search/search_window.h"

class TF_PesquisaGlobal7 : public korva::search::SearchWindow {
  Q_OBJECT

 public:
  // The statements run on `connection`; the module hands it Global_Library->DBXConnection.
  explicit TF_PesquisaGlobal7(korva::data::Connection& connection, QWidget* owner = nullptr);

  int ResultField = 0;
  bool WordSearch = false;
  QWidget* TableForm = nullptr;

  // Shows the window modally over `SQL`. Returns the value of column `ResultField` (1-based) of the
  // confirmed row, or the null value when the user cancels. Errors of the statement are not caught.
  korva::data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                            pgStyle Style, const QString& OrderField);

  korva::search::SearchCondition Predicado(const QString& operador, const QString& valor) const {
    return korva::search::Predicado(operador, valor);
  }

  void Localizar() override;
  // Orders the result by the grid column `column` (a click on its title).
  void OrdenaPorColuna(int column);

 protected:
  void FormShow() override;

 private:
  void ConfigureGrid();
  void FillSearchColumns(int defaultField);
};
