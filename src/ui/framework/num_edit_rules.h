#pragma once
// The rules of the numeric edit control, apart from the widget: how its text reads as a number,
// how a number is written into it, and what each typed character does.

#include <QChar>
#include <QLocale>
#include <QString>

namespace korva::ui {

// The text of the box and where its caret and selection are.
struct NumEditState {
  QString text;
  int cursor = 0;
  int selectionStart = 0;
  int selectionLength = 0;

  bool operator==(const NumEditState&) const = default;
};

// Control characters the key filter lets through (as typed on the keyboard).
inline constexpr QChar kBackspace = QChar(0x08);
inline constexpr QChar kCopy = QChar(0x03);   // Ctrl+C
inline constexpr QChar kCut = QChar(0x18);    // Ctrl+X
inline constexpr QChar kPaste = QChar(0x16);  // Ctrl+V

// Reading: the digits and the first decimal separator of the text, in order, behind a leading
// "0"; negative when the text starts with "-" and holds any digit or separator. Every other
// character (thousands separators, blanks) is ignored. A text equal to `componentName` reads as 0.
double numEditValue(const QString& text, QChar decimalSeparator, const QString& componentName = {});

// Writing: fixed notation with `decimals` places and no thousands separators.
QString numEditFixedText(double value, int decimals, QChar decimalSeparator);

// Drawing an unfocused box: with thousands separators when `showSeparator`, fixed otherwise.
QString numEditDisplayText(double value, int decimals, bool showSeparator, const QLocale& locale);

class NumEditKeyFilter {
 public:
  enum class Outcome {
    Refused,   // the character is dropped (with `beep` when the user should hear it)
    Applied,   // `after` holds the box once the character has taken its effect
    Clipboard  // `after` is the box before the copy, cut or paste the widget performs now
  };

  struct Result {
    Outcome outcome;
    NumEditState after;
    bool beep = false;
    QChar key;  // the character as filtered ("," and "." become the decimal separator)
  };

  NumEditKeyFilter(int decimals, QChar decimalSeparator)
      : decimals_(decimals), separator_(decimalSeparator) {}

  Result type(const NumEditState& before, QChar key) const;

 private:
  bool isAccepted(QChar key) const;
  Result refuse(const NumEditState& state, QChar key, bool beep = true) const;
  Result toggleSign(const NumEditState& state) const;
  Result typeSeparator(const NumEditState& state) const;
  Result takeNormalEffect(NumEditState state, QChar key) const;
  bool decimalPartFull(const NumEditState& state) const;

  int decimals_;
  QChar separator_;
};

}  // namespace korva::ui
