// Demo host: loads the module the way the plant's management system does (dlopen) and checks
// that its seven entry points are there.
#include <dlfcn.h>

#include <QCoreApplication>
#include <cstdio>

namespace {

const char* const kExports[] = {"DBSyncXE",
                                "SetEmpresa",
                                "Ex_F_RRastreabilidade_CalhaSangriaV6",
                                "Ex_F_RMapeamentoCamaraResfriamentoV6",
                                "Ex_F_RMapeamentoCamaraResfriamentoV8",
                                "Ex_F_RMapaRegistroPHV6",
                                "LibExit"};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray path = argc > 1 ? QByteArray(argv[1]) : QByteArray(KORVA_DEFAULT_LIBRARY);
  void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "Não foi possível carregar %s: %s\n", path.constData(), dlerror());
    return 1;
  }
  int missing = 0;
  for (const char* name : kExports) {
    const bool found = dlsym(handle, name) != nullptr;
    std::printf("%-40s %s\n", name, found ? "ok" : "AUSENTE");
    missing += found ? 0 : 1;
  }
  dlclose(handle);
  return missing == 0 ? 0 : 1;
}
