#pragma once
// The slaughter date box of the report windows: a masked "dd/mm/yyyy" editor with a calendar.
// Digits typed anywhere fill the mask from the caret (DateMaskKeys holds the rules), whatever
// way the focus came; Ctrl+A then Backspace or Delete empties the mask, which is "no date": the
// box's date is then 30/12/1899, day zero of the module's date values, so "date value zero or
// less" reads it as none. A typed text that is not a whole valid date is "no date" as well, and
// on leaving the box it gives way to the empty mask, with a beep. Alt+Down and F4 open the
// calendar, as a click on the arrow does. Tab leaves the box for the next control, as in every
// other control of the window, instead of walking through day, month and year.

#include <QDateEdit>

#include "reports/common/date_mask_rules.h"

namespace korva::reports {

class DateBox : public QDateEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

  // The box holds a date (not the empty mask, nor an unfinished or impossible one).
  bool hasDate() const { return date() > minimumDate(); }
  // What the box shows and where its caret is.
  DateMaskState maskState() const;
  // Opens the calendar below the box (on today's month when the box holds no date).
  void openCalendar();

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Only the empty mask and a whole valid date are taken: the toolkit's own reading would make
  // 31/02 the 28th, a different day from the one typed.
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 private:
  bool handleEditingKey(QKeyEvent* event);
  bool handleClipboardKey(QKeyEvent* event);  // select all, copy, cut, paste, undo
  void apply(const DateMaskKeys::Result& result);
  void showMask(const DateMaskState& state);

  DateMaskKeys keys_;
};

}  // namespace korva::reports
