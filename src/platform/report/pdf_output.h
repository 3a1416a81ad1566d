#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::report {

struct PdfOptions {
  QString title;
  QString creator = QStringLiteral("Korva Rastreabilidade");
  // Reproducible output: when set, the creation date and the document id written into the file
  // are derived from this instant instead of the clock and a random number, so the same pages
  // give the same bytes (archived inspection records can be compared and checked).
  QDateTime fixedCreationDate;
};

// Writes pages as a PDF file with embedded fonts and searchable text, the whole document or nothing
// (pdf_file.h). Throws ReportError naming the file and the reason when it cannot be written.
void writePdf(const std::vector<Page>& pages, const QString& path, const PdfOptions& options = {});
// The same, into memory.
QByteArray pdfBytes(const std::vector<Page>& pages, const PdfOptions& options = {});

}  // namespace korva::report
