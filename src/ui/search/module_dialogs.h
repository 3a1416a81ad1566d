#pragma once
// The module's one instance of each search dialog, held in this one place. The module's start-up
// creates both (hidden) and hands them over; LibExit frees them. Every caller (the filter pickers,
// the host's own use) reads them from here, so no second copy of the pointers has to be kept in step.
// The pointers follow their dialogs: a dialog destroyed with the application object reads as none.

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

namespace korva::search {

void setModuleDialogs(TF_PesquisaGlobal7* single, TF_PesquisaGlobal7Report* multiple);
// Installs the multiple-selection dialog alone (a picker that runs before the module's start-up).
void setMultipleSelectionDialog(TF_PesquisaGlobal7Report* multiple);
// Frees both dialogs (those still alive) and forgets them.
void destroyModuleDialogs();

TF_PesquisaGlobal7* singleSelectionDialog();
TF_PesquisaGlobal7Report* multipleSelectionDialog();

}  // namespace korva::search
