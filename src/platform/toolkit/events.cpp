/*
 * Turns whatever a handler throws into a false result, after showing it where a message is due.
 */
#include "platform/toolkit/events.h"

#include <QString>

#include "platform/toolkit/message_box.h"

namespace korva::toolkit {

void abortSilently() {
  throw SilentAbort();
}

bool runEvent(const std::function<void()>& handler) noexcept {
  // SilentAbort derives from std::exception, so its clause must come first, or silent aborts would
  // be shown as errors.
  try {
    handler();
    return true;
  } catch (const SilentAbort&) {
    return false;
  } catch (const std::exception& error) {
    showException(error);
    return false;
  } catch (...) {
    // An exception escaping from here would terminate the program, because the function is
    // noexcept.
    try {
      showError(QStringLiteral("Erro desconhecido."));
    } catch (...) {
    }
    return false;
  }
}

void callNotify(const NotifyEvent& handler, QObject* sender) {
  if (handler) handler(sender);
}

void showException(const std::exception& error) noexcept {
  try {
    showError(QString::fromUtf8(error.what()));
  } catch (...) {
    // Nothing left to show the error with; the action has ended either way.
  }
}

}  // namespace korva::toolkit
