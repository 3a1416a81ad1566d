#include "platform/report/pdf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "platform/report/report_error.h"

namespace korva::report {

namespace {

struct ReasonRow {
  int error;
  const char* text;
};

// What a user can act on, for the failures a destination folder gives.
constexpr ReasonRow kReasons[] = {
    {ENOENT, "a pasta não existe"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EISDIR, "já existe uma pasta com esse nome"},
    {EACCES, "sem permissão para gravar na pasta"},
    {EPERM, "sem permissão para gravar na pasta"},
    {EROFS, "a pasta fica num disco somente para leitura"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco do usuário acabou"},
    {EFBIG, "o arquivo passaria do tamanho máximo permitido"},
    {EIO, "erro de leitura ou gravação no disco"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
};

QString reasonFor(int error) {
  for (const ReasonRow& row : kReasons) {
    if (row.error == error) return QString::fromUtf8(row.text);
  }
  return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, int error) {
  throw ReportError(QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(path, reasonFor(error)));
}

// An open temporary file beside the destination; removed unless it was renamed into place.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const QFileInfo& destination) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = QFile::encodeName(QDir(destination.absolutePath())
                                    .filePath(QStringLiteral(".%1.%2.tmp")
                                                  .arg(destination.fileName())
                                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
      fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    error_ = fd_ < 0 ? errno : 0;
    created_ = fd_ >= 0;
  }
  ~TemporaryBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !renamed_) ::unlink(path_.constData());
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  // 0 when created; otherwise why not.
  int creationError() const { return error_; }

  // Each step returns 0 or the system's error number.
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
    fd_ = -1;
    return synced != 0 && synced != EINVAL ? synced : closed;
  }
  int renameTo(const QByteArray& destination) {
    if (::rename(path_.constData(), destination.constData()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  QByteArray path_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool renamed_ = false;
};

// Makes the rename itself durable; a folder that cannot be synced is no error of the document.
void syncFolder(const QString& folder) {
  const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void writePdfFile(const QString& path, const QByteArray& document) {
  const QFileInfo destination(path);
  if (destination.isDir()) fail(path, EISDIR);
  TemporaryBeside temporary(destination);
  if (temporary.creationError() != 0) fail(path, temporary.creationError());
  if (const int error = temporary.write(document)) fail(path, error);
  if (const int error = temporary.syncAndClose()) fail(path, error);
  if (const int error = temporary.renameTo(QFile::encodeName(destination.absoluteFilePath()))) fail(path, error);
  syncFolder(destination.absolutePath());
}

}  // namespace korva::report
