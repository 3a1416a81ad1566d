// TNumEdit through real key and mouse events: the key filter, entering, leaving with the range
// check, drawing while unfocused.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/toolkit/beep.h"
#include "ui/framework/tnum_edit.h"
#include "window_test_support.h"

using korva::toolkit::ScopedBeepCounter;

namespace {

// The box under test and a plain neighbour, which gives Tab and clicks somewhere else to put the
// focus.
class NumEditWindow : public QWidget {
 public:
  TNumEdit* edit;
  QLineEdit* other;

  NumEditWindow() {
    // Set on the window and inherited by its children; the decimal comma the tests type and expect
    // comes from here.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* layout = new QVBoxLayout(this);
    edit = new TNumEdit(this);
    // The name matters: a text equal to it reads as zero, which one of the tests relies on.
    edit->setObjectName(QStringLiteral("NumEdit1"));
    other = new QLineEdit(this);
    layout->addWidget(edit);
    layout->addWidget(other);
    resize(200, 80);
  }
};

// Puts the box in a given state without the reformatting that entering it does.
void prepare(TNumEdit& edit, const QString& text, int cursor, int selectionStart = -1,
             int selectionLength = 0) {
  // The focus comes first because entering the box rewrites its text; set afterwards, the text
  // stays exactly as given, such as "12,3" with an incomplete decimal part.
  edit.setFocus();
  edit.setText(text);
  // With a selection the `cursor` argument is ignored, since setSelection places the caret itself.
  if (selectionLength > 0)
    edit.setSelection(selectionStart, selectionLength);
  else
    edit.setCursorPosition(cursor);
}

}  // namespace

class NumEditTest : public ::testing::Test {
 protected:
  void SetUp() override { korva::test::showActive(window); }
  NumEditWindow window;
  // Bound to the box inside `window`, so it must stay declared after it: members are initialised
  // in order of declaration.
  TNumEdit& edit = *window.edit;
};

// The state before one key press and the state expected after it. Caret positions count characters
// from 0, so in "12,34" position 3 is just behind the comma and 5 is the end.
struct NumEditKeyCase {
  const char* name;
  int decimals;
  const char* before;
  int cursor;
  int selectionStart;  // -1: nothing selected
  int selectionLength;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* after;
  int cursorAfter;
  bool beeps;
};

