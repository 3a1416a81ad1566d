/*
 * Lays out the carcass list inside a sub-report, for either edition. BuildCarcassList sets the
 * columns, then adds the lot group and the rows; the column table from CarcassColumns drives
 * captions, cells and total width, so headings and values stay aligned when a width changes. The
 * builders share one CarcassListParts, filling in the components that callers later show, hide or
 * recolour. Entries that belong to the other edition stay null, so callers must test them.
 */
#include "reports/r08/carcass_list_layout.h"

#include "reports/common/band_builder.h"

namespace korva::reports::r08 {

namespace {

using report::Alignment;
using report::Band;

// Heights are in millimetres. A row cell is inset 0.2 at top and bottom, which leaves 2.8 of the
// 3.2 for the text.
constexpr double kRowHeight = 3.2;
constexpr double kTotalHeight = 3.6;
// First edition: the second newspaper column starts this far from the first.
constexpr double kSecondColumnLeft = 145.3;
constexpr double kColumnHeaderHeight = 7.0;  // two caption lines
// Second edition: the caption row at the head of each lot.
constexpr double kLotCaptionHeight = 9.3;

// Serves both as the caption and as the test that recognises this column. The column tables use
// the same constant, so a new wording cannot break the comparisons.
const QString kConformingFor = QStringLiteral("Conforme Para");

// Adds up the column widths: 141.3 mm for the first edition, and exactly kUsableWidth for the
// second, whose last column takes the remainder.
double tableWidth(Edition edition) {
  double width = 0.0;
  for (const CarcassColumn& column : CarcassColumns(edition)) width += column.width;
  return width;
}

// The caption cells of the table: a frame per column and its caption, centred vertically. The
// "Conforme Para" cell goes to `conformeParaCell` when given (the first edition's region).
template <class Container>
void addCaptionCells(Container& container, Edition edition, double height, report::Region* conformeParaCell,
                     CarcassListParts& parts) {
  // The running left edge makes the cells abut, and the index keeps the component names distinct:
  // Titulo1, Titulo2 and so on.
  double left = 0.0;
  int index = 0;
  for (const CarcassColumn& column : CarcassColumns(edition)) {
    const QString name = QStringLiteral("Titulo%1").arg(++index);
    const bool bold = column.caption == QStringLiteral("SISBOV");
    // In the first edition this column is 14.8 mm wide, too narrow for the full caption, so it is
    // split by hand. The second edition gives it 102.1 mm and one line.
    const bool twoLines = edition == Edition::V6 && column.field == QStringLiteral("ANOMALIAS");
    const QString caption = twoLines ? QStringLiteral("Motivo Des-") : column.caption;
    // Text lines are 3 mm high. In the 7 mm header a single line starts at 3.5 - 1.5 = 2.0; a pair
    // starts at 0.5 and 3.5 and ends at 6.5.
    const double textTop = twoLines ? height / 2 - 3.0 : height / 2 - 1.5;
    // Centred: "Banda" and "Habilitação" are nearly as wide as their cells, and aligned to one side
    // they would run into the other side's rule.
    const Alignment alignment = Alignment::Center;
    // Inside the region positions count from the region's own corner, so the label's left is 0.8
    // without the running offset. Placing the caption in the region lets one visibility switch
    // cover frame and text.
    if (column.caption == kConformingFor && conformeParaCell) {
      placeAt(conformeParaCell, {left, 0.0, column.width, height});
      conformeParaCell->penWidthPt = 0.75;
      addLabel(*conformeParaCell, QStringLiteral("ppLabelConformePara"), caption,
               {0.8, textTop, column.width - 1.6, 3.0}, arial(7), alignment);
    } else if (column.caption == kConformingFor) {
      // Without a region the frame and the caption are separate components, so both are handed
      // back for the caller to switch together.
      parts.ppShape33 = addBox(container, QStringLiteral("ppShape33"), {left, 0.0, column.width, height});
      parts.ppLabel17 = addLabel(container, QStringLiteral("ppLabel17"), caption,
                                 {left + 0.8, textTop, column.width - 1.6, 3.0}, arial(7), alignment);
    } else {
      addBox(container, QStringLiteral("ppShape") + name, {left, 0.0, column.width, height});
      addLabel(container, QStringLiteral("ppLabel") + name, caption,
               {left + 0.8, textTop, column.width - 1.6, 3.0}, arial(7, bold), alignment);
      if (twoLines) {
        addLabel(container, QStringLiteral("ppLabel") + name + QStringLiteral("b"),
                 QStringLiteral("classificação"), {left + 0.8, textTop + 3.0, column.width - 1.6, 3.0},
                 arial(7), alignment);
      }
    }
    left += column.width;
  }
}

void buildRows(report::Report& list, report::DatasetPipeline& carcasses, Edition edition,
               CarcassListParts& parts) {
  Band& band = list.detail();
  band.name = QStringLiteral("ppDetailBand6");
  band.height = kRowHeight;
  // The band may grow, because the anomaly and status texts can wrap onto further lines.
  band.stretch = true;
  parts.ppDetailBand6 = &band;
  double left = 0.0;
  int index = 0;
  for (const CarcassColumn& column : CarcassColumns(edition)) {
    const QString name = QStringLiteral("Celula%1").arg(++index);
    // Plain values sit 0.5 mm inside their frame at either side, clear of the rules.
    const Placement cell{left + 0.5, 0.2, column.width - 1.0, kRowHeight - 0.4};
    if (column.caption == kConformingFor) {
      // The frame belongs to the row, so it reaches the bottom of the tallest cell.
      parts.ppShape45 = addBox(band, QStringLiteral("ppShape45"), {left, 0.0, column.width, kRowHeight});
      parts.ppShape45->stretchToParent = true;
      // The text fills the whole cell: its background is the cell's colour (a rendering side's red).
      parts.ppRegionDadosConformePara =
          placeAt(band.add<report::Region>(QStringLiteral("ppRegionDadosConformePara")),
                  {left, 0.0, column.width, kRowHeight});
      // Keeps the status cell whole instead of splitting it between two pages.
      parts.ppRegionDadosConformePara->keepTogether = true;
      parts.ppDBText4 =
          addField(*parts.ppRegionDadosConformePara, QStringLiteral("ppDBText4"), &carcasses, column.field,
                   {0.0, 0.0, column.width, kRowHeight}, arial(column.fontSize), column.alignment);
      // The status text breaks between words, whereas the anomaly codes below may break at any
      // character.
      parts.ppDBText4->wordWrap = true;
      parts.ppDBText4->stretch = true;
    } else {
      // The frame follows the band's height, so when one cell wraps its neighbours' frames still
      // reach the bottom of the row.
      addBox(band, QStringLiteral("ppShape") + name, {left, 0.0, column.width, kRowHeight})->stretchToParent =
          true;
      auto* value = addField(band, QStringLiteral("ppDBText") + name, &carcasses, column.field, cell,
                             arial(column.fontSize), column.alignment);
      // A long code list must not run over the next cells: it wraps, and the row grows.
      value->wrapAnywhere = column.field == QStringLiteral("ANOMALIAS");
      value->stretch = true;
    }
    left += column.width;
  }
}

// Gives a lot its header and its total line. The first edition leaves the header without captions,
// since those already stand at the top of each newspaper column.
void buildLotGroup(report::Report& list, report::DatasetPipeline& carcasses, Edition edition,
                   CarcassListParts& parts) {
  report::Group& lot = list.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("SEQ_LOTE"));
  lot.keepTogether = true;
  lot.header.name = QStringLiteral("ppGroupHeaderBand1");
  if (edition == Edition::V8) {
    lot.header.height = kLotCaptionHeight;
    addCaptionCells(lot.header, edition, kLotCaptionHeight, nullptr, parts);
  }
  Band& footer = lot.footer;
  footer.name = QStringLiteral("ppGroupFooterBand1");
  footer.height = kTotalHeight;
  // In the first edition the total must stay within one newspaper column, so it takes the table's
  // 141.3 mm and not the page width.
  const double width = edition == Edition::V6 ? tableWidth(edition) : kUsableWidth;
  parts.ppRegionTotalPorLote = placeAt(footer.add<report::Region>(QStringLiteral("ppRegionTotalPorLote")),
                                       {0.0, 0.0, width, kTotalHeight});
  parts.ppRegionTotalPorLote->penWidthPt = 0.75;
  addLabel(*parts.ppRegionTotalPorLote, QStringLiteral("ppLabelTotalLote"), QStringLiteral("TOTAL:"),
           {1.0, 0.3, 12.0, 3.0}, arial(7, true));
  auto* count = placeAt(parts.ppRegionTotalPorLote->add<report::Calc>(
                            QStringLiteral("ppDBCalcTotalLote"), report::Calc::Function::Count, &carcasses,
                            QStringLiteral("SEQUENCIA_ABATE")),
                        {13.0, 0.3, 20.0, 3.0});
  count->font = arial(7);
  count->displayFormat = QStringLiteral("#,0;-#,0");
  // Ties the count to the lot group, so a lot of two sides shows 2 and the next lot starts again
  // from zero.
  count->resetGroup = &lot;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so the returned
// reference may be kept. The order of the entries is the order on paper, and the widths are in
// millimetres.
const QList<CarcassColumn>& CarcassColumns(Edition edition) {
  static const QList<CarcassColumn> firstEdition = {
      {QStringLiteral("Lote"), QStringLiteral("SEQ_LOTE"), 6.1, Alignment::Right, 7},
      {QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_ABATE"), 8.2, Alignment::Right, 7},
      {QStringLiteral("Banda"), QStringLiteral("BANDA"), 8.2, Alignment::Right, 7},
      {QStringLiteral("Habilitação"), QStringLiteral("CLASSIFICACAO"), 12.7, Alignment::Left, 7},
      {QStringLiteral("SISBOV"), QStringLiteral("NUMERO_DIA"), 21.7, Alignment::Center, 5},
      {QStringLiteral("Motivo Desclassificação"), QStringLiteral("ANOMALIAS"), 14.8, Alignment::Center, 7},
      {kConformingFor, QStringLiteral("STATUS"), 69.6, Alignment::Center, 7},
  };
  // The widths of the second edition add up to 285.5 mm; the last column gives up what the page
  // does not have.
  static const QList<CarcassColumn> secondEdition = {
      {QStringLiteral("Lote"), QStringLiteral("SEQ_LOTE"), 7.7, Alignment::Center, 7},
      {QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_ABATE"), 8.6, Alignment::Center, 7},
      {QStringLiteral("Banda"), QStringLiteral("BANDA"), 9.5, Alignment::Center, 7},
      {QStringLiteral("Habilitação"), QStringLiteral("CLASSIFICACAO"), 14.5, Alignment::Center, 7},
      {QStringLiteral("SISBOV"), QStringLiteral("NUMERO_DIA"), 32.5, Alignment::Center, 5},
      {QStringLiteral("Motivo Desclassificação"), QStringLiteral("ANOMALIAS"), 102.1, Alignment::Center, 7},
      {kConformingFor, QStringLiteral("STATUS"), kUsableWidth - 174.9, Alignment::Center, 7},
  };
  return edition == Edition::V6 ? firstEdition : secondEdition;
}

// The returned pointers refer to components inside the sub-report, so they are valid only as long
// as it exists.
CarcassListParts BuildCarcassList(report::SubReport& sub, report::DatasetPipeline& carcasses,
                                  Edition edition) {
  CarcassListParts parts;
  report::Report& list = sub.report();
  list.pipeline = &carcasses;
  if (edition == Edition::V6) {
    list.columns.count = 2;
    // Spacing is measured from left edge to left edge: 145.3 less the table's 141.3 leaves a gap
    // of 4 mm.
    list.columns.spacing = kSecondColumnLeft;
    list.columns.width = tableWidth(edition);
    list.columns.direction = report::Columns::Direction::DownThenAcross;
    Band& header = list.addColumnHeader(kColumnHeaderHeight);
    header.name = QStringLiteral("ppColumnHeaderBand1");
    // The region is created before the captions because addCaptionCells needs it to receive the
    // "Conforme Para" caption; the loop then gives it its place and size.
    parts.ppRegionConformePara = header.add<report::Region>(QStringLiteral("ppRegionConformePara"));
    addCaptionCells(header, edition, kColumnHeaderHeight, parts.ppRegionConformePara, parts);
  }
  buildLotGroup(list, carcasses, edition, parts);
  buildRows(list, carcasses, edition, parts);
  return parts;
}

}  // namespace korva::reports::r08
