#pragma once
// The dialog that asks where to save a file: the user picks a folder and types a name, or cancels.
// It is Qt's own dialog (not the desktop's), so its texts come from Qt's catalogue in the
// workstation's language, Brazilian Portuguese by default, like the print dialog's.
//
// Tests answer the dialog instead of a person: a ScopedSaveFileDialogHandler receives the request
// and returns the chosen path, or an empty text for a cancelled dialog.

#include <QString>
#include <functional>

class QWidget;

namespace korva::toolkit {

struct SaveFileRequest {
  QString title;          // "Salvar como PDF"
  QString suggestedName;  // the file name offered
  QString filter;         // "Documentos PDF (*.pdf)"
  QString suffix;         // "pdf": added to a typed name without one
};

// The chosen path, or an empty text when the user cancelled.
QString askSaveFileName(const SaveFileRequest& request, QWidget* parent = nullptr);

using SaveFileDialogHandler = std::function<QString(const SaveFileRequest& request)>;

class ScopedSaveFileDialogHandler {
 public:
  explicit ScopedSaveFileDialogHandler(SaveFileDialogHandler handler);
  ~ScopedSaveFileDialogHandler();
  ScopedSaveFileDialogHandler(const ScopedSaveFileDialogHandler&) = delete;
  ScopedSaveFileDialogHandler& operator=(const ScopedSaveFileDialogHandler&) = delete;

 private:
  SaveFileDialogHandler previous_;
};

}  // namespace korva::toolkit
