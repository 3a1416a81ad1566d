// Demo host: loads the report module the way the plant's management system does and lets a person
// connect, change the company and open each report, modal or not. `korva-host --help` describes
// the command line; --check runs headless (load, DBSyncXE, LibExit, unload).
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host_options.h"
#include "host_window.h"
#include "loaded_module.h"
#include "version/module_version.h"

namespace {

// DBSyncXE's text is a few short NAME=VALUE lines; a larger file is a wrong path (a device such
// as /dev/zero would otherwise be read without end).
constexpr qint64 kParametersLimit = 64 * 1024;

// A "SERVER NAME=" line with a value, the name compared as DBSyncXE compares it (whole, any case).
bool namesADatabase(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    if (QStringView(line).left(equals).compare(QLatin1String("SERVER NAME"), Qt::CaseInsensitive) == 0)
      return !line.mid(equals + 1).trimmed().isEmpty();
  }
  return false;
}

QString readParameters(const std::string& path) {
  if (path.empty()) return {};
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Não foi possível ler o arquivo de parâmetros " + path + ".");
  }
  const QByteArray bytes = file.read(kParametersLimit + 1);
  if (bytes.size() > kParametersLimit) {
    throw std::runtime_error("O arquivo de parâmetros " + path + " passa de 64 KiB.");
  }
  const QString text = QString::fromLocal8Bit(bytes);
  // A connection needs at least its database: an empty file, or one without it, would let --check
  // report success without connecting at all.
  if (!namesADatabase(text)) {
    throw std::runtime_error("O arquivo de parâmetros " + path + " não informa SERVER NAME.");
  }
  return text;
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "korva-host: %s\n%s", message.c_str(), kHostUsage);
  return 2;
}

// --check opens no window of its own, but the module creates its dialogs (and, without the host's,
// its own application object) on load; a machine without a display still has to run it, so the
// check takes the offscreen platform unless the caller chose one.
bool platformChosen(const std::vector<std::string>& toolkitArguments) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (const std::string& argument : toolkitArguments) {
    if (argument == "-platform" || argument.rfind("-platform=", 0) == 0) return true;
  }
  return false;
}

int runCheck(LoadedModule& module, const QString& parameters) {
  std::printf("Módulo carregado: %s\n", qPrintable(module.file()));
  if (parameters.isEmpty()) return 0;
  // The module's error is read here, while the module is loaded: its exception object and its
  // code go away with the library.
  try {
    module.DBSyncXE(parameters);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("DBSyncXE: conexão aberta.\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  try {
    options = parseHostOptions(argc, argv, KORVA_LIBRARY_SONAME);
  } catch (const HostUsageError& e) {
    return usageError(e.what());
  }
  if (options.help) {
    std::fputs(kHostUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", korva::versionLine("korva-host").c_str());
    return 0;
  }

  std::vector<char*> toolkitArgv;
  for (std::string& argument : options.toolkitArguments) toolkitArgv.push_back(argument.data());
  int toolkitArgc = static_cast<int>(toolkitArgv.size());
  toolkitArgv.push_back(nullptr);
  if (options.check && !platformChosen(options.toolkitArguments)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(toolkitArgc, toolkitArgv.data());
  // QApplication removes the options it knows; anything left is nobody's.
  if (toolkitArgc > 1) return usageError(std::string("Opção desconhecida: ") + toolkitArgv[1]);

  try {
    const QString parameters = readParameters(options.parametersFile);
    auto module = std::make_unique<LoadedModule>(QString::fromLocal8Bit(options.library));
    if (options.check) {
      const int result = runCheck(*module, parameters);
      module.reset();
      std::printf("LibExit e descarga concluídos.\n");
      return result;
    }
    HostWindow window(*module, parameters);
    window.show();
    const int result = app.exec();
    module.reset();
    return result;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
