/*
 * Supplies the search function that filters use by default. The function fetches the shared dialog
 * at each call instead of keeping a pointer, so it follows a dialog installed later, and it sets
 * the statement and the mode before each opening because other users of the dialog may have
 * changed them.
 */
#include "reports/common/multiple_search.h"

#include "platform/data/data_error.h"
#include "platform/toolkit/form.h"
#include "session/global_library.h"
#include "ui/search/module_dialogs.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::reports {

TF_PesquisaGlobal7Report* MultipleSelectionDialog() {
  if (!search::multipleSelectionDialog()) {
    search::setMultipleSelectionDialog(
        toolkit::Form::create<TF_PesquisaGlobal7Report>(session::MainConnection()));
  }
  return search::multipleSelectionDialog();
}

MultipleSearch ModuleMultipleSearch() {
  return [](const QString& sql) {
    TF_PesquisaGlobal7Report* dialogo = MultipleSelectionDialog();
    dialogo->parametrosPesquisa.Sql = sql;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    return dialogo->Open();
  };
}

}  // namespace korva::reports
