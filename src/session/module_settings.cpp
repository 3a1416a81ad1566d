#include "session/module_settings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <stdexcept>

#include "platform/files/replace_file.h"
#include "session/settings_file.h"

namespace korva::session {
namespace {

constexpr const char* kRolePassword = "database/rolePassword";
constexpr const char* kOfflinePosPassword = "database/offlinePosPassword";
constexpr const char* kTraceSqlFolder = "trace/PastaTraceSQL";

// Shipped defaults of the plant installation; a site changes them in the settings file.
constexpr const char* kDefaultRolePassword = "ZKP907304556M2RWB8830QN774605";
constexpr const char* kDefaultOfflinePosPassword = "r2903k5517m0264t";

QSettings settings() {
  return QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade"));
}

QString read(const char* key, const QString& fallback) {
  return settings().value(QLatin1String(key), fallback).toString();
}

// The settings hold passwords: the file is written whole by the module itself (settings_file.h),
// readable by its owner only, never left cut short by a full disk.
void write(const char* key, const QString& value) {
  QSettings current = settings();
  QMap<QString, QString> values;
  for (const QString& name : current.allKeys()) values.insert(name, current.value(name).toString());
  values.insert(QLatin1String(key), value);
  try {
    WriteSettingsFile(current.fileName(), values);
  } catch (const korva::files::FileWriteError& error) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar as configurações do módulo em '%1': %2; "
                                            "as anteriores continuam valendo.")
                                 .arg(current.fileName(), error.reason())
                                 .toStdString());
  }
}

}  // namespace

QString ModuleSettings::rolePassword() {
  return read(kRolePassword, QLatin1String(kDefaultRolePassword));
}
void ModuleSettings::setRolePassword(const QString& value) {
  write(kRolePassword, value);
}

QString ModuleSettings::offlinePosPassword() {
  return read(kOfflinePosPassword, QLatin1String(kDefaultOfflinePosPassword));
}
void ModuleSettings::setOfflinePosPassword(const QString& value) {
  write(kOfflinePosPassword, value);
}

QString ModuleSettings::traceSqlFolder() {
  if (settings().contains(QLatin1String(kTraceSqlFolder))) return read(kTraceSqlFolder, QString());
  // The host names the application, so the folder is spelled out rather than taken from it.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QDir root(base.isEmpty() ? QDir::homePath() : base);
  // Trace files hold the statements of a user's runs: the default folder is the user's alone.
  QDir().mkpath(root.absolutePath());
  QString folder = root.absolutePath();
  for (const char* level : {"korva", "rastreabilidade", "TraceSQL"}) {
    folder += QLatin1Char('/') + QLatin1String(level);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) break;
  }
  return folder;
}
void ModuleSettings::setTraceSqlFolder(const QString& value) {
  write(kTraceSqlFolder, value);
}

}  // namespace korva::session
