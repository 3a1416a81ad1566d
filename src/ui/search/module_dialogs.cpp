/*
 * Keeps both dialog pointers in one function-local static, built on first use, so a setter works
 * however early it is called.
 */
#include "ui/search/module_dialogs.h"

#include <QPointer>

#include "ui/search/tf_pesquisa_global7.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::search {

namespace {

struct Dialogs {
  QPointer<TF_PesquisaGlobal7> single;
  QPointer<TF_PesquisaGlobal7Report> multiple;
};

Dialogs& dialogs() {
  static Dialogs held;
  return held;
}

}  // namespace

void setModuleDialogs(TF_PesquisaGlobal7* single, TF_PesquisaGlobal7Report* multiple) {
  dialogs().single = single;
  dialogs().multiple = multiple;
}

void setMultipleSelectionDialog(TF_PesquisaGlobal7Report* multiple) {
  dialogs().multiple = multiple;
}

void destroyModuleDialogs() {
  Dialogs& held = dialogs();
  // A dialog that is already gone reads as null here, and deleting null does nothing, so a
  // repeated call is harmless.
  delete held.single.data();
  delete held.multiple.data();
  held = {};
}

TF_PesquisaGlobal7* singleSelectionDialog() {
  return dialogs().single.data();
}
TF_PesquisaGlobal7Report* multipleSelectionDialog() {
  return dialogs().multiple.data();
}

}  // namespace korva::search
