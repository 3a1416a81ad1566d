#include "reports/common/multiple_search.h"

#include <QPointer>

#include "platform/data/data_error.h"
#include "platform/toolkit/form.h"
#include "session/global_library.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::reports {

namespace {

QPointer<TF_PesquisaGlobal7Report>& dialogoDoModulo() {
  static QPointer<TF_PesquisaGlobal7Report> dialogo;
  return dialogo;
}

}  // namespace

void SetMultipleSelectionDialog(TF_PesquisaGlobal7Report* dialogo) {
  dialogoDoModulo() = dialogo;
}

TF_PesquisaGlobal7Report* MultipleSelectionDialog() {
  QPointer<TF_PesquisaGlobal7Report>& dialogo = dialogoDoModulo();
  if (dialogo.isNull()) {
    dialogo = toolkit::Form::create<TF_PesquisaGlobal7Report>(session::MainConnection());
  }
  return dialogo.data();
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
