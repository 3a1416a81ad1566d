// The beep, the wait cursor and the print dialog, through their seams.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>
#include <stdexcept>

#include "platform/toolkit/beep.h"
#include "platform/toolkit/print_dialog.h"
#include "platform/toolkit/wait_cursor.h"
#include "support/test_paths.h"

using namespace korva::toolkit;

TEST(Beep, CounterSeesEveryBeepAndNestedCountersAreSeparate) {
  ScopedBeepCounter outer;
  beep();
  {
    // While this counter lives it takes the beeps in place of the outer one. Of the four beeps the
    // outer counter sees the first and the last, so it ends at 2 and not 4.
    ScopedBeepCounter inner;
    beep();
    beep();
    EXPECT_EQ(inner.count(), 2);
  }
  beep();
  EXPECT_EQ(outer.count(), 2);
}

TEST(SqlWaitCursorTest, ShowsTheWaitCursorOnceForNestedStatements) {
  // The cursor checks below compare with null, so they only mean something if no override cursor
  // is active at the start.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    SqlWaitCursor statement;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      SqlWaitCursor nested;
      EXPECT_EQ(SqlWaitCursor::depth(), 2);
    }
    // The nested statement has ended and the depth is back to 1; the cursor must stay until the
    // outer statement ends too.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(SqlWaitCursor::depth(), 0);
}

TEST(SqlWaitCursorTest, NormalCursorComesBackWhenTheStatementFails) {
  try {
    SqlWaitCursor statement;
    // Unwinding destroys the cursor object before the catch block is entered, so the check after
    // it sees the cursor already restored.
    throw std::runtime_error("ORA-00942: a tabela ou view não existe");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(PrintDialog, SeamAnswersAndSetsUpThePrinter) {
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/saida.pdf");
  // Answers in place of the dialog. It receives the caller's own printer, so the settings made
  // here show up in the printer below, and its return value becomes the result of askPrinter().
  ScopedPrintDialogHandler answer([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QPrinter printer;
  EXPECT_TRUE(askPrinter(printer));
  EXPECT_EQ(printer.outputFileName(), pdf);
}

TEST(PrintDialog, CancelIsReported) {
  ScopedPrintDialogHandler cancel([](QPrinter&) { return false; });
  QPrinter printer;
  EXPECT_FALSE(askPrinter(printer));
}
