#pragma once
// Message boxes of the module: information, warning and error, each with a single OK button.
//
// Tests see every box instead of a person: a ScopedMessageBoxHandler receives the request
// (kind, title, text) and answers it; while one is installed no real box is shown.

#include <QString>
#include <functional>

class QWidget;

namespace korva::toolkit {

enum class MessageKind { Information, Warning, Error };

struct MessageRequest {
  MessageKind kind;
  QString title;
  QString text;
};

// The title each kind of box carries.
QString messageTitle(MessageKind kind);

// Each returns when the user has pressed OK. `parent` defaults to the active window.
void showInformation(const QString& text, QWidget* parent = nullptr);
void showWarning(const QString& text, QWidget* parent = nullptr);
void showError(const QString& text, QWidget* parent = nullptr);
void showMessage(MessageKind kind, const QString& text, QWidget* parent = nullptr);

using MessageBoxHandler = std::function<void(const MessageRequest&)>;

// Test seam: routes every message box to `handler` for the lifetime of this object.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
  ~ScopedMessageBoxHandler();
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler previous_;
};

}  // namespace korva::toolkit
