#include "batch_run.h"

#include <QPrinter>
#include <exception>
#include <memory>

#include "batch_report.h"
#include "library/dbsync_params.h"
#include "library/module.h"
#include "platform/report/pdf_output.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"

namespace korva::apps {

namespace {

// The module from start-up to shut-down, as a host sees it between its first call and LibExit.
class ModuleSession {
 public:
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

QString runWindow(const BatchReport& report, const BatchArguments& arguments,
                  const std::vector<toolkit::MessageRequest>& messages) {
  auto firstMessage = [&] { return messages.empty() ? QString() : messages.front().text; };
  std::unique_ptr<TCF_Print_Form7> window = report.createWindow();
  window->showNonModal();
  if (!messages.empty()) return firstMessage();
  if (const QString error = report.fillWindow(*window, arguments); !error.isEmpty()) return error;
  if (!messages.empty()) return firstMessage();
  window->B_Imprime->click();
  return firstMessage();
}

}  // namespace

QString RunBatchReport(const BatchReport& report, const BatchArguments& arguments, const QString& password) {
  const QString pdf = arguments.text(QStringLiteral("--pdf"));
  report::setArchivalPdfFiles(arguments.has(QStringLiteral("--pdfa")));
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes([&](const toolkit::MessageRequest& m) { messages.push_back(m); });
  bool printed = false;
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printed = true;
    return true;
  });
  try {
    ModuleSession session(arguments, password);
    // An earlier file of that name stays until the new document replaces it whole.
    if (const QString error = runWindow(report, arguments, messages); !error.isEmpty()) return error;
    if (!printed) return QStringLiteral("O arquivo %1 não foi gravado.").arg(pdf);
    return {};
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

}  // namespace korva::apps
