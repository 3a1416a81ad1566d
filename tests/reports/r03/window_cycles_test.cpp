// R03 windows opened, previewed, printed and closed again and again on one connection: no statement
// stays running afterwards (a running statement would pin an old snapshot of the file and hold back
// the plant's log checkpoints), and neither statements nor file handles pile up window after window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QToolButton>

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

// What the style and the icons cache for a window, under the keys of its widgets' palettes and of its
// icons: a key new to each window leaves the cached drawings and their keys behind it when it closes.
struct CacheKeys {
  qint64 comboPalette = 0;
  qint64 previewIcon = 0;
  qint64 pickerIcon = 0;
  QColor text;

  bool operator==(const CacheKeys& other) const {
    return comboPalette == other.comboPalette && previewIcon == other.previewIcon &&
           pickerIcon == other.pickerIcon;
  }
};

CacheKeys openAndClose() {
  auto* window = toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
  window->showNonModal();
  CacheKeys keys;
  const QList<QComboBox*> combos = window->findChildren<QComboBox*>();
  if (!combos.isEmpty()) keys.comboPalette = combos.front()->palette().cacheKey();
  keys.previewIcon = window->B_Visualiza->icon().cacheKey();
  for (QToolButton* button : window->findChildren<QToolButton*>()) {
    if (button->parent() != window->B_Visualiza->parent() && !button->icon().isNull())
      keys.pickerIcon = button->icon().cacheKey();
  }
  keys.text = combos.isEmpty() ? QColor() : combos.front()->palette().color(QPalette::Text);
  window->close();
  delete window;
  return keys;
}

TEST(R03WindowCycles, ShareTheStylesCachedDrawingsWindowAfterWindow) {
  if (QApplication::palette().color(QPalette::Text) != Qt::black)
    GTEST_SKIP() << "the application's palette has no black text here: each window sets its own";
  PlantSession sessao;
  const CacheKeys first = openAndClose();
  const CacheKeys second = openAndClose();
  ASSERT_NE(first.comboPalette, 0) << "the window has its lists";
  ASSERT_NE(first.pickerIcon, 0) << "the window has its pickers";
  EXPECT_EQ(first.comboPalette, second.comboPalette) << "the lists are drawn with one palette";
  EXPECT_EQ(first.previewIcon, second.previewIcon) << "the tool bar's icons are drawn once";
  EXPECT_EQ(first.pickerIcon, second.pickerIcon) << "the pickers' icon is drawn once";
  EXPECT_EQ(first.text, QColor(Qt::black));
  EXPECT_EQ(second.text, QColor(Qt::black));
}

}  // namespace
}  // namespace korva::reports::test
