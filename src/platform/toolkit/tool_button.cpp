/*
 * Builds flat tool-bar buttons and leads mouse clicks and the access key to one bound handler.
 * Both ways end in the clicked signal, which runs runClick().
 */
#include "platform/toolkit/tool_button.h"

#include <QEvent>

namespace korva::toolkit {

ToolButton::ToolButton(const QString& caption, const QString& hint, const QIcon& icon, QWidget* parent)
    : QToolButton(parent) {
  setText(caption);  // the "&" registers the Alt access key
  setToolTip(hint);
  setIcon(icon);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
  // A click leaves the keyboard focus where it is, so the control being edited does not lose it to
  // the button.
  setFocusPolicy(Qt::NoFocus);
  QFont captionFont(QStringLiteral("MS Sans Serif"), 8);
  captionFont.setBold(true);
  setFont(captionFont);
  QPalette navy = palette();
  navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  setPalette(navy);
  connect(this, &QToolButton::clicked, this, &ToolButton::runClick);
}

bool ToolButton::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    if (isEnabled() && isVisible()) click();
    // The shortcut counts as handled even when the button is disabled or hidden, so the base class
    // never starts its animated click.
    return true;
  }
  return QToolButton::event(event);
}

void ToolButton::runClick() {
  NotifyEvent handler = onClick_;  // the handler may rebind the button while it runs
  runEvent([&] { callNotify(handler, this); });
}

IconButton::IconButton(const QString& hint, const QIcon& icon, QWidget* parent) : QToolButton(parent) {
  setToolTip(hint);
  setIcon(icon);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace korva::toolkit
