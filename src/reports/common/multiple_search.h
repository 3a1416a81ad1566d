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

// The module's multiple-selection dialog (ui/search/module_dialogs.h). Before the module's start-up
// has made it (a picker driven on its own), one is made on the main connection at first use, owned
// by the module's application object, and installed as the module's.
TF_PesquisaGlobal7Report* MultipleSelectionDialog();

// Opens that dialog on a statement, in multiple mode.
MultipleSearch ModuleMultipleSearch();

}  // namespace korva::reports
