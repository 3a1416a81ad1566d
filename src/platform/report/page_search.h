#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::report {

class TextMeasurer;

// A place on a page where the searched text stands: the page (from 0) and the box of the matched
// characters, in millimetres like the page's items.
struct SearchHit {
  int page = 0;
  QRectF rect;
};

// The text as the search compares it: without accents and case ("Ação" -> "acao").
QString searchKey(const QString& text);

// The box where the renderer draws a text's characters (its alignment in its box, its line height).
QRectF drawnTextBox(const TextItem& item, TextMeasurer& measurer);

// Every occurrence of `query` in the pages' texts, page by page and item by item in the order the
// items are drawn, compared without accents or case. Finds what the pages show, so a search never
// runs the report again. An empty query finds nothing.
std::vector<SearchHit> findInPages(const std::vector<Page>& pages, const QString& query,
                                   TextMeasurer& measurer);

}  // namespace korva::report
