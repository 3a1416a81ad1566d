#include "ui/framework/tnum_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/toolkit/beep.h"

using korva::toolkit::runEvent;
using korva::ui::NumEditKeyFilter;
using korva::ui::NumEditState;

namespace {

// The character a key press types, as the window system delivers it to a control; a null
// character for keys that type nothing (arrows, Delete, function keys, other shortcuts).
QChar typedCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers chording =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (chording == Qt::ControlModifier) {
    switch (event.key()) {
      case Qt::Key_C:
        return korva::ui::kCopy;
      case Qt::Key_X:
        return korva::ui::kCut;
      case Qt::Key_V:
        return korva::ui::kPaste;
      default:
        return {};
    }
  }
  if (chording) return {};
  switch (event.key()) {
    case Qt::Key_Backspace:
      return korva::ui::kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(0x0D);
    case Qt::Key_Escape:
      return QChar(0x1B);
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return {};
  return text.at(0);
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValue(0);
}

QChar TNumEdit::decimalSeparator() const {
  return locale().decimalPoint().at(0);
}

double TNumEdit::value() const {
  return korva::ui::numEditValue(text(), decimalSeparator(), objectName());
}

void TNumEdit::setValue(double value) {
  setText(korva::ui::numEditFixedText(value, FDecimals, decimalSeparator()));
  if (hasFocus()) selectAll();
  update();
}

void TNumEdit::setDecimals(int decimals) {
  const double current = value();
  FDecimals = std::clamp(decimals, 0, 255);
  setValue(current);
}

void TNumEdit::setShowSeparator(bool show) {
  FShowSeparator = show;
  update();
}

NumEditState TNumEdit::state() const {
  NumEditState s;
  s.text = text();
  s.cursor = cursorPosition();
  s.selectionStart = hasSelectedText() ? selectionStart() : s.cursor;
  s.selectionLength = hasSelectedText() ? static_cast<int>(selectedText().length()) : 0;
  return s;
}

void TNumEdit::applyState(const NumEditState& s) {
  if (s.text != text()) setText(s.text);
  if (s.selectionLength > 0)
    setSelection(s.selectionStart, s.selectionLength);
  else
    setCursorPosition(s.cursor);
}

bool TNumEdit::event(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QLineEdit::event(event);
  // The window's shortcuts (menu items, Esc) win over the box, except for the characters the
  // box types and its clipboard keys.
  auto* key = static_cast<QKeyEvent*>(event);
  const QChar typed = typedCharacter(*key);
  const bool chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool boxKey = typed.isNull() ? !chord : typed != QChar(0x1B);
  if (!boxKey) return QWidget::event(event);  // left unaccepted: the shortcut runs
  if (typed.isNull()) return QLineEdit::event(event);
  event->accept();
  return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  if (onKeyDown_) runEvent([&] { onKeyDown_(this, key, event->modifiers()); });
  if (key == 0) return;
  const QChar typed = typedCharacter(*event);
  if (typed.isNull()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  typeCharacter(typed);
}

void TNumEdit::typeCharacter(QChar typed) {
  const NumEditKeyFilter filter(FDecimals, decimalSeparator());
  const NumEditState before = state();
  const NumEditKeyFilter::Result result = filter.type(before, typed);
  switch (result.outcome) {
    case NumEditKeyFilter::Outcome::Refused:
      if (result.beep) korva::toolkit::beep();
      return;
    case NumEditKeyFilter::Outcome::Applied:
      // The box does not scroll: a character that would not fit is not taken.
      if (result.after.text.length() > before.text.length() && !textFits(result.after.text)) return;
      applyState(result.after);
      return;
    case NumEditKeyFilter::Outcome::Clipboard:
      applyState(result.after);
      performClipboard(result.key);
      return;
  }
}

void TNumEdit::performClipboard(QChar key) {
  if (key == korva::ui::kCopy)
    copy();
  else if (key == korva::ui::kCut)
    cut();
  else
    paste();
}

bool TNumEdit::textFits(const QString& candidate) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  const int room = contents.width() - margins.left() - margins.right() - 2 * 2 - 1;  // side margins, caret
  return fontMetrics().horizontalAdvance(candidate) <= room;
}

void TNumEdit::showFixedText() {
  setText(korva::ui::numEditFixedText(value(), FDecimals, decimalSeparator()));
  selectAll();
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The focus coming back with its window (after a message box, a menu) is no entry.
  if (entered_) return;
  entered_ = true;
  showFixedText();
  selectAllOnMousePress_ = event->reason() == Qt::MouseFocusReason;
  if (onEnter_) runEvent([&] { onEnter_(this); });
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (selectAllOnMousePress_) {
    // The click that brought the focus selects the whole text instead of placing the caret.
    selectAllOnMousePress_ = false;
    selectAll();
  }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  selectAllOnMousePress_ = false;
  // Another window taking over (a message box, a menu) is not leaving the box.
  if (!entered_ || event->reason() == Qt::ActiveWindowFocusReason ||
      event->reason() == Qt::PopupFocusReason) {
    update();
    return;
  }
  entered_ = false;
  const double current = value();
  if (hasRange() && (current < FMinValue || current > FMaxValue)) {
    if (FOnOutOfRange)
      runEvent([&] { FOnOutOfRange(this); });
    else
      korva::toolkit::beep();
    selectAll();
    entered_ = true;  // the box keeps the focus: this is no new entry
    setFocus(Qt::OtherFocusReason);
    return;
  }
  update();
  if (onExit_) runEvent([&] { onExit_(this); });
}

void TNumEdit::hideEvent(QHideEvent* event) {
  // The next showing of the window enters the box anew.
  entered_ = false;
  QLineEdit::hideEvent(event);
}

void TNumEdit::paintEvent(QPaintEvent* event) {
  if (hasFocus()) {
    QLineEdit::paintEvent(event);
    return;
  }
  drawValue();
}

void TNumEdit::drawValue() {
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  QRect area =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  area.adjust(2, 0, -2, 0);
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignRight) area.adjust(0, 0, -1, 0);
  painter.setFont(font());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(area, horizontal | Qt::AlignVCenter,
                   korva::ui::numEditDisplayText(value(), FDecimals, FShowSeparator, locale()));
}
