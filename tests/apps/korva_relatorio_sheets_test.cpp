// korva-relatorio's spreadsheets read back: the XLSX through Python's zipfile and the sheet XML,
// the CSV files directly; their rows are compared with the rows the PDF of the same run prints
// (pdftotext) and with the animals, lots and destinations the plant's tables hold (plain SQLite).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <map>

#include "expected_r03.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

// Each sheet of an XLSX file: its name, then its rows, each cell as "n:1" (a number), "d:46091" (a
// date's serial day) or "s:text", with empty cells empty.
const char* const kReadXlsx = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
r = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
z = zipfile.ZipFile(sys.argv[1])
strings = [''.join(t.text or '' for t in si.iter(m + 't'))
           for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall(m + 'si')]
styles = ET.fromstring(z.read('xl/styles.xml'))
codes = {int(f.get('numFmtId')): f.get('formatCode') for f in styles.iter(m + 'numFmt')}
formats = [int(x.get('numFmtId', 0)) for x in styles.find(m + 'cellXfs')]
targets = {x.get('Id'): x.get('Target') for x in ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))}
out = []
for sheet in ET.fromstring(z.read('xl/workbook.xml')).find(m + 'sheets'):
    out.append('== ' + sheet.get('name'))
    for row in ET.fromstring(z.read('xl/' + targets[sheet.get(r + 'id')])).iter(m + 'row'):
        cells = {}
        for c in row.findall(m + 'c'):
            letters = ''.join(ch for ch in c.get('r') if ch.isalpha())
            column = 0
            for ch in letters: column = column * 26 + ord(ch) - 64
            value = c.find(m + 'v').text
            if c.get('t') == 's':
                cells[column] = 's:' + strings[int(value)]
            else:
                code = codes.get(formats[int(c.get('s', 0))], '')
                cells[column] = ('d:' if 'yy' in code else 'n:') + value
        out.append('\t'.join(cells.get(i, '') for i in range(1, max(cells) + 1)))
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)";

using Rows = std::vector<QStringList>;
using Sheets = std::vector<std::pair<QString, Rows>>;

// Runs kReadXlsx under python3 and folds its output back into sheets. A line "== Totais" opens a
// sheet, and the lines after it become its rows, cut at the tabs: "s:Total Conforme:", a tab and
// "n:12" give a row of two cells. The script ends a row at its last used column, so rows of one
// sheet can differ in length.
Sheets readXlsx(const QString& path) {
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kReadXlsx), path});
  python.waitForFinished(60000);
  // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, so they don't compile
  // in a function that returns one. The script's traceback goes into the message.
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  Sheets sheets;
  for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    // A row's line begins with a type prefix or, when its first column is empty, with a tab, so it
    // isn't taken for a sheet's heading. Lines before the first heading, such as the single empty
    // one that empty output splits into, are dropped.
    if (line.startsWith(QStringLiteral("== ")))
      sheets.emplace_back(line.mid(3), Rows());
    else if (!sheets.empty())
      sheets.back().second.push_back(line.split(QLatin1Char('\t')));
  }
  return sheets;
}

