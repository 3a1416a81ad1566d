/*
 * Builds the whole R03 layout in the constructor, from bands, labels, fields, lines and boxes
 * placed in millimetres, and later changes it in one way, by rearranging columns for the breed
 * option. The title boxes give the table its geometry: detail fields and column rules are derived
 * from them, and so are the positions the breed option starts from. The body reads one pipeline
 * and the two legends one apiece. Pointers to the parts that TroughReport alters while printing
 * are kept in members.
 */
#include "reports/r03/trough_layout.h"

#include "platform/data/client_dataset.h"
#include "platform/report/units.h"
#include "reports/common/band_builder.h"
#include "reports/common/legend_subreport.h"

namespace korva::reports::r03 {

namespace {

using report::Alignment;
using report::Band;
using report::DataText;
using report::FontStyle;
using report::Label;
using report::Line;
using report::Shape;

// A4 landscape as the plant's printers take it.
constexpr double kPaperWidth = 296.863;
constexpr double kPaperHeight = 210.079;
constexpr double kMargin = 6.35;
constexpr double kMarginBottom = 19.05;
constexpr double kWidth = kPaperWidth - 2 * kMargin;  // 284.163

// The rightmost vertical rule of the table, just inside the printable width of 284.163.
// ApplyBreedOption also passes its position to PlaceBreedColumns.
constexpr double kLine09Left = 283.9;
const QColor kCinzaLote(239, 239, 239);
const QColor kCinzaResumo(226, 226, 226);
const QColor kPrata(192, 192, 192);

// PlaceBreedColumns takes inches while the components hold millimetres; ApplyBreedOption converts
// its results back. The Sexo box, left 110.1 and width 28.8, becomes about 4.335 and 1.134 inches.
ColumnPosition inInches(double leftMm, double widthMm) {
  return {report::mmToInches(leftMm), report::mmToInches(widthMm)};
}

}  // namespace

// The legend datasets share one type, so swapping them would still compile: cds_Legenda belongs to
// ppBDEPipeline2 and cdsLegendaHabilitacao to ppBDEPipeline3, although the parameters come in the
// other order.
TroughLayout::TroughLayout(data::ClientDataset& cds_Relatorio, data::ClientDataset& cdsLegendaHabilitacao,
                           data::ClientDataset& cds_Legenda)
    : ppBDEPipeline1(cds_Relatorio),
      ppBDEPipeline2(cds_Legenda),
      ppBDEPipeline3(cdsLegendaHabilitacao),
      ReportRelatorio(QStringLiteral("ReportRelatorio")) {
  // The order matters. buildGroup creates the title boxes that buildDetail reads and the group
  // whose footer buildGroupFooter fills, so either of them called earlier would go through null
  // pointers.
  buildPage();
  buildPageHeader();
  buildGroup();
  buildDetail();
  buildGroupFooter();
  buildPageFooter();
  buildSummary();
  // Taken while the boxes still stand at their design places. ApplyBreedOption starts from these
  // copies, not from the current boxes, so switching the option back and forth does not add up
  // shifts.
  designSexo_ = inInches(Sexo.caixa->left, Sexo.caixa->width);
  designRaca_ = inInches(Raca.caixa->left, Raca.caixa->width);
  designHabilitacao_ = inInches(Habilitacao.caixa->left, Habilitacao.caixa->width);
}

void TroughLayout::buildPage() {
  report::PageSetup& page = ReportRelatorio.page;
  page.paperWidth = kPaperWidth;
  page.paperHeight = kPaperHeight;
  page.marginLeft = page.marginRight = page.marginTop = kMargin;
  page.marginBottom = kMarginBottom;
  ReportRelatorio.documentTitle = kReportTitle;
  // The lengths set in this class are millimetres whatever this unit says; ApplyBreedOption, for
  // one, converts ppLine09->left with mmToInches.
  ReportRelatorio.units = report::Unit::Inch;
  ReportRelatorio.pipeline = &ppBDEPipeline1;
}

void TroughLayout::buildPageHeader() {
  Band& band = ReportRelatorio.addPageHeader(36.0);
  band.name = QStringLiteral("ppHeaderBand1");
  // The destination caption wraps: the header and its frame grow with it.
  band.stretch = true;
  ppHeaderBand1 = &band;
  report::DataPipeline* data = &ppBDEPipeline1;

  // Starts without a picture; TroughReport loads the logo before the header prints. The flags fit
  // it into the 48.9 by 16.7 area without distorting it.
  ppImage1 = placeAt(band.add<report::Image>(QStringLiteral("ppImage1")), {0.0, 0.0, 48.9, 16.7});
  ppImage1->stretch = true;
  ppImage1->keepAspect = true;
  ppImage1->center = true;
  addLabel(band, QStringLiteral("ppLabelTitulo"), kReportTitle, {120.0, 1.0, kWidth - 120.0, 7.0},
           arial(14, true), Alignment::Right);

  // The frame ends at 18.0 + 17.5 = 35.5 in a band of 36.0. Without stretchToParent it would keep
  // that height and a wrapped destination caption would run out through its lower edge.
  addBox(band, QStringLiteral("ppShapeCabecalho"), {0.0, 18.0, kWidth, 17.5})->stretchToParent = true;
  // Tops of the heading rows, 4.2 apart for texts 3.8 high. The caption that can wrap sits in the
  // last one, so its extra lines do not reach another row.
  const double rows[] = {18.6, 22.8, 27.0, 31.2};
  const FontStyle caption = arial(8, true);
  const FontStyle value = arial(8);
  addLabel(band, QStringLiteral("ppLabelLinha"), QStringLiteral("Linha Produção:"), {1.0, rows[0], 27.0, 3.8},
           caption, Alignment::Right);
  addField(band, QStringLiteral("ppDBTextLinha"), data, QStringLiteral("DESCRICAO_LINHA_PRODUCAO"),
           {29.5, rows[0], 140.0, 3.8}, value);
  addLabel(band, QStringLiteral("ppLabelData"), QStringLiteral("Data do Abate:"), {1.0, rows[1], 27.0, 3.8},
           caption, Alignment::Right);
  addField(band, QStringLiteral("ppDBTextData"), data, QStringLiteral("P_DATA_ABATE"),
           {29.5, rows[1], 40.0, 3.8}, value)
      ->displayFormat = QStringLiteral("dd/mm/yyyy");
  addLabel(band, QStringLiteral("ppLabelLote"), QStringLiteral("Lote:"), {1.0, rows[2], 27.0, 3.8}, caption,
           Alignment::Right);
  addField(band, QStringLiteral("ppDBTextFiltroLote"), data, QStringLiteral("FILTROLOTE"),
           {29.5, rows[2], 60.0, 3.8}, value);
  addLabel(band, QStringLiteral("ppLabelHabilitacao"), QStringLiteral("Habilitação:"),
           {1.0, rows[3], 27.0, 3.8}, caption, Alignment::Right);
  // A placeholder text that ReportRelatorioBeforePrint replaces with the destination filter list.
  // The box ends at 229.5, clear of the R03 mark that begins at 270.163.
  ppLblProcedencia = wrapping(addLabel(band, QStringLiteral("ppLblProcedencia"),
                                       QStringLiteral("LblProcedencia"), {29.5, rows[3], 200.0, 3.8}, value));

  addField(band, QStringLiteral("ppDBTextSIF"), data, QStringLiteral("SIF"),
           {120.0, rows[0], kWidth - 121.0, 3.8}, arial(8, false, true), Alignment::Right);
  addBox(band, QStringLiteral("ppShapeR03"), {kWidth - 14.0, 28.8, 13.0, 5.8}, kPrata)->penWidthPt = 0.0;
  addLabel(band, QStringLiteral("ppLabelR03"), QStringLiteral("R03"), {kWidth - 14.0, 29.3, 13.0, 5.0},
           arial(11, true), Alignment::Center);
}

void TroughLayout::buildGroup() {
  // A change of ID_LOTE_ABATE closes one section and opens the next on a new page. The rows of a
  // lot must therefore arrive together; a lot split in the data would print as several sections.
  ppGroup1 = &ReportRelatorio.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_LOTE_ABATE"));
  ppGroup1->newPage = true;
  Band& band = ppGroup1->header;
  band.name = QStringLiteral("ppGroupHeaderBand1");
  band.height = 20.4;
  report::DataPipeline* data = &ppBDEPipeline1;

  addBox(band, QStringLiteral("ppShapeLote"), {0.0, 0.8, kWidth, 12.8}, kCinzaLote);
  const double rows[] = {1.5, 5.5, 9.5};
  const FontStyle caption = arial(8, true, true);
  const FontStyle value = arial(8, false, true);
  outlineAs(band,
            addLabel(band, QStringLiteral("ppLabelSequencia"), QStringLiteral("Lote:"),
                     {1.0, rows[0], 28.0, 3.8}, caption, Alignment::Right),
            addField(band, QStringLiteral("ppDBTextSequencia"), data, QStringLiteral("SEQUENCIA"),
                     {30.5, rows[0], 60.0, 3.8}, value));
  addLabel(band, QStringLiteral("ppLabelPecuarista"), QStringLiteral("Pecuarista:"),
           {1.0, rows[1], 28.0, 3.8}, caption, Alignment::Right);
  addField(band, QStringLiteral("ppDBTextPecuarista"), data, QStringLiteral("PECUARISTA"),
           {30.5, rows[1], 250.0, 3.8}, value);
  addLabel(band, QStringLiteral("ppLabelPropriedade"), QStringLiteral("Propriedade Rural:"),
           {1.0, rows[2], 28.0, 3.8}, caption, Alignment::Right);
  addField(band, QStringLiteral("ppDBTextPropriedade"), data, QStringLiteral("PROPRIEDADE_RURAL"),
           {30.5, rows[2], 250.0, 3.8}, value);
  buildColumnTitles(band, 14.4);
}

// Creates the box and title of each column and stores them in its Coluna; buildDetail adds the
// field later. The 20.4 used below is the group header's height set in buildGroup, and the two
// must change together: with top = 14.4 the boxes are 6.0 high.
void TroughLayout::buildColumnTitles(Band& band, double top) {
  struct Titulo {
    Coluna* coluna;
    const char* name;
    QString caption;
    double left, width;
    bool italic;
  };
  // Each box after the first starts 0.2 or 0.3 before the previous one ends, as Brinco at 11.6
  // while Seq ends at 11.9, so no gap shows between borders. Resizing a column means shifting
  // those to its right; ppLine09 is fixed separately.
  const Titulo titles[] = {
      {&Seq, "Seq", QStringLiteral("Seq."), 0.0, 11.9, false},
      {&Brinco, "Brinco", QStringLiteral("Número do Brinco"), 11.6, 31.2, false},
      {&Sisbov, "Sisbov", QStringLiteral("SISBOV"), 42.6, 34.9, true},
      {&Idade, "Idade", QStringLiteral("Idade"), 77.3, 33.1, false},
      {&Sexo, "Sexo", QStringLiteral("Sexo"), 110.1, 28.8, false},
      {&Raca, "Raca", QStringLiteral("Raça"), 138.6, 27.5, false},
      {&Habilitacao, "Habilitacao", QStringLiteral("Habilitação"), 165.9, 27.5, false},
      {&Motivo, "Motivo", QStringLiteral("Motivo Desclassificação"), 193.1, 91.0, false},
  };
  const double height = 20.4 - top;
  for (const Titulo& t : titles) {
    const QString name = QString::fromLatin1(t.name);
    t.coluna->caixa = addBox(band, QStringLiteral("ppShapeTitulo") + name, {t.left, top, t.width, height});
    t.coluna->titulo =
        addLabel(band, QStringLiteral("ppLabelTitulo") + name, t.caption, {t.left, top + 1.2, t.width, 4.0},
                 arial(9, true, t.italic), Alignment::Center);
  }
}

void TroughLayout::buildDetail() {
  Band& band = ReportRelatorio.detail();
  band.name = QStringLiteral("ppDetailBand1");
  band.height = 3.2;
  band.stretch = true;
  report::DataPipeline* data = &ppBDEPipeline1;
  const FontStyle font = arial(7);
  // Takes left and width from the title box, so values line up with their heading. Wrapping and
  // stretching let a long value, such as a list in ANOMALIAS, make the row taller instead of being
  // cut.
  auto fieldOf = [&](Coluna& coluna, const char* name, const char* fieldName, Alignment alignment,
                     FontStyle fontStyle) {
    coluna.campo = addField(band, QString::fromLatin1(name), data, QString::fromLatin1(fieldName),
                            {coluna.caixa->left, 0.1, coluna.caixa->width, 3.0}, fontStyle, alignment);
    coluna.campo->wordWrap = true;
    coluna.campo->stretch = true;
  };
  fieldOf(Seq, "ppDBTextSeq", "SEQUENCIA_COLUNA", Alignment::Right, font);
  Seq.campo->width -= 0.8;  // right-aligned numbers keep off the rule
  fieldOf(Brinco, "ppDBTextBrinco", "BRINCO", Alignment::Center, font);
  fieldOf(Sisbov, "ppDBTextDia", "DIA", Alignment::Center, arial(5));
  fieldOf(Idade, "ppDBTextIdade", "SITUACAO_IDADE", Alignment::Center, font);
  fieldOf(Sexo, "ppDBTextSexo", "SITUACAO_SEXO", Alignment::Center, font);
  fieldOf(Raca, "ppDBTextRaca", "SITUACAO_RACA", Alignment::Center, font);
  fieldOf(Habilitacao, "ppDBTextSigla", "SIGLA", Alignment::Center, font);
  fieldOf(Motivo, "ppDBTextAnomalias", "ANOMALIAS", Alignment::Center, font);

  // Rules at the left end and at the right edge of every column (where the next box begins).
  addVerticalRule(band, QStringLiteral("ppLine01"), 0.0);
  // The rules stand on the left edges of the title boxes. They are placed once: ApplyBreedOption
  // moves boxes, titles and fields but leaves these lines where they are.
  addVerticalRule(band, QStringLiteral("ppLine02"), Brinco.caixa->left);
  addVerticalRule(band, QStringLiteral("ppLine03"), Sisbov.caixa->left);
  addVerticalRule(band, QStringLiteral("ppLine04"), Idade.caixa->left);
  addVerticalRule(band, QStringLiteral("ppLine05"), Sexo.caixa->left);
  addVerticalRule(band, QStringLiteral("ppLine06"), Raca.caixa->left);
  addVerticalRule(band, QStringLiteral("ppLine07"), Habilitacao.caixa->left);
  ppLineMotivo = addVerticalRule(band, QStringLiteral("ppLineMotivo"), Motivo.caixa->left);
  ppLine09 = addVerticalRule(band, QStringLiteral("ppLine09"), kLine09Left);
  auto* bottom = placeAt(band.add<Line>(QStringLiteral("ppLineBaseDetalhe"), Line::Direction::Horizontal),
                         {0.0, 3.2, kLine09Left, 0.0});
  bottom->weightPt = 0.25;
}

void TroughLayout::buildGroupFooter() {
  Band& band = ppGroup1->footer;
  band.name = QStringLiteral("ppGroupFooterBand1");
  band.height = 26.0;
  band.stretch = true;
  report::DataPipeline* data = &ppBDEPipeline1;

  // The lot totals come ready as fields of the body data; nothing is added up here.
  addBox(band, QStringLiteral("ppShapeTotaisLote"), {0.0, 0.0, kWidth, 5.2});
  addLabel(band, QStringLiteral("ppLabelTotalConforme"), QStringLiteral("Total Conforme:"),
           {1.0, 0.7, 30.0, 3.8}, arial(8, true), Alignment::Right);
  addField(band, QStringLiteral("ppDBTextTotalConforme"), data, QStringLiteral("TOTAL_CONFORME"),
           {32.0, 0.7, 20.0, 3.8}, arial(8, false, true));
  addLabel(band, QStringLiteral("ppLabelTotalNaoConforme"), QStringLiteral("Total Não Conforme:"),
           {60.0, 0.7, 35.0, 3.8}, arial(8, true), Alignment::Right);
  addField(band, QStringLiteral("ppDBTextTotalNaoConforme"), data, QStringLiteral("TOTAL_NAO_CONFORME"),
           {96.0, 0.7, 20.0, 3.8}, arial(8, false, true));

  // Destinations read ppBDEPipeline3 and reasons ppBDEPipeline2. TroughReport refills both
  // datasets before this footer prints, so the same two subreports serve every lot.
  LegendSubReport habilitacoes{QStringLiteral("ppSubReportHabilitacao"), QStringLiteral("Habilitações"),
                               &ppBDEPipeline3};
  habilitacoes.codeField = QStringLiteral("SIGLA");
  habilitacoes.top = 7.0;
  ppSubReportHabilitacao = addLegendSubReport(band, habilitacoes);
  LegendSubReport motivos{QStringLiteral("ppSubReportMotivo"), QStringLiteral("Motivo Desclassificação"),
                          &ppBDEPipeline2};
  motivos.codeRight = true;
  // The second legend starts at 17.0: the first one's top of 7.0, 8.0 allowed for it and a gap of
  // 2.0. Moving the first means changing this sum too.
  motivos.top = 7.0 + 8.0 + 2.0;
  ppSubReportMotivo = addLegendSubReport(band, motivos);
}

void TroughLayout::buildPageFooter() {
  Band& band = ReportRelatorio.addPageFooter(6.9);
  band.name = QStringLiteral("ppFooterBand1");
  ppFooterBand1 = &band;
  placeAt(band.add<Line>(QStringLiteral("ppLineRodape"), Line::Direction::Horizontal),
          {0.0, 0.5, kWidth, 0.0});
  addLabel(band, QStringLiteral("ppLabelSoftware"), QStringLiteral("QUILLMAR Software"),
           {0.0, 1.6, 45.0, 4.6}, FontStyle{QStringLiteral("Verdana"), 9, false, false});
  const FontStyle font = arial(10);
  addLabel(band, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário:"), {60.0, 1.6, 17.0, 4.6}, font);
  addField(band, QStringLiteral("ppDBTextUsuario"), &ppBDEPipeline1, QStringLiteral("USUARIO"),
           {77.0, 1.6, 60.0, 4.6}, font);
  // Kept in a member, like the date variable after it, because the company's setting decides at
  // print time whether the pair is visible.
  ppLblEmissao = addLabel(band, QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"),
                          {145.0, 1.6, 18.0, 4.6}, font);
  ppSystemVariableEmissao = placeAt(
      band.add<report::SystemVariable>(QStringLiteral("ppSystemVariableEmissao"),
                                       report::SystemVariable::Variable::PrintDateTime, &ReportRelatorio),
      {163.0, 1.6, 40.0, 4.6});
  ppSystemVariableEmissao->font = font;
  ppSystemVariableEmissao->displayFormat = QStringLiteral("dd/mm/yyyy hh:mm");
  addLabel(band, QStringLiteral("ppLabelPagina"), QStringLiteral("Página:"), {kWidth - 35.0, 1.6, 16.0, 4.6},
           font);
  auto* page = placeAt(
      band.add<report::SystemVariable>(QStringLiteral("ppSystemVariablePagina"),
                                       report::SystemVariable::Variable::PageNumber, &ReportRelatorio),
      {kWidth - 19.0, 1.6, 19.0, 4.6});
  page->font = font;
  page->alignment = Alignment::Right;
}

void TroughLayout::buildSummary() {
  Band& band = ReportRelatorio.addSummary(38.0);
  band.name = QStringLiteral("ppSummaryBand1");
  ppSummaryBand1 = &band;
  outlineAs(band, QStringLiteral("Resumo"));
  // The totals of the whole result are on every row; the summary prints after the last one, so it
  // reads them there.
  band.beforePrint = [this] {
    // Rows are numbered from zero: with 12 rows this moves to 11. An empty result has no last row,
    // so the move is skipped.
    if (ppBDEPipeline1.recordCount() > 0) ppBDEPipeline1.moveTo(ppBDEPipeline1.recordCount() - 1);
  };
  report::DataPipeline* data = &ppBDEPipeline1;
  // The rows begin at 4.0, 9.0 and 14.0 and end at 19.0, below the no-animals message and above
  // the signature region at 22.0. A fourth row would end at 24.0 and overlap that region.
  constexpr double kBoxWidth = 80.2, kCaption = 35.7, kRow = 5.0, kTop = 4.0;
  struct Linha {
    const char* name;
    QString caption;
    const char* field;
  };
  const Linha rows[] = {
      {"Conforme", QStringLiteral("Conforme"), "TOTAL_GERAL_CONFORME"},
      {"NaoConforme", QStringLiteral("Não Conforme"), "TOTAL_GERAL_NAO_CONFORME"},
      {"Total", QStringLiteral("Total"), "TOTAL_GERAL"},
  };
  ppLblNoAnimals = addLabel(band, QStringLiteral("ppLblNoAnimals"), QString(), {1.0, 0.0, kWidth - 2.0, 3.8},
                            arial(8, true));
  ppLblNoAnimals->visible = false;
  addBox(band, QStringLiteral("ppShapeResumoLegenda"), {0.0, kTop, kCaption, 3 * kRow}, kCinzaResumo);
  addBox(band, QStringLiteral("ppShapeResumo"), {0.0, kTop, kBoxWidth, 3 * kRow});
  for (int i = 0; i < 3; ++i) {
    const double top = kTop + i * kRow;
    const QString name = QString::fromLatin1(rows[i].name);
    if (i > 0) {
      placeAt(band.add<Line>(QStringLiteral("ppLineResumo") + name, Line::Direction::Horizontal),
              {0.0, top, kBoxWidth, 0.0});
    }
    addLabel(band, QStringLiteral("ppLabelResumo") + name, rows[i].caption,
             {1.0, top + 0.6, kCaption - 2.0, 3.8}, arial(8, true), Alignment::Right);
    addField(band, QStringLiteral("ppDBTextResumo") + name, data, QString::fromLatin1(rows[i].field),
             {kCaption + 1.0, top + 0.6, kBoxWidth - kCaption - 2.0, 3.8}, arial(8), Alignment::Right);
  }

  // Holds both signature lines and their captions, so TroughReport::Run switches them through this
  // one visible flag. It spans 22.0 to 36.0 in a band of 38.0.
  ppRegionAssinatura =
      placeAt(band.add<report::Region>(QStringLiteral("ppRegionAssinatura")), {0.0, 22.0, kWidth, 14.0});
  struct Signature {
    const char* name;
    QString caption;
    double left;
  };
  const Signature signatures[] = {
      {"Inspetor", QStringLiteral("Inspetor da Rastreabilidade"), 29.8},
      {"Supervisor", QStringLiteral("Supervisor da Rastreabilidade"), 167.0},
  };
  for (const Signature& s : signatures) {
    const QString name = QString::fromLatin1(s.name);
    placeAt(
        ppRegionAssinatura->add<Line>(QStringLiteral("ppLineAssinatura") + name, Line::Direction::Horizontal),
        {s.left, 8.0, 81.8, 0.0});
    auto* caption =
        placeAt(ppRegionAssinatura->add<Label>(QStringLiteral("ppLabelAssinatura") + name, s.caption),
                {s.left, 9.0, 81.8, 3.8});
    caption->font = arial(8);
    caption->alignment = Alignment::Center;
  }
}

// Gets the new places from PlaceBreedColumns in inches and writes them back in millimetres. It
// needs a fully built layout and has to run before the pages are laid out, which is why
// TroughReport calls it from the report's beforePrint.
void TroughLayout::ApplyBreedOption(bool exibeRaca) {
  const MovableColumns moved = PlaceBreedColumns(exibeRaca, designSexo_, designRaca_, designHabilitacao_,
                                                 report::mmToInches(ppLine09->left));
  auto place = [](Coluna& coluna, ColumnPosition position) {
    const double left = report::inchesToMm(position.left);
    const double width = report::inchesToMm(position.width);
    coluna.caixa->left = coluna.titulo->left = coluna.campo->left = left;
    coluna.caixa->width = coluna.titulo->width = coluna.campo->width = width;
  };
  place(Raca, moved.raca);
  place(Habilitacao, moved.habilitacao);
  place(Motivo, moved.motivo);
  // Assigned for both outcomes, so a run with the breed column after a run without it gets the
  // column back.
  Raca.caixa->visible = Raca.titulo->visible = Raca.campo->visible = moved.racaVisivel;
  // This rule stays at the design left edge of Motivo, 193.1. Without the breed column Motivo
  // starts elsewhere, and the line would no longer mark its edge.
  ppLineMotivo->visible = moved.racaVisivel;
}

}  // namespace korva::reports::r03
