#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace korva::report {

// A bookmark of a PDF file: the page object it opens and how far down that page, in points from
// the page's bottom edge (PDF's own coordinates).
struct PdfBookmark {
  QString title;
  int pageObject = 0;
  double topPt = 0.0;
};

// The bodies of the objects of a flat outline (the /Outlines dictionary the catalogue names, then
// one item per bookmark, in order), numbered from firstObject. Empty when there are no bookmarks.
std::vector<QByteArray> pdfOutlineObjects(const std::vector<PdfBookmark>& bookmarks, int firstObject);

}  // namespace korva::report