// A CSV file's rows, the texts of its cells; none of the report's texts holds a quote or a ';'.
Rows readCsv(const QString& path) {
  QFile file(path);
  // A file that can't be opened gives no rows; the caller sees that as a difference from a sheet
  // that has some.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString() << " starts with the UTF-8 mark";
  Rows rows;
  // mid(3) drops the three bytes of the UTF-8 mark, which would otherwise stick to the first
  // title. The last line also ends in CR LF, and SkipEmptyParts drops the empty piece after it.
  for (const QString& line :
       QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    rows.push_back(line.split(QLatin1Char(';')));
  return rows;
}

// The texts of a sheet's row as the CSV holds them; an empty cell at the end of a row is no cell
// of a sheet.
QStringList texts(const QStringList& cells) {
  // Each filled cell starts with a two-character type prefix, so mid(2) leaves its value: "n:12"
  // becomes "12", and an empty cell stays empty. Only empty cells at the end go; those in the
  // middle stay, so the columns keep their places.
  QStringList plain;
  for (const QString& c : cells) plain << c.mid(2);
  while (!plain.isEmpty() && plain.constLast().isEmpty()) plain.removeLast();
  return plain;
}

// The code starts at -1, which is neither of the exit codes the tests expect (0 and 1).
struct BatchRun {
  int code = -1;
  QString out, err;
};

// Runs korva-relatorio to its end, waiting up to four minutes, and returns its exit code and both
// output streams. The program is looked up under KORVA_BINARY_DIR, which must be set where the
// tests run.
BatchRun runBatch(const QStringList& arguments) {
  QProcess process;
  // setProcessEnvironment replaces the child's whole environment, so the additions are made to a
  // copy of the current one; PATH and the library paths survive.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Qt's offscreen platform needs no display, so the run works on a headless machine.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The password travels in the environment, which is why the argument lists in these tests have
  // no --password.
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QStringLiteral("korva-demo"));
  process.setProcessEnvironment(environment);
  process.start(qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/relatorio/korva-relatorio"),
                arguments);
  process.waitForFinished(240000);
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// "-layout" keeps what is printed side by side on one line of text, which printedAnimals relies
// on; "-" sends the text to standard output.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The animals' lines of the printed report: sequence, ear tag and SISBOV number (or "S/DIA"), in
// print order.
std::vector<std::string> printedAnimals(const QString& text) {
  // A line counts only if it begins with a sequence, a six-digit tag and a twelve-digit number or
  // "S/DIA"; other lines are passed over. The three captures are joined by single spaces, so the
  // width of the printed columns doesn't matter.
  static const QRegularExpression animal(QStringLiteral("^\\s*(\\d+)\\s+(\\d{6})\\s+(\\d{12}|S/DIA)\\s"));
  std::vector<std::string> animals;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = animal.match(line);
    if (m.hasMatch())
      animals.push_back(QStringList({m.captured(1), m.captured(2), m.captured(3)}).join(' ').toStdString());
  }
  return animals;
}

