#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace korva::files {

// A file that could not be written: which one, and why (file_error_reason.h).
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(QString path, QString reason)
      : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
        path_(std::move(path)),
        reason_(std::move(reason)) {}
  const QString& path() const { return path_; }
  const QString& reason() const { return reason_; }

 private:
  QString path_;
  QString reason_;
};

// What ReplaceFile does with a symbolic link at `path`.
enum class FinalLink {
  WriteTarget,  // the link stays and its target gets the contents (the user's own links only)
  Replace,      // the link itself is replaced by the new file; nothing is written where it points
};

// Makes `path` hold `contents`, so that the file is either the whole new contents or what it was
// before, never something cut short. The bytes go to a temporary file in the same folder (a rename
// stays within one file system), created with `mode` (less the process's umask), which is flushed
// to the disk, closed and only then renamed over `path`. On any failure (missing or read-only
// folder, no permission, full disk, a size limit) the temporary file is removed, an earlier file is
// left as it was, and FileWriteError says why.
//
// Only a regular file is ever replaced: an empty path, a folder, a device (/dev/null), a pipe or a
// socket is refused with the reason. A symbolic link is followed to its target (FinalLink) when the
// link belongs to the user or to the system; another user's link is refused. Temporary files that
// killed runs left for the same destination are removed first (stale_temporaries.h).
void ReplaceFile(const QString& path, const QByteArray& contents, mode_t mode = 0666,
                 FinalLink finalLink = FinalLink::WriteTarget);

}  // namespace korva::files
