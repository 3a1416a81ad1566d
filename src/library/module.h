#pragma once

#include <QString>

#include "library/dbsync_params.h"

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

namespace korva::toolkit {
class Form;
}

namespace korva::library {

// Start-up of the module: the session container first, then the search dialogs. Runs once, before
// the first export does its work, and again after LibExit if the host goes on calling the module.
// No database work happens here.
void IniciaModulo();
bool ModuleStarted();

// Opens the session's main connection with the parameters DBSyncXE was given (an empty value
// leaves its parameter unset); the session's open sequence runs on it.
void OpenMainConnection(const DBSyncParams& parametros);

// The module's two search dialogs (single and multiple selection), alive from start-up to LibExit.
TF_PesquisaGlobal7* SingleSearchDialog();
TF_PesquisaGlobal7Report* MultipleSearchDialog();

// Frees the search dialogs and the session container (closing its connections), in that order.
void ShutDownModule();

// Shows a report window. Non-modal: shown at once, lives until the module unloads. Modal: shown
// only when the server's clock and the computer's agree within 0.125 day (otherwise a warning),
// and freed when it closes or was refused. Errors of the clock query reach the caller; the window,
// never shown, is freed too.
void ExibeRelatorio(korva::toolkit::Form* Form, bool Modal);

// The warning shown when the clocks disagree.
QString ClockDifferenceMessage();

}  // namespace korva::library
