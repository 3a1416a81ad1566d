// The page viewer the preview window drives: production, navigation with notifications, zoom,
// scroll bars and printing through the toolkit's print dialog, answered by its test seam with no
// preview window ever created in the process.
#include "platform/report/page_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>

#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"
#include "platform/toolkit/print_dialog.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

// Drives a page viewer over a report of 120 numbered rows, which fills three pages, and watches it
// through its signals, its scroll figures and the files it prints. The fixture attaches the report
// without producing it, so each test starts with no pages and calls producePages itself. A hook on
// the report counts the productions, which shows when printing runs the report again. The print
// tests install a handler that answers the dialog in the user's place and lasts as long as its
// scope.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    rows = numberedRows(120);
    report = simpleReport(rows.get());
    report->beforePrint = [this] { ++productions; };
    viewer.resize(800, 600);
    viewer.attachReport(report.get());
  }
  // The report is given a plain pointer to the rows and the viewer one to the report. Members are
  // destroyed in reverse order, so each user goes before what it points to; keep this order.
  std::unique_ptr<TablePipeline> rows;
  std::unique_ptr<Report> report;
  PageViewer viewer;
  int productions = 0;
};

TEST_F(Viewer, ProducesPagesAndNavigatesWithNotifications) {
  // The spies are set before the first production, so the move from no page to page 1 is recorded
  // too.
  QSignalSpy pages(&viewer, &PageViewer::pageChanged);
  QSignalSpy status(&viewer, &PageViewer::statusChanged);
  EXPECT_EQ(viewer.currentPage(), 0);
  viewer.producePages();
  EXPECT_EQ(productions, 1);
  ASSERT_EQ(viewer.pageCount(), 3);
  EXPECT_EQ(viewer.currentPage(), 1);
  EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 3"));
  viewer.nextPage();
  viewer.lastPage();
  viewer.nextPage();  // already on the last page: no change, no notification
  viewer.priorPage();
  viewer.firstPage();
  viewer.gotoPage(3);
  // Page numbers out of range go to the nearest end: 99 stays on page 3, where the viewer already
  // is, and notifies nothing, while -4 moves to page 1.
  viewer.gotoPage(99);
  viewer.gotoPage(-4);
  QList<int> seen;
  for (const auto& args : pages) seen << args.at(0).toInt();
  // Producing gives 1, then next 2, last 3, prior 2, first 1, page 3, and at last 1 for -4. The
  // two calls that change nothing leave no entry.
  EXPECT_EQ(seen, (QList<int>{1, 2, 3, 2, 1, 3, 1}));
  // The progress text must come before the page text, so it is the first status seen.
  EXPECT_EQ(status.first().at(0).toString(), QStringLiteral("Gerando páginas..."));
  EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de 3"));
}

TEST_F(Viewer, FailedProductionPropagatesAndLeavesNoPages) {
  viewer.producePages();
  // The hook on the detail band throws from within the production, after an earlier one has
  // already given the viewer pages. Those must not stay on show as if they were the new result.
  report->detail().beforePrint = [] {
    throw ReportError(QStringLiteral("ORA-00942: tabela ou visão não existe"));
  };
  EXPECT_THROW(viewer.producePages(), ReportError);
  EXPECT_EQ(viewer.pageCount(), 0);
  EXPECT_EQ(viewer.currentPage(), 0);
  report->detail().beforePrint = nullptr;
  viewer.producePages();
  EXPECT_EQ(viewer.pageCount(), 3) << "a later production succeeds";
}

