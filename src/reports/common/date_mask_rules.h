#pragma once
// The typing rules of the slaughter date box, apart from the widget: a masked "dd/mm/yyyy" editor.
// Digits fill the mask from the caret (overwriting, the separators skipped), a typed "/" moves to
// the next part, Backspace and Delete blank what is selected or the digit beside the caret; a
// mask with no digit is "no date", a mask that is not a whole valid date reads as no date either.

#include <QChar>
#include <QDate>
#include <QString>

namespace korva::reports {

// The text of the box and where its caret and selection are.
struct DateMaskState {
  QString text;
  int cursor = 0;
  int selectionStart = 0;
  int selectionLength = 0;

  bool operator==(const DateMaskState&) const = default;
};

inline constexpr QChar kMaskBlank = QLatin1Char('_');

// "__/__/____": the box holding no date.
QString emptyDateMask();
// The date as the mask shows it, "dd/mm/yyyy".
QString dateMaskText(const QDate& date);
// The date the mask holds: invalid unless every digit is typed and they make a date after
// 30/12/1899 (day zero of the module's date values, which reads as "no date").
QDate dateOfMask(const QString& text);
bool isEmptyMask(const QString& text);

class DateMaskKeys {
 public:
  struct Result {
    bool accepted;  // false: the key changed nothing
    DateMaskState after;
    bool beep = false;
  };

  // A typed character: a digit or "/"; anything else is refused with a beep.
  Result type(const DateMaskState& before, QChar key) const;
  // A pasted text: its digits and "/" typed one after another from the caret.
  Result paste(const DateMaskState& before, const QString& text) const;
  Result backspace(const DateMaskState& before) const;
  Result erase(const DateMaskState& before) const;  // the Delete key

 private:
  Result typeDigit(const DateMaskState& before, QChar digit) const;
  Result typeSeparator(const DateMaskState& before) const;
};

}  // namespace korva::reports
