/*
 * Builds the complete layout of report R08 in code. The constructor binds one pipeline to each
 * dataset and then runs the build steps: page, page header, chamber group, carcass list, page
 * footer and summary. The main pipeline drives the chambers, while sub-reports with their own
 * pipelines print the lots, the carcasses, the summary table and the legends. Components that must
 * change after construction are kept as member pointers, and AplicaExibirConformePara uses them to
 * switch the "Conforme Para" parts together.
 */
#include "reports/r08/chamber_mapping_layout.h"

#include "platform/data/client_dataset.h"
#include "reports/common/band_builder.h"
#include "reports/r08/carcass_list_layout.h"
#include "reports/r08/description_legend.h"

namespace korva::reports::r08 {

namespace {

using report::Alignment;
using report::Band;

// These figures must agree with kUsableWidth in the carcass list header, which repeats the page
// width and margin as literals: 297 - 2 * 6.35 = 284.3 mm. Changing the margin here alone would
// leave the bands at the old width.
constexpr double kPaperWidth = 297.0;
constexpr double kPaperHeight = 210.0;
constexpr double kMargin = 6.35;
constexpr double kWidth = kUsableWidth;

// The filter frame starts at 16.8 and is 25.0 high, so it ends at 41.8, half a millimetre above
// the bottom of the header.
constexpr double kHeaderHeight = 42.3;
constexpr double kChamberHeaderHeight = 17.5;
// Eight lots at 5.03 mm give the lot list a width of 40.24 mm.
constexpr double kLotColumnSpacing = 5.03;
constexpr int kLotsPerLine = 8;
constexpr double kFooterHeight = 6.9;

const QColor kSilver(192, 192, 192);

// The summary table, left to right.
struct SummaryColumn {
  QString caption;
  QString field;
  double width;
  // Alignment carries meaning beyond looks: buildSummaryTotals prints a sum under the columns
  // aligned right, so a text column aligned right would be summed too.
  Alignment alignment;
};

// The title, the rows and the totals walk this one list, which keeps their cells in line. The
// widths add up to 275.0 mm, inside the 284.3 mm available.
const QList<SummaryColumn>& summaryColumns() {
  static const QList<SummaryColumn> columns = {
      {QStringLiteral("Câmara"), QStringLiteral("CAMARA"), 55.0, Alignment::Left},
      {QStringLiteral("Habilitação"), QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"), 23.0, Alignment::Left},
      {QStringLiteral("Conforme Para"), QStringLiteral("STATUS"), 69.5, Alignment::Left},
      {QStringLiteral("Motivo Desclassificação"), QStringLiteral("ANOMALIAS"), 41.5, Alignment::Left},
      {QStringLiteral("Total"), QStringLiteral("TOTAL_CAMARA"), 12.2, Alignment::Right},
      {QStringLiteral("Desclassificadas Abate"), QStringLiteral("DESCLASSIFICADOS"), 35.7, Alignment::Right},
      {QStringLiteral("Habilitadas p/ Exportação"), QStringLiteral("CLASSIFICADOS"), 38.1, Alignment::Right},
  };
  return columns;
}

// Recognises the column by its field, so its caption can change freely. The three summary builders
// use this test to put the column in a region that can be hidden.
bool isConformePara(const SummaryColumn& column) {
  return column.field == QStringLiteral("STATUS");
}

}  // namespace

// The pipelines are members and the build steps hand out their addresses, so the layout object
// must stay in place for as long as the report is used.
ChamberMappingLayout::ChamberMappingLayout(Edition edition, const LayoutDatasets& datasets)
    : ppBDEPipeline1(datasets.cds_Relatorio),
      ppBDEPipeline2(datasets.cds_classificado),
      ppBDEPipeline5(datasets.cds_lotes),
      ppBDEPipeline4(datasets.cds_Resumo),
      ppBDEPipeline3(datasets.cds_Legenda),
      ppResumoConformePara(datasets.cds_ConformePara),
      ppBDEPipeline6(datasets.cds_LegendaAnomalias),
      ppRel(QStringLiteral("ppRel")),
      edition_(edition) {
  buildPage();
  buildPageHeader();
  buildChamberGroup();
  buildDetail(edition);
  buildPageFooter();
  buildSummary();
}

void ChamberMappingLayout::buildPage() {
  report::PageSetup& page = ppRel.page;
  page.paperWidth = kPaperWidth;
  page.paperHeight = kPaperHeight;
  page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = kMargin;
  ppRel.units = report::Unit::Millimetre;
  ppRel.documentTitle = kReportTitle;
  // The report itself runs over the main dataset; the sub-reports set pipelines of their own.
  ppRel.pipeline = &ppBDEPipeline1;
}

void ChamberMappingLayout::buildPageHeader() {
  Band& band = ppRel.addPageHeader(kHeaderHeight);
  band.name = QStringLiteral("ppHeaderBand2");
  // The filter captions wrap (70 lots, 31 chambers): the header and its frame grow with them.
  band.stretch = true;
  ppHeaderBand2 = &band;
  report::DataPipeline* main = &ppBDEPipeline1;

  ppImage2 = placeAt(band.add<report::Image>(QStringLiteral("ppImage2")), {0.0, 0.0, 40.7, 15.3});
  // With stretching on and the aspect ratio off, the picture fills the 40.7 by 15.3 mm box
  // whatever its proportions.
  ppImage2->stretch = true;
  ppImage2->keepAspect = false;
  ppImage2->center = true;
  addLabel(band, QStringLiteral("ppLabelTitulo"), kReportTitle, {110.0, 1.0, kWidth - 110.0, 7.0},
           arial(14, true), Alignment::Right);

  // The frame is tied to the band's height, so it still encloses the filter captions after they
  // wrap.
  addBox(band, QStringLiteral("ppShapeFiltros"), {0.0, 16.8, kWidth, 25.0})->stretchToParent = true;
  const report::FontStyle caption = arial(8, true);
  const report::FontStyle value = arial(8);
  constexpr double kCaptionWidth = 30.0, kValueLeft = 32.5, kRow = 4.6;
  // The chamber caption shares its row with the inspection service on the right; the captions above
  // it reach the code tag's column.
  constexpr double kServiceLeft = 150.0, kServiceRight = kWidth - 20.0;
  // Works out to 150 - 2.5 - 32.5 = 115 mm, leaving 2.5 mm before the inspection service starts.
  constexpr double kChamberValueWidth = kServiceLeft - 2.5 - kValueLeft;
  // Works out to 284.3 - 22 - 32.5 = 229.8 mm. The text therefore ends at 262.3, short of the code
  // tag, which starts at 265.8.
  constexpr double kLongValueWidth = kWidth - 22.0 - kValueLeft;
  const QString captions[] = {QStringLiteral("Linha Produção:"), QStringLiteral("Data do Abate:"),
                              QStringLiteral("Habilitação:"), QStringLiteral("Lote:"),
                              QStringLiteral("Câmara:")};
  // Rows are 4.6 mm apart from 17.8 down, so the fifth starts at 36.2 and ends at 40.0, still
  // inside the frame.
  for (int row = 0; row < 5; ++row) {
    addLabel(band, QStringLiteral("ppLabelFiltro%1").arg(row + 1), captions[row],
             {1.0, 17.8 + row * kRow, kCaptionWidth, 3.8}, caption, Alignment::Right);
  }
  // Uses the same row arithmetic as the captions, so a value always lines up with its caption. The
  // default width suits the short values; the wrapping ones pass their own.
  auto valueAt = [&](int row, double width = 160.0) {
    return Placement{kValueLeft, 17.8 + row * kRow, width, 3.8};
  };
  addField(band, QStringLiteral("ppDBTextLinha"), main, QStringLiteral("DESCRICAO_LINHA"), valueAt(0), value);
  addField(band, QStringLiteral("ppDBTextDataAbate"), main, QStringLiteral("DATA_ABATE"), valueAt(1), value);
  // This label and the lot label below are not bound to a field. They start out showing their own
  // names, and the member pointers allow the text to be replaced.
  pplblProcedencia =
      wrapping(addLabel(band, QStringLiteral("pplblProcedencia"), QStringLiteral("pplblProcedencia"),
                        valueAt(2, kLongValueWidth), value));
  pplblLote = wrapping(addLabel(band, QStringLiteral("pplblLote"), QStringLiteral("pplblLote"),
                                valueAt(3, kLongValueWidth), value));
  wrapping(addField(band, QStringLiteral("ppDBTextFiltroCamara"), main,
                    QStringLiteral("DESCRICAOFILTROCAMARA"), valueAt(4, kChamberValueWidth), value));

  // Shares the fifth row with the chamber filter and is aligned right, ending at 264.3, just
  // before the code tag.
  wrapping(addField(band, QStringLiteral("ppDBTextSIF"), main, QStringLiteral("SIF"),
                    {kServiceLeft, 17.8 + 4 * kRow, kServiceRight - kServiceLeft, 3.8}, value,
                    Alignment::Right));
  addBox(band, QStringLiteral("ppShapeR08"), {kWidth - 18.5, 34.6, 17.0, 6.2}, kSilver)->penWidthPt = 0.0;
  addLabel(band, QStringLiteral("ppLabelR08"), QStringLiteral("R08"), {kWidth - 18.5, 35.2, 17.0, 5.0},
           arial(11, true), Alignment::Center);
}

void ChamberMappingLayout::buildChamberGroup() {
  // Each chamber is its own group: two chambers that share a number stay apart.
  ppGroup2 = &ppRel.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("ID_CAMARA"));
  // A chamber starts on a fresh page, so its header and its carcasses are not mixed with those of
  // the previous one.
  ppGroup2->newPage = true;
  ppGroup2->footer.name = QStringLiteral("ppGroupFooterBand2");
  // Nothing is placed in the group footer, so it is hidden and takes no room.
  ppGroup2->footer.visible = false;
  Band& band = ppGroup2->header;
  band.name = QStringLiteral("ppGroupHeaderBand2");
  band.height = kChamberHeaderHeight;
  // The lot list can outgrow the header. Twenty lots need three lines of 3.3 mm, or 9.9 mm from
  // 11.9 down, which passes the fixed 17.5.
  band.stretch = true;
  report::DataPipeline* main = &ppBDEPipeline1;
  const report::FontStyle bold = arial(8, true);