TEST_F(Viewer, ZoomModesAndScrollBars) {
  viewer.producePages();
  viewer.setZoomMode(PageViewer::ZoomMode::PageWidth);
  // The page is shown with a margin on each side, so the width left for it is the visible width
  // less two margins.
  const int pageWidthPixels = viewer.visibleWidth() - 2 * PageViewer::kPageMargin;
  EXPECT_NEAR(viewer.horizontalRange(), viewer.visibleWidth(), 1)
      << "page width needs no horizontal scrolling";
  // The height follows from the A4 proportions: a page drawn 700 pixels wide is 990 pixels high,
  // and the margins above and below are added to that.
  EXPECT_NEAR(viewer.verticalRange(), pageWidthPixels * 297.0 / 210.0 + 2 * PageViewer::kPageMargin, 2);
  // The range is the full height of the content, so the last position that can be reached is the
  // range less the part in view.
  viewer.setVerticalPosition(viewer.verticalRange() - viewer.visibleHeight());
  EXPECT_EQ(viewer.verticalPosition(), viewer.verticalRange() - viewer.visibleHeight())
      << "bottom of the page";
  EXPECT_GT(viewer.verticalIncrement(), 0);
  EXPECT_GT(viewer.horizontalIncrement(), 0);

  viewer.setZoomMode(PageViewer::ZoomMode::WholePage);
  EXPECT_LE(viewer.verticalRange(), viewer.visibleHeight()) << "whole page fits";
  // Setting a percentage ends the whole-page mode, whose zoom depended on the size of the window.
  viewer.setZoomPercent(150);
  EXPECT_DOUBLE_EQ(viewer.effectiveZoomPercent(), 150.0);
  EXPECT_GT(viewer.horizontalRange(), viewer.visibleWidth());
  viewer.setZoomPercent(10);
  EXPECT_LT(viewer.verticalRange(), viewer.visibleHeight() + 1);
  // Grabbing paints the widget into a pixmap, so the drawing code runs although no window is
  // shown.
  const QImage shot = viewer.grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

// Runs a program to its end and returns what it wrote as UTF-8, which the comparisons with
// accented text need. Not finishing within a minute counts as a test failure.
QString output(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(Viewer, PrintsThroughTheToolkitDialogProducingTheReportAgain) {
  report->documentTitle = QStringLiteral("Relatório Simples");
  viewer.producePages();
  const QString path = korva::test::scratchDir() + QStringLiteral("/impresso.pdf");
  // Starts with the value the test does not expect, so the later check also proves that the
  // handler was called.
  bool landscapeOffered = true;
  QString jobName;
  // The handler gets the printer as the viewer prepared it, then sets what a user would choose.
  // Returning true accepts the dialog.
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    landscapeOffered = printer.pageLayout().orientation() == QPageLayout::Landscape;
    jobName = printer.docName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  });
  EXPECT_TRUE(viewer.print());
  EXPECT_FALSE(landscapeOffered) << "the report is portrait";
  EXPECT_EQ(jobName, QStringLiteral("Relatório Simples"));
  // One production comes from producePages and the second from print.
  EXPECT_EQ(productions, 2) << "printing produces the report again";
  const QString printed = output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  EXPECT_FALSE(printed.contains(QStringLiteral("Página 1 de 3"))) << "only the pages asked for";
  // The pages keep their numbers from the whole report: the file holds two pages, yet its first
  // one reads 2 of 3.
  EXPECT_TRUE(printed.contains(QStringLiteral("Página 2 de 3")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Linha 120")));
  const QString info = output(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           Relatório Simples\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2\n"))) << info.toStdString();
}

TEST_F(Viewer, APdfFileThatCannotBeWrittenIsAnErrorAndKeepsTheEarlierFile) {
  viewer.producePages();
  const QString path = korva::test::scratchDir() + QStringLiteral("/impresso.pdf");
  {
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("anterior");
  }
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  // A Qt message handler is a plain function pointer, so the lambda can capture nothing and needs
  // a static list. The list outlives the test and is therefore cleared before use.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
  try {
    // The limit lasts only to the end of the try block, so it no longer applies when the results
    // are checked.
    korva::test::FileSizeLimit limit(1024);
    viewer.print();
    ADD_FAILURE() << "printed";
  } catch (const ReportError& e) {
    EXPECT_TRUE(
        e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF '%1': ").arg(path)))
        << e.what();
  }
  qInstallMessageHandler(previous);
  // The failure must reach the caller as the exception alone, with no message from Qt beside it.
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("anterior"));
}

// Printing to a file goes through the same writer as the batch command: no name, or a destination
// that is no regular file (here a pipe, as a device would be), is an error naming the reason, and
// the pipe stays a pipe.
TEST_F(Viewer, PrintingToNoFileOrToAPipeIsAnErrorNamingTheReason) {
  viewer.producePages();
  const QString pipe = korva::test::scratchDir() + QStringLiteral("/fila.pdf");
  // Nobody reads from this pipe. Simply opening it for writing would normally wait for a reader,
  // so the destination has to be examined first.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    QString path;
    QString reason;
  };
  const Case cases[] = {
      {QString(), QStringLiteral("o nome do arquivo está vazio")},
      {pipe, QStringLiteral("o destino não é um arquivo comum (é um dispositivo, uma fila ou um soquete)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(c.path);
      return true;
    });
    try {
      viewer.print();
      ADD_FAILURE() << "printed";
    } catch (const ReportError& e) {
      EXPECT_EQ(e.message(),
                QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(c.path, c.reason));
    }
  }
  // lstat looks at the path itself without following links, so a file or a link put in the pipe's
  // place would be noticed.
  struct stat found {};
  ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &found), 0);
  EXPECT_TRUE(S_ISFIFO(found.st_mode));
}

TEST_F(Viewer, CancelledPrintDialogPrintsNothing) {
  viewer.producePages();
  toolkit::ScopedPrintDialogHandler cancel([](QPrinter&) { return false; });
  EXPECT_FALSE(viewer.print());
  // The report is not run again for a dialog that is cancelled.
  EXPECT_EQ(productions, 1);
}

}  // namespace
}  // namespace korva::report::test