TEST(KorvaRelatorioSheets, R03RowsInTheXlsxAndTheCsvAreThePrintedRowsAndThePlantsAnimals) {
  PlantFile planta;
  // The expectation is computed for the same line that --line names in the run below; the two must
  // stay equal.
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  const QString folder = korva::test::scratchDir();
  const QString pdf = folder + QStringLiteral("/r03-planilha.pdf");
  const QString xlsx = folder + QStringLiteral("/r03-planilha.xlsx");
  const QString csv = folder + QStringLiteral("/r03-planilha.csv");
  const BatchRun run =
      runBatch({QStringLiteral("r03"), QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                QStringLiteral("OPERADOR"), QStringLiteral("--line"), QString::number(kLineOfCompany1),
                QStringLiteral("--date"), DemoDate().toString(QStringLiteral("dd/MM/yyyy")),
                QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx, QStringLiteral("--csv"), csv});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // One CSV per sheet: the sheet's name goes in before the extension, without accents and with
  // hyphens for spaces, so "Motivo Desclassificação" gives "-Motivo-Desclassificacao". The order
  // must be that of the sheets, since the last loop pairs the two by index.
  const QStringList csvFiles{folder + QStringLiteral("/r03-planilha-Detalhe.csv"),
                             folder + QStringLiteral("/r03-planilha-Habilitacoes.csv"),
                             folder + QStringLiteral("/r03-planilha-Motivo-Desclassificacao.csv"),
                             folder + QStringLiteral("/r03-planilha-Totais.csv")};
  // Standard output names the files written, one to a line: the PDF, the XLSX, then the CSV files.
  EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({pdf, xlsx}) + csvFiles);

  const Sheets sheets = readXlsx(xlsx);
  QStringList names;
  for (const auto& [name, rows] : sheets) names << name;
  // Stops the test on a mismatch, because the code below picks sheets and CSV files by position.
  ASSERT_EQ(names, QStringList({QStringLiteral("Detalhe"), QStringLiteral("Habilitações"),
                                QStringLiteral("Motivo Desclassificação"), QStringLiteral("Totais")}));

  // The detail: one row per animal, under the lot's fields and the column titles.
  const Rows& detail = sheets[0].second;
  ASSERT_FALSE(detail.empty());
  // The order of the titles also fixes the indexes used below: 0 is the lot, 3 the sequence, 4 the
  // ear tag, 5 SISBOV.
  EXPECT_EQ(texts(detail[0]),
            QStringList({"Lote", "Pecuarista", "Propriedade Rural", "Seq.", "Número do Brinco", "SISBOV",
                         "Idade", "Sexo", "Raça", "Habilitação", "Motivo Desclassificação"}));
  // Comparing whole maps catches a missing or extra lot as well as a wrong count. A lot with 3
  // conforming and 1 non-conforming animals must have 4 rows.
  std::map<int, int> animalsOfLot, expectedAnimals;
  for (const ExpectedLot& lote : esperado.lotes)
    expectedAnimals[lote.sequencia] = lote.conformes + lote.naoConformes;
  std::vector<std::string> exported;
  for (size_t i = 1; i < detail.size(); ++i) {
    const QStringList& row = detail[i];
    // Six cells are enough for the indexes used here; a row whose later columns are empty ends
    // early.
    ASSERT_GE(row.size(), 6) << i;
    EXPECT_TRUE(row[0].startsWith(QStringLiteral("n:"))) << "the lot is a number: " << row[0].toStdString();
    EXPECT_TRUE(row[3].startsWith(QStringLiteral("n:")))
        << "the sequence is a number: " << row[3].toStdString();
    // As a number, a code such as 001234 would lose its leading zeros.
    EXPECT_TRUE(row[4].startsWith(QStringLiteral("s:"))) << "the ear tag is a code: " << row[4].toStdString();
    EXPECT_TRUE(row[5].startsWith(QStringLiteral("s:"))) << "SISBOV is a code: " << row[5].toStdString();
    ++animalsOfLot[row[0].mid(2).toInt()];
    // Built in the same form as printedAnimals builds its entries, so the two lists can be
    // compared element by element.
    exported.push_back(QStringList({row[3].mid(2), row[4].mid(2), row[5].mid(2)}).join(' ').toStdString());
  }
  EXPECT_EQ(animalsOfLot, expectedAnimals);
  EXPECT_EQ(exported, printedAnimals(pdfText(pdf))) << "the rows are the printed animals, in print order";

  // The destinations' legends, lot after lot: each destination's animals over the day.
  std::map<QString, int> destinations, expectedDestinations;
  // A destination can occur in several lots, so both sides add up by its code: 5 animals in one
  // lot and 7 in another make 12.
  for (const ExpectedLot& lote : esperado.lotes)
    for (const auto& [sigla, animals] : lote.destinos)
      expectedDestinations[QString::fromStdString(sigla)] += animals;
  const Rows& legend = sheets[1].second;
  ASSERT_FALSE(legend.empty());
  EXPECT_EQ(texts(legend[0]), QStringList({"Código", "Descrição", "Qtde"}));
  for (size_t i = 1; i < legend.size(); ++i) {
    ASSERT_EQ(legend[i].size(), 3) << i;
    EXPECT_TRUE(legend[i][2].startsWith(QStringLiteral("n:"))) << legend[i][2].toStdString();
    destinations[legend[i][0].mid(2)] += legend[i][2].mid(2).toInt();
  }
  EXPECT_EQ(destinations, expectedDestinations);

  // The totals: each lot's conforming and non-conforming animals, in the lots' order.
  std::vector<std::pair<int, int>> totals, expectedTotals;
  for (const ExpectedLot& lote : esperado.lotes)
    expectedTotals.emplace_back(lote.conformes, lote.naoConformes);
  // A totals row has four cells, label, number, label, number, so the counts are in cells 1 and 3.
  // Rows of another shape or with another first label are skipped.
  for (const QStringList& row : sheets[3].second) {
    if (row.size() == 4 && row[0] == QStringLiteral("s:Total Conforme:"))
      totals.emplace_back(row[1].mid(2).toInt(), row[3].mid(2).toInt());
  }
  // The sheet may hold more such rows than there are lots; only the first ones are compared. With
  // fewer rows, resize would pad the list with zero pairs, hence the ASSERT before it.
  ASSERT_GE(totals.size(), expectedTotals.size());
  totals.resize(expectedTotals.size());
  EXPECT_EQ(totals, expectedTotals);

  // Each CSV file holds its sheet's texts.
  for (size_t s = 0; s < sheets.size(); ++s) {
    SCOPED_TRACE(sheets[s].first.toStdString());
    Rows fromSheet;
    for (const QStringList& row : sheets[s].second) fromSheet.push_back(texts(row));
    Rows fromCsv;
    // texts() cuts two characters off each cell, so every CSV cell first gets an "s:" in front, by
    // replacing the match of "^". An empty cell comes back empty, and empty cells at the end are
    // dropped just as they are on the sheet's side. The row is copied because replaceInStrings
    // changes the list in place.
    for (const QStringList& row : readCsv(csvFiles[static_cast<int>(s)]))
      fromCsv.push_back(texts(
          QStringList(row).replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("s:"))));
    // A number's text in the sheet is its value ("1"); the CSV has it as printed, the same here.
    EXPECT_EQ(fromCsv, fromSheet);
  }
}

