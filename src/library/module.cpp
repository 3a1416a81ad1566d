#include "library/module.h"

#include <QCoreApplication>
#include <QDateTime>

#include "library/clock_check.h"
#include "plantdb/plant_extensions.h"
#include "platform/data/connection_params.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/message_box.h"
#include "session/database_routines.h"
#include "session/global_library.h"
#include "ui/search/module_dialogs.h"
#include "ui/search/tf_pesquisa_global7.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::library {
namespace {

bool started = false;

}  // namespace

TF_PesquisaGlobal7* SingleSearchDialog() {
  return korva::search::singleSelectionDialog();
}
TF_PesquisaGlobal7Report* MultipleSearchDialog() {
  return korva::search::multipleSelectionDialog();
}

void IniciaModulo() {
  if (started) return;
  // The embedded database serves the plant's stored code to every connection of the process.
  korva::plantdb::registerPlantExtensionsGlobally();
  Global_Library = new TGlobal_Library;
  // Both dialogs exist, hidden, from start-up on; they need the window system, so the session
  // container alone is created when none is there (tests of the session layer).
  if (QCoreApplication::instance()) {
    korva::search::setModuleDialogs(
        korva::toolkit::Form::create<TF_PesquisaGlobal7>(Global_Library->DBXConnection),
        korva::toolkit::Form::create<TF_PesquisaGlobal7Report>(Global_Library->DBXConnection));
  }
  started = true;
}

bool ModuleStarted() {
  return started;
}

void OpenMainConnection(const DBSyncParams& parametros) {
  using korva::data::ConnectionParams;
  ConnectionParams& params = korva::session::MainConnection().params();
  auto set = [&](const char* name, const QString& value) {
    if (value.isEmpty()) {
      params.remove(QLatin1String(name));
    } else {
      params.setValue(QLatin1String(name), value);
    }
  };
  set(ConnectionParams::kDatabase, parametros.serverName);
  set(ConnectionParams::kUserName, parametros.userName);
  set(ConnectionParams::kPassword, parametros.password);
  set(ConnectionParams::kDefaultCompany, parametros.defaultCompany);
  korva::session::MainConnection().open();
}

void ShutDownModule() {
  korva::search::destroyModuleDialogs();
  delete Global_Library;
  Global_Library = nullptr;
  started = false;
}

QString ClockDifferenceMessage() {
  return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

void ExibeRelatorio(korva::toolkit::Form* Form, bool Modal) {
  if (!Modal) {
    Form->showNonModal();
    return;
  }
  korva::data::DateTime servidor;
  try {
    servidor = GetDataHoraServidor();
  } catch (...) {
    // Never shown, so never closed: freed here rather than left hidden until the module unloads.
    delete Form;
    throw;
  }
  const korva::data::DateTime local = korva::data::DateTime::fromQDateTime(QDateTime::currentDateTime());
  if (ServerClockTooDifferent(servidor, local)) {
    korva::toolkit::showWarning(ClockDifferenceMessage());
  } else {
    Form->showModal();
  }
  delete Form;
}

}  // namespace korva::library
