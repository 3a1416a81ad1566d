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

// Makes `path` hold `contents`, so that the file is either the whole new contents or what it was
// before, never something cut short. The bytes go to a temporary file in the same folder (a rename
// stays within one file system), created with `mode` (less the process's umask), which is flushed
// to the disk, closed and only then renamed over `path`. On any failure (missing or read-only
// folder, no permission, full disk, a size limit) the temporary file is removed, an earlier file is
// left as it was, and FileWriteError says why.
void ReplaceFile(const QString& path, const QByteArray& contents, mode_t mode = 0666);

}  // namespace korva::files
