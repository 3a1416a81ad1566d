/*
 * Builds the bodies of a flat PDF outline as text, one root dictionary and then one item per
 * bookmark. The links between them are not stored anywhere: every object number follows from
 * firstObject, so the caller has to number the bodies consecutively in the order returned.
 */
#include "platform/report/pdf_outline.h"

#include "platform/report/pdf_syntax.h"

namespace korva::report {

namespace {

QByteArray ref(int object) {
  return QByteArray::number(object) + " 0 R";
}

QByteArray item(const PdfBookmark& bookmark, int root, int self, int first, int last) {
  QByteArray body = "<< /Title " + pdf::textString(bookmark.title) + " /Parent " + ref(root);
  if (self > first) body += " /Prev " + ref(self - 1);
  if (self < last) body += " /Next " + ref(self + 1);
  // The page at its place, the viewer's zoom kept.
  body += " /Dest [" + ref(bookmark.pageObject) + " /XYZ null " + pdf::number(bookmark.topPt) + " null] >>";
  return body;
}

}  // namespace

std::vector<QByteArray> pdfOutlineObjects(const std::vector<PdfBookmark>& bookmarks, int firstObject) {
  if (bookmarks.empty()) return {};
  const int root = firstObject;
  const int first = root + 1;
  // With firstObject 10 and three bookmarks the root is 10 and the items are 11 to 13, so item 12
  // links back to 11 and on to 13.
  const int last = root + static_cast<int>(bookmarks.size());
  std::vector<QByteArray> objects;
  objects.push_back("<< /Type /Outlines /First " + ref(first) + " /Last " + ref(last) + " /Count " +
                    QByteArray::number(static_cast<qulonglong>(bookmarks.size())) + " >>");
  for (int object = first; object <= last; ++object)
    objects.push_back(item(bookmarks[static_cast<size_t>(object - first)], root, object, first, last));
  return objects;
}

}  // namespace korva::report
