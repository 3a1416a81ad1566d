#include "session/module_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace korva::session {
namespace {

constexpr const char* kRolePassword = "database/rolePassword";
constexpr const char* kOfflinePosPassword = "database/offlinePosPassword";
constexpr const char* kTraceSqlFolder = "trace/PastaTraceSQL";

// Shipped defaults of the plant installation; a site changes them in the settings file.
constexpr const char* kDefaultRolePassword = "ZKP907304556M2RWB8830QN774605";
constexpr const char* kDefaultOfflinePosPassword = "r2903k5517m0264t";

QSettings settings() { return QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")); }

QString read(const char* key, const QString& fallback) {
  return settings().value(QLatin1String(key), fallback).toString();
}

void write(const char* key, const QString& value) {
  QSettings s = settings();
  s.setValue(QLatin1String(key), value);
  s.sync();
}

}  // namespace

QString ModuleSettings::rolePassword() { return read(kRolePassword, QLatin1String(kDefaultRolePassword)); }
void ModuleSettings::setRolePassword(const QString& value) { write(kRolePassword, value); }

QString ModuleSettings::offlinePosPassword() {
  return read(kOfflinePosPassword, QLatin1String(kDefaultOfflinePosPassword));
}
void ModuleSettings::setOfflinePosPassword(const QString& value) { write(kOfflinePosPassword, value); }

QString ModuleSettings::traceSqlFolder() {
  // The host names the application, so the folder is spelled out rather than taken from it.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString fallback =
      QDir(base.isEmpty() ? QDir::homePath() : base).filePath(QStringLiteral("korva/rastreabilidade/TraceSQL"));
  return read(kTraceSqlFolder, fallback);
}
void ModuleSettings::setTraceSqlFolder(const QString& value) { write(kTraceSqlFolder, value); }

}  // namespace korva::session
