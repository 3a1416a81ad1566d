#pragma once
// What the two search dialogs share: the white tool bar (OK, Cancela, Localizar, Tabela), the
// search area (column list, mode list, search text, case options), the grid over an in-memory copy
// of the statement's result, the context menus, the keys (Enter confirms, Esc cancels, F3 and
// Enter in the search text search) and the modal result.

#include <QStringList>
#include <optional>

#include "platform/data/client_dataset.h"
#include "platform/data/query.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/tool_button.h"
#include "ui/search/dataset_grid_model.h"
#include "ui/search/search_grid_delegate.h"
#include "ui/search/search_sql.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace korva::data {
class Connection;
}

namespace korva::search {

enum class ModalResult { None, OK, Cancel };

class SearchWindow : public korva::toolkit::Form {
  Q_OBJECT

 public:
  SearchWindow(korva::data::Connection& connection, int gridColumns, QWidget* owner);
  ~SearchWindow() override;

  korva::toolkit::ToolButton* B_OK;
  korva::toolkit::ToolButton* B_Cancela;
  korva::toolkit::ToolButton* B_Localizar;
  korva::toolkit::ToolButton* B_Tabela;

  QWidget* Panel_Pesquisa;  // the search area
  QComboBox* cmbCampo;      // search column
  QComboBox* cmbOperador;   // search mode
  QLineEdit* edtPesquisa;   // search text
  QRadioButton* rbMaiusculas;
  QRadioButton* rbMinusculas;
  QRadioButton* rbIdentico;

  QTableView* grdPesquisa;
  DatasetGridModel* gridModel;
  SearchGridDelegate* gridDelegate;

  QMenu* PopupMenu;  // the window's and the grid's
  QAction* mnuLocalizar;
  QAction* mnuOK;
  QAction* mnuCancela;
  QMenu* PopupPesquisa;  // the search text's
  QAction* mnuPesquisaLocalizar;

  korva::data::Query Q_Pesquisa;
  korva::data::ClientDataset cds_Pesquisa;

  ModalResult modalResult() const { return modalResult_; }
  // Closes the window with result OK or Cancel.
  void CloseWith(ModalResult result);

  // The case option chosen in the search area.
  CaseOption caseOption() const;
  // The column expression and condition of a search with the area's current choices; throws
  // DataError when no search column is chosen.
  QString CurrentWhereLine(SearchCondition* condition) const;

  // Runs the search (the "Localizar" action). Errors reach the caller.
  virtual void Localizar() = 0;

 protected:
  // The window was shown (after it is on the screen, so it may close at once).
  virtual void FormShow() = 0;
  // Any close: result None becomes Cancel.
  virtual void FormClose(ModalResult result) { (void)result; }
  // A double click on a grid row.
  virtual void GridDoubleClick() { CloseWith(ModalResult::OK); }

  void setVisible(bool visible) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Shows or hides the search facilities: the Localizar button, the search area and F3.
  void ShowSearchFacilities(bool shown);
  // Where a derived window adds rows below the search line (left side of the search area).
  QVBoxLayout* searchRows() const { return searchRows_; }
  // The window's layout, to add strips below the grid.
  QVBoxLayout* windowLayout() const { return windowLayout_; }
  // Back to the search area of a fresh call: no search text, the case option "&Maiúsculas". The
  // dialogs are shared by every picker of the module, and a text left from an earlier call would
  // run on the next caller's statement.
  void ClearSearchArea();
  // Moves the focus to the search text (text selected) when `searchText`, else to the grid.
  void FocusFor(bool searchText);
  // Runs the statement in Q_Pesquisa with the search value bound, reopening the result set
  // under the wait cursor. On failure the result set stays closed and the error propagates.
  void ReopenWith(const QStringList& lines, const std::optional<QString>& searchValue);
  // Makes the grid's current row follow the dataset's cursor.
  void SyncGridRow(int row);
  void RunSearchFromText();

  ModalResult modalResult_ = ModalResult::None;
  bool focusFlag_ = false;

 private:
  void BuildToolBar(QVBoxLayout* layout);
  void BuildSearchArea(QVBoxLayout* layout);
  void BuildGrid(QVBoxLayout* layout);
  void BuildMenus();
  void UpdateLocalizarEnabled();

  QVBoxLayout* windowLayout_;
  QVBoxLayout* searchRows_;
  bool syncingRow_ = false;
};

}  // namespace korva::search
