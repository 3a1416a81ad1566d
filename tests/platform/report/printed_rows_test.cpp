// A report's rows as it prints them, and the spreadsheet files made of them: a small report of
// lots (a group header with its field and the column titles, a detail, a footer with a sum), laid
// out by the real engine; the CSV bytes and names; an XLSX workbook read back with Python's zipfile.
#include "platform/report/printed_rows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>

#include "platform/report/sheet_files.h"
#include "report_test_support.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

// Reduces a row to its printed texts. The typed value that each cell also carries is dropped, so
// comparisons made through this helper say nothing about it.
QStringList textsOf(const std::vector<PrintedCell>& cells) {
  QStringList texts;
  for (const PrintedCell& c : cells) texts << c.text;
  return texts;
}

// Five animals in two lots (3 and 2), each with a weight; a lot header with "Lote:" beside its field
// and the titles over the detail's columns; a lot footer with the lot's weight.
struct LotReport {
  // The report and its components are given the address of rows, so rows is declared first:
  // members are built in order and destroyed in reverse, which keeps it alive for as long as the
  // report.
  TablePipeline rows{
      QStringLiteral("animais"),
      {QStringLiteral("LOTE"), QStringLiteral("BRINCO"), QStringLiteral("PESO"), QStringLiteral("DATA")}};
  std::unique_ptr<Report> report = simpleReport(&rows);

  LotReport() {
    // Values follow the column order given above. The tags are strings, so "007454" keeps its
    // leading zeros, and the rows of a lot stand together, so each lot forms one group with one
    // footer.
    rows.addRow({1, QStringLiteral("007454"), 250.5, QDate(2026, 3, 10)});
    rows.addRow({1, QStringLiteral("816879"), 1234.5, QDate(2026, 3, 10)});
    rows.addRow({1, QStringLiteral("000982"), 300.0, QDate(2026, 3, 11)});
    rows.addRow({2, QStringLiteral("594400"), 410.25, QDate(2026, 3, 10)});
    rows.addRow({2, QStringLiteral("310868"), 99.75, QDate(2026, 3, 10)});
    // Whatever simpleReport put in the detail would otherwise print beside the fields added below
    // and could add columns to the expected rows.
    report->detail().components.clear();
    Group& lot = report->addGroup(QStringLiteral("grpLote"), QStringLiteral("LOTE"));
    lot.header.height = 12.0;
    // Geometry is left, top, width, height. The caption spans 0 to 20 and its field 22 to 42 on
    // the same line, which makes the pair read as a caption and its value rather than as a title
    // over a column.
    lot.header.add<Label>(QStringLiteral("lblLote"), QStringLiteral("Lote:"))->setGeometry(0, 0, 20, 5);
    lot.header.add<DataText>(QStringLiteral("txtLote"), &rows, QStringLiteral("LOTE"))
        ->setGeometry(22, 0, 20, 5);
    // The titles share a second line at top 6 and span 0-40, 40-70 and 70-100. The detail's fields
    // span 2-32, 42-68 and 72-98, so each lies under exactly one title. Moving a field across one
    // of these borders changes the title it belongs to.
    lot.header.add<Label>(QStringLiteral("lblBrinco"), QStringLiteral("Brinco"))->setGeometry(0, 6, 40, 5);
    lot.header.add<Label>(QStringLiteral("lblPeso"), QStringLiteral("Peso"))->setGeometry(40, 6, 30, 5);
    lot.header.add<Label>(QStringLiteral("lblData"), QStringLiteral("Data"))->setGeometry(70, 6, 30, 5);
    report->detail()
        .add<DataText>(QStringLiteral("txtBrinco"), &rows, QStringLiteral("BRINCO"))
        ->setGeometry(2, 0, 30, 5);
    auto* weight = report->detail().add<DataText>(QStringLiteral("txtPeso"), &rows, QStringLiteral("PESO"));
    weight->setGeometry(42, 0, 26, 5);
    weight->displayFormat = QStringLiteral("#,0.00");
    auto* date = report->detail().add<DataText>(QStringLiteral("txtData"), &rows, QStringLiteral("DATA"));
    date->setGeometry(72, 0, 26, 5);
    date->displayFormat = QStringLiteral("dd/mm/yyyy");
    lot.footer.height = 6.0;
    lot.footer.add<Label>(QStringLiteral("lblTotal"), QStringLiteral("Peso do lote:"))
        ->setGeometry(0, 0, 40, 5);
    // The sum starts again with each lot because of resetGroup. Carried on from the first lot, the
    // second total would be 1.785,00 + 510,00 = 2.295,00 instead of 510,00.
    auto* sum =
        lot.footer.add<Calc>(QStringLiteral("calcPeso"), Calc::Function::Sum, &rows, QStringLiteral("PESO"));
    sum->setGeometry(42, 0, 26, 5);
    sum->displayFormat = QStringLiteral("#,0.00");
    sum->resetGroup = &lot;
  }