void PrintTo(const NumEditKeyCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the window fixture with the parameter interface, so each key case gets a window of its
// own.
class NumEditKeys : public NumEditTest, public ::testing::WithParamInterface<NumEditKeyCase> {};

TEST_P(NumEditKeys, KeyTakesItsEffect) {
  const NumEditKeyCase& c = GetParam();
  // Changing the decimals rewrites the text, so it must happen before prepare puts the exact
  // starting text in place.
  edit.setDecimals(c.decimals);
  prepare(edit, QString::fromUtf8(c.before), c.cursor, c.selectionStart, c.selectionLength);
  // Created after the preparation, so it counts only beeps caused by the key itself.
  ScopedBeepCounter beeps;
  QTest::keyClick(&edit, c.key, c.modifiers);
  EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.name;
  EXPECT_EQ(edit.cursorPosition(), c.cursorAfter) << c.name;
  EXPECT_EQ(beeps.count(), c.beeps ? 1 : 0) << c.name;
}

constexpr auto None = Qt::NoModifier;

// With two decimals, typing 5 at position 4 of "12,34" gives "12,354"; the last digit is cut off
// and "12,35" remains with the caret at 5. At the very end there is no digit behind the caret to
// push out, so the key is refused with a beep. A comma typed at position 1 of "12345" gives
// "1,2345", cut to "1,23". Where a comma already stands, a second one only moves the caret behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Filter, NumEditKeys,
    ::testing::Values(
        NumEditKeyCase{"digit at the end of a full decimal part beeps", 2, "12,34", 5, -1, 0, Qt::Key_5, None,
                       "12,34", 5, true},
        NumEditKeyCase{"digit inside a full decimal part pushes the last one out", 2, "12,34", 4, -1, 0,
                       Qt::Key_5, None, "12,35", 5, false},
        NumEditKeyCase{"nothing goes in front of the minus", 2, "-7", 0, -1, 0, Qt::Key_3, None, "-7", 0,
                       true},
        NumEditKeyCase{"minus at the front of a negative removes the sign", 0, "-7", 0, -1, 0, Qt::Key_Minus,
                       None, "7", 0, false},
        NumEditKeyCase{"minus makes a positive negative, caret stays by its digit", 0, "75", 1, -1, 0,
                       Qt::Key_Minus, None, "-75", 2, false},
        NumEditKeyCase{"minus leaves zero alone", 2, "0,00", 1, -1, 0, Qt::Key_Minus, None, "0,00", 1, false},
        NumEditKeyCase{"minus in an empty box is typed", 2, "", 0, -1, 0, Qt::Key_Minus, None, "-", 1, false},
        NumEditKeyCase{"minus over the whole text replaces it", 2, "12", 0, 0, 2, Qt::Key_Minus, None, "-", 1,
                       false},
        NumEditKeyCase{"full stop types the decimal comma", 2, "12", 2, -1, 0, Qt::Key_Period, None, "12,", 3,
                       false},
        NumEditKeyCase{"comma inserted cuts what follows to the decimals", 2, "12345", 1, -1, 0,
                       Qt::Key_Comma, None, "1,23", 2, false},
        NumEditKeyCase{"second comma jumps behind the first", 2, "12,34", 1, -1, 0, Qt::Key_Comma, None,
                       "12,34", 3, false},
        NumEditKeyCase{"comma over the whole text replaces it", 2, "12,34", 0, 0, 5, Qt::Key_Comma, None, ",",
                       1, false},
        NumEditKeyCase{"no comma without decimals", 0, "12", 2, -1, 0, Qt::Key_Comma, None, "12", 2, true},
        NumEditKeyCase{"letters are refused", 2, "12", 2, -1, 0, Qt::Key_A, None, "12", 2, true},
        NumEditKeyCase{"blanks are refused", 2, "12", 2, -1, 0, Qt::Key_Space, None, "12", 2, true},
        NumEditKeyCase{"backspace at the end of a full decimal part", 2, "12,34", 5, -1, 0, Qt::Key_Backspace,
                       None, "12,3", 4, false},
        NumEditKeyCase{"backspace inside a full decimal part deletes one digit only", 2, "12,34", 4, -1, 0,
                       Qt::Key_Backspace, None, "12,4", 3, false},
        NumEditKeyCase{"digit completes the decimal part", 2, "12,3", 4, -1, 0, Qt::Key_4, None, "12,34", 5,
                       false},
        NumEditKeyCase{"digit in the integer part is free", 2, "12,34", 2, -1, 0, Qt::Key_9, None, "129,34",
                       3, false},
        NumEditKeyCase{"digit over selected decimals replaces them", 2, "12,34", 0, 3, 2, Qt::Key_5, None,
                       "12,5", 4, false},
        NumEditKeyCase{"copy inside a full decimal part changes nothing", 2, "12,34", 4, -1, 0, Qt::Key_C,
                       Qt::ControlModifier, "12,34", 4, false},
        NumEditKeyCase{"arrows are no characters and move the caret", 2, "12,34", 5, -1, 0, Qt::Key_Left,
                       None, "12,34", 4, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(NumEditTest, PasteInsideAFullDecimalPartPushesTheLastDigitOut) {
  QGuiApplication::clipboard()->setText(QStringLiteral("9"));
  // The caret is just behind the comma, so the pasted 9 becomes the first decimal.
  prepare(edit, QStringLiteral("12,34"), 3);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  // Inserting gives "12,934", and cutting back to two decimals leaves "12,93", its first five
  // characters.
  EXPECT_EQ(edit.text(), QStringLiteral("12,934").left(5));
}

TEST_F(NumEditTest, ValueIsWrittenInFixedNotationAndReadBack) {
  edit.setValue(1234.5);
  EXPECT_EQ(edit.text(), QStringLiteral("1234,50"));
  EXPECT_DOUBLE_EQ(edit.value(), 1234.5);
  // The text is written again from the value: 1234,5 without decimals rounds up to 1235.
  edit.setDecimals(0);
  EXPECT_EQ(edit.text(), QStringLiteral("1235")) << "changing the decimals rewrites the text";
  // The object name given in NumEditWindow; by its digit alone it would read as 1.
  edit.setText(QStringLiteral("NumEdit1"));
  EXPECT_EQ(edit.value(), 0);
}

TEST_F(NumEditTest, DefaultsAreThoseOfTheControl) {
  TNumEdit fresh;
  EXPECT_EQ(fresh.decimals(), 2);
  EXPECT_TRUE(fresh.showSeparator());
  // Both limits being zero means that leaving the box checks no range.
  EXPECT_EQ(fresh.minValue(), 0);
  EXPECT_EQ(fresh.maxValue(), 0);
  EXPECT_EQ(fresh.value(), 0);
  EXPECT_TRUE(fresh.alignment() & Qt::AlignRight);
}

TEST_F(NumEditTest, EnteringWithTabRewritesTheTextAndSelectsIt) {
  window.other->setFocus();
  // Set while the box has no focus, so the grouped text with one decimal stays as it is until the
  // box is entered.
  edit.setText(QStringLiteral("1.234,5"));
  // Shift+Tab from the neighbour leads back to the box, which was created before it.
  QTest::keyClick(window.other, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(edit.hasFocus());
  // Entering drops the thousands point and fills up the decimals, so the user edits the plain
  // form.
  EXPECT_EQ(edit.text(), QStringLiteral("1234,50"));
  EXPECT_EQ(edit.selectedText(), QStringLiteral("1234,50"));
}

TEST_F(NumEditTest, FirstClickIntoTheBoxSelectsEverything) {
  edit.setValue(42);
  window.other->setFocus();
  // The click is close to the left edge, where an ordinary line edit would only place the caret;
  // entering by mouse must select the text all the same.
  QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit.height() / 2));
  ASSERT_TRUE(edit.hasFocus());
  EXPECT_EQ(edit.selectedText(), QStringLiteral("42,00"));
  // A later click places the caret as usual.
  QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit.width() - 4, edit.height() / 2));
  EXPECT_FALSE(edit.hasSelectedText());
}

