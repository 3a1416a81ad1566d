/*
 * Puts a dispatch layer between the two report buttons and the handlers bound to them. The
 * constructor binds the virtual click methods, a derived constructor may rebind them, and
 * FormCreate, reached through onCreate, then saves what it finds and installs the dispatchers
 * instead. From then on a click passes through runReportAction to the saved handler, which can
 * hand a prepared report to ShowOrPrint. Both commands share BotaoClicado, so a running preview
 * also holds off a print.
 */
#include "ui/framework/tcf_print_form7.h"

#include <QShowEvent>

#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/icons.h"
#include "ui/framework/tcf_preview7.h"

using korva::toolkit::drawIcon;
using korva::toolkit::IconKind;
using korva::toolkit::ToolButton;

namespace {

ToolButton* commandButton(const QString& caption, const QString& hint, IconKind icon, const char* name) {
  auto* button = new ToolButton(caption, hint, drawIcon(icon, 12));
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(65, 26);
  button->setIconSize(QSize(12, 12));
  return button;
}

}  // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* owner) : TCF_Global_Form7(owner) {
  setObjectName(QStringLiteral("CF_Print_Form7"));
  setWindowTitle(QStringLiteral("Relatorio"));
  // Only the system menu among the border icons: no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  B_Visualiza = commandButton(QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"),
                              IconKind::Preview, "B_Visualiza");
  B_Imprime = commandButton(QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                            IconKind::Print, "B_Imprime");
  B_Sair =
      commandButton(QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), IconKind::Exit, "B_Sair");
  addToToolBar(B_Visualiza);
  addToToolBar(B_Imprime);
  Template_Separator2 = addToolBarSeparator(8);
  Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
  addToToolBar(B_Sair);

  // The design-time bindings; a derived window may rebind them in its constructor.
  B_Visualiza->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
  // The virtual method is looked up at click time, so a derived override runs although the binding
  // is made in this constructor.
  B_Imprime->setOnClick([this](QObject* Sender) { B_ImprimeClick(Sender); });
  // FormCreate leaves this binding alone, so closing does not pass through the one-action check.
  B_Sair->setOnClick([this](QObject* Sender) { B_SairClick(Sender); });
}

void TCF_Print_Form7::B_VisualizaClick(QObject*) {}
void TCF_Print_Form7::B_ImprimeClick(QObject*) {}
void TCF_Print_Form7::B_SairClick(QObject*) {
  close();
}

void TCF_Print_Form7::onCreate() {
  FormCreate();
}

void TCF_Print_Form7::showEvent(QShowEvent* event) {
  TCF_Global_Form7::showEvent(event);
  // Only the program's showings: the window system re-showing a restored window is no new showing.
  if (!event->spontaneous()) korva::toolkit::runEvent([this] { FormShow(); });
}

void TCF_Print_Form7::ShowOrPrint(QObject* Sender, korva::report::Report& report) {
  if (Sender == B_Visualiza) {
    TCF_Preview7::showReport(this, &report);
    return;
  }
  // This viewer lives only for the print call; the report stays the caller's.
  korva::report::PageViewer printer;
  printer.attachReport(&report);
  printer.print();
}

void TCF_Print_Form7::FormCreate() {
  korva::toolkit::ModuleApplication::processPendingMessages();
  // The handlers must be saved before the buttons are rebound, and only once: a second pass would
  // save the dispatchers themselves, and a click would then meet its own BotaoClicado flag instead
  // of reaching the report action.
  EventoVisualizaFilho = B_Visualiza->onClick();
  EventoImprimeFilho = B_Imprime->onClick();
  B_Visualiza->setOnClick([this](QObject* Sender) { ExecutaVisualiza(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { ExecutaImprime(Sender); });
  BotaoClicado = false;
}

void TCF_Print_Form7::ExecutaVisualiza(QObject* Sender) {
  runReportAction(EventoVisualizaFilho, Sender);
}

void TCF_Print_Form7::ExecutaImprime(QObject* Sender) {
  runReportAction(EventoImprimeFilho, Sender);
}

void TCF_Print_Form7::runReportAction(const korva::toolkit::NotifyEvent& action, QObject* Sender) {
  takeFocusFromControls();
  // This test comes before the guard exists, so a click refused during a running action does not
  // clear that action's flag.
  if (BotaoClicado) korva::toolkit::abortSilently();
  BotaoClicado = true;
  // The destructor clears the flag on a normal return and when the action throws, so a failed
  // report does not block the next click.
  struct ReleaseGuard {
    bool& flag;
    ~ReleaseGuard() { flag = false; }
  } release{BotaoClicado};
  korva::toolkit::callNotify(action, Sender);
}

void TCF_Print_Form7::takeFocusFromControls() {
  // The window takes the focus itself, so the focused control's leave handling (edits finished,
  // typed lists written to the selection table) runs before the report action.
  setFocus(Qt::OtherFocusReason);
}