  // Each call lays the report out afresh, so a test can change the report after construction and
  // then call this. The measurer is declared before the engine that is built on it, and so
  // outlives it.
  std::vector<PrintedSheet> sheets() {
    QtTextMeasurer measurer;
    LayoutEngine engine(measurer);
    return collectPrintedRows(engine, *report);
  }
};

// The first column comes from the group header, not from the detail: its title is the caption
// "Lote:" without the colon.
const QStringList kTitles{"Lote", "Brinco", "Peso", "Data"};
// The lot number is repeated on each row, although the header prints it once per lot, so that a
// row can be read alone in a spreadsheet. Texts are as printed, with a point for thousands and a
// comma for decimals.
const std::vector<QStringList> kDetail{{"1", "007454", "250,50", "10/03/2026"},
                                       {"1", "816879", "1.234,50", "10/03/2026"},
                                       {"1", "000982", "300,00", "11/03/2026"},
                                       {"2", "594400", "410,25", "10/03/2026"},
                                       {"2", "310868", "99,75", "10/03/2026"}};
// 250,50 + 1.234,50 + 300,00 and 410,25 + 99,75
const std::vector<QStringList> kTotals{{"Peso do lote:", "1.785,00"}, {"Peso do lote:", "510,00"}};

// Shared by the one-pass and two-pass tests, which must give the same result. A failed ASSERT
// leaves this function but not the test that called it, so a caller should do nothing afterwards
// that relies on the sheets being right.
void expectLotSheets(const std::vector<PrintedSheet>& sheets) {
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, QStringLiteral("Detalhe"));
  EXPECT_EQ(sheets[0].titles, kTitles);
  std::vector<QStringList> detail, totals;
  for (const auto& row : sheets[0].rows) detail.push_back(textsOf(row));
  for (const auto& row : sheets[1].rows) totals.push_back(textsOf(row));
  EXPECT_EQ(detail, kDetail);
  EXPECT_EQ(sheets[1].name, QStringLiteral("Totais"));
  EXPECT_EQ(totals, kTotals);
}

// A detail with no titles over its columns (a sub-report whose titles the report around it prints):
// its columns take the names of the fields they print, not the layout's component names.
TEST(PrintedRows, ColumnsWithoutATitleAreNamedByTheirFields) {
  TablePipeline rows{QStringLiteral("meias"), {QStringLiteral("SISBOV"), QStringLiteral("PH")}};
  rows.addRow({QStringLiteral("105351203688"), 5.84});
  std::unique_ptr<Report> report = simpleReport(&rows);
  report->detail().components.clear();
  report->detail()
      .add<DataText>(QStringLiteral("ppDBTextCelula1"), &rows, QStringLiteral("SISBOV"))
      ->setGeometry(0, 0, 40, 5);
  report->detail()
      .add<DataText>(QStringLiteral("ppDBTextCelula2"), &rows, QStringLiteral("PH"))
      ->setGeometry(45, 0, 20, 5);
  QtTextMeasurer measurer;
  LayoutEngine engine(measurer);
  const std::vector<PrintedSheet> sheets = collectPrintedRows(engine, *report);
  ASSERT_FALSE(sheets.empty());
  // With no label above them, the columns fall back to the field names passed to DataText;
  // "ppDBTextCelula1" and "ppDBTextCelula2" must not appear.
  EXPECT_EQ(sheets[0].titles, QStringList({"SISBOV", "PH"}));
}

