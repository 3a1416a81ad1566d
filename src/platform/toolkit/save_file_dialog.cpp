/*
 * Asks for a save path, either from the installed handler or from a modal Qt file dialog.
 */
#include "platform/toolkit/save_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <utility>

namespace korva::toolkit {
namespace {
// A function-local static is built at first use, so a handler can be installed however early the
// scope object is created.
SaveFileDialogHandler& installedHandler() {
  static SaveFileDialogHandler handler;
  return handler;
}
}  // namespace

QString askSaveFileName(const SaveFileRequest& request, QWidget* parent) {
  if (installedHandler()) return installedHandler()(request);
  QFileDialog dialog(parent ? parent : QApplication::activeWindow(), request.title);
  // The desktop's dialog would speak the desktop's language; Qt's speaks the module's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.suffix);
  dialog.selectFile(request.suggestedName);
  // Cancelling and accepting without a selection give the same empty result.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// The replaced handler is kept and put back by the destructor, so nested scopes must end in
// reverse order of creation.
ScopedSaveFileDialogHandler::ScopedSaveFileDialogHandler(SaveFileDialogHandler handler)
    : previous_(std::exchange(installedHandler(), std::move(handler))) {}

ScopedSaveFileDialogHandler::~ScopedSaveFileDialogHandler() {
  installedHandler() = std::move(previous_);
}

}  // namespace korva::toolkit
