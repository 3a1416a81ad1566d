// The module's exported entry points. Report windows are wired in as they are built; until then
// an export raises an error that says so, and the host sees it as an exception.
#include "korva_rastreabilidade.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void notAvailable(const char* what) {
  throw std::runtime_error(std::string(what) + ": função ainda não disponível nesta versão do módulo.");
}

}  // namespace

KORVA_EXPORT void DBSyncXE(void*, void*, const char*) { notAvailable("DBSyncXE"); }
KORVA_EXPORT void SetEmpresa(double) { notAvailable("SetEmpresa"); }
KORVA_EXPORT void Ex_F_RRastreabilidade_CalhaSangriaV6(void*, std::uint8_t) {
  notAvailable("Ex_F_RRastreabilidade_CalhaSangriaV6");
}
KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV6(void*, std::uint8_t) {
  notAvailable("Ex_F_RMapeamentoCamaraResfriamentoV6");
}
KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV8(void*, std::uint8_t) {
  notAvailable("Ex_F_RMapeamentoCamaraResfriamentoV8");
}
KORVA_EXPORT void Ex_F_RMapaRegistroPHV6(void*, std::uint8_t) { notAvailable("Ex_F_RMapaRegistroPHV6"); }
KORVA_EXPORT void LibExit() {}
