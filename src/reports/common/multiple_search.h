#pragma once
// How a filter picker asks the user to mark candidates: the module's multiple-selection search
// dialog, opened on a candidate statement in multiple mode. The answer is the first column after
// SEL of every marked row, in list order, or nothing when the user cancelled or the dialog failed.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TF_PesquisaGlobal7Report;

namespace korva::reports {

using MultipleSearch = std::function<std::optional<QStringList>(const QString& sql)>;

// The single multiple-selection dialog of the module. The module's start-up hands it over (and
// LibExit takes it back with nullptr); until then the pickers create one on the main connection
// at first use, owned by the module's application object.
void SetMultipleSelectionDialog(TF_PesquisaGlobal7Report* dialogo);
TF_PesquisaGlobal7Report* MultipleSelectionDialog();

// Opens that dialog on a statement, in multiple mode.
MultipleSearch ModuleMultipleSearch();

}  // namespace korva::reports