  addBox(band, QStringLiteral("ppShapeCamara"), {0.0, 0.0, kWidth, kChamberHeaderHeight})->stretchToParent =
      true;
  addBox(band, QStringLiteral("ppShapeBarraCamara"), {0.0, 0.0, kWidth, 5.6}, kSilver);
  outlineAs(
      band,
      addLabel(band, QStringLiteral("ppLabelCamara"), QStringLiteral("Câmara:"), {1.5, 0.9, 14.0, 3.8}, bold),
      addField(band, QStringLiteral("ppDBTextCamara"), main, QStringLiteral("CAMARA"),
               {16.0, 0.9, 160.0, 3.8}, bold));
  addBox(band, QStringLiteral("ppShapeMaturacao"), {kWidth - 40.5, 0.5, 40.0, 4.6}, Qt::black);
  auto* maturacao =
      addField(band, QStringLiteral("ppDBTextMaturacao"), main, QStringLiteral("DESC_MATURACAO"),
               {kWidth - 40.5, 0.9, 40.0, 3.8}, bold, Alignment::Center);
  // White text is readable only on the black box placed behind it, so the two must be moved or
  // recoloured together.
  maturacao->color = Qt::white;

  addLabel(band, QStringLiteral("ppLabelFechamento"), QStringLiteral("Data Fechamento:"),
           {1.5, 6.5, 27.0, 3.8}, bold);
  addField(band, QStringLiteral("ppDBTextFechamento"), main, QStringLiteral("DATA_FECHAMENTO_CAMARA"),
           {29.0, 6.5, 30.0, 3.8}, bold)
      ->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  ppLabel18 = addLabel(band, QStringLiteral("ppLabel18"), QStringLiteral("Total de Carcaças na Câmara:"),
                       {70.0, 6.5, 55.0, 3.8}, bold);
  // The total is read through the carcass pipeline and not the main one, so it depends on the
  // record that dataset stands on when the header prints.
  auto* total = addField(band, QStringLiteral("ppDBTextTotalCamara"), &ppBDEPipeline2,
                         QStringLiteral("TOTAL_CAMARA"), {125.0, 6.5, 16.0, 3.8}, bold, Alignment::Right);
  // A total of zero leaves the space empty instead of printing a 0.
  total->blankWhenZero = true;

