#pragma once
// A flat tool button with a notification handler for its click, like the tool bar buttons of the
// module's windows: icon above a bold navy caption, hint on hover, access key from the "&" in
// the caption, never takes the keyboard focus. The handler runs through runEvent(), so its
// errors reach the default error display.

#include <QToolButton>

#include "platform/toolkit/events.h"

namespace korva::toolkit {

class ToolButton : public QToolButton {
  Q_OBJECT

 public:
  ToolButton(const QString& caption, const QString& hint, const QIcon& icon, QWidget* parent = nullptr);

  // The handler bound to the click (may be empty: the click then does nothing).
  const NotifyEvent& onClick() const { return onClick_; }
  void setOnClick(NotifyEvent handler) { onClick_ = std::move(handler); }

 protected:
  // The access key clicks at once (Qt would animate the press and click on a timer).
  bool event(QEvent* event) override;

 private:
  void runClick();

  NotifyEvent onClick_;
};

// A flat button with an icon only (the page navigation buttons of the preview).
class IconButton : public QToolButton {
  Q_OBJECT

 public:
  IconButton(const QString& hint, const QIcon& icon, QWidget* parent = nullptr);
};

}  // namespace korva::toolkit
