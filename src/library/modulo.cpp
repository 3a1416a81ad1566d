/*
 * Carries the module from start-up to shutdown and shows its report windows in between. Start-up
 * creates the session container and then the dialogs that use its connection; shutdown takes them
 * down in reverse, so no dialog outlives that connection. The started flag lets every export
 * request start-up while only the first one does the work, and shutdown clears it so that start-up
 * can run again.
 */
#include "library/modulo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include "library/relogio.h"
#include "plantdb/plant_extensions.h"
#include "platform/data/connection_params.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/message_box.h"
#include "reports/common/pesquisa_multipla.h"
#include "session/global_library.h"
#include "session/rotinas_banco.h"
#include "ui/search/tf_pesquisa_global7.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::library {
namespace {

bool started = false;
QPointer<TF_PesquisaGlobal7> pesquisaSimples;
QPointer<TF_PesquisaGlobal7Report> pesquisaMultipla;

// The QPointer turns null by itself if the window was deleted elsewhere, and deleting null does
// nothing, so a window is not freed twice.
template <class T>
void destroy(QPointer<T>& window) {
  delete window.data();
  window = nullptr;
}

}  // namespace

TF_PesquisaGlobal7* DialogoPesquisaSimples() {
  return pesquisaSimples.data();
}
TF_PesquisaGlobal7Report* DialogoPesquisaMultipla() {
  return pesquisaMultipla.data();
}

void IniciaModulo() {
  if (started) return;
  // The embedded database serves the plant's stored code to every connection of the process.
  korva::plantdb::registerPlantExtensionsGlobally();
  // Must precede the dialogs, which are created with its DBXConnection.
  Global_Library = new TGlobal_Library;
  // Both dialogs exist, hidden, from start-up on; they need the window system, so the session
  // container alone is created when none is there (tests of the session layer).
  if (QCoreApplication::instance()) {
    pesquisaSimples = korva::toolkit::Form::create<TF_PesquisaGlobal7>(Global_Library->DBXConnection);
    pesquisaMultipla = korva::toolkit::Form::create<TF_PesquisaGlobal7Report>(Global_Library->DBXConnection);
    korva::reports::DefineDialogoSelecaoMultipla(pesquisaMultipla);
  }
  started = true;
}

bool ModuloIniciado() {
  return started;
}

void OpenMainConnection(const ParametrosDBSync& parametros) {
  using korva::data::ConnectionParams;
  ConnectionParams& params = korva::session::MainConnection().params();
  // Removing the parameter on an empty value keeps an earlier one from surviving: a second call
  // without PASSWORD clears the first call's password.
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

// May run twice, as when LibExit is followed by unloading: the pointers are null by then, so the
// second pass frees nothing.
void FinalizaModulo() {
  destroy(pesquisaSimples);
  // Withdrawn before the dialog is deleted, so the report code is not left with a pointer to a
  // freed window.
  korva::reports::DefineDialogoSelecaoMultipla(nullptr);
  destroy(pesquisaMultipla);
  delete Global_Library;
  Global_Library = nullptr;
  started = false;
}

QString MensagemRelogioDiferente() {
  return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

void ExibeRelatorio(korva::toolkit::Form* Form, bool Modal) {
  // A non-modal window skips the clock check and is not freed here.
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
  // The limit of 0.125 day is three hours: a server at 12:00 and a computer at 16:00 give the
  // warning instead of the report.
  if (RelogioServidorMuitoDiferente(servidor, local)) {
    korva::toolkit::showWarning(MensagemRelogioDiferente());
  } else {
    Form->showModal();
  }
  delete Form;
}

}  // namespace korva::library
