#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace korva::session {

// The module's settings file in the INI form QSettings reads back: one "[group]" section per group,
// "key=value" lines, every value a quoted text ("\\" and "\"" escaped, line breaks and tabs as
// \n, \r, \t). Keys are "group/key"; a key without a group goes to [General].
QByteArray SettingsFileText(const QMap<QString, QString>& values);

// Replaces the settings file with these values, whole or not at all, readable and writable by its
// owner only (it holds passwords). Creates the folder when missing. Throws
// korva::files::FileWriteError; the earlier file then stays as it was.
void WriteSettingsFile(const QString& path, const QMap<QString, QString>& values);

}  // namespace korva::session
