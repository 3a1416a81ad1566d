/*
 * Stores a finished PDF through the file replacement helper and turns its write error into a
 * ReportError that carries the path and the reason.
 */
#include "platform/report/pdf_file.h"

#include "platform/files/replace_file.h"
#include "platform/report/report_error.h"

namespace korva::report {

void writePdfFile(const QString& path, const QByteArray& document) {
  try {
    files::ReplaceFile(path, document);
  } catch (const files::FileWriteError& error) {
    throw ReportError(
        QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(path, error.reason()));
  }
}

}  // namespace korva::report
