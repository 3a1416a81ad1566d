/*
 * Builds the legend as a sub-report inside the caller's band: a title band, a detail band that
 * prints from the caller's pipeline, and a thin summary band that closes the box. The sub-report
 * keeps only the pipeline's address, so the dataset pipeline must outlive it.
 */
#include "reports/r08/description_legend.h"

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "reports/common/band_builder.h"

namespace korva::reports::r08 {

namespace {

constexpr double kTitleHeight = 5.6;
constexpr double kRowHeight = 4.0;
const QColor kSilver(192, 192, 192);

}  // namespace

report::SubReport* AddDescriptionLegend(report::Band& band, const QString& name, const QString& title,
                                        report::DatasetPipeline& pipeline, double top) {
  // The starting height covers the title and a single row, 5.6 + 4.0 = 9.6.
  auto* sub = placeAt(band.add<report::SubReport>(name), {0.0, top, kLegendWidth, kTitleHeight + kRowHeight});
  sub->keepTogether = true;
  report::Report& legend = sub->report();
  legend.pipeline = &pipeline;
  legend.sheetName = title;

  report::Band& titleBand = legend.addTitle(kTitleHeight);
  titleBand.name = name + QStringLiteral("Titulo");
  addBox(titleBand, name + QStringLiteral("ShapeTitulo"), {0.0, 0.0, kLegendWidth, kTitleHeight}, kSilver);
  addLabel(titleBand, name + QStringLiteral("LabelTitulo"), title, {1.5, 0.9, kLegendWidth - 3.0, 4.0},
           arial(9, true));

  report::Band& rows = legend.detail();
  rows.name = name + QStringLiteral("Detalhe");
  rows.height = kRowHeight;
  // Both the band and its description field are set to stretch, so a description that wraps past
  // 104.2 (107.2 - 3.0) can take more than one line.
  rows.stretch = true;
  auto* description = addField(rows, name + QStringLiteral("Descricao"), &pipeline,
                               QStringLiteral("DESCRICAO"), {1.5, 0.3, kLegendWidth - 3.0, 3.5}, arial(8));
  description->wordWrap = true;
  description->stretch = true;
  addVerticalRule(rows, name + QStringLiteral("LinhaEsquerda"), 0.0, kRowHeight);
  addVerticalRule(rows, name + QStringLiteral("LinhaDireita"), kLegendWidth, kRowHeight);

  // The bottom rule sits in the summary band because the number and height of the rows are not
  // known here.
  report::Band& closing = legend.addSummary(0.5);
  closing.name = name + QStringLiteral("Fecho");
  addHorizontalLine(closing, name + QStringLiteral("LinhaBase"), 0.0, 0.0, kLegendWidth);
  return sub;
}

}  // namespace korva::reports::r08
