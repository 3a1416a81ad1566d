/*
 * Lets an installed handler or Qt's print dialog set up the caller's printer and reports whether
 * the choice was accepted. An installed handler decides alone, and the parent is then ignored.
 */
#include "platform/toolkit/print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace korva::toolkit {
namespace {
PrintDialogHandler& installedHandler() {
  static PrintDialogHandler handler;
  return handler;
}
}  // namespace

bool askPrinter(QPrinter& printer, QWidget* parent) {
  if (installedHandler()) return installedHandler()(printer);
  QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
  // Cancelling and closing the dialog both give false.
  return dialog.exec() == QDialog::Accepted;
}

ScopedPrintDialogHandler::ScopedPrintDialogHandler(PrintDialogHandler handler)
    : previous_(std::exchange(installedHandler(), std::move(handler))) {}

ScopedPrintDialogHandler::~ScopedPrintDialogHandler() {
  installedHandler() = std::move(previous_);
}

}  // namespace korva::toolkit
