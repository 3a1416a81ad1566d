/*
 * Flat tool bar buttons that paint their own label and pass clicks to a bound handler. Mouse
 * clicks and the access key both end in the clicked signal, which the constructor connects to
 * runClick. Painting has two stages: the style draws the panel, then the icon and caption go into
 * the rectangles computed by layoutCaptionUnderIcon.
 */
#include "platform/toolkit/tool_button.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace korva::toolkit {

ToolButton::ToolButton(const QString& caption, const QString& hint, const QIcon& icon, QWidget* parent)
    : QToolButton(parent) {
  setText(caption);  // the "&" registers the Alt access key
  setToolTip(hint);
  setIcon(icon);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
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
    // A disabled or hidden button does not click, yet the shortcut event still counts as handled.
    if (isEnabled() && isVisible()) click();
    return true;
  }
  return QToolButton::event(event);
}

void ToolButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The style draws the flat panel (hover, pressed) only; the label is laid out here, since the
  // style's own layout of icon, spacing and text is taller than these buttons.
  QStyleOptionToolButton panel = option;
  // Only the copy loses its text and icon; the original option still supplies the pressed state
  // and the style metrics below.
  panel.text.clear();
  panel.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, panel);

  const bool sunken = option.state & QStyle::State_Sunken;
  // While pressed, icon and caption move together by the style's own offset.
  const QPoint shift = sunken ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
                              : QPoint();
  const CaptionLayout layout =
      layoutCaptionUnderIcon(rect().adjusted(1, 0, -1, 0), iconSize(), fontMetrics().height());
  // The layout leaves the icon rectangle empty when the button is too low for one.
  if (!layout.icon.isEmpty())
    icon().paint(&painter, layout.icon.translated(shift), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
  style()->drawItemText(&painter, layout.caption.translated(shift),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                        text(), QPalette::ButtonText);
}

// The caption gets its height first and the icon shrinks to fit the rest. With a 40 x 40 content
// at the origin, a 16 x 16 icon and a line of 13, the side is 16, the total 30 and the top 5, so
// the caption starts at 22. At a height of 24 the side drops to 24 - 13 - 1 = 10.
CaptionLayout layoutCaptionUnderIcon(const QRect& content, const QSize& iconSize, int lineHeight) {
  constexpr int kGap = 1;  // between the icon and the caption's line
  const int captionHeight = std::min(lineHeight, content.height());
  const int side = std::max(0, std::min({iconSize.width(), iconSize.height(),
                                         content.height() - captionHeight - kGap, content.width()}));
  // Without an icon the gap goes too, so the caption alone is centred.
  const int total = side > 0 ? side + kGap + captionHeight : captionHeight;
  const int top = content.top() + (content.height() - total) / 2;
  CaptionLayout layout;
  if (side > 0) layout.icon = QRect(content.left() + (content.width() - side) / 2, top, side, side);
  layout.caption = QRect(content.left(), top + total - captionHeight, content.width(), captionHeight);
  return layout;
}

void ToolButton::runClick() {
  NotifyEvent handler = onClick_;  // the handler may rebind the button while it runs
  runEvent([&] { callNotify(handler, this); });
}

// No handler is bound here; a click only emits the clicked signal.
IconButton::IconButton(const QString& hint, const QIcon& icon, QWidget* parent) : QToolButton(parent) {
  setToolTip(hint);
  setIcon(icon);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace korva::toolkit
