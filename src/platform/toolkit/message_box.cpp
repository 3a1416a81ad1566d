/*
 * Builds a request from kind, title and text and gives it either to the installed handler or to a
 * modal QMessageBox. The handler is tried before ensureQtApplication(), so a message it takes
 * needs no application object.
 */
#include "platform/toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/toolkit/application.h"

namespace korva::toolkit {
namespace {

MessageBoxHandler& installedHandler() {
  static MessageBoxHandler handler;
  return handler;
}

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
  }
  // Reached only with a value outside the enumeration; without a default case, the compiler can
  // warn when a new kind is not handled.
  return QMessageBox::NoIcon;
}

void showRealBox(const MessageRequest& request, QWidget* parent) {
  QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::NoButton, parent);
  // This caption is used as it stands, whereas a standard button would take its text from Qt.
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

QString messageTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QStringLiteral("Informação");
    case MessageKind::Warning:
      return QStringLiteral("Atenção");
    case MessageKind::Error:
      return QStringLiteral("Erro");
  }
  return {};
}

void showMessage(MessageKind kind, const QString& text, QWidget* parent) {
  const MessageRequest request{kind, messageTitle(kind), text};
  if (installedHandler()) {
    installedHandler()(request);
    return;
  }
  // This throws when the host's application has no widgets, so a caller may get an exception
  // instead of a box.
  ModuleApplication::instance().ensureQtApplication();
  showRealBox(request, parent ? parent : QApplication::activeWindow());
}

void showInformation(const QString& text, QWidget* parent) {
  showMessage(MessageKind::Information, text, parent);
}
void showWarning(const QString& text, QWidget* parent) {
  showMessage(MessageKind::Warning, text, parent);
}
void showError(const QString& text, QWidget* parent) {
  showMessage(MessageKind::Error, text, parent);
}

// Scopes nest and must end in reverse order. An empty handler brings the real boxes back for as
// long as its scope lasts.
ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : previous_(std::exchange(installedHandler(), std::move(handler))) {}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler() {
  installedHandler() = std::move(previous_);
}

}  // namespace korva::toolkit
