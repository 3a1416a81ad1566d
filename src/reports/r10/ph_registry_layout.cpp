/*
 * Builds the fixed definition of a landscape report: page, bands, captions, data fields and nested
 * sub-reports, all placed in millimetres. The constructor binds one pipeline to each dataset and
 * then runs the build steps once. Each step adds a band to ppRelatorio or to a sub-report, and
 * stores in a public member the components that stay adjustable. The chamber footer needs the
 * group made by the chamber header step, so that order matters. After construction only
 * ShowCollectionDates changes the layout here. The local helpers carry the cell geometry and the
 * table parts shared by the chamber and grand totals.
 */
#include "reports/r10/ph_registry_layout.h"

#include "platform/data/client_dataset.h"
#include "platform/report/units.h"
#include "reports/common/band_builder.h"
#include "reports/common/legend_subreport.h"
#include "reports/r10/chamber_legend.h"

namespace korva::reports::r10 {

namespace {

using report::Alignment;
using report::Band;
using report::DataText;
using report::FontStyle;
using report::Label;

// A4 landscape, 6.35 mm margins all round.
constexpr double kPaperWidth = 297.0;
constexpr double kPaperHeight = 210.0;
constexpr double kMargin = 6.35;
// Usable width between the margins. Everything that must reach the right edge is measured back
// from it, so a change of paper or margin moves those parts but not the ones placed by plain
// numbers.
constexpr double kWidth = kPaperWidth - 2 * kMargin;  // 284.3

const QColor kPrata(192, 192, 192);
const QColor kCinzaClaro(238, 238, 238);

// With the 22.5 footer and both margins this leaves 210 - 12.7 - 47.6 - 22.5 = 127.2 mm of body
// per page, less whatever the header grows by when its captions wrap.
constexpr double kPageHeaderHeight = 47.6;
constexpr double kPageFooterHeight = 22.5;

// The half-carcass list: two newspaper columns; the cells of a row share their borders, so that a
// row of the cells' widths stays inside its column.
constexpr double kItemColumnSpacing = 142.75;
// The spacing is the distance from the start of one column to the start of the next, not the gap:
// the second column runs from 142.75 to 284.3, exactly the right margin, and the gap is 142.75 -
// 141.55 = 1.2 mm.
constexpr double kItemColumnWidth = kWidth - kItemColumnSpacing;  // 141.55
constexpr double kItemHeaderHeight = 7.1;
constexpr double kItemRowHeight = 3.7;

// One column of the half-carcass list. `name` is only a suffix for component names, while `field`
// is the dataset field that is printed; the two need not match, as with "Sisbov", which prints
// NUMERO_DIA.
struct ItemColumn {
  const char* name;
  double width;
  const char* field;
  Alignment alignment;
};
// The position in this table carries meaning. The captions of the column header follow the same
// order, and buildHalfCarcassRow picks wrapping, font size, number format and the coloured cell by
// index 4 to 7, so moving or inserting a column means changing those places too.
const ItemColumn kItemColumns[] = {
    {"Lote", 6.9, "LOTE", Alignment::Right},
    {"Sequencial", 8.2, "SEQUENCIAL", Alignment::Center},
    {"Banda", 8.7, "BANDA", Alignment::Center},
    {"Habilitacao", 15.9, "PROCEDENCIA", Alignment::Center},
    {"Sisbov", 22.0, "NUMERO_DIA", Alignment::Center},
    {"Ph", 8.5, "VALOR_PH", Alignment::Right},
    {"ConformePara", 55.8, "STATUS", Alignment::Center},
    {"Motivo", 19.6, "ANOMALIAS", Alignment::Center},
};
// Must equal the number of entries in kItemColumns: the loops index the table with it, and the
// overlap sums the whole table but divides by this count less one.
constexpr int kItemColumnCount = 8;

// Spreads the excess of the cell widths evenly over the seven joints between eight cells. The
// widths add up to 145.6 against a column of 141.55, so each joint takes 4.05 / 7, about 0.579 mm.
// Widening one cell therefore shifts the cells after it and tightens every joint, but the row
// still ends at the column's edge.
double itemCellOverlap() {
  double total = 0.0;
  for (const ItemColumn& column : kItemColumns) total += column.width;
  return (total - kItemColumnWidth) / (kItemColumnCount - 1);
}

// Left edge of a cell within its newspaper column: the widths before it, less one overlap for
// each. Index 0 gives 0, index 1 gives 6.9 - 0.579 = 6.32, and index 7 gives 126.0 - 4.05 =
// 121.95, which with its width of 19.6 ends at 141.55.
double itemCellLeft(int index) {
  double left = 0.0;
  for (int i = 0; i < index; ++i) left += kItemColumns[i].width - itemCellOverlap();
  return left;
}

// Room between a value and the rules on either side of its cell.
constexpr double kCellPadding = 0.5;

// The box of a value in its cell: the frames of neighbouring cells overlap, so the rule beside a
// value is the neighbour's, that far inside the cell's own frame.
Placement itemValueBox(int index, double top, double height) {
  // The inset is about 0.579 + 0.5 = 1.08 mm and comes off both sides, so the narrowest cell, 6.9
  // wide, keeps about 4.74 mm for its value. A much narrower column or a larger overlap would
  // leave too little room for the text.
  const double inset = itemCellOverlap() + kCellPadding;
  return {itemCellLeft(index) + inset, top, kItemColumns[index].width - 2 * inset, height};
}

// Totals tables (chamber and grand totals): "Status" and, in a cell at the right, "Quantidade".
constexpr double kTotalsWidth = 159.5;
constexpr double kQuantityCell = 21.2;
// 159.5 - 21.2 = 138.3. Heading, rows and closing frame all take the divider from here, which
// keeps the rule between the two cells in one line down the table.
constexpr double kQuantityLeft = kTotalsWidth - kQuantityCell;
constexpr double kTotalsRowHeight = 3.8;
constexpr double kTotalsHeadingHeight = 4.6;

constexpr double kChamberLegendWidth = 104.0;
constexpr double kGeneralLegendWidth = 110.0;
constexpr double kLegendRowHeight = 3.8;

Label* silverBar(Band& band, const QString& name, const QString& caption, Placement at,
                 Alignment alignment = Alignment::Left) {
  // The bar takes the caption's name plus a suffix, so one call adds two components with distinct
  // names; the text box is set 1 mm in from each end of the bar.
  addBox(band, name + QStringLiteral("Barra"), at, kPrata);
  return addLabel(band, name, caption, {at.left + 1.0, at.top + 0.6, at.width - 2.0, at.height - 1.0},
                  arial(9, true), alignment);
}

// The framed "Status" / "Quantidade" heading row of a totals table, at `top` of `band`.
void totalsHeading(Band& band, const QString& name, double top) {
  // The outer frame spans the whole table and the quantity frame is laid over its right end, so
  // the divider comes from the second box and no separate rule is needed. `name` prefixes the
  // components, which keeps the chamber and grand totals apart.
  addBox(band, name + QStringLiteral("ShapeCabecalho"), {0.0, top, kTotalsWidth, kTotalsHeadingHeight});
  addBox(band, name + QStringLiteral("ShapeQuantidade"),
         {kQuantityLeft, top, kQuantityCell, kTotalsHeadingHeight});
  addLabel(band, name + QStringLiteral("LabelStatus"), QStringLiteral("Status"),
           {1.0, top + 0.5, kQuantityLeft - 2.0, 3.6}, arial(8));
  addLabel(band, name + QStringLiteral("LabelQuantidade"), QStringLiteral("Quantidade"),
           {kQuantityLeft + 0.5, top + 0.8, kQuantityCell - 1.0, 3.4}, arial(7), Alignment::Right);
}

// One row per status of a totals table, between vertical rules.
void totalsRows(report::Report& table, report::DataPipeline* pipeline, const QString& name) {
  // Fills the detail band of the given sub-report, so it prints one row for each record of the
  // pipeline. The pipeline must supply STATUS and QUANTIDADE; both totals tables rely on the same
  // two field names.
  Band& band = table.detail();
  band.name = name + QStringLiteral("Detalhe");
  band.height = kTotalsRowHeight;
  // The band has to stretch along with the status text below, which wraps and grows when it is
  // longer than its one line of 3.2 mm.
  band.stretch = true;
  auto* status = addField(band, name + QStringLiteral("Status"), pipeline, QStringLiteral("STATUS"),
                          {1.0, 0.3, kQuantityLeft - 2.0, 3.2}, arial(7));
  status->wordWrap = true;
  status->stretch = true;
  addField(band, name + QStringLiteral("Quantidade"), pipeline, QStringLiteral("QUANTIDADE"),
           {kQuantityLeft + 0.5, 0.3, kQuantityCell - 1.0, 3.2}, arial(7), Alignment::Right);
  // The x position becomes part of the name and so tells the three rules of a table apart, for
  // example "ppTotalLinha0" and "ppTotalLinha159.5".
  for (double x : {0.0, kQuantityLeft, kTotalsWidth}) {
    addVerticalRule(band, name + QStringLiteral("Linha%1").arg(x), x, kTotalsRowHeight);
  }
}

// The closing row of a totals table: a frame with the quantity cell.
void totalsClosingFrame(Band& band, const QString& name) {
  // Draws only the frames. The caller adds the total itself, because the chamber table sums its
  // rows while the grand total prints a dataset field.
  addBox(band, name + QStringLiteral("ShapeTotal"), {0.0, 0.0, kTotalsWidth, kTotalsHeadingHeight});
  addBox(band, name + QStringLiteral("ShapeTotalQuantidade"),
         {kQuantityLeft, 0.0, kQuantityCell, kTotalsHeadingHeight});
}

// Adds a sub-report and binds its inner report to the pipeline. The caller passes the same
// pipeline again to the fields it adds, since each field names its own source.
report::SubReport* addSubReport(Band& band, const QString& name, report::DataPipeline* pipeline,
                                Placement at) {
  auto* sub = placeAt(band.add<report::SubReport>(name), at);
  sub->report().pipeline = pipeline;
  return sub;
}

}  // namespace

// The pipelines are declared before ppRelatorio, so they are constructed before it and destroyed
// after it; the report, its sub-reports and their fields hold pointers to them. Those pointers
// into the object are also why copying is disabled. The pairing of pipeline and dataset goes by
// name here, as PhRegistryData lists its members in another order.
PhRegistryLayout::PhRegistryLayout(const PhRegistryData& data)
    : ppBDEPipeline1(data.cds_Relatorio),
      ppBDEPipeline2(data.cds_RelatorioItem),
      ppBDEPipeline3(data.CDS_Total),
      ppBDEPipeline4(data.CDS_Legenda),
      ppBDEPipeline5(data.cds_lotes),
      ppBDEPipeline6(data.cdsLegendaAnomalias),
      ppBDEPipeline7(data.CDS_TotalGeral),
      ppBDEPipeline8(data.CDS_LegendaGeral),
      ppRelatorio(QStringLiteral("ppRelatorio")) {
  buildPage();
  buildPageHeader();
  // Creates ppGroup1, which buildChamberFooter dereferences to reach the footer band; with the two
  // calls swapped the pointer would still be null.
  buildChamberHeader();
  buildOpening();
  buildChamberFooter();
  buildSummary();
  buildPageFooter();
}

void PhRegistryLayout::buildPage() {
  report::PageSetup& page = ppRelatorio.page;
  page.paperWidth = kPaperWidth;
  page.paperHeight = kPaperHeight;
  page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = kMargin;
  // Positions and band heights in this code are still written in millimetres. The two chamber
  // header heights are kept in inches and must pass through inchesToMm before they are assigned to
  // a band.
  ppRelatorio.units = report::Unit::Inch;
  ppRelatorio.documentTitle = QStringLiteral("R10 - ") + kReportTitle;
  // The main report advances over the openings. The half carcasses, lots, totals and legends come
  // from their own pipelines through sub-reports.
  ppRelatorio.pipeline = &ppBDEPipeline1;
}

void PhRegistryLayout::buildPageHeader() {
  Band& band = ppRelatorio.addPageHeader(kPageHeaderHeight);
  band.name = QStringLiteral("ppHeaderBand1");
  // The filter captions wrap (70 lots, 31 chambers): the header and its frame grow with them.
  band.stretch = true;
  ppHeaderBand1 = &band;
  report::DataPipeline* master = &ppBDEPipeline1;

  // The logo box ends at 16.4, just above the filter frame at 17.4. No picture is set here;
  // ppImage1 is kept so that one can be assigned.
  ppImage1 = placeAt(band.add<report::Image>(QStringLiteral("ppImage1")), {0.0, 0.0, 45.0, 16.4});
  ppImage1->stretch = true;
  ppImage1->keepAspect = true;
  ppImage1->center = true;
  addLabel(band, QStringLiteral("ppLabelTitulo"), kReportTitle, {100.0, 8.8, kWidth - 100.0, 7.0},
           arial(14, true), Alignment::Right);

  // The frame starts at 17.4 and fills the band down to 47.6. Stretching with the parent keeps it
  // around the filter lines when the captions below wrap.
  addBox(band, QStringLiteral("ppShapeCabecalho"), {0.0, 17.4, kWidth, kPageHeaderHeight - 17.4})
      ->stretchToParent = true;
  const FontStyle caption = arial(8, true);
  const FontStyle value = arial(8);
  auto row = [](int index) { return 18.6 + 4.4 * index; };
  auto rowLabel = [&](int index, const QString& name, const QString& text) {
    addLabel(band, name, text, {1.0, row(index), 27.0, 3.8}, caption, Alignment::Right);
  };
  // Captions end at 1.0 + 27.0 = 28.0, right-aligned, so the values at 29.5 leave a gap of 1.5 mm.
  auto valueAt = [&](int index) { return Placement{29.5, row(index), 200.0, 3.8}; };

  rowLabel(0, QStringLiteral("ppLabelLinha"), QStringLiteral("Linha Produção:"));
  addField(band, QStringLiteral("ppDBTextLinha"), master, QStringLiteral("DESCRICAO_LINHA"), valueAt(0),
           value);
  rowLabel(1, QStringLiteral("ppLabelDataAbate"), QStringLiteral("Data do Abate:"));
  addField(band, QStringLiteral("ppDBTextDataAbate"), master, QStringLiteral("DATA_ABATE"), valueAt(1), value)
      ->displayFormat = QStringLiteral("dd/mm/yyyy");
  rowLabel(2, QStringLiteral("ppLabelHabilitacao"), QStringLiteral("Habilitação:"));
  // This label and the lot and chamber labels below start empty and are not bound to a pipeline;
  // their text has to be set through the stored pointers.
  ppLblHabilitacao =
      wrapping(addLabel(band, QStringLiteral("ppLblHabilitacao"), QString(), valueAt(2), value));
  rowLabel(3, QStringLiteral("ppLabelLote"), QStringLiteral("Lote:"));
  ppLblLote = wrapping(addLabel(band, QStringLiteral("ppLblLote"), QString(), valueAt(3), value));
  rowLabel(4, QStringLiteral("ppLabelCamara"), QStringLiteral("Câmara:"));
  ppLblCamara = wrapping(addLabel(band, QStringLiteral("ppLblCamara"), QString(), valueAt(4), value));
  rowLabel(5, QStringLiteral("ppLabelSituacao"), QStringLiteral("Situação:"));
  addField(band, QStringLiteral("ppDBTextSituacao"), master, QStringLiteral("SITUACAO_FILTRO"), valueAt(5),
           value);

  // Lower right corner: the inspection service, then the report's code in a grey cell.
  constexpr double kCodeCellWidth = 10.6, kCodeCellHeight = 6.35;
  // 47.6 - 6.35 - 0.6 = 40.65, so the code cell ends 0.6 mm above the bottom of the unstretched
  // frame and does not touch its rule.
  const double cellTop = kPageHeaderHeight - kCodeCellHeight - 0.6;
  // The field ends at 101.5 + 170.0 = 271.5 and the code cell starts at 284.3 - 10.6 = 273.7, so
  // the right-aligned text stops 2.2 mm before the grey fill.
  addField(band, QStringLiteral("ppDBTextSIF"), master, QStringLiteral("SIF"),
           {101.5, cellTop + 1.6, 170.0, 3.8}, arial(8, false, true), Alignment::Right);
  addBox(band, QStringLiteral("ppShapeR10"),
         {kWidth - kCodeCellWidth, cellTop, kCodeCellWidth, kCodeCellHeight}, kCinzaClaro)
      ->penWidthPt = 0.0;
  addLabel(band, QStringLiteral("ppLabelR10"), QStringLiteral("R10"),
           {kWidth - kCodeCellWidth, cellTop + 0.9, kCodeCellWidth, 4.6}, arial(11, true), Alignment::Center);
}

void PhRegistryLayout::buildChamberHeader() {
  // The group breaks when ID_CAMARA changes from one record to the next, so the rows of
  // cds_Relatorio must arrive with the openings of a chamber next to each other; otherwise a
  // chamber would get several sections and several totals.
  ppGroup1 = &ppRelatorio.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_CAMARA"));
  ppGroup1->newPage = true;
  ppGroup1->reprintHeader = true;
  Band& band = ppGroup1->header;
  band.name = QStringLiteral("ppGroupHeaderBand1");
  // Starts at the taller of the two heights, 0.8542 in or about 21.7 mm, matching the collection
  // lines that are built visible. ShowCollectionDates later changes height and visibility
  // together.
  band.height = report::inchesToMm(kChamberHeaderWithCollection);
  band.stretch = true;
  ppGroupHeaderBand1 = &band;
  report::DataPipeline* master = &ppBDEPipeline1;

  addBox(band, QStringLiteral("ppShapeCamara"), {0.0, 0.0, kWidth, band.height})->stretchToParent = true;
  constexpr double kBarHeight = 5.0, kMaturationWidth = 40.5;
  addBox(band, QStringLiteral("ppShapeBarraCamara"), {0.0, 0.0, 244.5, kBarHeight}, kPrata);
  outlineAs(band,
            addLabel(band, QStringLiteral("ppLabelCamara"), QStringLiteral("Câmara:"), {1.0, 0.6, 15.0, 3.8},
                     arial(9, true)),
            addField(band, QStringLiteral("ppDBTextCamara"), master, QStringLiteral("DESCRICAO_CAMARA"),
                     {16.5, 0.6, 200.0, 3.8}, arial(9, true)));
  // The black cell starts at 243.8 while the grey bar ends at 244.5, so the two overlap by 0.7 mm
  // and leave no white strip between them.
  addBox(band, QStringLiteral("ppShapeMaturacao"),
         {kWidth - kMaturationWidth, 0.0, kMaturationWidth, kBarHeight}, Qt::black);
  auto* maturation =
      addField(band, QStringLiteral("ppDBTextMaturacao"), master, QStringLiteral("DESC_MATURACA"),
               {kWidth - kMaturationWidth, 0.6, kMaturationWidth, 3.8}, arial(9, true), Alignment::Center);
  maturation->color = Qt::white;

  const FontStyle caption = arial(8, true);
  const FontStyle value = arial(8);
  // In this format "nn" stands for minutes, because "mm" is already the month.
  const QString dateTime = QStringLiteral("dd/mm/yyyy hh:nn:ss");
  // Rows start at 5.6, 9.3, 13.0 and 16.7. The order of the entries below matters: the first two
  // lie above the short header's bottom at about 13.2 mm, and the last two are the collection
  // lines that get hidden with it.
  auto row = [](int index) { return 5.6 + 3.7 * index; };
  struct DateRow {
    const char* name;
    QString caption;
    const char* field;
  };
  const DateRow rows[] = {
      {"Fechamento", QStringLiteral("Fechamento:"), "DATA_FECHAMENTO_CAMARA"},
      {"Abertura", QStringLiteral("Abertura:"), "DATA_ABERTURA_CAMARA"},
      {"InicioColeta", QStringLiteral("Data Início Coleta:"), "DATA_INICIO_COLETA"},
      {"FimColeta", QStringLiteral("Data Final Coleta:"), "DATA_FIM_COLETA"},
  };
  for (int i = 0; i < 4; ++i) {
    const QString name = QString::fromLatin1(rows[i].name);
    Label* label = addLabel(band, QStringLiteral("ppLabel") + name, rows[i].caption, {1.0, row(i), 30.0, 3.6},
                            caption, Alignment::Right);
    DataText* field = addField(band, QStringLiteral("ppDBText") + name, master,
                               QString::fromLatin1(rows[i].field), {32.0, row(i), 36.0, 3.6}, value);
    field->displayFormat = dateTime;
    // Rows 2 and 3 fill slots 0 to 3 as label and value pairs: i = 2 gives slots 0 and 1, i = 3
    // gives 2 and 3. The total hours take slots 4 and 5 after the loop. All six must be set, since
    // ShowCollectionDates dereferences each slot without a null check.
    if (i >= 2) {
      ElementosColeta[static_cast<size_t>(2 * (i - 2))] = label;
      ElementosColeta[static_cast<size_t>(2 * (i - 2) + 1)] = field;
    }
  }
  ElementosColeta[4] = addLabel(band, QStringLiteral("ppLabelTotalHoras"), QStringLiteral("Total Horas:"),
                                {69.6, row(3), 18.0, 3.6}, caption);
  ElementosColeta[5] = addField(band, QStringLiteral("ppDBTextTotalHoras"), master,
                                QStringLiteral("TOTAL_HORAS"), {88.0, row(3), 20.0, 3.6}, value);

  // Start of the right-hand block. The lots caption is 35.2 wide and ends at 196.3 + 35.2 = 231.5,
  // which is where the lot list is measured from.
  constexpr double kRight = 196.3;
  addLabel(band, QStringLiteral("ppLabelCabecas"), QStringLiteral("Número de Carcaças na Câmara:"),
           {kRight, row(0), 46.0, 3.6}, caption);
  auto* heads =
      addField(band, QStringLiteral("ppDBTextCabecas"), master, QStringLiteral("TOTAL_CABECAS_CAMARA"),
               {kRight + 46.0, row(0), 14.0, 3.6}, value, Alignment::Right);
  heads->blankWhenZero = true;
  addLabel(band, QStringLiteral("ppLabelLotes"), QStringLiteral("Identificação dos Lotes:"),
           {kRight, row(1), 35.2, 3.6}, caption);

  // The lot list: seven columns filled left to right, then downwards.
  constexpr double kListLeft = 231.5, kFirstColumn = 3.81, kLotColumn = 5.588;
  // The list begins level with its caption, at 9.3, and takes the rest of the band less 0.4: about
  // 12.0 mm in the tall header. That holds three rows of 3.3 mm, or 21 lots.
  const double listTop = row(1);
  ppSubReportLotes =
      addSubReport(band, QStringLiteral("ppSubReportLotes"), &ppBDEPipeline5,
                   {kListLeft + kFirstColumn, listTop, 7 * kLotColumn, band.height - listTop - 0.4});
  report::Report& lots = ppSubReportLotes->report();
  lots.sheetName = QStringLiteral("Lotes");
  lots.columns.count = 7;
  // Spacing equal to width sets the columns edge to edge. Seven of them take 7 * 5.588 = 39.1 mm,
  // the width given to the sub-report, so the count and that width have to change together.
  lots.columns.spacing = kLotColumn;
  lots.columns.width = kLotColumn;
  lots.columns.direction = report::Columns::Direction::AcrossThenDown;
  Band& lot = lots.detail();
  lot.name = QStringLiteral("ppDetailBandLotes");
  lot.height = 3.3;
  addField(lot, QStringLiteral("ppDBTextLote"), &ppBDEPipeline5, QStringLiteral("LOTE"),
           {0.0, 0.0, kLotColumn, 3.2}, arial(7), Alignment::Right)
      ->blankWhenZero = true;
}

// May be called any number of times after construction, in either direction, because it sets
// everything from constants and not from the previous state. Without the collection lines the band
// is about 13.2 mm high: the opening line ends at 9.3 + 3.6 = 12.9 and the first hidden line would
// start at 13.0.
void PhRegistryLayout::ShowCollectionDates(bool mostra) {
  for (report::Component* element : ElementosColeta) element->visible = mostra;
  ppGroupHeaderBand1->height =
      report::inchesToMm(mostra ? kChamberHeaderWithCollection : kChamberHeaderWithoutCollection);
  // The lot list may take the height of the band, so the left rows never move down with it.
  ppSubReportLotes->height = ppGroupHeaderBand1->height - ppSubReportLotes->top - 0.4;
}

// The detail band prints once for each opening and holds nothing but the half-carcass sub-report,
// whose own detail band then prints once for each half carcass.
void PhRegistryLayout::buildOpening() {
  Band& band = ppRelatorio.detail();
  band.name = QStringLiteral("ppDetailBand1");
  band.height = 1.0;
  ppDetailBand1 = &band;
  ppSubReportItens =
      addSubReport(band, QStringLiteral("ppSubReportItens"), &ppBDEPipeline2, {0.0, 0.0, kWidth, 1.0});
  ppSubReportItens->keepTogether = true;
  report::Report& items = ppSubReportItens->report();
  items.sheetName = QStringLiteral("Meias Carcaças");
  items.columns.count = 2;
  items.columns.spacing = kItemColumnSpacing;
  items.columns.width = kItemColumnWidth;
  // The left column is filled to the bottom before the right one starts, so the sequence reads
  // downwards. The lot list in the chamber header runs the other way, across first.
  items.columns.direction = report::Columns::Direction::DownThenAcross;
  buildHalfCarcassColumnHeader(items);
  buildHalfCarcassRow(items);
  // A band of zero height adds no space to the list. It exists for its place, after the last half
  // carcass of an opening, and is reachable through ppSummaryBand5.
  ppSummaryBand5 = &items.addSummary(0.0);
  ppSummaryBand5->name = QStringLiteral("ppSummaryBand5");
}

// Draws one frame for each column at the same left edges as the row cells, so heading and rows
// line up. The single-line captions sit in the lower half, from 3.55 to 6.75 of 7.1 mm.
void PhRegistryLayout::buildHalfCarcassColumnHeader(report::Report& items) {
  Band& band = items.addColumnHeader(kItemHeaderHeight);
  band.name = QStringLiteral("ppColumnHeaderBand5");
  const QString captions[] = {QStringLiteral("Lote"),         QStringLiteral("Seq."),
                              QStringLiteral("Banda"),        QStringLiteral("Habilitação"),
                              QStringLiteral("SISBOV"),       QStringLiteral("pH"),
                              QStringLiteral("Conforme Para")};
  for (int i = 0; i < kItemColumnCount; ++i) {
    const ItemColumn& column = kItemColumns[i];
    const QString name = QString::fromLatin1(column.name);
    const double left = itemCellLeft(i);
    addBox(band, QStringLiteral("ppShapeTitulo") + name, {left, 0.0, column.width, kItemHeaderHeight});
    // There are seven captions for eight columns. The last column is skipped because its heading
    // takes two labels after the loop; without this test captions[7] would read past the array.
    if (i < kItemColumnCount - 1) {
      addLabel(band, QStringLiteral("ppLabelTitulo") + name, captions[i],
               {left + 0.2, kItemHeaderHeight / 2, column.width - 0.4, 3.2}, arial(7, true),
               Alignment::Center);
    }
  }
  // The last heading is one word broken by hand over two labels, at 0.3 and 3.5. The hyphen
  // belongs to the first part, so the two texts must be changed together.
  const double left = itemCellLeft(kItemColumnCount - 1);
  const double width = kItemColumns[kItemColumnCount - 1].width - 0.4;
  addLabel(band, QStringLiteral("ppLabelTituloMotivo1"), QStringLiteral("Motivo Descla-"),
           {left + 0.2, 0.3, width, 3.2}, arial(7), Alignment::Center);
  addLabel(band, QStringLiteral("ppLabelTituloMotivo2"), QStringLiteral("ssificação"),
           {left + 0.2, 3.5, width, 3.2}, arial(7), Alignment::Center);
}

// Each cell gets a frame that stretches with the band and a value inset by itemValueBox. When one
// wrapping value grows, the band grows and the frames of all eight cells follow, which keeps the
// row's rules closed.
void PhRegistryLayout::buildHalfCarcassRow(report::Report& items) {
  Band& band = items.detail();
  band.name = QStringLiteral("ppDetailBand5");
  band.height = kItemRowHeight;
  band.stretch = true;
  ppDetailBand5 = &band;
  for (int i = 0; i < kItemColumnCount; ++i) {
    const ItemColumn& column = kItemColumns[i];
    const QString name = QString::fromLatin1(column.name);
    const double left = itemCellLeft(i);
    addBox(band, QStringLiteral("ppShapeCelula") + name, {left, 0.0, column.width, kItemRowHeight})
        ->stretchToParent = true;
    const bool memo = i == 4 || i == 6 || i == 7;  // SISBOV, "Conforme Para", reasons wrap
    DataText* text =
        addField(band, QStringLiteral("ppDBText") + name, &ppBDEPipeline2, QString::fromLatin1(column.field),
                 itemValueBox(i, 0.45, 2.8), arial(i == 4 ? 5 : 6), column.alignment);
    text->wordWrap = memo;
    text->stretch = memo;
    // Two decimals for positive and negative values alike, so 5.8 prints with a trailing zero and
    // the figures of the column line up at the right.
    if (i == 5) text->displayFormat = QStringLiteral("#,0.00;-#,0.00");
    if (i == 6) {
      // The cell's colour: a fill under the row's first line and the text's own background below
      // it when the text wraps (frames are drawn over the band's content, so they stay unfilled).
      ppRegionConformePara = placeAt(band.add<report::Region>(QStringLiteral("ppRegionConformePara")),
                                     {left, 0.0, column.width, kItemRowHeight});
      // Kept together with the region above because the cell's colour has two parts; a change of
      // colour has to be applied to both or a wrapped status shows two backgrounds.
      ppDBTextStatus = text;
    }
  }
}

// Uses the footer of the group made by buildChamberHeader. Its sub-report stacks the whole block:
// title with heading row, one row per status, then a summary with the sum and the nested legend.
void PhRegistryLayout::buildChamberFooter() {
  Band& band = ppGroup1->footer;
  band.name = QStringLiteral("ppGroupFooterBand1");
  band.height = 3.0;
  ppSubReportTotal =
      addSubReport(band, QStringLiteral("ppSubReportTotal"), &ppBDEPipeline3, {0.0, 2.0, kTotalsWidth, 1.0});
  ppSubReportTotal->keepTogether = true;
  report::Report& totals = ppSubReportTotal->report();
  totals.sheetName = QStringLiteral("Total");
  const QString name = QStringLiteral("ppTotal");

  // The height is the sum of its parts: the bar fills 0 to 5.0 and the heading row, placed at 5.0,
  // takes the remaining 4.6.
  Band& title = totals.addTitle(5.0 + kTotalsHeadingHeight);
  title.name = QStringLiteral("ppTitleBand2");
  silverBar(title, QStringLiteral("ppLabelTotalMeias"), QStringLiteral("Total de Meias Carcaças"),
            {0.0, 0.0, kTotalsWidth, 5.0});
  totalsHeading(title, name, 5.0);
  totalsRows(totals, &ppBDEPipeline3, name);

  // The closing frame is 4.6 high and the extra 1.0 is the gap before the legend, which is placed
  // at the same 5.6. Both expressions have to stay equal.
  Band& summary = totals.addSummary(kTotalsHeadingHeight + 1.0);
  summary.name = QStringLiteral("ppSummaryBand2");
  ppSummaryBand2 = &summary;
  totalsClosingFrame(summary, name);
  // Adds up QUANTIDADE over the rows of the chamber totals. It sits in the summary band, so it
  // prints after the last status row.
  auto* sum =
      placeAt(summary.add<report::Calc>(QStringLiteral("ppDBCalcQuantidade"), report::Calc::Function::Sum,
                                        &ppBDEPipeline3, QStringLiteral("QUANTIDADE")),
              {kQuantityLeft + 0.5, 0.6, kQuantityCell - 1.0, 3.4});
  sum->font = arial(7);
  sum->alignment = Alignment::Right;
  buildChamberLegend(summary, kTotalsHeadingHeight + 1.0);
}

// Nested two levels deep: the legend is a sub-report in the summary band of the totals sub-report,
// and so follows the chamber's sum.
void PhRegistryLayout::buildChamberLegend(Band& band, double top) {
  ppSubReportLegenda = addSubReport(band, QStringLiteral("ppSubReportLegenda"), &ppBDEPipeline4,
                                    {0.0, top, kChamberLegendWidth, 1.0});
  ppSubReportLegenda->keepTogether = true;
  report::Report& legend = ppSubReportLegenda->report();
  legend.sheetName = QStringLiteral("Legenda");
  // Splits the 104 mm of the legend: descriptions up to 70, then a pH cell of 104 - 70 - 1 = 33 mm
  // that stops 1 mm before the frame. Title and rows share these figures.
  constexpr double kDescriptionWidth = 70.0;

  Band& title = legend.addTitle(5.0 + 4.4);
  title.name = QStringLiteral("ppTitleBand4");
  silverBar(title, QStringLiteral("ppLabelLegenda"), QStringLiteral("Legenda"),
            {0.0, 0.0, kChamberLegendWidth, 5.0});
  addBox(title, QStringLiteral("ppShapeLegendaCabecalho"), {0.0, 5.0, kChamberLegendWidth, 4.4});
  addLabel(title, QStringLiteral("ppLabelLegendaDescricao"), QStringLiteral("Descrição"),
           {1.0, 5.4, kDescriptionWidth - 2.0, 3.6}, arial(8));
  // This heading is a data field, so its wording comes from the legend dataset and can differ
  // between chambers. The general legend uses a fixed caption instead.
  addField(title, QStringLiteral("ppDBTextDescricaoPh"), &ppBDEPipeline4, kPhTitle,
           {kDescriptionWidth, 5.4, kChamberLegendWidth - kDescriptionWidth - 1.0, 3.6}, arial(8),
           Alignment::Right);

  Band& row = legend.detail();
  row.name = QStringLiteral("ppDetailBand4");
  row.height = kLegendRowHeight;
  addBox(row, QStringLiteral("ppShapeLegendaLinha"), {0.0, 0.0, kChamberLegendWidth, kLegendRowHeight})
      ->stretchToParent = true;
  ppDBText13 = addField(row, QStringLiteral("ppDBText13"), &ppBDEPipeline4, kLegendText,
                        {1.0, 0.3, kDescriptionWidth - 2.0, 3.2}, arial(7));
  addField(row, QStringLiteral("ppDBTextLegendaPh"), &ppBDEPipeline4, QStringLiteral("PH"),
           {kDescriptionWidth, 0.3, kChamberLegendWidth - kDescriptionWidth - 1.0, 3.2}, arial(7),
           Alignment::Right);
}

void PhRegistryLayout::buildSummary() {
  Band& band = ppRelatorio.addSummary(4.0);
  band.name = QStringLiteral("ppSummaryBand1");
  // Puts the closing part on a page of its own, after the last chamber's footer.
  band.newPage = true;
  ppSummaryBand1 = &band;

  ppSubReportTotalGeral =
      addSubReport(band, QStringLiteral("ppSubReportTotalGeral"), &ppBDEPipeline7, {0.0, 0.0, kWidth, 1.0});
  report::Report& totals = ppSubReportTotalGeral->report();
  totals.sheetName = QStringLiteral("Total Geral");
  const QString name = QStringLiteral("ppTotalGeral");
  // The terms follow the stack from top to bottom: centred bar to 5.0, a gap of 0.6, second bar
  // from 5.6 to 10.6, then the heading row. The tops 5.6 and 10.6 below are the running sums and
  // must change with them.
  Band& title = totals.addTitle(5.0 + 0.6 + 5.0 + kTotalsHeadingHeight);
  title.name = QStringLiteral("ppTitleBand7");
  outlineAs(title, QStringLiteral("Total Geral"));
  silverBar(title, QStringLiteral("ppLabelTotalGeral"), QStringLiteral("Total Geral"),
            {0.0, 0.0, kWidth, 5.0}, Alignment::Center);
  silverBar(title, QStringLiteral("ppLabelTotalGeralMeias"), QStringLiteral("Total de Meias Carcaças"),
            {0.0, 5.6, kTotalsWidth, 5.0});
  totalsHeading(title, name, 10.6);
  totalsRows(totals, &ppBDEPipeline7, name);
  Band& closing = totals.addSummary(kTotalsHeadingHeight + 1.0);
  closing.name = QStringLiteral("ppSummaryBand7");
  totalsClosingFrame(closing, name);
  // The grand total is read from the field QTDE_TOTAL and not summed from the printed rows, so the
  // dataset has to supply it ready made.
  addField(closing, QStringLiteral("ppDBTextQtdeTotal"), &ppBDEPipeline7, QStringLiteral("QTDE_TOTAL"),
           {kQuantityLeft + 0.5, 0.6, kQuantityCell - 1.0, 3.4}, arial(7), Alignment::Right);
  buildGeneralLegend(closing, kTotalsHeadingHeight + 1.0);

  // The reasons table comes from the shared legend builder, so only its options are set here. Its
  // top of 2.0 places it after the totals sub-report, which starts at 0 in the same band.
  LegendSubReport reasons;
  reasons.name = QStringLiteral("ppSubReportAnomalias");
  reasons.title = QStringLiteral("Motivo Desclassificações");
  reasons.pipeline = &ppBDEPipeline6;
  reasons.codeRight = true;
  reasons.top = 2.0;
  reasons.width = 188.4;
  reasons.quantityCaption = QStringLiteral("Quantidade");
  reasons.titleFill = kCinzaClaro;
  reasons.fillColumnTitlesOnly = true;
  ppSubReportAnomalias = addLegendSubReport(band, reasons);
}

// Same structure as the chamber legend but wider, with fixed captions and fields of its own
// dataset. It hangs in the closing band of the grand totals, so it prints once after their last
// row.
void PhRegistryLayout::buildGeneralLegend(Band& band, double top) {
  ppSubReportLegendaGeral = addSubReport(band, QStringLiteral("ppSubReportLegendaGeral"), &ppBDEPipeline8,
                                         {0.0, top, kGeneralLegendWidth, 1.0});
  report::Report& legend = ppSubReportLegendaGeral->report();
  legend.sheetName = QStringLiteral("Legenda Geral");
  // Of the 110 mm, 76 go to the description and 110 - 76 - 1 = 33 to the pH value, the same value
  // width as in the chamber legend.
  constexpr double kDescriptionWidth = 76.0;
  Band& title = legend.addTitle(5.0 + 4.4);
  title.name = QStringLiteral("ppTitleBand5");
  outlineAs(title, QStringLiteral("Legenda Geral"));
  ppTitleBand5 = &title;
  silverBar(title, QStringLiteral("ppLabelLegendaGeral"), QStringLiteral("Legenda"),
            {0.0, 0.0, kGeneralLegendWidth, 5.0});
  addBox(title, QStringLiteral("ppShapeLegendaGeralCabecalho"), {0.0, 5.0, kGeneralLegendWidth, 4.4});
  addLabel(title, QStringLiteral("ppLabelLegendaGeralDescricao"), QStringLiteral("Descrição ph Aceito"),
           {1.0, 5.4, kDescriptionWidth - 2.0, 3.6}, arial(8));
  addLabel(title, QStringLiteral("ppLabelLegendaGeralPh"), QStringLiteral("PH"),
           {kDescriptionWidth, 5.4, kGeneralLegendWidth - kDescriptionWidth - 1.0, 3.6}, arial(8),
           Alignment::Right);

  Band& row = legend.detail();
  row.name = QStringLiteral("ppDetailBand8");
  row.height = kLegendRowHeight;
  addBox(row, QStringLiteral("ppShapeLegendaGeralLinha"), {0.0, 0.0, kGeneralLegendWidth, kLegendRowHeight})
      ->stretchToParent = true;
  addField(row, QStringLiteral("ppDBTextLegendaGeralDescricao"), &ppBDEPipeline8, QStringLiteral("descricao"),
           {1.0, 0.3, kDescriptionWidth - 2.0, 3.2}, arial(7));
  addField(row, QStringLiteral("ppDBTextLegendaGeralPh"), &ppBDEPipeline8, QStringLiteral("ph"),
           {kDescriptionWidth, 0.3, kGeneralLegendWidth - kDescriptionWidth - 1.0, 3.2}, arial(7),
           Alignment::Right);
}

// Two zones share the 22.5 mm: the signatures in a region from 0 to 14.0, and below it a rule at
// 15.2 with one line of text from 16.4 to 20.2.
void PhRegistryLayout::buildPageFooter() {
  Band& band = ppRelatorio.addPageFooter(kPageFooterHeight);
  band.name = QStringLiteral("ppFooterBand1");
  ppFooterBand1 = &band;

  // The signature lines and captions are added to this region and not to the band, so that they
  // form one block that can be reached through ppRegionAssinatura.
  ppRegionAssinatura =
      placeAt(band.add<report::Region>(QStringLiteral("ppRegionAssinatura")), {0.0, 0.0, kWidth, 14.0});
  constexpr double kSignatureWidth = 58.7, kSignatureLine = 8.6;
  struct Signature {
    const char* name;
    QString caption;
    double left;
  };
  const Signature signatures[] = {
      {"Inspetor", QStringLiteral("Inspetor de Qualidade"), 3.4},
      {"Meio", QStringLiteral("Supervisor de Qualidade"), 112.7},
      {"Garantia", QStringLiteral("Garantia de Qualidade"), 224.6},
  };
  for (const Signature& s : signatures) {
    const QString name = QString::fromLatin1(s.name);
    addHorizontalLine(*ppRegionAssinatura, QStringLiteral("ppLineAssinatura") + name, s.left, kSignatureLine,
                      kSignatureWidth);
    Label* caption =
        addLabel(*ppRegionAssinatura, QStringLiteral("ppLabelAssinatura") + name, s.caption,
                 {s.left, kSignatureLine + 0.8, kSignatureWidth, 3.8}, arial(8, true), Alignment::Center);
    // Only the middle caption stays reachable after construction. The match is on the entry's
    // name, so renaming "Meio" in the table alone would leave ppLabelAssinaturaMeio null.
    if (name == QStringLiteral("Meio")) ppLabelAssinaturaMeio = caption;
  }

  // The items on this line are placed by hand from left to right: the user name ends at 207.5, the
  // issue date runs from 235.0 to 260.0 and the page count starts at 262.3. A longer caption needs
  // the following positions moved.
  constexpr double kRule = 15.2, kLine = 16.4;
  addHorizontalLine(band, QStringLiteral("ppLineRodape"), 0.0, kRule, kWidth);
  const FontStyle font = arial(8);
  addLabel(band, QStringLiteral("ppLabelSoftware"), QStringLiteral("QUILLMAR Software"),
           {0.0, kLine, 50.0, 3.8}, font);
  addLabel(band, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuario:"), {104.5, kLine, 13.0, 3.8},
           font);
  addField(band, QStringLiteral("ppDBTextUsuario"), &ppBDEPipeline1, QStringLiteral("USUARIO"),
           {117.5, kLine, 90.0, 3.8}, font);
  ppLblEmissao = addLabel(band, QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"),
                          {222.0, kLine, 13.0, 3.8}, font);
  ppSystemVariableEmissao =
      placeAt(band.add<report::SystemVariable>(QStringLiteral("ppSystemVariableEmissao"),
                                               report::SystemVariable::Variable::PrintDateTime, &ppRelatorio),
              {235.0, kLine, 25.0, 3.8});
  ppSystemVariableEmissao->font = font;
  // The variable holds the date and time of printing; this format shows only the date.
  ppSystemVariableEmissao->displayFormat = QStringLiteral("dd/mm/yyyy");
  // The page-of-count text ends at the right margin (it starts near 268.6 mm).
  auto* page =
      placeAt(band.add<report::SystemVariable>(QStringLiteral("ppSystemVariablePagina"),
                                               report::SystemVariable::Variable::PageOfCount, &ppRelatorio),
              {262.3, kLine, kWidth - 262.3, 3.8});
  page->font = font;
  page->alignment = Alignment::Right;
}

}  // namespace korva::reports::r10
