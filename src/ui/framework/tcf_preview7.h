#pragma once
// TCF_Preview7: the preview window. Shows one report page by page over the report engine's page
// viewer, with page navigation, zoom, a status line and printing. The pages are produced when the
// page number box first gets the focus in each showing, so the report's queries run inside the
// window, where an error reaches the default error display.
//
// A report window shows its report with
//
//   TCF_Preview7::showReport(this, report);
//
// which creates the preview owned by the report window, runs Execute and, also when Execute
// fails, destroys the preview once the pending window messages have been handled.

#include <QFrame>

#include "platform/toolkit/form.h"
#include "platform/toolkit/tool_button.h"
#include "ui/framework/preview_find.h"
#include "ui/framework/preview_outline.h"
#include "ui/framework/tnum_edit.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace korva::report {
class PageViewer;
class Report;
}  // namespace korva::report

class TCF_Preview7 : public korva::toolkit::Form {
  Q_OBJECT

 public:
  explicit TCF_Preview7(QWidget* owner = nullptr);

  // Attaches the report to the viewer and shows the window modally; returns when it is closed.
  void Execute(korva::report::Report* Report);

  // The whole use of a preview by a report window (see above).
  static void showReport(QWidget* reportWindow, korva::report::Report* report);

  bool executed() const { return Executed; }

  QFrame* ToolBar1;
  korva::toolkit::ToolButton* B_Sair;
  korva::toolkit::ToolButton* B_Imprime;
  QWidget* ToolButton7;
  QFrame* Panel2;
  QLabel* Label2;
  korva::toolkit::IconButton* SpeedButton3;
  korva::toolkit::IconButton* SpeedButton4;
  TNumEdit* NumEdit1;
  korva::toolkit::IconButton* SpeedButton5;
  korva::toolkit::IconButton* SpeedButton6;
  QFrame* Panel3;
  QLabel* Label3;
  QComboBox* AdrockComboBox1;
  korva::report::PageViewer* ppViewer1;
  QFrame* Panel1;
  QLabel* L_Status;
  QMenu* PopupMenu1;
  QAction* Imprime1;
  QAction* IrParaPagina1;
  QAction* Zoom1;
  QAction* Sair1;
  // Beyond printing: files written from the preview.
  QAction* SalvarComoPdf1;
  QAction* ExportarPlanilha1;

  // Finding text in the pages shown: a bar under the tool bar, opened with Ctrl+F; F3 and Shift+F3
  // (or Enter and Shift+Enter in its box) go to the next and the previous hit.
  QFrame* findBar;
  QLineEdit* findText;
  QLabel* findCounter;
  korva::toolkit::IconButton* findPrevious;
  korva::toolkit::IconButton* findNext;
  korva::toolkit::IconButton* findClose;
  QAction* Localizar1;
  QAction* findNextAction;
  QAction* findPreviousAction;

  // The report's groups, summary and legends beside the page, each jumping to its first page; off
  // until turned on from the context menu.
  korva::ui::PreviewOutline* outlineList;
  QAction* EstruturaRelatorio1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildToolBar();
  QFrame* buildPagination();
  QFrame* buildZoom();
  void buildStatusLine();
  void buildPopupMenu();
  void buildFindBar();
  void openFind();
  void closeFind();
  void searchTyped();
  void showFound(int hit);
  void buildFileMenuItems();
  void buildOutline();
  void showZoom(int percent);

  void FormShow();
  void NumEdit1Enter(QObject* Sender);
  void NumEdit1Exit(QObject* Sender);
  void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void AdrockComboBox1Change();
  void B_ImprimeClick(QObject* Sender);
  void B_SairClick(QObject* Sender);
  void gotoTypedPage();

  bool Executed = false;
  korva::ui::PreviewFind find_;
};
