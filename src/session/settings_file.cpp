/*
 * Turns a map of "group/key" texts into INI text and writes it over the settings file.
 * WriteSettingsFile makes the folder, then hands the finished text to ReplaceFile.
 * SettingsFileText splits and sorts the keys, and quoted escapes each value.
 */
#include "session/settings_file.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/replace_file.h"

namespace korva::session {

namespace {

QString quoted(const QString& value) {
  // The quotes keep a comma or semicolon inside the value; QSettings would otherwise read a list
  // or a comment.
  QString text = QStringLiteral("\"");
  // A leading '@' marks a typed value for QSettings; a doubled one reads back as the character.
  if (value.startsWith(QLatin1Char('@'))) text += QLatin1Char('@');
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '\\':
        text += QStringLiteral("\\\\");
        break;
      case '"':
        text += QStringLiteral("\\\"");
        break;
      case '\n':
        text += QStringLiteral("\\n");
        break;
      case '\r':
        text += QStringLiteral("\\r");
        break;
      case '\t':
        text += QStringLiteral("\\t");
        break;
      default:
        text += c;
    }
  }
  return text + QLatin1Char('"');
}

}  // namespace

QByteArray SettingsFileText(const QMap<QString, QString>& values) {
  QMap<QString, QMap<QString, QString>> groups;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // The first slash splits the key: "db/host" with value a"b becomes host="a\"b" under [db].
    // QMap sorts groups and keys, so equal maps give equal text.
    const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
    const QString group = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
    groups[group].insert(slash < 0 ? it.key() : it.key().mid(slash + 1), it.value());
  }
  QString text;
  for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QLatin1Char('[') + group.key() + QStringLiteral("]\n");
    for (auto entry = group->cbegin(); entry != group->cend(); ++entry) {
      text += entry.key() + QLatin1Char('=') + quoted(entry.value()) + QLatin1Char('\n');
    }
  }
  return text.toUtf8();
}

void WriteSettingsFile(const QString& path, const QMap<QString, QString>& values) {
  // The folder has to exist before ReplaceFile can write into it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  files::ReplaceFile(path, SettingsFileText(values), 0600);
}

}  // namespace korva::session
