/*
 * Runs one report from start to finish without a person at the screen. RunBatchReport installs
 * handlers that collect message boxes and answer the print dialog, opens a module session, and has
 * runWindow create, fill and click the report window. With a spreadsheet requested, the run goes
 * through the preview, whose rows are exported while it is open; otherwise it prints straight to
 * the PDF. Errors come back as text, and an empty text means success.
 */
#include "batch_run.h"

#include <QPrinter>
#include <exception>
#include <memory>

#include "batch_report.h"
#include "library/dbsync_params.h"
#include "library/module.h"
#include "platform/report/page_viewer.h"
#include "platform/report/pdf_output.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "ui/framework/preview_files.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::apps {

namespace {

// The module from start-up to shut-down, as a host sees it between its first call and LibExit.
class ModuleSession {
 public:
  // Start-up comes before the connection. The company is passed as text, empty when the option was
  // not given.
  ModuleSession(const BatchArguments& arguments, const QString& password) {
    library::IniciaModulo();
    library::DBSyncParams parametros;
    parametros.serverName = arguments.text(QStringLiteral("--database"));
    parametros.userName = arguments.text(QStringLiteral("--user"));
    parametros.password = password;
    parametros.defaultCompany = arguments.text(QStringLiteral("--company"));
    library::OpenMainConnection(parametros);
  }
  ~ModuleSession() { library::ShutDownModule(); }
  ModuleSession(const ModuleSession&) = delete;
  ModuleSession& operator=(const ModuleSession&) = delete;
};

// The messages list grows while the window works, because the handler in RunBatchReport appends to
// it. It is therefore tested again after each step, and any message box counts as a failure, with
// the first one returned as the error. The window is destroyed on return, before the session shuts
// the module down.
QString runWindow(const BatchReport& report, const BatchArguments& arguments,
                  const std::vector<toolkit::MessageRequest>& messages, bool throughPreview) {
  auto firstMessage = [&] { return messages.empty() ? QString() : messages.front().text; };
  std::unique_ptr<TCF_Print_Form7> window = report.createWindow();
  window->showNonModal();
  if (!messages.empty()) return firstMessage();
  if (const QString error = report.fillWindow(*window, arguments); !error.isEmpty()) return error;
  if (!messages.empty()) return firstMessage();
  (throughPreview ? window->B_Visualiza : window->B_Imprime)->click();
  return firstMessage();
}

// The spreadsheets come from the preview, as a user exports them there; the PDF then too, saved
// as the preview saves it (the same bytes as printing it).
QString runThroughPreview(const BatchReport& report, const BatchArguments& arguments,
                          const std::vector<toolkit::MessageRequest>& messages, QStringList& written) {
  QString failure;
  bool ran = false;
  // Must be in place before runWindow, whose click opens the preview. Other modal forms are
  // ignored, and ran limits the export to the first preview.
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    if (preview == nullptr || ran) return;
    ran = true;
    // Errors are kept in failure and returned after the click, rather than thrown through the
    // toolkit code that called this.
    try {
      const QString pdf = arguments.text(QStringLiteral("--pdf"));
      if (!pdf.isEmpty()) {
        preview->ppViewer1->savePdf(pdf);
        // Added only once savePdf has returned, so the PDF stays listed even if the spreadsheets
        // then fail.
        written << pdf;
      }
      written << ui::writePreviewRows(*preview->ppViewer1, arguments.text(QStringLiteral("--xlsx")),
                                      arguments.text(QStringLiteral("--csv")));
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
  });
  // A message from the window takes precedence over an export error; ran is tested last, for a run
  // that showed no message and opened no preview.
  if (const QString error = runWindow(report, arguments, messages, true); !error.isEmpty()) return error;
  if (!failure.isEmpty()) return failure;
  if (!ran) return QStringLiteral("O relatório não foi gerado.");
  return {};
}

}  // namespace

QString RunBatchReport(const BatchReport& report, const BatchArguments& arguments, const QString& password,
                       QStringList& written) {
  const QString pdf = arguments.text(QStringLiteral("--pdf"));
  const bool sheets = arguments.has(QStringLiteral("--xlsx")) || arguments.has(QStringLiteral("--csv"));
  // Set on each run, so a run without --pdfa does not inherit the setting of an earlier one.
  report::setArchivalPdfFiles(arguments.has(QStringLiteral("--pdfa")));
  std::vector<toolkit::MessageRequest> messages;
  // Declared before the session, as is the list it fills, so both outlive the session and its
  // shut-down.
  toolkit::ScopedMessageBoxHandler boxes([&](const toolkit::MessageRequest& m) { messages.push_back(m); });
  bool printed = false;
  // Stands in for the person at the print dialog, directing the output to the PDF. If printed
  // stays false, the print button never got as far as the dialog.
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printed = true;
    return true;
  });
  try {
    ModuleSession session(arguments, password);
    // An earlier file of that name stays until the new document replaces it whole.
    if (sheets) return runThroughPreview(report, arguments, messages, written);
    if (const QString error = runWindow(report, arguments, messages, false); !error.isEmpty()) return error;
    if (!printed) return QStringLiteral("O arquivo %1 não foi gravado.").arg(pdf);
    written << pdf;
    return {};
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

}  // namespace korva::apps
