/*
 * Builds the legend as a small report inside the band it is given: a title band, one detail band
 * per record and a summary band. The three builders work on the same settings and take the middle
 * column's width from one helper, so titles, values and total line up. The rows and the sum read
 * the same pipeline, whose pointer is stored in the report, so the pipeline has to outlive it.
 */
#include "reports/common/legend_subreport.h"

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "reports/common/band_builder.h"

namespace korva::reports {

namespace {

using report::Alignment;
using report::Band;
using report::Line;

constexpr double kTitleHeight = 9.0;
// The column titles take the lower part of the title band: from 4.6 down to 9.0, which leaves them
// 4.4.
constexpr double kColumnTitlesTop = 4.6;
constexpr double kRowHeight = 4.0;
constexpr double kTotalHeight = 5.0;

// The description gets what the other two columns leave: with the default widths 188.4 - 25 - 25 =
// 138.4. The two widths together must stay below the legend's width, or this turns negative.
double descriptionWidth(const LegendSubReport& legend) {
  return legend.width - legend.codeWidth - legend.quantityWidth;
}

Alignment codeAlignment(const LegendSubReport& legend) {
  return legend.codeRight ? Alignment::Right : Alignment::Left;
}

void buildTitle(report::Report& sub, const LegendSubReport& legend) {
  const QString& name = legend.name;
  const double description = descriptionWidth(legend);
  Band& band = sub.addTitle(kTitleHeight);
  band.name = name + QStringLiteral("Titulo");
  // With fillColumnTitlesOnly the box starts at 4.6 and is 4.4 high; otherwise it starts at 0 and
  // covers all 9.0.
  const double filledTop = legend.fillColumnTitlesOnly ? kColumnTitlesTop : 0.0;
  addBox(band, name + QStringLiteral("ShapeTitulo"), {0.0, filledTop, legend.width, kTitleHeight - filledTop},
         legend.titleFill);
  addLabel(band, name + QStringLiteral("LabelTitulo"), legend.title, {1.0, 0.4, legend.width - 2.0, 4.2},
           arial(9, true));
  const report::FontStyle columnTitle = arial(8, true);
  addLabel(band, name + QStringLiteral("LabelCodigo"), QStringLiteral("Código"),
           {1.0, 4.8, legend.codeWidth - 2.0, 3.8}, columnTitle, codeAlignment(legend));
  addLabel(band, name + QStringLiteral("LabelDescricao"), QStringLiteral("Descrição"),
           {legend.codeWidth + 1.0, 4.8, description - 2.0, 3.8}, columnTitle);
  addLabel(band, name + QStringLiteral("LabelQtde"), legend.quantityCaption,
           {legend.codeWidth + description + 1.0, 4.8, legend.quantityWidth - 2.0, 3.8}, columnTitle,
           Alignment::Right);
}

void buildRows(report::Report& sub, const LegendSubReport& legend) {
  const QString& name = legend.name;
  const double description = descriptionWidth(legend);
  Band& band = sub.detail();
  band.name = name + QStringLiteral("Detalhe");
  band.height = kRowHeight;
  const report::FontStyle row = arial(8);
  // Each field starts 1.0 inside its column and is 2.0 narrower than it, the same insets as the
  // column titles, so text keeps clear of the vertical rules.
  addField(band, name + QStringLiteral("Codigo"), legend.pipeline, legend.codeField,
           {1.0, 0.2, legend.codeWidth - 2.0, 3.6}, row, codeAlignment(legend));
  addField(band, name + QStringLiteral("Descricao"), legend.pipeline, legend.descriptionField,
           {legend.codeWidth + 1.0, 0.2, description - 2.0, 3.6}, row);
  addField(band, name + QStringLiteral("Qtde"), legend.pipeline, legend.quantityField,
           {legend.codeWidth + description + 1.0, 0.2, legend.quantityWidth - 2.0, 3.6}, row,
           Alignment::Right);
  // The rules stand at the column edges, by default 0, 25, 163.4 and 188.4. The position is part
  // of the component's name, so the names stay distinct as long as no column has zero width.
  for (double x : {0.0, legend.codeWidth, legend.codeWidth + description, legend.width}) {
    addVerticalRule(band, name + QStringLiteral("Linha%1").arg(x), x, kRowHeight);
  }
  addHorizontalLine(band, name + QStringLiteral("LinhaBase"), 0.0, kRowHeight, legend.width);
}

void buildTotal(report::Report& sub, const LegendSubReport& legend) {
  const QString& name = legend.name;
  const double description = descriptionWidth(legend);
  Band& band = sub.addSummary(kTotalHeight);
  band.name = name + QStringLiteral("Resumo");
  addBox(band, name + QStringLiteral("ShapeTotal"), {0.0, 0.0, legend.width, kTotalHeight});
  addLabel(band, name + QStringLiteral("LabelTotal"), QStringLiteral("Total"),
           {legend.codeWidth + 1.0, 0.6, description - 2.0, 3.8}, arial(8, true));
  // The sum has the position and width of the quantity column, so it stands right-aligned under
  // the values it adds up.
  auto* total = placeAt(band.add<report::Calc>(name + QStringLiteral("Soma"), report::Calc::Function::Sum,
                                               legend.pipeline, legend.quantityField),
                        {legend.codeWidth + description + 1.0, 0.6, legend.quantityWidth - 2.0, 3.8});
  total->font = arial(8, true);
  total->alignment = Alignment::Right;
}

}  // namespace

report::SubReport* addLegendSubReport(report::Band& band, const LegendSubReport& legend) {
  auto* sub = placeAt(band.add<report::SubReport>(legend.name), {legend.left, legend.top, legend.width, 8.0});
  sub->keepTogether = true;
  report::Report& inside = sub->report();
  // Must be the pipeline that the fields and the sum are given below, so that the detail band runs
  // over the records they read.
  inside.pipeline = legend.pipeline;
  inside.sheetName = legend.title;
  buildTitle(inside, legend);
  buildRows(inside, legend);
  buildTotal(inside, legend);
  return sub;
}

}  // namespace korva::reports
