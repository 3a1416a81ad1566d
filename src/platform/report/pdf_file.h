#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace korva::files {
class FileReplacement;
}

namespace korva::report {

// Puts a finished PDF document in its file, whole or not at all (platform/files/replace_file.h):
// an earlier file of that name stays as it was when the new one cannot be written, and ReportError
// says which file could not be written and why, in Portuguese.
void writePdfFile(const QString& path, const QByteArray& document);

// A PDF file written while its document is made, so the document's bytes are never all in memory:
// they go to a temporary file beside `path` (files::FileReplacement), and commit() puts it in place.
// Until then an earlier file of that name stays as it was, and a file never committed is removed.
// The failures are ReportErrors as writePdfFile's.
class PdfFileDevice final : public QIODevice {
 public:
  explicit PdfFileDevice(const QString& path);
  ~PdfFileDevice() override;

  void commit();
  // After a write failed (write() gave -1): throws the ReportError that says why.
  void throwIfFailed() const;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  QString path_;
  std::unique_ptr<files::FileReplacement> file_;
  QString failure_;  // the reason of a failed write
};

}  // namespace korva::report
