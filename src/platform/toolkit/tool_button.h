#pragma once
// A flat tool button with a notification handler for its click, like the tool bar buttons of the
// module's windows: icon above a bold navy caption, hint on hover, access key from the "&" in
// the caption (always underlined, as the windows' other controls show theirs), never takes the
// keyboard focus. The handler runs through runEvent(), so its errors reach the default error
// display.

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
  // The caption keeps its full line height (descenders and the access-key underline) at the
  // bottom of the button; the icon takes what is left above it, shrunk when the button is low.
  void paintEvent(QPaintEvent* event) override;

 private:
  void runClick();

  NotifyEvent onClick_;
};

// Where a caption under an icon goes inside a button's `content` rectangle: the caption's whole
// line, the icon above it at most `iconSize` and never over the caption, the two centred together.
struct CaptionLayout {
  QRect icon;
  QRect caption;
};
CaptionLayout layoutCaptionUnderIcon(const QRect& content, const QSize& iconSize, int lineHeight);

// A flat button with an icon only (the page navigation buttons of the preview).
class IconButton : public QToolButton {
  Q_OBJECT

 public:
  IconButton(const QString& hint, const QIcon& icon, QWidget* parent = nullptr);
};

}  // namespace korva::toolkit
