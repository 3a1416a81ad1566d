// The module's exported entry points. Nothing here traps an error: every failure reaches the
// host as a C++ exception derived from std::exception, with the database's or the module's text.
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <stdexcept>
#include <string>

#include "export_mapping/registro_mapeamento.h"
#include "korva_rastreabilidade.h"
#include "library/dbsync_params.h"
#include "library/host_call_order.h"
#include "library/module.h"
#include "platform/data/connection_params.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "reports/r03/trough_window.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"
#include "reports/r10/ph_registry_window.h"
#include "session/global_library.h"

namespace {

// The registry is plain data: built when the library is loaded, freed when it is unloaded.
__attribute__((constructor)) void LoadModule() {
  korva::export_mapping::BuildRegistry();
}

__attribute__((destructor)) void UnloadModule() {
  korva::library::ShutDownModule();
  // At process exit the host's QApplication may be gone already, and with it every window.
  if (QCoreApplication::instance()) korva::toolkit::ModuleApplication::instance().shutdown();
  korva::export_mapping::ReleaseRegistry();
}

// Windows need the toolkit's application; the session container must exist before any window.
void StartModule() {
  korva::library::RequireNotFinished();
  korva::toolkit::ModuleApplication::instance().ensureQtApplication();
  korva::library::IniciaModulo();
}

// SetEmpresa and the report exports: started, and given a connection by DBSyncXE.
void EnsureStarted() {
  StartModule();
  korva::library::RequireConnectionGiven(Global_Library->DBXConnection);
}

// The current window of each report: every call of its export creates a new one.
QPointer<TF_RRastreabilidade_CalhaSangriaV6> F_RRastreabilidade_CalhaSangriaV6;
QPointer<TF_RMapeamentoCamaraResfriamentoV6> F_RMapeamentoCamaraResfriamentoV6;
QPointer<TF_RMapeamentoCamaraResfriamentoV8> F_RMapeamentoCamaraResfriamentoV8;
QPointer<TF_RMapaRegistroPHV6> F_RMapaRegistroPHV6;

}  // namespace

KORVA_EXPORT void DBSyncXE(void*, void*, const char* Parametros) {
  StartModule();
  const korva::library::DBSyncParams p =
      korva::library::ParseDBSyncParams(QString::fromLocal8Bit(Parametros ? Parametros : ""));
  korva::library::RequireSameDatabase(Global_Library->DBXConnection, p);
  korva::library::OpenMainConnection(p);
}

KORVA_EXPORT void SetEmpresa(double codigo_empresa) {
  EnsureStarted();
  Global_Library->SetEmpresa(codigo_empresa);
}

KORVA_EXPORT void Ex_F_RRastreabilidade_CalhaSangriaV6(void*, std::uint8_t Modal) {
  EnsureStarted();
  F_RRastreabilidade_CalhaSangriaV6 = korva::toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
  korva::library::ExibeRelatorio(F_RRastreabilidade_CalhaSangriaV6, Modal != 0);
}

KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV6(void*, std::uint8_t Modal) {
  EnsureStarted();
  F_RMapeamentoCamaraResfriamentoV6 = korva::toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV6>();
  korva::library::ExibeRelatorio(F_RMapeamentoCamaraResfriamentoV6, Modal != 0);
}

KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV8(void*, std::uint8_t Modal) {
  EnsureStarted();
  F_RMapeamentoCamaraResfriamentoV8 = korva::toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV8>();
  korva::library::ExibeRelatorio(F_RMapeamentoCamaraResfriamentoV8, Modal != 0);
}

KORVA_EXPORT void Ex_F_RMapaRegistroPHV6(void*, std::uint8_t Modal) {
  EnsureStarted();
  F_RMapaRegistroPHV6 = korva::toolkit::Form::create<TF_RMapaRegistroPHV6>();
  korva::library::ExibeRelatorio(F_RMapaRegistroPHV6, Modal != 0);
}

KORVA_EXPORT void LibExit() {
  korva::library::RequireNotFinished();
  korva::library::ShutDownModule();
  korva::toolkit::ModuleApplication::instance().removeQtTranslations();
  korva::library::MarkFinished();
}
