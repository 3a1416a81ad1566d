#pragma once
// Event handlers of the module's windows and how their errors end.
//
// Qt must never see an exception leave an event handler, so every handler that a widget runs goes
// through runEvent(): a SilentAbort ends the handler quietly, any other error reaches the default
// error display (an error message box with the error's text) and the window stays usable.

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>

namespace korva::toolkit {

// A notification handler: called with the object that raised the event.
using NotifyEvent = std::function<void(QObject* sender)>;

// Ends the current action with no message (for example a second click on a busy button).
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operação cancelada."; }
};

[[noreturn]] void abortSilently();

// Runs one event handler as the toolkit's message loop would. Returns false when the handler
// ended with an error (shown) or a silent abort (not shown).
bool runEvent(const std::function<void()>& handler) noexcept;

// Calls a notification handler when one is set; errors go to the caller.
void callNotify(const NotifyEvent& handler, QObject* sender);

// The default error display: an error message box with the error's text.
void showException(const std::exception& error) noexcept;

// Connects a signal to a handler that runs through runEvent(). The handler takes the signal's
// arguments or none.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectEvent(Sender* sender, Signal signal, QObject* context, Handler handler) {
  return QObject::connect(sender, signal, context, [handler](auto&&... args) {
    runEvent([&] {
      if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
        handler(args...);
      else
        handler();
    });
  });
}

}  // namespace korva::toolkit