  addLabel(band, QStringLiteral("ppLabelLotes"), QStringLiteral("Identificação dos Lotes:"),
           {1.5, 11.9, 36.0, 3.8}, bold);
  // The list starts at the same height as its caption, so both values of 11.9 have to change
  // together.
  buildLotList(band, 11.9);
}

// Prints the lots of a chamber as a small grid in a sub-report of its own, set to the right of the
// caption.
void ChamberMappingLayout::buildLotList(Band& band, double top) {
  ppSubReport1 = placeAt(band.add<report::SubReport>(QStringLiteral("ppSubReport1")),
                         {38.0, top, kLotsPerLine * kLotColumnSpacing, 3.6});
  report::Report& lots = ppSubReport1->report();
  lots.sheetName = QStringLiteral("Lotes");
  lots.pipeline = &ppBDEPipeline5;
  lots.columns.count = kLotsPerLine;
  lots.columns.spacing = kLotColumnSpacing;
  // Lots fill a line from left to right before the next line begins, so the ninth lot opens the
  // second line.
  lots.columns.direction = report::Columns::Direction::AcrossThenDown;
  Band& detail = lots.detail();
  detail.name = QStringLiteral("ppDetailBandLotes");
  detail.height = 3.3;
  auto* lot = addField(detail, QStringLiteral("ppDBTextLote"), &ppBDEPipeline5, QStringLiteral("LOTE"),
                       {0.0, 0.0, kLotColumnSpacing - 0.3, 3.0}, arial(7), Alignment::Right);
  // A lot number of zero leaves its cell empty.
  lot->blankWhenZero = true;
}

void ChamberMappingLayout::buildDetail(Edition edition) {
  Band& band = ppRel.detail();
  band.name = QStringLiteral("ppDetailBand3");
  band.height = 2.0;
  ppDetailBand3 = &band;
  // The list begins 1 mm below the top of the band, which separates it from the chamber header.
  ppSubReport4 =
      placeAt(band.add<report::SubReport>(QStringLiteral("ppSubReport4")), {0.0, 1.0, kWidth, 1.0});
  // The band is fitted to the sub-report after placing it, so moving or resizing the list needs no
  // second change here.
  band.height = ppSubReport4->bottom();
  ppSubReport4->report().sheetName = QStringLiteral("Meias Carcaças");
  const CarcassListParts parts = BuildCarcassList(*ppSubReport4, ppBDEPipeline2, edition);
  // Copies the parts that later calls work on. ppRegionConformePara is null in the second edition,
  // and ppLabel17 and ppShape33 are null in the first.
  ppDetailBand6 = parts.ppDetailBand6;
  ppShape45 = parts.ppShape45;
  ppDBText4 = parts.ppDBText4;
  ppRegionDadosConformePara = parts.ppRegionDadosConformePara;
  ppRegionTotalPorLote = parts.ppRegionTotalPorLote;
  ppRegionConformePara = parts.ppRegionConformePara;
  ppLabel17 = parts.ppLabel17;
  ppShape33 = parts.ppShape33;
}

void ChamberMappingLayout::buildPageFooter() {
  Band& band = ppRel.addPageFooter(kFooterHeight);
  band.name = QStringLiteral("ppFooterBand2");
  ppFooterBand2 = &band;
  const report::FontStyle font = arial(8);
  addHorizontalLine(band, QStringLiteral("ppLineRodape"), 0.0, 0.8, kWidth);
  addLabel(band, QStringLiteral("ppLabelSoftware"), QStringLiteral("QUILLMAR Software"),
           {0.0, 2.0, 40.0, 3.8}, font);
  addLabel(band, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário:"), {60.0, 2.0, 13.0, 3.8}, font);
  addField(band, QStringLiteral("ppDBTextUsuario"), &ppBDEPipeline1, QStringLiteral("USUARIO"),
           {73.0, 2.0, 55.0, 3.8}, font);
  // The caption and the date beside it are both kept as members, since hiding one without the
  // other would leave half an entry in the footer.
  ppLabel40 =
      addLabel(band, QStringLiteral("ppLabel40"), QStringLiteral("Emissão:"), {140.0, 2.0, 14.0, 3.8}, font);
  ppSystemVariable2 =
      placeAt(band.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"),
                                               report::SystemVariable::Variable::PrintDateTime, &ppRel),
              {154.0, 2.0, 35.0, 3.8});
  ppSystemVariable2->font = font;
  // In this format nn stands for minutes, because mm is already the month.
  ppSystemVariable2->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  auto* page =
      placeAt(band.add<report::SystemVariable>(QStringLiteral("ppSystemVariablePagina"),
                                               report::SystemVariable::Variable::PageOfCount, &ppRel),
              {kWidth - 40.0, 2.0, 40.0, 3.8});
  page->font = font;
  // The page number is aligned right in a 40 mm box that ends at the right edge of the usable
  // width.
  page->alignment = Alignment::Right;
}

void ChamberMappingLayout::buildSummary() {
  // As high as the sub-report: what follows it is its own, and no empty space trails the report.
  Band& band = ppRel.addSummary(10.0);
  band.name = QStringLiteral("ppSummaryBand4");
  // The summary starts on a page of its own, after the last chamber.
  band.newPage = true;
  ppSummaryBand4 = &band;
  outlineAs(band, QStringLiteral("Resumo"));
  ppSubReport5 =
      placeAt(band.add<report::SubReport>(QStringLiteral("ppSubReport5")), {0.0, 0.0, kWidth, 10.0});
  // Asks for the summary to be kept in one piece instead of being split across pages.
  ppSubReport5->keepTogether = true;
  report::Report& summary = ppSubReport5->report();
  summary.sheetName = QStringLiteral("Resumo");
  summary.pipeline = &ppBDEPipeline4;
  // The three steps fill the sub-report's title, detail and summary bands, so the sums and legends
  // come after the last summary row.
  buildSummaryTitle(summary);
  buildSummaryRows(summary);
  buildSummaryTotals(summary);
}

void ChamberMappingLayout::buildSummaryTitle(report::Report& summary) {
  constexpr double kHeight = 5.6;
  Band& band = summary.addTitle(kHeight);
  band.name = QStringLiteral("ppTitleBand1");
  double left = 0.0;
  int index = 0;
  for (const SummaryColumn& column : summaryColumns()) {
    const QString name = QStringLiteral("Resumo%1").arg(++index);
    // The position is relative to the cell. Inside the region it is used unchanged, because the
    // region already sits at the column's left edge; a caption placed directly on the band has
    // that edge added.
    const Placement caption{0.8, 0.9, column.width - 1.6, 3.8};
    if (isConformePara(column)) {
      // The region supplies both the grey fill and the frame here, doing the work of the box that
      // the other columns get.
      ppRegionResumoConformePara =
          placeAt(band.add<report::Region>(QStringLiteral("ppRegionResumoConformePara")),
                  {left, 0.0, column.width, kHeight});
      ppRegionResumoConformePara->fill = kSilver;
      ppRegionResumoConformePara->penWidthPt = 0.75;
      addLabel(*ppRegionResumoConformePara, QStringLiteral("ppLabel") + name, column.caption, caption,
               arial(8, true), column.alignment);
    } else {
      addBox(band, QStringLiteral("ppShape") + name, {left, 0.0, column.width, kHeight}, kSilver);
      addLabel(band, QStringLiteral("ppLabel") + name, column.caption,
               {left + caption.left, caption.top, caption.width, caption.height}, arial(8, true),
               column.alignment);
    }
    left += column.width;
  }
}

void ChamberMappingLayout::buildSummaryRows(report::Report& summary) {
  constexpr double kHeight = 4.2;
  Band& band = summary.detail();
  band.name = QStringLiteral("ppDetailBand7");
  band.height = kHeight;
  band.stretch = true;
  double left = 0.0;
  int index = 0;
  for (const SummaryColumn& column : summaryColumns()) {
    const QString name = QStringLiteral("ppDBTextResumo%1").arg(++index);
    const Placement cell{left + 0.8, 0.3, column.width - 1.6, 3.6};
    // The status and anomaly columns can hold long lists, so they wrap and grow and the row grows
    // with them. The other columns stay at one line.
    const bool memo = isConformePara(column) || column.field == QStringLiteral("ANOMALIAS");
    report::DataText* value = nullptr;
    if (isConformePara(column)) {
      // The region takes over the cell's position and the field starts at 0, 0 inside it, so the
      // text lands where a plain field would.
      ppRegionResumoDadosConformePara =
          placeAt(band.add<report::Region>(QStringLiteral("ppRegionResumoDadosConformePara")), cell);
      value = addField(*ppRegionResumoDadosConformePara, name, &ppBDEPipeline4, column.field,
                       {0.0, 0.0, cell.width, cell.height}, arial(8), column.alignment);
    } else {
      value = addField(band, name, &ppBDEPipeline4, column.field, cell, arial(8), column.alignment);
    }
    value->wrapAnywhere = memo;
    value->stretch = memo;
    // A rule is drawn at the left edge of every column, and the "Conforme Para" rules are not part
    // of its region, so they stay when the column's content is hidden.
    addVerticalRule(band, QStringLiteral("ppLineResumo%1").arg(index), left, kHeight);
    left += column.width;
  }
  // After the loop the running edge stands at the table's right side, 275.0 mm, which needs this
  // closing rule.
  addVerticalRule(band, QStringLiteral("ppLineResumoFim"), left, kHeight);
}

void ChamberMappingLayout::buildSummaryTotals(report::Report& summary) {
  constexpr double kHeight = 5.0;
  // The legends start 3 mm below the totals, at 8, 20 and 32 mm, and the signatures at 44. With
  // their 16 mm the band is 60 mm high.
  constexpr double kLegendsTop = kHeight + 3.0;
  constexpr double kLegendGap = 12.0;
  Band& band = summary.addSummary(kLegendsTop + 3 * kLegendGap + 16.0);
  band.name = QStringLiteral("ppSummaryBand5");
  outlineAs(band, QStringLiteral("Legendas"));
  double left = 0.0;
  int index = 0;
  for (const SummaryColumn& column : summaryColumns()) {
    const QString name = QStringLiteral("Total%1").arg(++index);
    const Placement cell{left, 0.0, column.width, kHeight};
    const Placement value{left + 0.8, 0.6, column.width - 1.6, 3.8};
    if (isConformePara(column)) {
      // The total cell of this column is an empty framed region: its alignment is left, so no sum
      // is printed in it.
      ppRegionResumoTotalConformePara =
          placeAt(band.add<report::Region>(QStringLiteral("ppRegionResumoTotalConformePara")), cell);
      ppRegionResumoTotalConformePara->penWidthPt = 0.75;
    } else {
      addBox(band, QStringLiteral("ppShape") + name, cell);
    }
    if (column.field == QStringLiteral("CAMARA")) {
      // The left-aligned "Total" goes under the chamber column. Of the rest, TOTAL_CAMARA,
      // DESCLASSIFICADOS and CLASSIFICADOS are aligned right and get sums, while the remaining
      // text columns stay blank.
      addLabel(band, QStringLiteral("ppLabel") + name, QStringLiteral("Total"), value, arial(8, true));
    } else if (column.alignment == Alignment::Right) {
      // The sum runs over the same pipeline as the rows above, so it covers the records of the
      // summary table.
      auto* sum = placeAt(band.add<report::Calc>(QStringLiteral("ppDBCalc") + name,
                                                 report::Calc::Function::Sum, &ppBDEPipeline4, column.field),
                          value);
      sum->font = arial(8);
      sum->alignment = Alignment::Right;
    }
    left += column.width;
  }

  ppSubReport6 = AddDescriptionLegend(band, QStringLiteral("ppSubReport6"),
                                      QStringLiteral("Legenda Habilitações"), ppBDEPipeline3, kLegendsTop);
  // This legend explains the "Conforme Para" codes, so AplicaExibirConformePara hides it along
  // with the columns.
  ppSubReport3 =
      AddDescriptionLegend(band, QStringLiteral("ppSubReport3"), QStringLiteral("Legenda Conforme Para"),
                           ppResumoConformePara, kLegendsTop + kLegendGap);
  ppSubReport2 =
      AddDescriptionLegend(band, QStringLiteral("ppSubReport2"), QStringLiteral("Legenda Anomalias"),
                           ppBDEPipeline6, kLegendsTop + 2 * kLegendGap);

  const double signatureTop = kLegendsTop + 3 * kLegendGap;
  // Both signatures sit in one region, so a single visibility switch covers the lines and their
  // captions.
  ppRegionAssinatura = placeAt(band.add<report::Region>(QStringLiteral("ppRegionAssinatura")),
                               {0.0, signatureTop, kWidth, 16.0});
  struct Signature {
    const char* name;
    QString caption;
    double left;
  };
  // The lines mirror each other: the first runs from 30.0 to 111.8, the second from 172.5 to
  // 254.3, which leaves 30 mm free at either edge.
  const Signature signatures[] = {
      {"Inspetor", QStringLiteral("Inspetor da Rastreabilidade"), 30.0},
      {"Supervisor", QStringLiteral("Supervisor da Rastreabilidade"), kWidth - 30.0 - 81.8},
  };
  for (const Signature& s : signatures) {
    const QString name = QString::fromLatin1(s.name);
    addHorizontalLine(*ppRegionAssinatura, QStringLiteral("ppLineAssinatura") + name, s.left, 10.0, 81.8);
    addLabel(*ppRegionAssinatura, QStringLiteral("ppLabelAssinatura") + name, s.caption,
             {s.left, 11.0, 81.8, 3.8}, arial(8), Alignment::Center);
  }
}

// Shows or hides the "Conforme Para" parts of the carcass list, the summary table and the legends
// in one call. Just the visible flag changes, so the neighbouring columns keep their places and
// widths, and a later call with true brings the parts back. The lot total line is in the list as
// well and disappears with them.
void ChamberMappingLayout::AplicaExibirConformePara(bool exibir) {
  report::Component* parts[] = {ppRegionConformePara,
                                ppLabel17,
                                ppShape33,
                                ppShape45,
                                ppRegionDadosConformePara,
                                ppRegionTotalPorLote,
                                ppRegionResumoConformePara,
                                ppRegionResumoDadosConformePara,
                                ppRegionResumoTotalConformePara,
                                ppSubReport3};
  for (report::Component* part : parts) {
    // Some entries are null depending on the edition, so the test lets one list serve both.
    if (part) part->visible = exibir;
  }
}

}  // namespace korva::reports::r08
