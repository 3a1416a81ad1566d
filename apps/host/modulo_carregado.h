#pragma once

#include <QString>
#include <cstdint>

// The report module loaded the way the plant's management system loads it: dlopen, the seven
// entry points looked up by name, LibExit and dlclose at the end.
class ModuloCarregado {
 public:
  explicit ModuloCarregado(const QString& path);  // throws std::runtime_error when it cannot load
  ~ModuloCarregado();                              // LibExit, then unload
  ModuloCarregado(const ModuloCarregado&) = delete;
  ModuloCarregado& operator=(const ModuloCarregado&) = delete;

  void DBSyncXE(const QString& parametros);
  void SetEmpresa(double codigo);
  // report: 0 R03, 1 R08, 2 R08 (second edition), 3 R10
  void AbreRelatorio(int report, bool modal);

  static const char* const kRelatorios[4];
  static const char* const kTitulos[4];

 private:
  void* handle_ = nullptr;
  void (*dbSync_)(void*, void*, const char*) = nullptr;
  void (*setEmpresa_)(double) = nullptr;
  void (*reports_[4])(void*, std::uint8_t) = {};
  void (*libExit_)() = nullptr;
};
