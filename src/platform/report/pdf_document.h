#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

#include "platform/report/display_list.h"

class QIODevice;

namespace korva::report {

struct PdfDocumentInfo {
  QString title;
  QString creator;
  QString producer;
  QDateTime created;
  QByteArray id;  // the file identifier, 16 bytes
  // PDF/A-2b: XMP metadata, the sRGB output intent (icc-profiles-free's profile), pictures without
  // transparency (laid on white paper).
  bool archival = false;
};

// Writes display lists as a PDF, page by page as they come: each page's content goes to the
// device when it is added, so a document's memory is its fonts and pictures, not its pages. Text
// is real text in embedded CID fonts (subsets of the fonts the screen uses, with ToUnicode maps,
// so it can be searched and copied), one show-text operator per text with the shaped glyph
// positions; a picture met on many pages is stored once.
class PdfDocument {
 public:
  PdfDocument(QIODevice& device, PdfDocumentInfo info);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A page laid out by LayoutEngine's page receiver comes before the page count is known: its page
  // variables are written at the end, once the count is the number of pages added.
  enum class PageVariables { Filled, Pending };
  void addPage(const Page& page, PageVariables variables = PageVariables::Filled);
  // Writes the pending page variables, the fonts, the page tree and the cross-reference table.
  // Nothing may be added after.
  void finish();

  struct State;  // the objects written so far; PageContent in the source file fills a page

 private:
  std::unique_ptr<State> state_;
};

}  // namespace korva::report