TEST(PrintedRows, EachDetailPrintedIsARowUnderItsLotAndTheColumnTitles) {
  LotReport data;
  expectLotSheets(data.sheets());
}

// The pass that only counts the pages prints nothing that is kept: no row twice.
TEST(PrintedRows, TwoPassReportsGiveEachRowOnce) {
  LotReport data;
  // Set before the layout runs. If the counting pass were collected too, the detail would have ten
  // rows instead of five and the totals four instead of two.
  data.report->twoPass = true;
  expectLotSheets(data.sheets());
}

// A title broken by hand into two captions of the column's width reads as one; a title over several
// columns above the columns' own titles is no part of them.
TEST(PrintedRows, ATitleBrokenIntoLinesIsOneTitle) {
  LotReport data;
  Band& header = data.report->groups()[0]->header;
  header.height = 24.0;
  // Spans 40 to 100, over both the Peso and the Data columns, at top 12. The loop below moves
  // those two titles down to 18, under it, while "Brinco" stays at 6.
  header.add<Label>(QStringLiteral("lblPesagem"), QStringLiteral("Pesagem"))->setGeometry(40, 12, 60, 5);
  for (const auto& c : header.components)
    if (c->name == QStringLiteral("lblPeso") || c->name == QStringLiteral("lblData")) c->top = 18;
  // Same left and width as lblData, and just below it: lblData runs from 18 to 23 and this piece
  // from 22 to 24. The matching span is what marks it as the rest of the same title.
  header.add<Label>(QStringLiteral("lblData2"), QStringLiteral("te"))->setGeometry(70, 22, 30, 2);
  // The cast relies on lblData having been added as a Label. The name is compared whole, so
  // lblData2 is left alone. The hyphen that ends this caption is a line break's: "Aba-" and "te"
  // must join as "Abate", with neither hyphen nor space.
  for (const auto& c : header.components)
    if (c->name == QStringLiteral("lblData"))
      static_cast<Label*>(c.get())->caption = QStringLiteral("Data do Aba-");
  const std::vector<PrintedSheet> sheets = data.sheets();
  ASSERT_FALSE(sheets.empty());
  EXPECT_EQ(sheets[0].titles, QStringList({"Lote", "Brinco", "Peso", "Data do Abate"}));
}

TEST(PrintedRows, SubReportsGoToTheirOwnSheetNamedAsTheReportSays) {
  LotReport data;
  TablePipeline codes{QStringLiteral("codigos"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}};
  codes.addRow({QStringLiteral("UE"), QStringLiteral("União Europeia")});
  codes.addRow({QStringLiteral("CHL"), QStringLiteral("Chile")});
  Band& summary = data.report->addSummary(20.0);
  auto* sub = summary.add<SubReport>(QStringLiteral("subLegenda"));
  sub->setGeometry(0, 0, 100, 10);
  // The sub-report reads its own table, so its two rows are independent of the five animals around
  // it.
  sub->report().pipeline = &codes;
  sub->report().sheetName = QStringLiteral("Habilitações");
  sub->report().detail().height = 5.0;
  sub->report()
      .detail()
      .add<DataText>(QStringLiteral("txtCodigo"), &codes, QStringLiteral("CODIGO"))
      ->setGeometry(0, 0, 20, 5);
  sub->report()
      .detail()
      .add<DataText>(QStringLiteral("txtDescricao"), &codes, QStringLiteral("DESCRICAO"))
      ->setGeometry(25, 0, 60, 5);
  const std::vector<PrintedSheet> sheets = data.sheets();
  // The order is part of what is checked: the main detail, then the sub-report's sheet, and the
  // totals last, even though the lot footers print before the summary.
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[1].name, QStringLiteral("Habilitações"));
  ASSERT_EQ(sheets[1].rows.size(), 2u);
  EXPECT_EQ(textsOf(sheets[1].rows[0]), QStringList({"UE", "União Europeia"}));
  EXPECT_EQ(textsOf(sheets[1].rows[1]), QStringList({"CHL", "Chile"}));
  EXPECT_EQ(sheets[2].name, QStringLiteral("Totais"));
}

