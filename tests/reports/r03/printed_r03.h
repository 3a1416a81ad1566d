#pragma once
// Reading laid-out R03 pages in tests: texts with their place, font and page.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::reports::test {

struct TextOnPage {
  int pagina;  // 1-based
  report::TextItem item;
};

std::vector<TextOnPage> Texts(const std::vector<report::Page>& pages);
// Texts equal to `text`.
std::vector<TextOnPage> Occurrences(const std::vector<report::Page>& pages, const QString& text);
// The texts of one page (1-based) in layout order.
QStringList TextsOfPage(const std::vector<report::Page>& pages, int pagina);
// Vertical lines of a page, by their x.
std::vector<double> VerticalRules(const report::Page& page);
bool HasImage(const report::Page& page);

// The lot sequence printed in each lot heading, with its page (the italic value beside "Lote:").
std::vector<std::pair<int, int>> LotHeaders(const std::vector<report::Page>& pages);

}  // namespace korva::reports::test
