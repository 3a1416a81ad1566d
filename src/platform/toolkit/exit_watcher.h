#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace korva::toolkit {

// Runs a handler (through runEvent) when a control loses the focus to another control of its
// window: the toolkit's "exit" event. Focus lost because the window itself was deactivated or a
// pop-up opened is not an exit. The watcher belongs to the control.
class ExitWatcher : public QObject {
 public:
  ExitWatcher(QWidget* control, std::function<void()> handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> handler_;
};

}  // namespace korva::toolkit