TEST(SheetFiles, CsvIsUtf8WithSemicolonsQuotedWhereNeededAndCrLf) {
  PrintedSheet sheet{QStringLiteral("Detalhe"), {QStringLiteral("Código"), QStringLiteral("Descrição")}, {}};
  // Each cell is a text and a value, and the CSV takes the text. "12,41" needs no quotes because
  // the separator is a semicolon; the cell beside it contains one and does.
  sheet.rows.push_back({{QStringLiteral("12,41"), {}}, {QStringLiteral("Contusão; grave"), {}}});
  // Quotes inside a cell are doubled, and its line break stays a bare LF within the quotes, while
  // the record itself ends in CR LF.
  sheet.rows.push_back({{QStringLiteral("7"), 7}, {QStringLiteral("dito \"leve\"\nduas linhas"), {}}});
  // The bytes begin with the UTF-8 byte order mark. The literal is cut after some escapes because
  // a hex escape takes in every hex digit that follows: joined up, "\xB3" and "digo" would be read
  // as "\xB3d" and "igo".
  EXPECT_EQ(csvBytes(sheet), QByteArray("\xEF\xBB\xBF"
                                        "C\xC3\xB3"
                                        "digo;Descri\xC3\xA7\xC3\xA3o\r\n"
                                        "12,41;\"Contus\xC3\xA3o; grave\"\r\n"
                                        "7;\"dito \"\"leve\"\"\nduas linhas\"\r\n"));
}

TEST(SheetFiles, OneSheetGoesToThePathSeveralBesideIt) {
  const std::vector<PrintedSheet> one{{QStringLiteral("Detalhe"), {}, {}}};
  EXPECT_EQ(csvFileNames(one, QStringLiteral("/tmp/x/saida.csv")), QStringList({"/tmp/x/saida.csv"}));
  // With several sheets the name goes between the stem and the extension, in a form fit for a file
  // name: "Motivo Desclassificação" loses its accents and its space becomes a hyphen.
  const std::vector<PrintedSheet> several{{QStringLiteral("Detalhe"), {}, {}},
                                          {QStringLiteral("Motivo Desclassificação"), {}, {}},
                                          {QStringLiteral("Totais"), {}, {}}};
  EXPECT_EQ(csvFileNames(several, QStringLiteral("saida.csv")),
            QStringList({"saida-Detalhe.csv", "saida-Motivo-Desclassificacao.csv", "saida-Totais.csv"}));
  // A path without an extension is taken whole as the stem, and ".csv" is added.
  EXPECT_EQ(csvFileNames(several, QStringLiteral("/tmp/x/saida")),
            QStringList({"/tmp/x/saida-Detalhe.csv", "/tmp/x/saida-Motivo-Desclassificacao.csv",
                         "/tmp/x/saida-Totais.csv"}));
}

// The cells of the first worksheet: "n:" number and its format, "s:" text, "d:" date serial and format.
QStringList xlsxCells(const QString& path) {
  // A text cell holds an index into sharedStrings.xml. For other cells the style index leads
  // through cellXfs to a number format id and then to its code, and "yy" in the code marks a date.
  // Formats the workbook doesn't declare give an empty code. Output is written as bytes so that it
  // is UTF-8 in any locale.
  const char* script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
strings = [''.join(t.text or '' for t in si.iter(m + 't')) for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall(m + 'si')]
styles = ET.fromstring(z.read('xl/styles.xml'))
codes = {int(f.get('numFmtId')): f.get('formatCode') for f in styles.iter(m + 'numFmt')}
formats = [int(x.get('numFmtId', 0)) for x in styles.find(m + 'cellXfs')]
out = []
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    v = c.find(m + 'v').text
    if c.get('t') == 's':
        out.append(c.get('r') + ' s:' + strings[int(v)])
    else:
        code = codes.get(formats[int(c.get('s', 0))], '')
        out.append(c.get('r') + (' d:' if 'yy' in code else ' n:') + v + ' ' + code)
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)";
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
  python.waitForFinished(60000);
  // A script error, such as a missing part or a cell without a value, ends Python with a nonzero
  // code, and its traceback goes into the failure message. This can't be an ASSERT, since the
  // function returns a value.
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
}

