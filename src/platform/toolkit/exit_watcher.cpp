/*
 * Filters a control's events and runs the handler when a focus loss counts as leaving the control.
 */
#include "platform/toolkit/exit_watcher.h"

#include <QFocusEvent>
#include <QWidget>

#include "platform/toolkit/events.h"

namespace korva::toolkit {

ExitWatcher::ExitWatcher(QWidget* control, std::function<void()> handler)
    : QObject(control), handler_(std::move(handler)) {
  control->installEventFilter(this);
}

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) runEvent(handler_);
  }
  // The base filter returns false, so the control still receives the event, after the handler has
  // run.
  return QObject::eventFilter(watched, event);
}

}  // namespace korva::toolkit
