#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <memory>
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

// The same for contents made piece by piece, so a long document need not be held whole: the pieces
// go to the temporary file as they are written (through a small buffer), and only commit() syncs,
// closes and renames it over `path`. Until then `path` is as it was; a replacement destroyed
// without commit(), or one whose write or commit failed, removes its temporary file. Every failure
// is a FileWriteError naming `path`, as ReplaceFile's.
class FileReplacement {
 public:
  explicit FileReplacement(const QString& path, mode_t mode = 0666,
                           FinalLink finalLink = FinalLink::WriteTarget);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void write(const char* data, qsizetype size);
  void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korva::files
