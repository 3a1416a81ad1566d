#pragma once
// A legend of the R08 summary: a box with a silver title bar and one row per legend row, the
// description between two vertical rules, closed by a rule under the last row. Kept together.
//
//   ┌──────────────────────────────┐
//   │ Legenda Habilitações         │   title bar (silver)
//   │ UE - UNIÃO EUROPEIA          │   one row per record
//   │ CHL - CHILE                  │
//   └──────────────────────────────┘

#include <QString>

namespace korva::report {
class Band;
class DatasetPipeline;
class SubReport;
}  // namespace korva::report

namespace korva::reports::r08 {

inline constexpr double kLegendWidth = 107.2;

// Adds the legend named `name` (its bands and components are named after it) to `band` at `top`.
report::SubReport* AddDescriptionLegend(report::Band& band, const QString& name, const QString& title,
                                        report::DatasetPipeline& pipeline, double top);

}  // namespace korva::reports::r08
