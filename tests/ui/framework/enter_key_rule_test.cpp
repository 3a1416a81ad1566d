/*
 * Checks, as a pure function without any window, what a key press with its modifiers should lead
 * to: moving to the next control, being swallowed, or being passed on. Each EnterCase is one
 * parameter of the single test.
 */
#include "ui/framework/enter_key_rule.h"

#include <gtest/gtest.h>

using korva::ui::enterKeyAction;
using korva::ui::EnterKeyAction;

struct EnterCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  EnterKeyAction expected;
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.name;
}

class EnterKeyRuleTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKeyRuleTest, DecidesWhatTheKeyDoes) {
  const EnterCase& c = GetParam();
  EXPECT_EQ(enterKeyAction(c.key, c.modifiers), c.expected) << c.name;
}

// Keypad Enter arrives with KeypadModifier set, which must not count as a modifier the way Ctrl
// and Alt do. The tests are named by index because the case names contain blanks and signs that
// GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyRuleTest,
    ::testing::Values(
        EnterCase{"Return moves on", Qt::Key_Return, Qt::NoModifier, EnterKeyAction::MoveToNextControl},
        EnterCase{"keypad Enter moves on", Qt::Key_Enter, Qt::KeypadModifier,
                  EnterKeyAction::MoveToNextControl},
        EnterCase{"Shift+Enter types the same character", Qt::Key_Return, Qt::ShiftModifier,
                  EnterKeyAction::MoveToNextControl},
        EnterCase{"Ctrl+Enter would break a memo line", Qt::Key_Return, Qt::ControlModifier,
                  EnterKeyAction::Swallow},
        EnterCase{"Alt+Enter", Qt::Key_Enter, Qt::AltModifier, EnterKeyAction::Swallow},
        EnterCase{"Tab is the control's", Qt::Key_Tab, Qt::NoModifier, EnterKeyAction::PassToControl},
        EnterCase{"letters are the control's", Qt::Key_A, Qt::NoModifier, EnterKeyAction::PassToControl}),
    [](const auto& info) { return std::to_string(info.index); });
