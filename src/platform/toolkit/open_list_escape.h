#pragma once
// Esc on an open drop-down list closes the list and nothing else. Qt offers the key to the
// window's shortcuts before the list sees it, so a window with an Esc shortcut (a menu's "Sair")
// would close under the list; a list keeps the key while it is open.

class QComboBox;

namespace korva::toolkit {

void keepEscapeInOpenList(QComboBox* combo);

}  // namespace korva::toolkit
