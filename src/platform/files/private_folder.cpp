#include "platform/files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

namespace korva::files {

namespace {

bool trustedOwner(uid_t owner) {
  return owner == ::geteuid() || owner == 0;
}

QString absoluteClean(const QString& path) {
  return QDir::cleanPath(QDir(path).absolutePath());
}

// What is wrong with one existing part of the way, or empty. A folder others may write is allowed
// on the way only with the sticky bit (as /tmp), where no one may rename or remove another's entry;
// the folder reached must be writable by its owner alone.
QString partReason(const QString& part, bool last) {
  const QByteArray name = QFile::encodeName(part);
  struct stat found {};
  if (::lstat(name.constData(), &found) != 0) return {};
  if (S_ISLNK(found.st_mode)) {
    if (!trustedOwner(found.st_uid))
      return QStringLiteral("%1 é um link simbólico de outro usuário").arg(part);
    if (::stat(name.constData(), &found) != 0) return {};
  }
  if (!S_ISDIR(found.st_mode)) return last ? QStringLiteral("%1 não é uma pasta").arg(part) : QString();
  if (!trustedOwner(found.st_uid)) return QStringLiteral("a pasta %1 pertence a outro usuário").arg(part);
  const bool othersWrite = (found.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (othersWrite && (last || (found.st_mode & S_ISVTX) == 0))
    return QStringLiteral("outros usuários podem gravar na pasta %1").arg(part);
  return {};
}

QString reasonOnTheWay(const QString& path, bool includeLast) {
  const QString absolute = absoluteClean(path);
  const QStringList names = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString part;
  for (qsizetype i = 0; i < names.size(); ++i) {
    part += QLatin1Char('/') + names[i];
    const bool last = i + 1 == names.size();
    if (last && !includeLast) break;
    if (const QString reason = partReason(part, last); !reason.isEmpty()) return reason;
  }
  return {};
}

}  // namespace

bool CreatePrivateFolder(const QString& path) {
  QString part;
  for (const QString& name : absoluteClean(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    part += QLatin1Char('/') + name;
    if (QFileInfo(part).isDir()) continue;
    if (::mkdir(QFile::encodeName(part).constData(), 0700) != 0 && errno != EEXIST) return false;
    if (!QFileInfo(part).isDir()) return false;
  }
  return true;
}

QString UntrustedWayReason(const QString& path) {
  return reasonOnTheWay(path, false);
}

QString UntrustedFolderReason(const QString& path) {
  if (!QFileInfo(path).isDir()) return QStringLiteral("%1 não é uma pasta").arg(absoluteClean(path));
  return reasonOnTheWay(path, true);
}

}  // namespace korva::files
