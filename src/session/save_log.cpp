#include "session/save_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <stdexcept>

#include "platform/files/file_error_reason.h"
#include "platform/files/private_folder.h"

namespace korva::session {
namespace {

// A given name replaces the whole prefix, with no separator added: "Caixa" is followed directly by
// the six date digits. Year, month and day in that order make the names sort by day.
QString logFileName(const QString& Nome, const QDate& day) {
  const QString stamp = day.toString(QStringLiteral("yyMMdd"));
  return (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome) + stamp + QStringLiteral(".txt");
}

QString logEntry(const QString& msg, const QDateTime& now) {
  // Start and end markers are written without a time, and FIM adds a blank line to separate
  // blocks. The test is case-sensitive and matches anywhere in the message; INICIO wins when both
  // occur.
  if (msg.contains(QLatin1String("INICIO"))) return msg + QStringLiteral("\r\n");
  if (msg.contains(QLatin1String("FIM"))) return msg + QStringLiteral("\r\n\r\n");
  return now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + msg +
         QStringLiteral("\r\n");
}

// The day's file, created for its owner alone whatever the umask; a symbolic link in its place is
// refused (ELOOP), never followed to a file elsewhere.
int openForAppending(const QByteArray& path) {
  const int created =
      ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (created >= 0) {
    ::fchmod(created, 0600);
    return created;
  }
  if (errno != EEXIST) return -1;
  return ::open(path.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
}

// The name becomes part of a file name in the log folder, never a path out of it.
void checkName(const QString& Nome) {
  if (Nome.contains(QLatin1Char('/')) || Nome.contains(QLatin1Char('\\')) || Nome.contains(QChar(0))) {
    throw std::runtime_error(
        QStringLiteral("Nome inválido para o arquivo de log: '%1' (sem barras).").arg(Nome).toStdString());
  }
}

QString reasonOf(int error) {
  if (error == ELOOP) return QStringLiteral("o arquivo é um link simbólico");
  return korva::files::FileErrorReason(error);
}

// Appends one entry, all of it or none: an entry the disk took only part of is cut off again, so
// the file never holds half a line (unless another program appended meanwhile, whose entry stays).
// Returns 0 or the system's error number.
int appendWhole(const QByteArray& path, const QByteArray& entry) {
  const int fd = openForAppending(path);
  if (fd < 0) return errno;
  struct stat before {};
  ::fstat(fd, &before);
  qsizetype written = 0;
  int error = 0;
  while (written < entry.size()) {
    const ssize_t n = ::write(fd, entry.constData() + written, static_cast<size_t>(entry.size() - written));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += n;
  }
  struct stat after {};
  if (error != 0 && written > 0 && ::fstat(fd, &after) == 0 && after.st_size == before.st_size + written) {
    if (::ftruncate(fd, before.st_size) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

void SaveLog(const QString& msg, const QString& Nome, const QString& programFolder, const QDateTime& now) {
  checkName(Nome);
  const QString folder = QDir(programFolder).filePath(QStringLiteral("LogPDV"));
  auto refuse = [&](const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("A pasta de log '%1' não foi usada: %2.").arg(folder, reason).toStdString());
  };
  if (const QString reason = korva::files::UntrustedWayReason(folder); !reason.isEmpty()) refuse(reason);
  if (!korva::files::CreatePrivateFolder(folder)) return;
  if (const QString reason = korva::files::UntrustedFolderReason(folder); !reason.isEmpty()) refuse(reason);
  const QString path = QDir(folder).filePath(logFileName(Nome, now.date()));
  const int error = appendWhole(QFile::encodeName(path), logEntry(msg, now).toLocal8Bit());
  if (error != 0) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de log '%1': %2.")
                                 .arg(path, reasonOf(error))
                                 .toStdString());
  }
}

QString NotificationLogParent(const QString& programFolder) {
  const QFileInfo prepared(QDir(programFolder).filePath(QStringLiteral("LogPDV")));
  if (prepared.isDir() && !prepared.isSymLink()) return programFolder;
  struct stat program {};
  if (::geteuid() != 0 && ::stat(QFile::encodeName(programFolder).constData(), &program) == 0 &&
      program.st_uid == ::geteuid() && ::access(QFile::encodeName(programFolder).constData(), W_OK) == 0) {
    return programFolder;
  }
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base.isEmpty() ? QDir::homePath() : base).filePath(QStringLiteral("korva/rastreabilidade"));
}

// Resolves the running executable through the Linux /proc link and falls back to Qt's application
// folder when the link gives nothing.
QString HostProgramFolder() {
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  const QString target = exe.symLinkTarget();
  if (!target.isEmpty()) return QFileInfo(target).absolutePath();
  return QCoreApplication::applicationDirPath();
}

}  // namespace korva::session
