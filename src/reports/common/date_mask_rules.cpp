/*
 * Computes the next state of a dd/mm/yyyy mask from the current one and a key, and reads dates out
 * of mask text. Nothing is kept between calls: the caller passes in text, caret and selection and
 * shows the state that comes back. Text goes through shaped() before a character is overwritten,
 * so the slashes are known to sit at positions 2 and 5. Pasting feeds its characters through
 * type() and so follows the typing rules.
 */
#include "reports/common/date_mask_rules.h"

#include <algorithm>

namespace korva::reports {
namespace {

constexpr int kLength = 10;  // dd/mm/yyyy
const QString kFormat = QStringLiteral("dd/MM/yyyy");

bool isSeparatorPosition(int position) {
  return position == 2 || position == 5;
}

// The text of a state, brought back to the mask's shape (a box showing something else, such as a
// date the widget wrote in another form, starts from the empty mask).
QString shaped(const QString& text) {
  // The size is tested first because indexing positions 2 and 5 needs a text of full length.
  if (text.size() != kLength || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
    return emptyDateMask();
  return text;
}

DateMaskState at(QString text, int cursor) {
  return {std::move(text), cursor, cursor, 0};
}

// Blanks the selected digits; the caret goes to where the selection started.
DateMaskState clearSelection(const DateMaskState& state) {
  QString text = shaped(state.text);
  const int end = std::min(kLength, state.selectionStart + state.selectionLength);
  // With all of 05/03/2024 selected the range is 0 to 10: the eight digits become blanks, the
  // slashes stay and the caret lands on 0.
  for (int i = std::max(0, state.selectionStart); i < end; ++i)
    if (!isSeparatorPosition(i)) text[i] = kMaskBlank;
  return at(text, std::clamp(state.selectionStart, 0, kLength));
}

bool hasSelection(const DateMaskState& state) {
  return state.selectionLength > 0;
}

}  // namespace

QString emptyDateMask() {
  return QStringLiteral("__/__/____");
}

QString dateMaskText(const QDate& date) {
  return date.isValid() ? date.toString(kFormat) : emptyDateMask();
}

QDate dateOfMask(const QString& text) {
  if (text.size() != kLength || text.contains(kMaskBlank)) return {};
  // 31/02/2024 has all its digits but fails to parse here, so it is not moved to a neighbouring
  // day.
  const QDate date = QDate::fromString(text, kFormat);
  if (!date.isValid() || date <= QDate(1899, 12, 30)) return {};
  return date;
}

bool isEmptyMask(const QString& text) {
  // A text of another shape counts as empty too, since shaped() replaces it with the empty mask.
  return shaped(text) == emptyDateMask();
}

DateMaskKeys::Result DateMaskKeys::type(const DateMaskState& before, QChar key) const {
  // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
  if (key.isDigit() && key.unicode() < 128) return typeDigit(before, key);
  if (key == QLatin1Char('/')) return typeSeparator(before);
  return {false, before, true};
}

DateMaskKeys::Result DateMaskKeys::typeDigit(const DateMaskState& before, QChar digit) const {
  DateMaskState state =
      hasSelection(before) ? clearSelection(before) : at(shaped(before.text), before.cursor);
  int position = std::clamp(state.cursor, 0, kLength);
  // With the caret at 2 the digit lands on 3; with it at 1 the digit lands there and the caret
  // moves on to 3.
  if (isSeparatorPosition(position)) ++position;
  if (position >= kLength) return {false, before, true};  // the mask is full behind the caret
  state.text[position] = digit;
  ++position;
  if (isSeparatorPosition(position)) ++position;
  return {true, at(state.text, position)};
}

DateMaskKeys::Result DateMaskKeys::typeSeparator(const DateMaskState& before) const {
  const int position = hasSelection(before) ? before.selectionStart : before.cursor;
  if (position > 5) return {false, before, false};  // in the year: no part follows
  const int next = position <= 2 ? 3 : 6;
  return {true, at(shaped(before.text), next)};
}

DateMaskKeys::Result DateMaskKeys::paste(const DateMaskState& before, const QString& text) const {
  DateMaskState state = before;
  bool changed = false;
  for (const QChar c : text) {
    if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('/')) continue;
    const Result typed = type(state, c);
    if (!typed.accepted) break;
    state = typed.after;
    changed = true;
  }
  // The beep is for a paste in which no character was accepted, an empty text included.
  return {changed, state, !changed};
}

DateMaskKeys::Result DateMaskKeys::backspace(const DateMaskState& before) const {
  if (hasSelection(before)) return {true, clearSelection(before)};
  int position = std::min(before.cursor, kLength) - 1;
  // From caret 3 the position falls on the slash at 2, so the digit at 1 is blanked and the caret
  // rests there.
  if (isSeparatorPosition(position)) --position;
  if (position < 0) return {false, before, false};
  QString text = shaped(before.text);
  text[position] = kMaskBlank;
  return {true, at(text, position)};
}

DateMaskKeys::Result DateMaskKeys::erase(const DateMaskState& before) const {
  if (hasSelection(before)) return {true, clearSelection(before)};
  int position = std::max(before.cursor, 0);
  if (isSeparatorPosition(position)) ++position;
  if (position >= kLength) return {false, before, false};
  QString text = shaped(before.text);
  // The digit is blanked in place; later digits do not shift left, as the mask has a fixed width.
  text[position] = kMaskBlank;
  return {true, at(text, position)};
}

}  // namespace korva::reports