TEST_F(NumEditTest, LeavingOutOfRangeBeepsKeepsTheFocusAndSkipsTheExitHandler) {
  edit.setMinValue(1);
  edit.setMaxValue(10);
  int exits = 0;
  edit.setOnExit([&](QObject*) { ++exits; });
  edit.setFocus();
  // One above the upper limit, so leaving must be refused.
  edit.setValue(11);
  ScopedBeepCounter beeps;
  // Tab is what tries to leave; the range check runs on the way out and has to stop it before the
  // exit handler is called.
  QTest::keyClick(&edit, Qt::Key_Tab);
  EXPECT_EQ(beeps.count(), 1);
  EXPECT_TRUE(edit.hasFocus());
  // The whole text is selected, so the next digit typed replaces the wrong value.
  EXPECT_EQ(edit.selectedText(), edit.text());
  EXPECT_EQ(exits, 0);
}

TEST_F(NumEditTest, OutOfRangeHandlerReplacesTheBeep) {
  edit.setMinValue(1);
  edit.setMaxValue(10);
  QObject* reported = nullptr;
  // With a handler set, reporting is left to it and the box stays silent, but the focus is held
  // just as it is without one.
  edit.setOnOutOfRange([&](QObject* sender) { reported = sender; });
  edit.setFocus();
  // Below the lower limit this time, where the test before goes over the upper one.
  edit.setValue(0.5);
  ScopedBeepCounter beeps;
  QTest::keyClick(&edit, Qt::Key_Tab);
  EXPECT_EQ(reported, &edit);
  EXPECT_EQ(beeps.count(), 0);
  EXPECT_TRUE(edit.hasFocus());
}

