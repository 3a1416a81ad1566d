#pragma once
// The print dialog: the user picks a printer (or a PDF file), copies and pages, or cancels.
//
// Tests answer the dialog instead of a person: a ScopedPrintDialogHandler receives the printer
// the dialog would edit, may set it up (for example to write a PDF file) and answers accept or
// cancel.

#include <functional>

class QPrinter;
class QWidget;

namespace korva::toolkit {

// True when the user accepted; `printer` then holds the choices.
bool askPrinter(QPrinter& printer, QWidget* parent = nullptr);

using PrintDialogHandler = std::function<bool(QPrinter& printer)>;

class ScopedPrintDialogHandler {
 public:
  explicit ScopedPrintDialogHandler(PrintDialogHandler handler);
  ~ScopedPrintDialogHandler();
  ScopedPrintDialogHandler(const ScopedPrintDialogHandler&) = delete;
  ScopedPrintDialogHandler& operator=(const ScopedPrintDialogHandler&) = delete;

 private:
  PrintDialogHandler previous_;
};

}  // namespace korva::toolkit
