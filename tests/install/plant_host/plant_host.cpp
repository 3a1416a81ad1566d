// A plant host: the module's public header gives the entry points' types, dlopen loads the
// library. Connects to a plant database with a wrong password (the refusal must reach this
// program as an exception), then with the right one, changes the company, and unloads.
//
//   plant_host DATABASE USER [LIBRARY]     the password comes from KORVA_PASSWORD
#include <dlfcn.h>
#include <korva_rastreabilidade.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

template <class Fn>
Fn entryPoint(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (!symbol) {
    std::fprintf(stderr, "missing entry point %s\n", name);
    std::exit(1);
  }
  return reinterpret_cast<Fn>(symbol);
}

std::string parameters(const char* database, const char* user, const std::string& password) {
  return std::string("SERVER NAME=") + database + "\r\nUSER NAME=" + user + "\r\nPASSWORD=" + password +
         "\r\nDEFAULT COMPANY=1";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plant_host DATABASE USER [LIBRARY]\n");
    return 2;
  }
  const char* file = argc > 3 ? argv[3] : MODULE_FILE;
  const char* password = std::getenv("KORVA_PASSWORD");
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  auto dbSync = entryPoint<decltype(&DBSyncXE)>(library, "DBSyncXE");
  auto setEmpresa = entryPoint<decltype(&SetEmpresa)>(library, "SetEmpresa");
  auto libExit = entryPoint<decltype(&LibExit)>(library, "LibExit");
  try {
    dbSync(nullptr, nullptr,
           parameters(argv[1], argv[2], std::string(password ? password : "") + "-wrong").c_str());
    std::printf("wrong password accepted\n");
  } catch (const std::exception& e) {
    std::printf("refused: %s\n", e.what());
  }
  try {
    dbSync(nullptr, nullptr, parameters(argv[1], argv[2], password ? password : "").c_str());
    std::printf("connected\n");
    setEmpresa(2);
    std::printf("company 2\n");
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
  }
  libExit();
  dlclose(library);
  std::printf("unloaded\n");
  return 0;
}
