// R03 windows opened, previewed, printed and closed again and again on one connection: no statement
// stays running afterwards (a running statement would pin an old snapshot of the file and hold back
// the plant's log checkpoints), and neither statements nor file handles pile up window after window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "platform/report/page_viewer.h"
#include "platform/sqlite/session.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_window.h"
#include "session/global_library.h"
#include "support/test_paths.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

struct OpenObjects {
  int preparedStatements = 0;
  int runningStatements = 0;
  int fileHandles = 0;  // the database file, its log and the log's index
};

OpenObjects openObjects(const QString& database) {
  OpenObjects open;
  sqlite3* db = Global_Library->DBXConnection.embeddedSession()->handle();
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
    ++open.preparedStatements;
    if (sqlite3_stmt_busy(s)) ++open.runningStatements;
  }
  const QString file = QFileInfo(database).canonicalFilePath();
  for (const QFileInfo& fd :
       QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
    if (fd.symLinkTarget().startsWith(file)) ++open.fileHandles;
  }
  return open;
}

void previewPrintAndClose(const QString& pdf) {
  auto* window = toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
  window->showNonModal();
  window->EnterSlaughterDate(DemoDate());
  toolkit::ScopedModalDriver driver([](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    if (preview) korva::test::producePreviewPages(*preview);
  });
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  window->B_Visualiza->click();
  window->B_Imprime->click();
  window->close();
  delete window;
}

TEST(R03WindowCycles, LeaveNoStatementRunningAndNothingPilingUp) {
  PlantSession sessao;
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes([&](const toolkit::MessageRequest& m) { messages.push_back(m); });
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/r03.pdf");
  for (int i = 0; i < 2; ++i) previewPrintAndClose(pdf);
  const OpenObjects settled = openObjects(DemoFile());
  for (int i = 0; i < 6; ++i) previewPrintAndClose(pdf);
  const OpenObjects later = openObjects(DemoFile());
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(later.runningStatements, 0);
  EXPECT_EQ(later.preparedStatements, settled.preparedStatements) << "statements of closed windows are freed";
  EXPECT_EQ(later.fileHandles, settled.fileHandles) << "one connection, however many windows";
}

}  // namespace
}  // namespace korva::reports::test
