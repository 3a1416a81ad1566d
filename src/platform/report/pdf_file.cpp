/*
 * Turns the file layer's FileWriteError into a ReportError that carries the path and the reason.
 * The one-shot write throws at once, while the streaming device keeps the first failure of a write
 * and gives it out later, through throwIfFailed() or at the start of commit().
 */
#include "platform/report/pdf_file.h"

#include "platform/files/replace_file.h"
#include "platform/report/report_error.h"

namespace korva::report {

namespace {

[[noreturn]] void throwFor(const QString& path, const QString& reason) {
  throw ReportError(QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(path, reason));
}

}  // namespace

void writePdfFile(const QString& path, const QByteArray& document) {
  try {
    files::ReplaceFile(path, document);
  } catch (const files::FileWriteError& error) {
    throwFor(path, error.reason());
  }
}

PdfFileDevice::PdfFileDevice(const QString& path) : path_(path) {
  try {
    file_ = std::make_unique<files::FileReplacement>(path);
  } catch (const files::FileWriteError& error) {
    throwFor(path, error.reason());
  }
  // Unbuffered passes each write straight to writeData(), so no bytes wait in QIODevice when
  // commit() runs, which does not flush.
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

PdfFileDevice::~PdfFileDevice() = default;

qint64 PdfFileDevice::writeData(const char* data, qint64 size) {
  // Nothing more reaches the file after a failure, and the first reason is the one kept.
  if (!failure_.isEmpty()) return -1;
  try {
    file_->write(data, static_cast<qsizetype>(size));
  } catch (const files::FileWriteError& error) {
    failure_ = error.reason();
    setErrorString(failure_);
    return -1;
  }
  return size;
}

void PdfFileDevice::throwIfFailed() const {
  if (!failure_.isEmpty()) throwFor(path_, failure_);
}

void PdfFileDevice::commit() {
  throwIfFailed();
  try {
    file_->commit();
  } catch (const files::FileWriteError& error) {
    throwFor(path_, error.reason());
  }
}

}  // namespace korva::report
