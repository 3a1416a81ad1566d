/*
 * Builds the whole R03 report in code: page, lot groups, animal table, legends, footers and
 * summary, and later shifts columns when the race option changes. The constructor runs the build
 * steps once, in an order they depend on: the title boxes drawn in the group header give the
 * detail fields and rules their positions, and the group footer needs the group. Components belong
 * to their bands; the members keep plain pointers to some of them. Geometry is in millimetres
 * while the race arithmetic works in inches, so AplicaOpcaoRaca converts both ways.
 */
#include "reports/r03/layout_relatorio.h"

#include "platform/data/client_dataset.h"
#include "platform/report/units.h"

namespace korva::reports::r03 {

namespace {

using report::Alignment;
using report::Band;
using report::DataText;
using report::FontSpec;
using report::Label;
using report::Line;
using report::Shape;

// A4 landscape as the plant's printers take it.
constexpr double kPaperWidth = 296.863;
constexpr double kPaperHeight = 210.079;
constexpr double kMargin = 6.35;
// Three times the other margins; it leaves 210.079 - 6.35 - 19.05 = 184.679 mm of height for the
// bands.
constexpr double kMarginBottom = 19.05;
constexpr double kWidth = kPaperWidth - 2 * kMargin;  // 284.163

// Left of the table's closing rule, about 0.26 mm inside the printable width. That is nearly the
// 0.0105 inch (0.267 mm) by which the last column passes the rule, so the table's right edge meets
// the edge of the full-width boxes.
constexpr double kLine09Left = 283.9;
const QColor kCinzaLote(239, 239, 239);
const QColor kCinzaResumo(226, 226, 226);
const QColor kPrata(192, 192, 192);

FontSpec arial(double size, bool bold = false, bool italic = false) {
  return FontSpec{QStringLiteral("Arial"), size, bold, italic};
}

// Sets the geometry in millimetres and hands the same pointer back with its concrete type, so a
// component can be added, placed and configured in one expression. The band that created the
// component keeps owning it.
template <class T>
T* placed(T* component, double left, double top, double width, double height) {
  component->setGeometry(left, top, width, height);
  return component;
}

Label* label(Band& band, const QString& name, const QString& caption, double left, double top, double width,
             double height, FontSpec font, Alignment alignment = Alignment::Left) {
  auto* l = placed(band.add<Label>(name, caption), left, top, width, height);
  l->font = font;
  l->alignment = alignment;
  return l;
}

// Adds a text bound to one pipeline field. The pipeline is held as a pointer, and
// PointPageFieldsAt later finds the page fields by comparing that pointer, so a page field bound
// to another pipeline would not be redirected.
DataText* field(Band& band, const QString& name, report::DataPipeline* pipeline, const QString& fieldName,
                double left, double top, double width, double height, FontSpec font,
                Alignment alignment = Alignment::Left) {
  auto* t = placed(band.add<DataText>(name, pipeline, fieldName), left, top, width, height);
  t->font = font;
  t->alignment = alignment;
  return t;
}

// Without a fill argument the shape gets a default QColor, which is Qt's invalid colour, and not
// black or white.
Shape* box(Band& band, const QString& name, double left, double top, double width, double height,
           QColor fill = QColor()) {
  auto* s = placed(band.add<Shape>(name), left, top, width, height);
  s->fill = fill;
  return s;
}

// A rule of no width that starts at the design height of the detail band, 3.2, and stretches with
// the band when a wrapped text makes the row taller.
Line* verticalRule(Band& band, const QString& name, double left) {
  auto* line = placed(band.add<Line>(name, Line::Direction::Vertical), left, 0.0, 0.0, 3.2);
  line->stretchToParent = true;
  return line;
}

PosicaoColuna inInches(double leftMm, double widthMm) {
  return {report::mmToInches(leftMm), report::mmToInches(widthMm)};
}

}  // namespace

// The pipeline numbers do not follow the parameter order: cds_Legenda, the third argument, feeds
// ppBDEPipeline2, and cdsLegendaHabilitacao, the second, feeds ppBDEPipeline3. buildGroup has to
// come before buildDetail, which reads the title boxes, and before buildGroupFooter, which fills
// the group's footer.
LayoutRelatorio::LayoutRelatorio(data::ClientDataset& cds_Relatorio, data::ClientDataset& cdsLegendaHabilitacao,
                                 data::ClientDataset& cds_Legenda)
    : ppBDEPipeline1(cds_Relatorio),
      ppBDEPipeline2(cds_Legenda),
      ppBDEPipeline3(cdsLegendaHabilitacao),
      ReportRelatorio(QStringLiteral("ReportRelatorio")) {
  buildPage();
  buildPageHeader();
  buildGroup();
  buildDetail();
  buildGroupFooter();
  buildPageFooter();
  buildSummary();
  // The design boxes are saved here, after the build and before any move. AplicaOpcaoRaca
  // overwrites the live boxes, so computing from those instead would lose the original places
  // after the first change.
  designSexo_ = inInches(Sexo.caixa->left, Sexo.caixa->width);
  designRaca_ = inInches(Raca.caixa->left, Raca.caixa->width);
  designHabilitacao_ = inInches(Habilitacao.caixa->left, Habilitacao.caixa->width);
}

void LayoutRelatorio::buildPage() {
  report::PageSetup& page = ReportRelatorio.page;
  page.paperWidth = kPaperWidth;
  page.paperHeight = kPaperHeight;
  page.marginLeft = page.marginRight = page.marginTop = kMargin;
  page.marginBottom = kMarginBottom;
  ReportRelatorio.documentTitle = kTituloRelatorio;
  // This does not change the numbers given to the components, which stay in millimetres throughout
  // the build.
  ReportRelatorio.units = report::Unit::Inch;
  ReportRelatorio.pipeline = &ppBDEPipeline1;
}

// The frame runs from 18.0 to 35.5 inside a band of 36.0. Its four text rows are 4.2 apart, the
// last ending at 31.2 + 3.8 = 35.0, so a fifth row would need a taller frame and band.
void LayoutRelatorio::buildPageHeader() {
  Band& band = ReportRelatorio.addPageHeader(36.0);
  band.name = QStringLiteral("ppHeaderBand1");
  ppHeaderBand1 = &band;
  report::DataPipeline* data = &ppBDEPipeline1;

  // Only the place and the scaling are set here; no picture is loaded. The 16.7 of height ends
  // above the frame that starts at 18.0.
  ppImage1 = placed(band.add<report::Image>(QStringLiteral("ppImage1")), 0.0, 0.0, 48.9, 16.7);
  ppImage1->stretch = true;
  ppImage1->keepAspect = true;
  ppImage1->center = true;
  label(band, QStringLiteral("ppLabelTitulo"), kTituloRelatorio, 120.0, 1.0, kWidth - 120.0, 7.0,
        arial(14, true), Alignment::Right);

  box(band, QStringLiteral("ppShapeCabecalho"), 0.0, 18.0, kWidth, 17.5);
  const double rows[] = {18.6, 22.8, 27.0, 31.2};
  const FontSpec caption = arial(8, true);
  const FontSpec value = arial(8);
  label(band, QStringLiteral("ppLabelLinha"), QStringLiteral("Linha Produção:"), 1.0, rows[0], 27.0, 3.8, caption,
        Alignment::Right);
  field(band, QStringLiteral("ppDBTextLinha"), data, QStringLiteral("DESCRICAO_LINHA_PRODUCAO"), 29.5, rows[0],
        140.0, 3.8, value);
  label(band, QStringLiteral("ppLabelData"), QStringLiteral("Data do Abate:"), 1.0, rows[1], 27.0, 3.8, caption,
        Alignment::Right);
  field(band, QStringLiteral("ppDBTextData"), data, QStringLiteral("P_DATA_ABATE"), 29.5, rows[1], 40.0, 3.8, value)
      ->displayFormat = QStringLiteral("dd/mm/yyyy");
  label(band, QStringLiteral("ppLabelLote"), QStringLiteral("Lote:"), 1.0, rows[2], 27.0, 3.8, caption,
        Alignment::Right);
  field(band, QStringLiteral("ppDBTextFiltroLote"), data, QStringLiteral("FILTROLOTE"), 29.5, rows[2], 60.0, 3.8,
        value);
  label(band, QStringLiteral("ppLabelHabilitacao"), QStringLiteral("Habilitação:"), 1.0, rows[3], 27.0, 3.8,
        caption, Alignment::Right);
  // A plain label with a placeholder caption, reached later through the member. As it is no data
  // field, PointPageFieldsAt leaves it alone, and its text must be set for the run whether or not
  // rows were found.
  ppLblProcedencia = label(band, QStringLiteral("ppLblProcedencia"), QStringLiteral("LblProcedencia"), 29.5,
                           rows[3], 200.0, 3.8, value);

  field(band, QStringLiteral("ppDBTextSIF"), data, QStringLiteral("SIF"), 120.0, rows[0], kWidth - 121.0, 3.8,
        arial(8, false, true), Alignment::Right);
  // The grey plate ends 1 mm inside the frame: kWidth - 14 + 13 = kWidth - 1. The caption after it
  // repeats the same left and width so that it is centred on the plate.
  box(band, QStringLiteral("ppShapeR03"), kWidth - 14.0, 28.8, 13.0, 5.8, kPrata)->penWidthPt = 0.0;
  label(band, QStringLiteral("ppLabelR03"), QStringLiteral("R03"), kWidth - 14.0, 29.3, 13.0, 5.0, arial(11, true),
        Alignment::Center);
}

// Sets up the lot group, which breaks on ID_LOTE_ABATE and starts each lot on a new page. The
// header carries the lot's data from 0.8 to 13.6 and the column titles from 14.4 to its bottom, so
// the titles stand again above every lot's animals.
void LayoutRelatorio::buildGroup() {
  ppGroup1 = &ReportRelatorio.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_LOTE_ABATE"));
  ppGroup1->newPage = true;
  Band& band = ppGroup1->header;
  band.name = QStringLiteral("ppGroupHeaderBand1");
  band.height = 20.4;
  report::DataPipeline* data = &ppBDEPipeline1;

  box(band, QStringLiteral("ppShapeLote"), 0.0, 0.8, kWidth, 12.8, kCinzaLote);
  const double rows[] = {1.5, 5.5, 9.5};
  const FontSpec caption = arial(8, true, true);
  const FontSpec value = arial(8, false, true);
  label(band, QStringLiteral("ppLabelSequencia"), QStringLiteral("Lote:"), 1.0, rows[0], 28.0, 3.8, caption,
        Alignment::Right);
  field(band, QStringLiteral("ppDBTextSequencia"), data, QStringLiteral("SEQUENCIA"), 30.5, rows[0], 60.0, 3.8,
        value);
  label(band, QStringLiteral("ppLabelPecuarista"), QStringLiteral("Pecuarista:"), 1.0, rows[1], 28.0, 3.8, caption,
        Alignment::Right);
  field(band, QStringLiteral("ppDBTextPecuarista"), data, QStringLiteral("PECUARISTA"), 30.5, rows[1], 250.0, 3.8,
        value);
  label(band, QStringLiteral("ppLabelPropriedade"), QStringLiteral("Propriedade Rural:"), 1.0, rows[2], 28.0, 3.8,
        caption, Alignment::Right);
  field(band, QStringLiteral("ppDBTextPropriedade"), data, QStringLiteral("PROPRIEDADE_RURAL"), 30.5, rows[2],
        250.0, 3.8, value);
  buildColumnTitles(band, 14.4);
}

// Creates the title box and caption of every column and stores them in the Coluna members. The
// boxes are the single source of the column positions: buildDetail takes fields and rules from
// them, and the constructor takes the design boxes for the race option.
void LayoutRelatorio::buildColumnTitles(Band& band, double top) {
  struct Titulo {
    Coluna* coluna;
    const char* name;
    QString caption;
    double left, width;
    bool italic;
  };
  // Neighbouring boxes overlap by 0.2 to 0.3 mm so that their borders fall together: "Seq." ends
  // at 11.9 and the next box begins at 11.6. A changed width therefore means moving the left of
  // every later column too.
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
  // 20.4 is the band height set in buildGroup, repeated here; with top at 14.4 the boxes are 6.0
  // high and end at the band's bottom. Both numbers have to change together.
  const double height = 20.4 - top;
  for (const Titulo& t : titles) {
    const QString name = QString::fromLatin1(t.name);
    t.coluna->caixa = box(band, QStringLiteral("ppShapeTitulo") + name, t.left, top, t.width, height);
    t.coluna->titulo = label(band, QStringLiteral("ppLabelTitulo") + name, t.caption, t.left, top + 1.2, t.width,
                             4.0, arial(9, true, t.italic), Alignment::Center);
  }
}

// Lays out one animal row. Long texts wrap and stretch their field, the band grows with them, and
// the vertical rules follow the band, so the columns stay closed on a row of several lines.
void LayoutRelatorio::buildDetail() {
  Band& band = ReportRelatorio.detail();
  band.name = QStringLiteral("ppDetailBand1");
  band.height = 3.2;
  band.stretch = true;
  report::DataPipeline* data = &ppBDEPipeline1;
  const FontSpec font = arial(7);
  // Places a field exactly under its title box, which must already exist because caixa is
  // dereferenced here.
  auto fieldOf = [&](Coluna& coluna, const char* name, const char* fieldName, Alignment alignment,
                     FontSpec fontSpec) {
    coluna.campo = field(band, QString::fromLatin1(name), data, QString::fromLatin1(fieldName),
                         coluna.caixa->left, 0.1, coluna.caixa->width, 3.0, fontSpec, alignment);
    coluna.campo->wordWrap = true;
    coluna.campo->stretch = true;
  };
  fieldOf(Seq, "ppDBTextSeq", "SEQUENCIA_COLUNA", Alignment::Right, font);
  Seq.campo->width -= 0.8;  // right-aligned numbers keep off the rule
  fieldOf(Brinco, "ppDBTextBrinco", "BRINCO", Alignment::Center, font);
  // The column titled "SISBOV" reads the field DIA, and in 5 point type where the other columns
  // use 7.
  fieldOf(Sisbov, "ppDBTextDia", "DIA", Alignment::Center, arial(5));
  fieldOf(Idade, "ppDBTextIdade", "SITUACAO_IDADE", Alignment::Center, font);
  fieldOf(Sexo, "ppDBTextSexo", "SITUACAO_SEXO", Alignment::Center, font);
  fieldOf(Raca, "ppDBTextRaca", "SITUACAO_RACA", Alignment::Center, font);
  fieldOf(Habilitacao, "ppDBTextSigla", "SIGLA", Alignment::Center, font);
  fieldOf(Motivo, "ppDBTextAnomalias", "ANOMALIAS", Alignment::Center, font);

  // Rules at the left end and at the right edge of every column (where the next box begins).
  verticalRule(band, QStringLiteral("ppLine01"), 0.0);
  // From here to ppLine07 the rules stay where they are built, even when the race column is
  // hidden; AplicaOpcaoRaca relies on that.
  verticalRule(band, QStringLiteral("ppLine02"), Brinco.caixa->left);
  verticalRule(band, QStringLiteral("ppLine03"), Sisbov.caixa->left);
  verticalRule(band, QStringLiteral("ppLine04"), Idade.caixa->left);
  verticalRule(band, QStringLiteral("ppLine05"), Sexo.caixa->left);
  verticalRule(band, QStringLiteral("ppLine06"), Raca.caixa->left);
  verticalRule(band, QStringLiteral("ppLine07"), Habilitacao.caixa->left);
  // This rule and ppLine09 are kept in members because AplicaOpcaoRaca needs them: it hides the
  // first along with the race column and measures the width of "Motivo Desclassificação" up to the
  // second.
  ppLineMotivo = verticalRule(band, QStringLiteral("ppLineMotivo"), Motivo.caixa->left);
  ppLine09 = verticalRule(band, QStringLiteral("ppLine09"), kLine09Left);
  auto* bottom = placed(band.add<Line>(QStringLiteral("ppLineBaseDetalhe"), Line::Direction::Horizontal), 0.0, 3.2,
                        kLine09Left, 0.0);
  bottom->weightPt = 0.25;
}

// Closes a lot with its two totals, read ready-made from the row's fields, and the two legends
// below them.
void LayoutRelatorio::buildGroupFooter() {
  Band& band = ppGroup1->footer;
  band.name = QStringLiteral("ppGroupFooterBand1");
  band.height = 26.0;
  band.stretch = true;
  report::DataPipeline* data = &ppBDEPipeline1;

  box(band, QStringLiteral("ppShapeTotaisLote"), 0.0, 0.0, kWidth, 5.2);
  label(band, QStringLiteral("ppLabelTotalConforme"), QStringLiteral("Total Conforme:"), 1.0, 0.7, 30.0, 3.8,
        arial(8, true), Alignment::Right);
  field(band, QStringLiteral("ppDBTextTotalConforme"), data, QStringLiteral("TOTAL_CONFORME"), 32.0, 0.7, 20.0, 3.8,
        arial(8, false, true));
  label(band, QStringLiteral("ppLabelTotalNaoConforme"), QStringLiteral("Total Não Conforme:"), 60.0, 0.7, 35.0,
        3.8, arial(8, true), Alignment::Right);
  field(band, QStringLiteral("ppDBTextTotalNaoConforme"), data, QStringLiteral("TOTAL_NAO_CONFORME"), 96.0, 0.7,
        20.0, 3.8, arial(8, false, true));

  // The legends are stacked: the first takes 7.0 to 15.0, then a gap of 2.0, and the second 17.0
  // to 25.0, within the band's design height of 26.0.
  ppSubReportHabilitacao = buildLegend(band, QStringLiteral("ppSubReportHabilitacao"), QStringLiteral("Habilitações"),
                                       ppBDEPipeline3, QStringLiteral("SIGLA"), false, 7.0);
  ppSubReportMotivo = buildLegend(band, QStringLiteral("ppSubReportMotivo"), QStringLiteral("Motivo Desclassificação"),
                                  ppBDEPipeline2, QStringLiteral("CODIGO"), true, 7.0 + 8.0 + 2.0);
}

// Builds one legend as a nested report with its own pipeline, so it runs through the legend's rows
// independently of the animal rows. Title, detail and summary share the same three column widths.
// Component names take the subreport's name as prefix, which keeps the two legends' names apart.
// codeRight aligns the code's heading and values together: right for CODIGO, left for SIGLA.
report::SubReport* LayoutRelatorio::buildLegend(Band& band, const QString& name, const QString& title,
                                                 report::DatasetPipeline& pipeline, const QString& codeField,
                                                 bool codeRight, double top) {
  constexpr double kLegendWidth = 188.4;
  constexpr double kCode = 25.0, kQtde = 25.0;
  // The description takes what the two fixed columns leave: 188.4 - 25.0 - 25.0 = 138.4. The
  // quantity column thus starts at 163.4, and a new column would be cut out of the description.
  constexpr double kDescription = kLegendWidth - kCode - kQtde;
  auto* sub = placed(band.add<report::SubReport>(name), 0.0, top, kLegendWidth, 8.0);
  sub->keepTogether = true;
  report::Report& legend = sub->report();
  legend.pipeline = &pipeline;

  Band& titleBand = legend.addTitle(9.0);
  titleBand.name = name + QStringLiteral("Titulo");
  box(titleBand, name + QStringLiteral("ShapeTitulo"), 0.0, 0.0, kLegendWidth, 9.0, kCinzaLote);
  label(titleBand, name + QStringLiteral("LabelTitulo"), title, 1.0, 0.4, kLegendWidth - 2.0, 4.2, arial(9, true));
  const FontSpec columnTitle = arial(8, true);
  label(titleBand, name + QStringLiteral("LabelCodigo"), QStringLiteral("Código"), 1.0, 4.8, kCode - 2.0, 3.8,
        columnTitle, codeRight ? Alignment::Right : Alignment::Left);
  label(titleBand, name + QStringLiteral("LabelDescricao"), QStringLiteral("Descrição"), kCode + 1.0, 4.8,
        kDescription - 2.0, 3.8, columnTitle);
  label(titleBand, name + QStringLiteral("LabelQtde"), QStringLiteral("Qtde"), kCode + kDescription + 1.0, 4.8,
        kQtde - 2.0, 3.8, columnTitle, Alignment::Right);

  Band& detail = legend.detail();
  detail.name = name + QStringLiteral("Detalhe");
  detail.height = 4.0;
  const FontSpec row = arial(8);
  field(detail, name + QStringLiteral("Codigo"), &pipeline, codeField, 1.0, 0.2, kCode - 2.0, 3.6, row,
        codeRight ? Alignment::Right : Alignment::Left);
  field(detail, name + QStringLiteral("Descricao"), &pipeline, QStringLiteral("DESCRICAO"), kCode + 1.0, 0.2,
        kDescription - 2.0, 3.6, row);
  field(detail, name + QStringLiteral("Qtde"), &pipeline, QStringLiteral("QTDE"), kCode + kDescription + 1.0, 0.2,
        kQtde - 2.0, 3.6, row, Alignment::Right);
  // Four rules for three columns: both outer edges and the two boundaries at 25.0 and 163.4. The
  // position goes into the name to tell them apart. verticalRule does not fit here, as its height
  // is the 3.2 of the animal rows and not 4.0.
  for (double x : {0.0, kCode, kCode + kDescription, kLegendWidth}) {
    auto* rule = placed(detail.add<Line>(name + QStringLiteral("Linha%1").arg(x), Line::Direction::Vertical), x, 0.0,
                        0.0, 4.0);
    rule->stretchToParent = true;
  }
  placed(detail.add<Line>(name + QStringLiteral("LinhaBase"), Line::Direction::Horizontal), 0.0, 4.0, kLegendWidth,
         0.0);

  Band& summary = legend.addSummary(5.0);
  summary.name = name + QStringLiteral("Resumo");
  box(summary, name + QStringLiteral("ShapeTotal"), 0.0, 0.0, kLegendWidth, 5.0);
  label(summary, name + QStringLiteral("LabelTotal"), QStringLiteral("Total"), kCode + 1.0, 0.6, kDescription - 2.0,
        3.8, arial(8, true));
  // Added up by the report from the legend's own rows, unlike the lot and overall totals, which
  // arrive as fields of the main dataset.
  auto* total = placed(summary.add<report::Calc>(name + QStringLiteral("Soma"), report::Calc::Function::Sum,
                                                  &pipeline, QStringLiteral("QTDE")),
                       kCode + kDescription + 1.0, 0.6, kQtde - 2.0, 3.8);
  total->font = arial(8, true);
  total->alignment = Alignment::Right;
  return sub;
}

// User, issue time and page number. Only the user is a data field, so it is the one text here that
// PointPageFieldsAt can redirect for an empty result; the system variables take their values from
// ReportRelatorio.
void LayoutRelatorio::buildPageFooter() {
  Band& band = ReportRelatorio.addPageFooter(6.9);
  band.name = QStringLiteral("ppFooterBand1");
  ppFooterBand1 = &band;
  placed(band.add<Line>(QStringLiteral("ppLineRodape"), Line::Direction::Horizontal), 0.0, 0.5, kWidth, 0.0);
  label(band, QStringLiteral("ppLabelSoftware"), QStringLiteral("QUILLMAR Software"), 0.0, 1.6, 45.0, 4.6,
        FontSpec{QStringLiteral("Verdana"), 9, false, false});
  const FontSpec font = arial(10);
  label(band, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário:"), 60.0, 1.6, 17.0, 4.6, font);
  field(band, QStringLiteral("ppDBTextUsuario"), &ppBDEPipeline1, QStringLiteral("USUARIO"), 77.0, 1.6, 60.0, 4.6,
        font);
  ppLblEmissao = label(band, QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"), 145.0, 1.6, 18.0, 4.6, font);
  ppSystemVariableEmissao = placed(
      band.add<report::SystemVariable>(QStringLiteral("ppSystemVariableEmissao"),
                                       report::SystemVariable::Variable::PrintDateTime, &ReportRelatorio),
      163.0, 1.6, 40.0, 4.6);
  ppSystemVariableEmissao->font = font;
  ppSystemVariableEmissao->displayFormat = QStringLiteral("dd/mm/yyyy hh:mm");
  label(band, QStringLiteral("ppLabelPagina"), QStringLiteral("Página:"), kWidth - 35.0, 1.6, 16.0, 4.6, font);
  // The box ends exactly at the printable width, kWidth - 19 + 19, and the number is right-aligned
  // to that edge.
  auto* page = placed(band.add<report::SystemVariable>(QStringLiteral("ppSystemVariablePagina"),
                                                       report::SystemVariable::Variable::PageNumber,
                                                       &ReportRelatorio),
                      kWidth - 19.0, 1.6, 19.0, 4.6);
  page->font = font;
  page->alignment = Alignment::Right;
}

// Prints the overall totals and the signature lines. The beforePrint handler captures this, and
// fields elsewhere hold addresses of the pipeline members, so the layout object has to stay at the
// same address for as long as the report is used.
void LayoutRelatorio::buildSummary() {
  Band& band = ReportRelatorio.addSummary(38.0);
  band.name = QStringLiteral("ppSummaryBand1");
  ppSummaryBand1 = &band;
  // The totals of the whole result are on every row; the summary prints after the last one, so it
  // reads them there.
  band.beforePrint = [this] {
    // With 5 rows this moves to index 4. With none the index would be -1, hence the guard. A
    // PageFieldsPipeline laid over this pipeline reads through it, so the move counts for
    // redirected fields as well.
    if (ppBDEPipeline1.recordCount() > 0) ppBDEPipeline1.moveTo(ppBDEPipeline1.recordCount() - 1);
  };
  report::DataPipeline* data = &ppBDEPipeline1;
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
  // The grey box covers just the caption part, 35.7 of the table's 80.2, and both boxes span the
  // three rows from 4.0 to 19.0.
  box(band, QStringLiteral("ppShapeResumoLegenda"), 0.0, kTop, kCaption, 3 * kRow, kCinzaResumo);
  box(band, QStringLiteral("ppShapeResumo"), 0.0, kTop, kBoxWidth, 3 * kRow);
  for (int i = 0; i < 3; ++i) {
    const double top = kTop + i * kRow;
    const QString name = QString::fromLatin1(rows[i].name);
    // The rows start at 4.0, 9.0 and 14.0. The first needs no line above it because the
    // surrounding box already draws that edge.
    if (i > 0) {
      placed(band.add<Line>(QStringLiteral("ppLineResumo") + name, Line::Direction::Horizontal), 0.0, top, kBoxWidth,
             0.0);
    }
    label(band, QStringLiteral("ppLabelResumo") + name, rows[i].caption, 1.0, top + 0.6, kCaption - 2.0, 3.8,
          arial(8, true), Alignment::Right);
    field(band, QStringLiteral("ppDBTextResumo") + name, data, QString::fromLatin1(rows[i].field), kCaption + 1.0,
          top + 0.6, kBoxWidth - kCaption - 2.0, 3.8, arial(8), Alignment::Right);
  }

  // The region spans 22.0 to 36.0 in the band, below the totals that end at 19.0. It holds only
  // lines and labels: PointPageFieldsAt goes through a band's direct components and does not
  // descend into a region, so a data field put in here would keep its old pipeline.
  ppRegionAssinatura = placed(band.add<report::Region>(QStringLiteral("ppRegionAssinatura")), 0.0, 22.0, kWidth, 14.0);
  struct Assinatura {
    const char* name;
    QString caption;
    double left;
  };
  // Each signature is 81.8 wide, so the first ends at 111.6 and the second at 248.8, both within
  // the page's 284.163.
  const Assinatura signatures[] = {
      {"Inspetor", QStringLiteral("Inspetor da Rastreabilidade"), 29.8},
      {"Supervisor", QStringLiteral("Supervisor da Rastreabilidade"), 167.0},
  };
  for (const Assinatura& s : signatures) {
    const QString name = QString::fromLatin1(s.name);
    placed(ppRegionAssinatura->add<Line>(QStringLiteral("ppLineAssinatura") + name, Line::Direction::Horizontal),
           s.left, 8.0, 81.8, 0.0);
    auto* caption = placed(ppRegionAssinatura->add<Label>(QStringLiteral("ppLabelAssinatura") + name, s.caption),
                           s.left, 9.0, 81.8, 3.8);
    caption->font = arial(8);
    caption->alignment = Alignment::Center;
  }
}

// Moves the three columns affected by the race option. The calculation starts from the saved
// design boxes and not from the current ones, so the option can be switched any number of times
// without the positions drifting.
void LayoutRelatorio::AplicaOpcaoRaca(bool exibeRaca) {
  const ColunasMoveis moved = PosicionaColunasRaca(exibeRaca, designSexo_, designRaca_, designHabilitacao_,
                                                   report::mmToInches(ppLine09->left));
  // Box, title and field move as one, and the field gets the full box width. "Seq." must not go
  // through here, since that would undo the 0.8 taken off its field.
  auto place = [](Coluna& coluna, PosicaoColuna position) {
    const double left = report::inchesToMm(position.left);
    const double width = report::inchesToMm(position.width);
    coluna.caixa->left = coluna.titulo->left = coluna.campo->left = left;
    coluna.caixa->width = coluna.titulo->width = coluna.campo->width = width;
  };
  place(Raca, moved.raca);
  place(Habilitacao, moved.habilitacao);
  place(Motivo, moved.motivo);
  // Written for both values of the option, so turning it on again brings the column back. While
  // hidden, it keeps its design place.
  Raca.caixa->visible = Raca.titulo->visible = Raca.campo->visible = moved.racaVisivel;
  // Hiding a column removes one boundary. Without race, "Habilitação" starts at 110.1 + 28.8 -
  // 0.267 = 138.63 and "Motivo Desclassificação" at 165.87, where ppLine06 (138.6) and ppLine07
  // (165.9) already stand. The rule at 193.1 would then cut through the widened last column.
  ppLineMotivo->visible = moved.racaVisivel;
}

}  // namespace korva::reports::r03
