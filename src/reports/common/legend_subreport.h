#pragma once
// The legend sub-report of the report layouts: a titled table of code, description and quantity
// over its own dataset, with the sum of the quantities under it, kept together on one page.
//
//   ┌───────────────────────────────────────────────┐
//   │ Title                                         │   title band (light grey)
//   │ Código    Descrição                      Qtde │
//   ├─────────┬───────────────────────────┬─────────┤
//   │ code    │ DESCRICAO                 │    QTDE │   one row per record
//   │         │ Total                     │     sum │   summary band
//   └─────────┴───────────────────────────┴─────────┘

#include <QColor>
#include <QString>

namespace korva::report {
class Band;
class DatasetPipeline;
class SubReport;
}  // namespace korva::report

namespace korva::reports {

struct LegendSubReport {
  QString name;   // of the sub-report; its bands and components are named after it
  QString title;  // first line of the title band
  report::DatasetPipeline* pipeline = nullptr;
  QString codeField = QStringLiteral("CODIGO");
  QString descriptionField = QStringLiteral("DESCRICAO");
  QString quantityField = QStringLiteral("QTDE");
  bool codeRight = false;  // numeric codes are right-aligned
  double left = 0.0;
  double top = 0.0;
  double width = 188.4;
  double codeWidth = 25.0;
  double quantityWidth = 25.0;
  QColor titleFill = QColor(239, 239, 239);
  QString quantityCaption = QStringLiteral("Qtde");
  // The title stands on white above the column titles, and only their row is filled.
  bool fillColumnTitlesOnly = false;
};

// Adds the legend to `band` at (left, top) and returns it.
report::SubReport* addLegendSubReport(report::Band& band, const LegendSubReport& legend);

}  // namespace korva::reports
