#pragma once
// Reading laid-out R08 pages in tests: the carcass sides each chamber's list printed, page by page.

#include <QString>
#include <QStringList>
#include <vector>

#include "expected_r08.h"
#include "platform/report/display_list.h"
#include "reports/r08/edition.h"

namespace korva::reports::test {

struct PrintedSide {
  int page;        // 1-based
  QString camara;  // the chamber header the list belongs to
  Side side;
};

// Every carcass row printed, in page and reading order (first column before the second).
std::vector<PrintedSide> PrintedSides(const std::vector<report::Page>& pages, r08::Edition edition);

// The chamber headers ("number - description"), with their page.
std::vector<std::pair<int, QString>> ChamberHeaders(const std::vector<report::Page>& pages);

// Every text item of a page (1-based), in layout order; all pages with 0.
std::vector<report::TextItem> TextItems(const std::vector<report::Page>& pages, int page = 0);
QStringList Texts(const std::vector<report::Page>& pages, int page = 0);

// The rows of a legend: the texts under its title, down to the next title or the signatures.
QStringList LegendRows(const std::vector<report::Page>& pages, const QString& title);

}  // namespace korva::reports::test
