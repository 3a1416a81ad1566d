#pragma once
// The carcass list of a chamber, the sub-report ppSubReport4 over the carcass sides: one row per
// side (lot, slaughter sequence, side, qualification, SISBOV, anomaly codes, "Conforme Para"), the
// sides of one lot kept together, and a total line under each lot.
//
// First edition: two newspaper columns (the list runs down the first, then down the second), the
// column captions at the top of each column. Second edition: one column across the page, the
// captions at the head of every lot.
//
//   | Lote | Seq. | Banda | Habilitação | SISBOV | Motivo Desclassificação | Conforme Para |
//   |   12 |  101 |     A | UE          |  ...   |          12,52          |   UE,CHL,MI   |
//   | TOTAL: 2                                                                             |

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "reports/r08/edition.h"

namespace korva::reports::r08 {

// A4 landscape less two margins of 6.35 mm: the width the report's bands span.
inline constexpr double kUsableWidth = 297.0 - 2 * 6.35;

// The parts the window's options and the print-time handlers change.
struct CarcassListParts {
  report::Band* ppDetailBand6 = nullptr;
  report::Shape* ppShape45 = nullptr;
  report::DataText* ppDBText4 = nullptr;
  report::Region* ppRegionDadosConformePara = nullptr;
  report::Region* ppRegionTotalPorLote = nullptr;
  report::Region* ppRegionConformePara = nullptr;  // first edition
  report::Label* ppLabel17 = nullptr;              // second edition
  report::Shape* ppShape33 = nullptr;              // second edition
};

// One column of the list: caption, field, width in mm, alignment, font size of the value.
struct CarcassColumn {
  QString caption;
  QString field;
  double width;
  report::Alignment alignment;
  double fontSize;
};

// The columns of each edition, left to right.
const QList<CarcassColumn>& CarcassColumns(Edition edition);

// Builds the inside of `sub` (placed by the caller) over `carcasses`.
CarcassListParts BuildCarcassList(report::SubReport& sub, report::DatasetPipeline& carcasses,
                                  Edition edition);

}  // namespace korva::reports::r08
