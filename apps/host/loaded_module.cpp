/*
 * Opens a shared library at run time and forwards calls through pointers found by symbol name.
 * Construction resolves all the pointers or throws, so the other methods call them without null
 * tests. The destructor runs LibExit before unloading, because that function's code lives in the
 * library.
 */
#include "loaded_module.h"

#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string>

const char* const LoadedModule::kReportExports[4] = {
    "Ex_F_RRastreabilidade_CalhaSangriaV6", "Ex_F_RMapeamentoCamaraResfriamentoV6",
    "Ex_F_RMapeamentoCamaraResfriamentoV8", "Ex_F_RMapaRegistroPHV6"};

// Follows the order of kReportExports: index 2 is the V8 edition in both.
const char* const LoadedModule::kReportTitles[4] = {
    "R03 - Monitoramento - Calha de Sangria", "R08 - Mapeamento de Câmaras de Resfriamento",
    "R08 - Mapeamento de Câmaras de Resfriamento (V8)", "R10 - Registro de pH em Meias Carcaças"};

namespace {

template <class Fn>
Fn lookup(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (!symbol) throw std::runtime_error(std::string("O módulo não exporta ") + name + ".");
  return reinterpret_cast<Fn>(symbol);
}

}  // namespace

LoadedModule::LoadedModule(const QString& path) {
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
  // module's symbols from serving libraries loaded afterwards.
  handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("Não foi possível carregar o módulo: ") + dlerror());
  try {
    dbSync_ = lookup<decltype(dbSync_)>(handle_, "DBSyncXE");
    setEmpresa_ = lookup<decltype(setEmpresa_)>(handle_, "SetEmpresa");
    for (int i = 0; i < 4; ++i)
      reports_[i] = lookup<void (*)(void*, std::uint8_t)>(handle_, kReportExports[i]);
    libExit_ = lookup<decltype(libExit_)>(handle_, "LibExit");
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handle is released here,
    // without LibExit.
    dlclose(handle_);
    throw;
  }
}

QString LoadedModule::file() const {
  link_map* map = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
  return QString::fromLocal8Bit(map->l_name);
}

LoadedModule::~LoadedModule() {
  try {
    libExit_();
  } catch (...) {
    // The host is going away; the module's own shut-down error changes nothing here.
  }
  dlclose(handle_);
}

void LoadedModule::DBSyncXE(const QString& parametros) {
  // The named array keeps the bytes alive until the call returns.
  const QByteArray text = parametros.toLocal8Bit();
  dbSync_(nullptr, nullptr, text.constData());
}

void LoadedModule::SetEmpresa(double codigo) {
  setEmpresa_(codigo);
}

void LoadedModule::openReport(int report, bool modal) {
  // report is not checked and must be 0 to 3.
  reports_[report](nullptr, modal ? 1 : 0);
}
