#include "library/modulo.h"

#include <QDateTime>

#include "library/relogio.h"
#include "plantdb/plant_extensions.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/message_box.h"
#include "session/global_library.h"
#include "session/rotinas_banco.h"

namespace korva::library {
namespace {

bool started = false;

}  // namespace

void IniciaModulo() {
  if (started) return;
  // The embedded database serves the plant's stored code to every connection of the process.
  korva::plantdb::registerPlantExtensionsGlobally();
  Global_Library = new TGlobal_Library;
  started = true;
}

bool ModuloIniciado() { return started; }

void FinalizaModulo() {
  delete Global_Library;
  Global_Library = nullptr;
  started = false;
}

QString MensagemRelogioDiferente() {
  return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

void ExibeRelatorio(korva::toolkit::Form* Form, bool Modal) {
  if (!Modal) {
    Form->showNonModal();
    return;
  }
  const korva::data::DateTime servidor = GetDataHoraServidor();
  const korva::data::DateTime local = korva::data::DateTime::fromQDateTime(QDateTime::currentDateTime());
  if (RelogioServidorMuitoDiferente(servidor, local)) {
    korva::toolkit::showWarning(MensagemRelogioDiferente());
  } else {
    Form->showModal();
  }
  delete Form;
}

}  // namespace korva::library
