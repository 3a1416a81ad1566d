/*
 * Returns already laid-out pages as PDF bytes, delegating wholly to `pdfBytes`.
 */
#include "floor_pdf.h"

#include "platform/report/pdf_output.h"

QByteArray floorPdf(const std::vector<korva::report::Page>& pages) {
  return korva::report::pdfBytes(pages);
}
