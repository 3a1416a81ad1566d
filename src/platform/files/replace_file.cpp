#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/files/file_error_reason.h"
#include "platform/files/stale_temporaries.h"

namespace korva::files {

namespace {

[[noreturn]] void fail(const QString& path, int error) {
  throw FileWriteError(path, FileErrorReason(error));
}

[[noreturn]] void refuse(const QString& path, const char* reason) {
  throw FileWriteError(path, QString::fromUtf8(reason));
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An open temporary file beside the destination, locked (flock) for as long as it exists so that
// another run cleaning up after killed runs (stale_temporaries.h) leaves it alone; removed unless it
// was renamed into place.
class TemporaryBeside {
 public:
  TemporaryBeside(const QFileInfo& destination, mode_t mode) {
    for (int attempt = 0; attempt < 100 && lockFd_ < 0; ++attempt) {
      path_ = QFile::encodeName(
          QDir(destination.absolutePath()).filePath(TemporaryName(destination.fileName(), randomTag())));
      fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ < 0) {
        creationError_ = errno;
        if (errno != EEXIST) return;
        continue;
      }
      created_ = true;
      if (!lock()) discard();
    }
    creationError_ = lockFd_ < 0 ? EEXIST : 0;
  }
  ~TemporaryBeside() {
    if (created_ && !renamed_) ::unlink(path_.constData());
    if (fd_ >= 0) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  // Each step gives 0 or the system's error number.
  int creationError() const { return creationError_; }
  // The system may accept fewer bytes than asked, so the loop moves on by the count returned: 4
  // accepted out of 10 leaves 6. An interrupted call (EINTR) is repeated with the same data.
  int write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
      const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += written;
      left -= written;
    }
    return 0;
  }
  int syncAndClose() {
    // Some file systems report a full disk only when the data reach it, or on close.
    const int synced = ::fsync(fd_) == 0 ? 0 : errno;
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    // Cleared even when close failed, so the destructor does not close the same descriptor number
    // again.
    fd_ = -1;
    // EINVAL means the file does not support fsync, so only the result of close counts then. Any
    // other sync error takes precedence over a close error.
    return synced != 0 && synced != EINVAL ? synced : closed;
  }
  // The lock stays held through the rename: until then the name is still a temporary's.
  int renameTo(const QByteArray& destination) {
    if (::rename(path_.constData(), destination.constData()) != 0) return errno;
    // From here the temporary name is gone, and the destructor must not unlink it.
    renamed_ = true;
    return 0;
  }

 private:
  static QString randomTag() {
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  }

  // A second descriptor holds the lock, so that the writing one can be closed (and its errors
  // seen) before the rename. A cleanup may have taken the file between its creation and the lock:
  // the name must still be this file once the lock is held.
  bool lock() {
    lockFd_ = ::open(path_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd_ < 0) return false;
    // A file system without flock cannot have its temporaries told apart either: the cleanup, unable
    // to lock them, leaves them all, so the file is written unlocked there.
    const bool locked = ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    struct stat opened {};
    struct stat named {};
    if (locked && ::fstat(fd_, &opened) == 0 && ::lstat(path_.constData(), &named) == 0 &&
        sameFile(opened, named)) {
      return true;
    }
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
  }
  void discard() {
    ::close(fd_);
    fd_ = -1;
    created_ = false;
  }

  QByteArray path_;
  int fd_ = -1;
  int lockFd_ = -1;
  int creationError_ = 0;
  bool created_ = false;
  bool renamed_ = false;
};

// Makes the rename itself durable; a folder that cannot be synced is no error of the contents.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A symbolic link of the user's own (or the system's) is written through, so the file it points to
// gets the new contents and the link stays; one made by another user may point anywhere the
// writer may write, and is refused.
QString linkTarget(const QString& path, const struct stat& link) {
  if (link.st_uid != ::geteuid() && link.st_uid != 0)
    refuse(path, "o destino é um link simbólico de outro usuário");
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty()) refuse(path, "o destino é um link simbólico para um arquivo que não existe");
  return target;
}

// The file the rename has to replace: `path` itself, or the target of a symbolic link there. What
// is not a regular file (a device such as /dev/null, a pipe, a socket) is never replaced.
QString destinationOf(const QString& path, FinalLink finalLink) {
  if (path.isEmpty()) refuse(path, "o nome do arquivo está vazio");
  QString destination = QFileInfo(path).absoluteFilePath();
  struct stat found {};
  if (::lstat(QFile::encodeName(destination).constData(), &found) != 0) return destination;
  if (S_ISLNK(found.st_mode)) {
    if (finalLink == FinalLink::Replace) return destination;
    destination = linkTarget(path, found);
    if (::lstat(QFile::encodeName(destination).constData(), &found) != 0) fail(path, errno);
  }
  if (S_ISDIR(found.st_mode)) fail(path, EISDIR);
  if (!S_ISREG(found.st_mode))
    refuse(path, "o destino não é um arquivo comum (é um dispositivo, uma fila ou um soquete)");
  return destination;
}

}  // namespace

struct FileReplacement::State {
  State(const QString& named, mode_t mode, FinalLink finalLink)
      : path(named), destination(destinationOf(named, finalLink)) {
    RemoveStaleTemporaries(destination.absolutePath(), destination.fileName());
    temporary = std::make_unique<TemporaryBeside>(destination, mode);
    if (temporary->creationError() != 0) fail(path, temporary->creationError());
  }
  // A failed write leaves the file unusable: later writes and the commit fail the same way.
  void check(int error) {
    if (error == 0) return;
    failed = error;
    fail(path, error);
  }
  void flush() {
    check(failed);
    check(temporary->write(buffer));
    buffer.resize(0);
  }

  static constexpr qsizetype kBuffer = 256 * 1024;
  QString path;
  QFileInfo destination;
  std::unique_ptr<TemporaryBeside> temporary;
  QByteArray buffer;
  int failed = 0;
  bool committed = false;
};

FileReplacement::FileReplacement(const QString& path, mode_t mode, FinalLink finalLink)
    : state_(std::make_unique<State>(path, mode, finalLink)) {
  state_->buffer.reserve(State::kBuffer);
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::write(const char* data, qsizetype size) {
  State& s = *state_;
  if (s.committed) refuse(s.path, "o arquivo já foi gravado");
  s.check(s.failed);
  if (s.buffer.size() + size > State::kBuffer) s.flush();
  if (size >= State::kBuffer)
    s.check(s.temporary->write(QByteArray::fromRawData(data, size)));
  else
    s.buffer.append(data, size);
}

void FileReplacement::commit() {
  State& s = *state_;
  if (s.committed) refuse(s.path, "o arquivo já foi gravado");
  s.flush();
  s.check(s.temporary->syncAndClose());
  s.check(s.temporary->renameTo(QFile::encodeName(s.destination.absoluteFilePath())));
  s.committed = true;
  syncFolder(s.destination.absolutePath());
}

void ReplaceFile(const QString& path, const QByteArray& contents, mode_t mode, FinalLink finalLink) {
  FileReplacement replacement(path, mode, finalLink);
  replacement.write(contents);
  replacement.commit();
}

}  // namespace korva::files