// A run that fails writes no spreadsheet and says why, with exit status 1.
TEST(KorvaRelatorioSheets, FailuresWriteNoFileAndExitOne) {
  const QString folder = korva::test::scratchDir();
  // The message must occur in standard error, and none of the files in absent may exist after the
  // run.
  struct Case {
    const char* why;
    QString report;
    QDate date;
    QString option, file;
    QString message;
    QStringList absent;
  };
  // The CSV case looks for both the name as given and the name derived for the first sheet. In the
  // XLSX case the folder "sem-pasta" is not created by the test, so the report has data but
  // nowhere to write it.
  const Case cases[] = {
      {"a day without mapping",
       QStringLiteral("r08v8"),
       DemoDate().addDays(-40),
       QStringLiteral("--csv"),
       folder + QStringLiteral("/vazio.csv"),
       QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data!"),
       {folder + QStringLiteral("/vazio.csv"), folder + QStringLiteral("/vazio-Detalhe.csv")}},
      {"a folder that does not exist",
       QStringLiteral("r03"),
       DemoDate(),
       QStringLiteral("--xlsx"),
       folder + QStringLiteral("/sem-pasta/r03.xlsx"),
       QStringLiteral("Não foi possível gravar o arquivo '%1/sem-pasta/r03.xlsx'").arg(folder),
       {folder + QStringLiteral("/sem-pasta/r03.xlsx")}},
  };
  for (const Case& c : cases) {
    const BatchRun run =
        runBatch({c.report, QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                  QStringLiteral("OPERADOR"), QStringLiteral("--line"), QString::number(kLineOfCompany1),
                  QStringLiteral("--date"), c.date.toString(QStringLiteral("dd/MM/yyyy")), c.option, c.file});
    EXPECT_EQ(run.code, 1) << c.why << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << c.why << ": " << run.err.toStdString();
    // Standard output is where a good run lists its files, so it must stay empty here.
    EXPECT_TRUE(run.out.isEmpty()) << c.why << ": " << run.out.toStdString();
    for (const QString& file : c.absent)
      EXPECT_FALSE(QFile::exists(file)) << c.why << ": " << file.toStdString();
  }
}

}  // namespace
}  // namespace korva::reports::test
