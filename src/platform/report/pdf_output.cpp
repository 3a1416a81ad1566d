/*
 * Turns laid-out pages into a PDF, in memory or in a file. documentInfo settles the title, date
 * and identifier before the first page is added; finish follows the last page and has to come
 * before the buffer is read or the file committed. Both file writers go through writeInto and
 * differ only in the callback that adds the pages.
 */
#include "platform/report/pdf_output.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include "korva_version.h"
#include "platform/report/pdf_document.h"
#include "platform/report/pdf_file.h"
#include "platform/report/report_error.h"
#include "platform/report/source_date_epoch.h"

namespace korva::report {

namespace {

// Reproducible output takes its file identifier from the fixed instant, as it takes its dates.
PdfDocumentInfo documentInfo(const PdfOptions& options) {
  // A valid instant in the options wins over sourceDateEpoch; with neither, the date stays
  // invalid, which selects the clock and a random identifier below.
  const QDateTime fixedDate = options.fixedCreationDate.isValid() ? options.fixedCreationDate
                                                                  : sourceDateEpoch().value_or(QDateTime());
  PdfDocumentInfo info;
  info.title = options.title;
  info.creator = documentCreator();
  info.producer = documentCreator();
  info.created = fixedDate.isValid() ? fixedDate : QDateTime::currentDateTimeUtc();
  info.archival = options.archival;
  if (fixedDate.isValid()) {
    const QByteArray stamp = fixedDate.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // An MD5 digest is 16 bytes, the same length as the four random 32-bit words of the other
    // branch.
    info.id = QCryptographicHash::hash(stamp, QCryptographicHash::Md5);
  } else {
    info.id.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(info.id.data()), 4);
  }
  return info;
}

// PdfOptions reads this when it is constructed, so a later change leaves existing options as they
// were.
bool archivalFiles = false;

}  // namespace

void setArchivalPdfFiles(bool on) {
  archivalFiles = on;
}
bool archivalPdfFiles() {
  return archivalFiles;
}

QString documentCreator() {
  return QStringLiteral("%1 %2").arg(QLatin1String(kModuleName), QLatin1String(kModuleVersion));
}

QByteArray pdfBytes(const std::vector<Page>& pages, const PdfOptions& options) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  PdfDocument document(buffer, documentInfo(options));
  for (const Page& page : pages) document.addPage(page);
  document.finish();
  return buffer.data();
}

namespace {

// Writes a document straight into its file; a failure of the file itself is told as that.
template <typename Pages>
void writeInto(const QString& path, const PdfOptions& options, Pages&& addPages) {
  PdfFileDevice file(path);
  try {
    PdfDocument document(file, documentInfo(options));
    addPages(document);
    document.finish();
  } catch (const ReportError&) {
    // Asked first so that a failure of the device takes the place of the error caught; either way
    // commit is not reached.
    file.throwIfFailed();
    throw;
  }
  file.commit();
}

}  // namespace

int writeReportPdf(LayoutEngine& engine, Report& report, const QString& path, const PdfOptions& options) {
  int count = 0;
  writeInto(path, options, [&](PdfDocument& document) {
    // Handed out through the captured reference, since writeInto returns nothing.
    count =
        engine.run(report, [&](Page&& page) { document.addPage(page, PdfDocument::PageVariables::Pending); });
  });
  return count;
}

void writePdf(const std::vector<Page>& pages, const QString& path, const PdfOptions& options) {
  writeInto(path, options, [&](PdfDocument& document) {
    for (const Page& page : pages) document.addPage(page);
  });
}

}  // namespace korva::report
