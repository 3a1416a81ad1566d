/*
 * Writes a file by preparing a complete temporary one in the destination's folder and renaming it
 * over the target. ReplaceFile takes one TemporaryBeside through create, write, sync and close,
 * then rename; each step hands back an errno value, and the first nonzero one becomes a
 * FileWriteError. The throw unwinds the temporary object, whose destructor closes and deletes what
 * is left.
 */
#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/files/file_error_reason.h"

namespace korva::files {

namespace {

// An open temporary file beside the destination; removed unless it was renamed into place.
class TemporaryBeside {
 public:
  TemporaryBeside(const QFileInfo& destination, mode_t mode) {
    // O_EXCL makes open fail with EEXIST when the name is taken, so no existing file is reused.
    // Only that error earns another random name, up to 100 tries.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      const QString name = QStringLiteral(".%1.%2.tmp")
                               .arg(destination.fileName())
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
      path_ = QFile::encodeName(QDir(destination.absolutePath()).filePath(name));
      fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    creationError_ = fd_ < 0 ? errno : 0;
    created_ = fd_ >= 0;
  }
  ~TemporaryBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !renamed_) ::unlink(path_.constData());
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
  int renameTo(const QByteArray& destination) {
    if (::rename(path_.constData(), destination.constData()) != 0) return errno;
    // From here the temporary name is gone, and the destructor must not unlink it.
    renamed_ = true;
    return 0;
  }

 private:
  QByteArray path_;
  int fd_ = -1;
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

[[noreturn]] void fail(const QString& path, int error) {
  throw FileWriteError(path, FileErrorReason(error));
}

}  // namespace

void ReplaceFile(const QString& path, const QByteArray& contents, mode_t mode) {
  const QFileInfo destination(path);
  if (destination.isDir()) fail(path, EISDIR);
  TemporaryBeside temporary(destination, mode);
  if (temporary.creationError() != 0) fail(path, temporary.creationError());
  if (const int error = temporary.write(contents)) fail(path, error);
  if (const int error = temporary.syncAndClose()) fail(path, error);
  if (const int error = temporary.renameTo(QFile::encodeName(destination.absoluteFilePath())))
    fail(path, error);
  syncFolder(destination.absolutePath());
}

}  // namespace korva::files
