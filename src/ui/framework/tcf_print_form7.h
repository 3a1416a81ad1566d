#pragma once
// TCF_Print_Form7: the report parameter window. Three tool bar commands, "&Visualiza" (report on
// screen), "&Imprime" (report to the printer) and "&Sair" (close), and a dispatch layer that runs
// the derived window's report action at most once at a time, after the control being edited has
// been left.
//
// A derived report window overrides B_VisualizaClick and, to use the same action for printing,
// binds it to B_Imprime in its constructor:
//
//   B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
//
// and tells the two buttons apart by the sender (Sender == B_Visualiza: preview; B_Imprime:
// printer); ShowOrPrint does that for a prepared report. The handlers bound when the window is
// created are the ones the dispatchers run.

#include "platform/toolkit/events.h"
#include "platform/toolkit/tool_button.h"
#include "ui/framework/tcf_global_form7.h"

namespace korva::report {
class Report;
}

class TCF_Print_Form7 : public TCF_Global_Form7 {
  Q_OBJECT

 public:
  explicit TCF_Print_Form7(QWidget* owner = nullptr);

  korva::toolkit::ToolButton* B_Visualiza;
  korva::toolkit::ToolButton* B_Imprime;
  QWidget* Template_Separator2;
  korva::toolkit::ToolButton* B_Sair;

  // True while a report action runs.
  bool actionRunning() const { return BotaoClicado; }

 protected:
  // The report actions; the base's do nothing.
  virtual void B_VisualizaClick(QObject* Sender);
  virtual void B_ImprimeClick(QObject* Sender);
  // Closes the window: a modal window ends its loop, a non-modal one is hidden.
  void B_SairClick(QObject* Sender);

  // The derived window's showing logic (filling its lists, today's date), run each time the program
  // shows the window, after the base's own showing; errors reach the default error display.
  virtual void FormShow() {}

  // A prepared report to the preview window (sender B_Visualiza) or to the printer through the
  // print dialog (any other sender: B_Imprime). Printing produces the pages anew.
  void ShowOrPrint(QObject* Sender, korva::report::Report& report);

  void onCreate() override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void ExecutaVisualiza(QObject* Sender);
  void ExecutaImprime(QObject* Sender);
  void runReportAction(const korva::toolkit::NotifyEvent& action, QObject* Sender);
  void takeFocusFromControls();

  bool BotaoClicado = false;
  korva::toolkit::NotifyEvent EventoVisualizaFilho;
  korva::toolkit::NotifyEvent EventoImprimeFilho;
};
