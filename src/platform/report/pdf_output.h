#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/layout_engine.h"

namespace korva::report {

// Archival PDF files (PDF/A-2b) for every file written after: XMP metadata, an sRGB output
// intent, every font embedded, no transparency. Off unless set (the batch command's --pdfa).
void setArchivalPdfFiles(bool on);
bool archivalPdfFiles();

struct PdfOptions {
  QString title;
  // Reproducible output: when set, the creation date and the document id written into the file
  // are derived from this instant instead of the clock and a random number, so the same pages
  // give the same bytes (archived inspection records can be compared and checked). When not set,
  // SOURCE_DATE_EPOCH (source_date_epoch.h) does the same.
  QDateTime fixedCreationDate;
  bool archival = archivalPdfFiles();
};

// This module's name and version, as the documents it writes name their creator.
QString documentCreator();

// Writes pages as a PDF file with embedded fonts and searchable text. The document carries its
// title, this module's name and version as its creator, and its creation date. The file is the
// whole document or, when it cannot be written, what it was before (pdf_file.h); ReportError then
// names the file and the reason.
void writePdf(const std::vector<Page>& pages, const QString& path, const PdfOptions& options = {});
// Lays a report out straight into a PDF file: each page is written as soon as it is laid out and
// let go, so the pages of a long report are never all in memory. Returns the number of pages.
int writeReportPdf(LayoutEngine& engine, Report& report, const QString& path, const PdfOptions& options = {});
// The same as writePdf, into memory.
QByteArray pdfBytes(const std::vector<Page>& pages, const PdfOptions& options = {});

}  // namespace korva::report
