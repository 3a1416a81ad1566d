// The typing rules of the slaughter date box: digits fill the dd/mm/yyyy mask from the caret,
// separators are skipped, Backspace and Delete blank, and only a whole valid date is a date.
#include "reports/common/date_mask_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace korva::reports {
namespace {

// A state written as the box shows it, "|" for the caret and "[...]" for the selection.
DateMaskState box(const QString& picture) {
  // Removing the marks from the picture leaves the text the box holds, so positions have to be
  // worked out for the text without them.
  DateMaskState state;
  QString text = picture;
  const qsizetype open = text.indexOf(QLatin1Char('['));
  // With a selection the caret lands at its end. "05/[03]/2025" has its brackets at 3 and 6, so
  // the start is 3, the length 6 - 3 - 1 = 2 and the caret 5: the closing index still counts the
  // opening bracket.
  if (open >= 0) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    state.selectionStart = static_cast<int>(open);
    state.selectionLength = static_cast<int>(close - open - 1);
    state.cursor = static_cast<int>(close - 1);
    // The closing bracket goes first, because removing the opening one would shift its index by
    // one.
    text.remove(close, 1).remove(open, 1);
  } else {
    // Without brackets the picture needs its "|": otherwise indexOf gives -1, which is no caret
    // position.
    state.cursor = static_cast<int>(text.indexOf(QLatin1Char('|')));
    text.remove(state.cursor, 1);
    state.selectionStart = state.cursor;
  }
  state.text = text;
  return state;
}

// Inverse of box(), so a failed case prints in the notation of the table. A selection hides the
// caret, so a case compares one or the other.
QString picture(const DateMaskState& state) {
  QString text = state.text;
  if (state.selectionLength > 0) {
    // Inserted from the back, so that selectionStart still fits when the opening bracket follows.
    text.insert(state.selectionStart + state.selectionLength, QLatin1Char(']'));
    text.insert(state.selectionStart, QLatin1Char('['));
  } else {
    text.insert(state.cursor, QLatin1Char('|'));
  }
  return text;
}

using Keys = std::function<DateMaskKeys::Result(const DateMaskState&)>;

// Feeds each character to the state the one before it left. The result is accepted when at least
// one key was, but the beep is that of the last key alone. The characters are captured by copy,
// because the function runs after this call has returned.
Keys typing(const QString& characters) {
  return [characters](const DateMaskState& start) {
    const DateMaskKeys keys;
    DateMaskKeys::Result result{false, start};
    for (const QChar c : characters) {
      const DateMaskKeys::Result next = keys.type(result.after, c);
      result = {result.accepted || next.accepted, next.after, next.beep};
    }
    return result;
  };
}

TEST(DateMaskKeysTest, KeysFromAnyCaret) {
  // The Backspace, Delete and paste cases capture this object by reference, so it is declared
  // before the table.
  const DateMaskKeys keys;
  struct Case {
    const char* name;
    const char* before;
    Keys keys;
    // Once a part is full the caret stands behind the next separator: 1303 typed into the empty
    // mask ends as "13/03/|____", not "13/03|/____".
    const char* after;
    // A refused character beeps; a key that merely has nothing to do, such as Backspace at the
    // start or a separator in the year, stays silent.
    bool beep;
  } cases[] = {
      {"digits from the start overwrite the date", "|05/03/2025", typing("13032025"), "13/03/2025|", false},
      {"the separators are skipped", "|__/__/____", typing("1303"), "13/03/|____", false},
      {"caret on a separator types behind it", "05|/03/2025", typing("1"), "05/1|3/2025", false},
      {"a selection is blanked and typed over from its start", "[05/03/2025]", typing("1"), "1|_/__/____",
       false},
      {"a part of the date selected", "05/[03]/2025", typing("04"), "05/04/|2025", false},
      {"a typed separator moves to the next part", "1|_/__/____", typing("/"), "1_/|__/____", false},
      {"a typed separator in the month moves to the year", "13/0|_/____", typing("/"), "13/0_/|____", false},
      {"a separator in the year does nothing", "13/03/20|__", typing("/"), "13/03/20|__", false},
      {"a letter is refused with a beep", "13/03/|____", typing("a"), "13/03/|____", true},
      {"a digit behind a full mask is refused with a beep", "13/03/2025|", typing("7"), "13/03/2025|", true},
      {"Backspace blanks the digit before the caret", "13/03/2025|",
       [&](auto& s) { return keys.backspace(s); }, "13/03/202|_", false},
      {"Backspace over a separator", "13/03/|2025", [&](auto& s) { return keys.backspace(s); }, "13/0|_/2025",
       false},
      {"Backspace at the start does nothing", "|13/03/2025", [&](auto& s) { return keys.backspace(s); },
       "|13/03/2025", false},
      {"everything selected and Backspace: the empty mask", "[13/03/2025]",
       [&](auto& s) { return keys.backspace(s); }, "|__/__/____", false},
      {"everything selected and Delete: the empty mask", "[13/03/2025]",
       [&](auto& s) { return keys.erase(s); }, "|__/__/____", false},
      {"Delete blanks the digit behind the caret", "13|/03/2025", [&](auto& s) { return keys.erase(s); },
       "13/|_3/2025", false},
      {"Delete at the end does nothing", "13/03/2025|", [&](auto& s) { return keys.erase(s); }, "13/03/2025|",
       false},
      {"a pasted date is typed digit by digit, other characters left out", "[05/03/2025]",
       [&](auto& s) { return keys.paste(s, QStringLiteral(" 13.03.2024")); }, "13/03/2024|", false},
      {"a text the box shows in no mask shape starts from the empty mask", "|", typing("0"), "0|_/__/____",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateMaskState before = box(QString::fromUtf8(c.before));
    const DateMaskKeys::Result result = c.keys(before);
    EXPECT_EQ(picture(result.after).toStdString(), c.after);
    EXPECT_EQ(result.beep, c.beep);
  }
}

TEST(DateMaskKeysTest, OnlyAWholeValidDateIsADate) {
  struct Case {
    const char* text;
    // A default QDate stands for "no date"; two such values compare equal, so refused texts need
    // no check of their own.
    QDate expected;
  } cases[] = {
      {"13/03/2025", QDate(2025, 3, 13)},
      {"29/02/2024", QDate(2024, 2, 29)},
      {"29/02/2025", QDate()},  // 2025 is no leap year
      {"31/04/2025", QDate()},
      {"13/03/20__", QDate()},
      {"__/__/____", QDate()},
      {"00/01/2025", QDate()},
      {"30/12/1899", QDate()},  // day zero: no date
      {"31/12/1899", QDate(1899, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dateOfMask(QString::fromUtf8(c.text)), c.expected);
  }
  EXPECT_TRUE(isEmptyMask(emptyDateMask()));
  // A single digit ends the emptiness, which tells an unfinished date from no entry.
  EXPECT_FALSE(isEmptyMask(QStringLiteral("1_/__/____")));
  // Day and month are padded to two digits, and an invalid date gives the blank mask rather than
  // an empty string.
  EXPECT_EQ(dateMaskText(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
  EXPECT_EQ(dateMaskText(QDate()), emptyDateMask());
}

}  // namespace
}  // namespace korva::reports
