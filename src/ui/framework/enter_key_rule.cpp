#include "ui/framework/enter_key_rule.h"

namespace korva::ui {

EnterKeyAction enterKeyAction(int key, Qt::KeyboardModifiers modifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return EnterKeyAction::PassToControl;
  // Shift+Enter types the same character as Enter; with Ctrl, Alt or Meta it is another
  // character (a memo would break the line on Ctrl+Enter), so it is dropped instead.
  const Qt::KeyboardModifiers chording = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return (modifiers & chording) ? EnterKeyAction::Swallow : EnterKeyAction::MoveToNextControl;
}

}  // namespace korva::ui
