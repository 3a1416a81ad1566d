#pragma once
// The rows of a report as it prints them, for spreadsheets: one sheet per detail band (the main
// report's and each sub-report's), and one for the totals (group footers and summaries). A row is
// what one printing of a detail band shows, read left to right, after the fields of the groups
// it belongs to (the lot, the chamber); a totals row is one line of a footer or summary band.
// Each cell holds the text as printed and, for a field or a total, the value it printed.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

#include "platform/report/layout_engine.h"
#include "platform/report/report.h"

namespace korva::report {

struct PrintedCell {
  QString text;    // as printed
  QVariant value;  // the field's or the total's value; invalid for a caption
};

struct PrintedSheet {
  QString name;
  QStringList titles;  // one per column; empty when the band prints under no column titles
  std::vector<std::vector<PrintedCell>> rows;
};

// Runs the report once more (its events run again) and returns its sheets, in the order their
// first row printed; the totals sheet last. Sheets without rows are left out.
std::vector<PrintedSheet> collectPrintedRows(LayoutEngine& engine, Report& report);

// The name of the totals sheet.
QString totalsSheetName();

}  // namespace korva::report