TEST(SheetFiles, XlsxHoldsNumbersAsNumbersDatesAsDatesAndCodesAsTexts) {
  PrintedSheet sheet{QStringLiteral("Detalhe"), {QStringLiteral("Peso"), QStringLiteral("Brinco")}, {}};
  // The value's type, not the text's look, decides the cell: 1234.5 becomes a number with two
  // decimals and 7 one with none, while "12,41" held as a string stays text. A cell with no value
  // falls back to its text. Titles take row 1, so these land in row 2.
  sheet.rows.push_back({{QStringLiteral("1.234,50"), 1234.5},
                        {QStringLiteral("007454"), QStringLiteral("007454")},
                        {QStringLiteral("10/03/2026"), QDate(2026, 3, 10)},
                        {QStringLiteral("12,41"), QStringLiteral("12,41")},
                        {QStringLiteral("7"), 7},
                        {QStringLiteral("Lote:"), {}}});
  const QString path = korva::test::scratchDir() + QStringLiteral("/planilha.xlsx");
  writeXlsxFile({sheet}, path, QStringLiteral("Relatório"));
  // 10/03/2026 is day 46091 counted from 30/12/1899.
  EXPECT_EQ(xlsxCells(path).join(QLatin1Char('|')).toStdString(),
            QStringList({"A1 s:Peso", "B1 s:Brinco", "A2 n:1234.5 0.00", "B2 s:007454",
                         "C2 d:46091 dd/mm/yyyy", "D2 s:12,41", "E2 n:7 0", "F2 s:Lote:"})
                .join(QLatin1Char('|'))
                .toStdString());
}

// The workbook's creation time as docProps/core.xml holds it.
QString xlsxCreated(const QString& path) {
  // If the element is missing, the script fails before printing and the result is an empty string,
  // which the caller's comparison then reports.
  const char* script = R"(
import sys, zipfile, re
core = zipfile.ZipFile(sys.argv[1]).read('docProps/core.xml').decode()
print(re.search(r'<dcterms:created[^>]*>([^<]*)<', core).group(1))
)";
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
  python.waitForFinished(60000);
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// A file that can't be opened gives the same empty result as an empty file, so callers must rule
// that out before comparing two files.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With SOURCE_DATE_EPOCH the workbook is created at that instant, and the same rows give the same
// bytes, as the PDF files do.
TEST(SheetFiles, XlsxWithSourceDateEpochIsTheSameBytesEachRun) {
  // The variable belongs to the whole process, so it is set before both writes and removed after
  // them; left in place it would fix the creation time in later tests too.
  qputenv("SOURCE_DATE_EPOCH", "1714638600");  // 02/05/2024 08:30 UTC
  const std::vector<PrintedSheet> sheets{
      {QStringLiteral("Detalhe"), {QStringLiteral("Peso")}, {{{QStringLiteral("1,5"), 1.5}}}}};
  const QString first = korva::test::scratchDir() + QStringLiteral("/primeira.xlsx");
  const QString second = korva::test::scratchDir() + QStringLiteral("/segunda.xlsx");
  writeXlsxFile(sheets, first, QStringLiteral("Relatório"));
  writeXlsxFile(sheets, second, QStringLiteral("Relatório"));
  qunsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(xlsxCreated(first), QStringLiteral("2024-05-02T08:30:00Z"));
  const QByteArray bytes = fileBytes(first);
  // Without this check, two files that could not be read would compare as equal.
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ(bytes, fileBytes(second));
}

TEST(SheetFiles, AFolderThatDoesNotExistIsAnErrorNamingTheFile) {
  const QString path = korva::test::scratchDir() + QStringLiteral("/sem-pasta/planilha.xlsx");
  const std::vector<PrintedSheet> sheets{{QStringLiteral("Detalhe"), {}, {{{QStringLiteral("1"), 1}}}}};
  // The failure inside the try is reached when the writer returns normally. The message is decoded
  // as UTF-8 and must hold the full path, so that the user can tell which file was not written.
  try {
    writeXlsxFile(sheets, path, QStringLiteral("Relatório"));
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path)) << error.what();
  }
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace korva::report::test