TEST_F(NumEditTest, LeavingInsideTheRangeRunsTheExitHandler) {
  edit.setMinValue(1);
  edit.setMaxValue(10);
  int exits = 0;
  edit.setOnExit([&](QObject*) { ++exits; });
  edit.setFocus();
  // Exactly the upper limit, which shows that the limit itself still belongs to the range.
  edit.setValue(10);
  QTest::keyClick(&edit, Qt::Key_Tab);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(window.other->hasFocus());
}

TEST_F(NumEditTest, NoRangeWhenBothLimitsAreZero) {
  int exits = 0;
  edit.setOnExit([&](QObject*) { ++exits; });
  edit.setFocus();
  // Far outside 0 to 0, so a range check taken literally would hold the focus and beep.
  edit.setValue(-500);
  ScopedBeepCounter beeps;
  QTest::keyClick(&edit, Qt::Key_Tab);
  EXPECT_EQ(beeps.count(), 0);
  EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, KeyHandlerSeesKeysFirstAndCanKeepThemFromTheBox) {
  QList<int> seen;
  // The handler gets the key by reference and before the box does; setting it to 0 keeps the box
  // from seeing it.
  edit.setOnKeyDown([&](QObject*, int& key, Qt::KeyboardModifiers) {
    seen << key;
    if (key == Qt::Key_8) key = 0;
  });
  prepare(edit, QStringLiteral("1"), 1);
  QTest::keyClick(&edit, Qt::Key_7);
  QTest::keyClick(&edit, Qt::Key_8);
  // Both keys reach the handler, although only the 7 ends up in the text.
  EXPECT_EQ(seen, QList<int>({Qt::Key_7, Qt::Key_8}));
  EXPECT_EQ(edit.text(), QStringLiteral("17"));
}

TEST_F(NumEditTest, BoxTakesNoMoreCharactersThanFitItsWidth) {
  // Narrow enough that the 20 digits typed below cannot all fit.
  edit.setFixedWidth(34);
  edit.setDecimals(0);
  prepare(edit, QString(), 0);
  QTest::keyClicks(&edit, QStringLiteral("12345678901234567890"));
  // How many digits fit depends on the font, so the test sets bounds instead of an exact count:
  // some were taken, some refused, and the text is no wider than the box.
  EXPECT_GT(edit.text().length(), 0);
  EXPECT_LT(edit.text().length(), 20);
  EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.text()), edit.width());
}

TEST_F(NumEditTest, UnfocusedBoxDrawsThousandsSeparatorsWhenAsked) {
  // The separators appear only in the drawing of the unfocused box; with the focus here both
  // pictures could be the same.
  window.other->setFocus();
  edit.setValue(1234567.5);
  edit.setShowSeparator(true);
  const QImage grouped = edit.grab().toImage();
  edit.setShowSeparator(false);
  const QImage plain = edit.grab().toImage();
  // The pictures are compared with each other and not with a stored one, so the fonts of the
  // machine do not matter.
  EXPECT_NE(grouped, plain);
  // Below a thousand the two are the same.
  edit.setValue(12);
  // Taken with the separators off and compared below with them on: 12,00 has no thousands to
  // group.
  const QImage small = edit.grab().toImage();
  edit.setShowSeparator(true);
  EXPECT_EQ(edit.grab().toImage(), small);
  // Disabled text is drawn in another colour.
  edit.setEnabled(false);
  // Text and size are unchanged, so only the disabled look can make the difference.
  EXPECT_NE(edit.grab().toImage(), small);
}
