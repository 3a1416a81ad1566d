#include "reports/common/date_box.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include "platform/toolkit/beep.h"

namespace korva::reports {
namespace {

// The day the box holds when it holds no date: day zero of the module's date values.
const QDate kNoDate(1899, 12, 30);

bool opensCalendar(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  return (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
         (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

// Keys that move the caret or the selection, which the line edit handles as any edit does.
bool movesCaret(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return !(event->modifiers() & Qt::AltModifier);
    default:
      return false;
  }
}

// A focus lost to a pop-up (the calendar) or to another program is no leaving of the box.
bool leavesTheBox(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(true);
  setMinimumDate(kNoDate);
  setSpecialValueText(emptyDateMask());
  // The mask is kept here, key by key; the line edit must not judge the unfinished text itself.
  lineEdit()->setValidator(nullptr);
}

bool DateBox::focusNextPrevChild(bool next) {
  return QWidget::focusNextPrevChild(next);
}

DateMaskState DateBox::maskState() const {
  const QLineEdit* edit = lineEdit();
  DateMaskState state;
  state.text = edit->text();
  state.cursor = edit->cursorPosition();
  state.selectionStart = edit->hasSelectedText() ? edit->selectionStart() : state.cursor;
  state.selectionLength = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
  return state;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  if (handleEditingKey(event)) {
    event->accept();
    return;
  }
  QDateEdit::keyPressEvent(event);
}

bool DateBox::handleEditingKey(QKeyEvent* event) {
  if (handleClipboardKey(event)) return true;
  if (opensCalendar(event)) {
    openCalendar();
  } else if (event->key() == Qt::Key_Backspace) {
    apply(keys_.backspace(maskState()));
  } else if (event->key() == Qt::Key_Delete) {
    apply(keys_.erase(maskState()));
  } else if (movesCaret(event)) {
    QCoreApplication::sendEvent(lineEdit(), event);
  } else if (!event->text().isEmpty() && event->text()[0].isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    apply(keys_.type(maskState(), event->text()[0]));
  } else {
    return false;
  }
  return true;
}

bool DateBox::handleClipboardKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    lineEdit()->selectAll();
  } else if (event->matches(QKeySequence::Copy)) {
    lineEdit()->copy();
  } else if (event->matches(QKeySequence::Cut)) {
    lineEdit()->copy();
    apply(keys_.erase(maskState()));
  } else if (event->matches(QKeySequence::Paste)) {
    apply(keys_.paste(maskState(), QApplication::clipboard()->text()));
  } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    // The mask has no history to go back to; the key does nothing.
  } else {
    return false;
  }
  return true;
}

void DateBox::apply(const DateMaskKeys::Result& result) {
  if (result.beep) korva::toolkit::beep();
  if (result.accepted) showMask(result.after);
}

void DateBox::showMask(const DateMaskState& state) {
  // The date follows the mask at every key, so whoever reads the box meanwhile (a picker button,
  // a leave handler) never gets the date that was there before the typing began.
  const QDate typed = dateOfMask(state.text);
  setDate(typed.isValid() ? typed : kNoDate);
  lineEdit()->setText(state.text);
  if (state.selectionLength > 0)
    lineEdit()->setSelection(state.selectionStart, state.selectionLength);
  else
    lineEdit()->setCursorPosition(state.cursor);
}

void DateBox::focusInEvent(QFocusEvent* event) {
  QDateEdit::focusInEvent(event);
  // Entered by the keyboard, the whole date is selected, so typing replaces it; a click leaves
  // the caret where it fell.
  if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason &&
      event->reason() != Qt::ActiveWindowFocusReason)
    lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  const QString text = lineEdit()->text();
  if (!isEmptyMask(text) && !dateOfMask(text).isValid()) {
    if (leavesTheBox(event->reason())) korva::toolkit::beep();
    showMask({emptyDateMask(), 0, 0, 0});
  }
  QDateEdit::focusOutEvent(event);
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
  if (input == specialValueText() || dateOfMask(input).isValid()) return QDateEdit::validate(input, pos);
  return QValidator::Intermediate;
}

void DateBox::fixup(QString&) const {}

void DateBox::openCalendar() {
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QPoint arrow =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
  // The toolkit opens the calendar on a press on the arrow; the keys take the same road.
  QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QDateEdit::mousePressEvent(&press);
  if (!hasDate() && calendarWidget()) {
    const QDate today = QDate::currentDate();
    calendarWidget()->setCurrentPage(today.year(), today.month());
  }
}

}  // namespace korva::reports
