#include "platform/files/stale_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace korva::files {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Ours and abandoned: a regular file of this user, not a link, that no writer has locked. The
// lock is held while the name is removed, and the name must still be the file that was checked.
void removeIfAbandoned(const QByteArray& path) {
  struct stat named {};
  if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
    return;
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat still {};
  if (::fstat(fd, &opened) == 0 && sameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.constData(), &still) == 0 && sameFile(still, named)) {
    ::unlink(path.constData());
  }
  ::close(fd);
}

}  // namespace

QString TemporaryName(const QString& name, const QString& tag) {
  return QStringLiteral(".%1.%2.tmp").arg(name, tag);
}

void RemoveStaleTemporaries(const QString& folder, const QString& name) {
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(QLatin1Char('.') + name + QLatin1Char('.')) + QStringLiteral("[0-9a-f]{8}") +
      QRegularExpression::escape(QStringLiteral(".tmp"))));
  const QDir dir(folder);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (pattern.match(entry).hasMatch()) removeIfAbandoned(QFile::encodeName(dir.filePath(entry)));
  }
}

}  // namespace korva::files
