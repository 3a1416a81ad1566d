/*
 * Converts between numbers and the text of a numeric box, and works out what a typed character
 * does to that text. Each key enters through type, which refuses it, handles the sign or
 * separator, or passes it on to take its normal effect. The filter keeps no state of the box: it
 * receives a NumEditState and returns a new one, so the caller has to apply the result. Copy, cut
 * and paste are only reported back, for the widget to carry out.
 */
#include "ui/framework/num_edit_rules.h"

#include <cmath>

namespace korva::ui {
namespace {

bool wholeTextSelected(const NumEditState& s) {
  return !s.text.isEmpty() && s.selectionLength == s.text.length();
}

NumEditState withoutSelection(NumEditState s, int cursor) {
  s.cursor = cursor;
  s.selectionStart = cursor;
  s.selectionLength = 0;
  return s;
}

// Replaces the selection (or nothing, at the caret) with `inserted`; the caret goes behind it.
NumEditState replaceSelection(NumEditState s, const QString& inserted) {
  // The caret may stand at either end of a selection, so a selection is replaced from its own
  // start.
  const int start = s.selectionLength > 0 ? s.selectionStart : s.cursor;
  s.text.replace(start, s.selectionLength, inserted);
  return withoutSelection(std::move(s), start + static_cast<int>(inserted.length()));
}

NumEditState backspace(NumEditState s) {
  if (s.selectionLength > 0) return replaceSelection(std::move(s), QString());
  if (s.cursor == 0) return s;
  s.text.remove(s.cursor - 1, 1);
  // Moving the state leaves its integer cursor unchanged, so reading it in the same call is sound
  // in either order of evaluation.
  return withoutSelection(std::move(s), s.cursor - 1);
}

bool isClipboardKey(QChar key) {
  return key == kCopy || key == kCut || key == kPaste;
}

// Keys that add characters to the text (Backspace, copy and cut only take some away).
bool insertsText(QChar key) {
  return key.isDigit() || key == QLatin1Char('-') || key == kPaste;
}

}  // namespace

double numEditValue(const QString& text, QChar decimalSeparator, const QString& componentName) {
  if (!componentName.isEmpty() && text == componentName) return 0.0;
  QString integerDigits = QStringLiteral("0");
  QString fractionDigits;
  bool separatorSeen = false;
  for (QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) {
      (separatorSeen ? fractionDigits : integerDigits).append(c);
    } else if (c == decimalSeparator && !separatorSeen) {
      separatorSeen = true;
    }
  }
  // A lone "-" gives plain 0, not negative zero. With a comma as separator, "-1.234,5" collects
  // "01234" and "5", parses "01234.50" and returns -1234.5.
  const bool holdsMoreThanZero = integerDigits.length() > 1 || separatorSeen;
  double value = QString(integerDigits + QLatin1Char('.') + fractionDigits + QLatin1Char('0')).toDouble();
  if (holdsMoreThanZero && text.startsWith(QLatin1Char('-'))) value = -value;
  return value;
}

