#pragma once

#include <QString>
#include <cstdint>

// The report module loaded the way the plant's management system loads it: dlopen, the seven
// entry points looked up by name, LibExit and dlclose at the end.
class LoadedModule {
 public:
  // `path` is a file path or a bare library name searched the way dlopen searches.
  explicit LoadedModule(const QString& path);  // throws std::runtime_error when it cannot load
  ~LoadedModule();                             // LibExit, then unload
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // The file the dynamic loader actually opened.
  QString file() const;

  void DBSyncXE(const QString& parametros);
  void SetEmpresa(double codigo);
  // report: 0 R03, 1 R08, 2 R08 (second edition), 3 R10
  void openReport(int report, bool modal);

  static const char* const kReportExports[4];
  static const char* const kReportTitles[4];

 private:
  void* handle_ = nullptr;
  void (*dbSync_)(void*, void*, const char*) = nullptr;
  void (*setEmpresa_)(double) = nullptr;
  void (*reports_[4])(void*, std::uint8_t) = {};
  void (*libExit_)() = nullptr;
};
