#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/data_pipeline.h"
#include "platform/report/display_list.h"
#include "platform/report/layout_engine.h"
#include "platform/report/report.h"
#include "platform/report/text_measurer.h"

namespace korva::report::test {

// A text as it landed on a page.
struct Placed {
  int page;  // 1-based
  TextItem item;
};

std::vector<Placed> allTexts(const std::vector<Page>& pages);
// The texts of one page, in the order they were laid out.
QStringList pageTexts(const Page& page);
// Where a text landed; fails the test when it is missing or not unique.
Placed only(const std::vector<Page>& pages, const QString& text);
int countOf(const std::vector<Page>& pages, const QString& text);

// A pipeline of n rows: ID 1..n and GRP = (ID - 1) / groupSize + 1, NOME "Linha <ID>".
std::unique_ptr<TablePipeline> numberedRows(int n, int groupSize = 1000000);

// A portrait A4 report: 10 mm margins, page header 20 mm "Cabeçalho", page footer 10 mm with
// the page number, detail 5 mm with the NOME field.
std::unique_ptr<Report> simpleReport(DataPipeline* rows);

}  // namespace korva::report::test