QString numEditFixedText(double value, int decimals, QChar decimalSeparator) {
  QString text = QString::number(value, 'f', decimals);
  // Rounding can leave a sign on nothing: -0.004 with 2 decimals gives "-0.00", which is written
  // "0.00".
  if (text.startsWith(QLatin1Char('-')) && numEditValue(text, QLatin1Char('.')) == 0.0) text.remove(0, 1);
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

QString numEditDisplayText(double value, int decimals, bool showSeparator, const QLocale& locale) {
  if (!showSeparator) return numEditFixedText(value, decimals, locale.decimalPoint().at(0));
  QLocale grouped = locale;
  grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  QString text = grouped.toString(value, 'f', decimals);
  // The sign goes when the value rounds to zero: with 2 decimals the limit is 0.005, so -0.004
  // loses it and -0.006 shows as -0.01.
  if (text.startsWith(grouped.negativeSign()) && std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
    text.remove(0, grouped.negativeSign().length());
  return text;
}

bool NumEditKeyFilter::isAccepted(QChar key) const {
  return (key.isDigit() && key.unicode() < 128) || key == QLatin1Char('-') || key == separator_ ||
         key == kBackspace || isClipboardKey(key);
}

NumEditKeyFilter::Result NumEditKeyFilter::refuse(const NumEditState& state, QChar key, bool beep) const {
  return {Outcome::Refused, state, beep, key};
}

NumEditKeyFilter::Result NumEditKeyFilter::type(const NumEditState& before, QChar typed) const {
  // Either character counts as the decimal separator, and the mapping has to come before
  // isAccepted, which knows only separator_.
  const QChar key = (typed == QLatin1Char(',') || typed == QLatin1Char('.')) ? separator_ : typed;
  if (!isAccepted(key)) return refuse(before, key);

  const double value = numEditValue(before.text, separator_);
  // Nothing can be typed in front of the minus sign.
  if (value < 0 && before.cursor == 0 && before.selectionLength == 0 && key != QLatin1Char('-'))
    return refuse(before, key);
  if (key == separator_ && decimals_ == 0) return refuse(before, key);
  // In an empty or fully selected box the minus is typed as a character and starts a new number.
  if (key == QLatin1Char('-') && !before.text.isEmpty() && !wholeTextSelected(before))
    return toggleSign(before);
  if (key == separator_) return typeSeparator(before);
  if (decimalPartFull(before)) {
    const bool caretAtEnd = before.cursor == before.text.length();
    if (caretAtEnd && key != kBackspace) return refuse(before, key);
    if (!caretAtEnd && insertsText(key)) {
      // Typing inside a full decimal part pushes the last decimal out.
      NumEditState trimmed = before;
      // With 2 decimals, typing 9 in "12,34" with the caret before the 3 first leaves "12,3", then
      // gives "12,93". A paste also gets the shortened text.
      trimmed.text.chop(1);
      return takeNormalEffect(trimmed, key);
    }
  }
  return takeNormalEffect(before, key);
}

NumEditKeyFilter::Result NumEditKeyFilter::toggleSign(const NumEditState& state) const {
  const double value = numEditValue(state.text, separator_);
  // Zero has no sign to toggle, so the text stays as it is and no beep sounds.
  if (value == 0) return {Outcome::Applied, state, false, QLatin1Char('-')};
  NumEditState after = state;
  if (value > 0) {
    after.text.prepend(QLatin1Char('-'));
    after = withoutSelection(std::move(after), state.cursor + 1);
  } else {
    // A value below zero implies a leading "-", so the first character is the sign. The caret
    // moves back with the text but not below 0.
    after.text.remove(0, 1);
    after = withoutSelection(std::move(after), std::max(0, state.cursor - 1));
  }
  return {Outcome::Applied, after, false, QLatin1Char('-')};
}

NumEditKeyFilter::Result NumEditKeyFilter::typeSeparator(const NumEditState& state) const {
  const int existing = static_cast<int>(state.text.indexOf(separator_));
  // A second separator is never inserted; the caret jumps behind the existing one.
  if (existing >= 0 && !wholeTextSelected(state))
    return {Outcome::Applied, withoutSelection(state, existing + 1), false, separator_};
  NumEditState after = replaceSelection(state, QString(separator_));
  // What stood behind the caret becomes decimals and is cut to fit: with 2 decimals, a separator
  // typed after the 12 of "12345" gives "12,34".
  after.text.truncate(after.cursor + decimals_);
  return {Outcome::Applied, after, false, separator_};
}

NumEditKeyFilter::Result NumEditKeyFilter::takeNormalEffect(NumEditState state, QChar key) const {
  if (isClipboardKey(key)) return {Outcome::Clipboard, state, false, key};
  if (key == kBackspace) return {Outcome::Applied, backspace(std::move(state)), false, key};
  return {Outcome::Applied, replaceSelection(std::move(state), QString(key)), false, key};
}

bool NumEditKeyFilter::decimalPartFull(const NumEditState& state) const {
  const int separator = static_cast<int>(state.text.indexOf(separator_));
  // A selection makes room for the key, and a caret at or before the separator edits the integer
  // part, so neither counts as full.
  if (separator < 0 || state.selectionLength > 0 || state.cursor <= separator) return false;
  return state.text.length() - separator - 1 >= decimals_;
}

}  // namespace korva::ui
