#pragma once
// What the Enter key does in a window of the module: it never reaches the focused control
// (so a memo never gets a line break from it) and moves the focus on as Tab does.

#include <Qt>

namespace korva::ui {

enum class EnterKeyAction {
  PassToControl,      // any other key: the focused control handles it
  MoveToNextControl,  // Enter: swallowed, focus to the next control in tab order (wrapping)
  Swallow             // Enter with Ctrl, Alt or Meta: swallowed, the focus stays
};

EnterKeyAction enterKeyAction(int key, Qt::KeyboardModifiers modifiers);

}  // namespace korva::ui
