// PDF output read back with pdftotext, pdfinfo and pdffonts: real text, embedded fonts, bold and
// italic kept, the document's title, creator and creation date, reproducible bytes on request or
// with SOURCE_DATE_EPOCH.
#include "platform/report/pdf_output.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>

#include "korva_version.h"
#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

// Lays out a sample report, writes it as PDF and examines the result mostly with outside programs,
// so that the file is judged as other readers see it. The fixture keeps the report and the layout
// engine after building the pages, which lets a test change the report and run it again. Some
// tests compare raw bytes, where the creation date has to be fixed by an option or by the
// environment. The last two need no report: they place short texts on a page and check the
// kerning, first in the file's operators and then as measured widths.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfOutput : public ::testing::Test {
 protected:
  // Lays out 70 rows on A4 landscape, which gives three pages. The added labels bring in a bold,
  // an italic and a second font family, so one document holds the four faces that the font test
  // looks for.
  std::vector<Page> samplePages() {
    rows_ = numberedRows(70);
    report_ = simpleReport(rows_.get());
    report_->page = PageSetup::a4(PageSetup::Orientation::Landscape);
    auto* title = report_->pageHeader()->add<Label>(QStringLiteral("lblTitulo"),
                                                    QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    title->setGeometry(100, 0, 180, 7);
    title->font.pointSize = 14;
    title->font.bold = true;
    title->alignment = Alignment::Right;
    auto* italic = report_->pageHeader()->add<Label>(QStringLiteral("lblSif"), QStringLiteral("SIF 1234"));
    italic->setGeometry(0, 10, 40, 5);
    italic->font.italic = true;
    auto* software =
        report_->pageFooter()->add<Label>(QStringLiteral("lblSoftware"), QStringLiteral("QUILLMAR Software"));
    // The font configuration replaces Verdana with DejaVu Sans, as it replaces Arial with
    // Liberation Sans; the font test expects these replacement names.
    software->font.family = QStringLiteral("Verdana");
    software->setGeometry(0, 2, 60, 5);
    return engine_.run(*report_);
  }

  // The engine is built from the measurer and the report from a pointer to the rows, so each must
  // be declared after what it uses.
  QtTextMeasurer measurer_;
  LayoutEngine engine_{measurer_};
  std::unique_ptr<TablePipeline> rows_;
  std::unique_ptr<Report> report_;
};

TEST_F(PdfOutput, TextIsRealAndFontsAreEmbeddedWithBoldAndItalic) {
  const auto pages = samplePages();
  const QString path = korva::test::scratchDir() + QStringLiteral("/relatorio.pdf");
  // With no date in the options, the file carries the moment of writing.
  writePdf(pages, path, {QStringLiteral("Mapeamento de Câmaras"), {}});
  const QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // The title is in the page header, so it is found once on each of the three pages.
  EXPECT_EQ(text.count(QStringLiteral("Mapeamento de Câmaras de Resfriamento")), 3) << text.toStdString();
  // The character after the 1 matters: without it, Linha 10 would satisfy the check as well.
  EXPECT_TRUE(text.contains(QStringLiteral("Linha 1\n")) || text.contains(QStringLiteral("Linha 1 ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Linha 70")));
  EXPECT_TRUE(text.contains(QStringLiteral("Página 3 de 3")));
  EXPECT_TRUE(text.contains(QStringLiteral("QUILLMAR Software")));
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  // The size is in points: 297 mm is about 842 and 210 mm about 595.
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << "A4 landscape";
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           Mapeamento de Câmaras\n")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Creator:         %1 %2\n")
                                .arg(QLatin1String(kModuleName), QLatin1String(kModuleVersion))))
      << info.toStdString();
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("CreationDate:\\s+\\S.*%1").arg(year))))
      << "created now: " << info.toStdString();
  const QString fonts = run(QStringLiteral("pdffonts"), {path});
  // The blank at the end of each name keeps the regular face from being found inside the name of
  // the bold or italic one.
  for (const char* face :
       {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic ", "DejaVuSans "})
    EXPECT_TRUE(fonts.contains(QString::fromLatin1(face))) << face << "\n" << fonts.toStdString();
  // The first two lines of the pdffonts output are the column titles and the rule below them.
  for (const QString& line : fonts.split(u'\n').mid(2)) {
    if (!line.trimmed().isEmpty()) {
      EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "embedded: " << line.toStdString();
    }
  }
}

TEST_F(PdfOutput, AReportLaidOutStraightIntoTheFileReadsAsItsPagesWrittenWhole) {
  const auto pages = samplePages();
  ASSERT_EQ(pages.size(), 3u);
  const QString whole = korva::test::scratchDir() + QStringLiteral("/inteiro.pdf");
  const QString streamed = korva::test::scratchDir() + QStringLiteral("/direto.pdf");
  writePdf(pages, whole, {QStringLiteral("Mapeamento de Câmaras"), {}});
  // The return value is the number of pages written.
  EXPECT_EQ(writeReportPdf(engine_, *report_, streamed, {QStringLiteral("Mapeamento de Câmaras"), {}}), 3);
  // Reading one page at a time shows a text that landed on the wrong page, which a comparison of
  // the whole text could miss.
  for (int page = 1; page <= 3; ++page) {
    const QStringList range{QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                            QStringLiteral("-l"), QString::number(page)};
    const QString text = run(QStringLiteral("pdftotext"), range + QStringList{streamed, QStringLiteral("-")});
    // The total has to be right on page 1 as well, although the pages after it are still to come
    // when a report is laid out straight into its file.
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de 3").arg(page))) << text.toStdString();
    EXPECT_EQ(text, run(QStringLiteral("pdftotext"), range + QStringList{whole, QStringLiteral("-")}));
  }
  const QString info = run(QStringLiteral("pdfinfo"), {streamed});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           Mapeamento de Câmaras\n")));
}

// The objects of a PDF, uncompressed and one after the other, as qpdf writes them for reading.
QByteArray expandedPdf(const QString& path) {
  const QString expanded = path + QStringLiteral(".qdf");
  // Without object streams and compression, dictionaries and page operators are plain text in the
  // result, so the tests can search for them as bytes.
  run(QStringLiteral("qpdf"),
      {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), path, expanded});
  QFile file(expanded);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST_F(PdfOutput, AnArchivalFileCarriesItsMetadataTheSrgbIntentAndNoTransparency) {
  std::vector<Page> pages = samplePages();
  // An alpha of 128 makes the picture half transparent, which an ordinary PDF expresses with a
  // soft mask, the /SMask entry.
  QImage translucent(20, 10, QImage::Format_ARGB32);
  translucent.fill(QColor(255, 0, 0, 128));
  pages.front().items.push_back(ImageItem{QRectF(10, 150, 20, 10), translucent});
  // The ampersand in the title has to be escaped in the XML metadata but not in the document
  // information, and both are checked below.
  PdfOptions options{QStringLiteral("Mapeamento de Câmaras & Túneis"),
                     QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC)};
  EXPECT_FALSE(options.archival) << "archival files only when asked for";
  const QString plain = korva::test::scratchDir() + QStringLiteral("/comum.pdf");
  writePdf(pages, plain, options);
  // This also shows that the picture really leads to a mask; otherwise its absence from the
  // archival file would prove nothing.
  EXPECT_TRUE(expandedPdf(plain).contains("/SMask")) << "an ordinary file keeps the picture's transparency";

  options.archival = true;
  const QString path = korva::test::scratchDir() + QStringLiteral("/arquivo.pdf");
  writePdf(pages, path, options);
  QProcess check;
  // qpdf checks the structure of the file and ends with 0 when it finds neither errors nor
  // warnings.
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
  const QByteArray pdf = expandedPdf(path);
  // Part 2 with conformance B declares PDF/A-2b, and the 3 after /N is the number of components of
  // an RGB profile. The creation date is the one from the options, written in the form XML
  // metadata uses.
  for (const char* expected :
       {"/OutputIntents", "/S /GTS_PDFA1", "/DestOutputProfile", "/N 3", "/Type /Metadata", "/Subtype /XML",
        "<pdfaid:part>2</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
        "<xmp:CreateDate>2024-05-02T08:30:00Z</xmp:CreateDate>", "<xmp:CreatorTool>korva_rastreabilidade"})
    EXPECT_TRUE(pdf.contains(expected)) << expected;
  // The accented letters are given as their UTF-8 bytes, since the search runs over the raw bytes
  // of the file.
  EXPECT_TRUE(pdf.contains(
      "<rdf:li xml:lang=\"x-default\">Mapeamento de C\xC3\xA2maras &amp; T\xC3\xBAneis</rdf:li>"))
      << "the title, as XML";
  EXPECT_FALSE(pdf.contains("/SMask")) << "no transparency";
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Metadata Stream:\\s+yes"))));
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           Mapeamento de Câmaras & Túneis\n")));
  for (const QString& line : run(QStringLiteral("pdffonts"), {path}).split(u'\n').mid(2)) {
    if (!line.trimmed().isEmpty()) {
      EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "embedded: " << line.toStdString();
    }
  }
}

TEST_F(PdfOutput, FixedCreationDateGivesTheSameBytes) {
  const auto pages = samplePages();
  PdfOptions options;
  options.fixedCreationDate = QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC);
  // The document is made twice from the same pages, so anything that varies between runs, such as
  // a clock reading or a random identifier, would make the bytes differ.
  const QByteArray first = pdfBytes(pages, options);
  const QByteArray second = pdfBytes(pages, options);
  EXPECT_EQ(first, second);
  // The PDF form of the date is year, month, day, hour, minute and second in a row, with Z for
  // UTC.
  EXPECT_TRUE(first.contains("/CreationDate (D:20240502083000Z)"));
  const QString path = korva::test::scratchDir() + QStringLiteral("/fixo.pdf");
  writePdf(pages, path, options);
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QStringLiteral("2024")))
      << "the date is still a valid date: " << info.toStdString();
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
 public:
  // Only the pointer to the name is kept, so the name has to outlive the object, as a string
  // literal does.
  ScopedEnvironment(const char* name, const QByteArray& value) : name_(name) { qputenv(name_, value); }
  ~ScopedEnvironment() { qunsetenv(name_); }

 private:
  const char* name_;
};

TEST_F(PdfOutput, SourceDateEpochFixesThePrintDateTimeTheCreationDateAndTheBytes) {
  const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1714638600");  // 02/05/2024 08:30 UTC
  // These pages are laid out before the extra field is added to the footer, and serve at the end
  // as the different document.
  const auto firstPages = samplePages();
  auto* emission = report_->pageFooter()->add<SystemVariable>(
      QStringLiteral("svEmissao"), SystemVariable::Variable::PrintDateTime, report_.get());
  emission->setGeometry(60, 2, 40, 5);
  // In this mask mm means the month after the day and the minutes after the hour; the Qt format
  // below writes the same thing as MM and mm.
  emission->displayFormat = QStringLiteral("dd/mm/yyyy hh:mm");
  const auto pages = engine_.run(*report_);
  const auto again = engine_.run(*report_);
  // The expected text is converted to local time as well, so the test holds in any time zone,
  // while the creation date in the file stays in UTC.
  const QString expected =
      QDateTime::fromSecsSinceEpoch(1714638600).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  EXPECT_EQ(countOf(pages, expected), 3)
      << "the instant is the print date-time, in local time, on every page";
  // No date is passed in the options, so the one found in the file comes from the environment
  // variable.
  const QByteArray first = pdfBytes(pages);
  EXPECT_EQ(pdfBytes(again), first) << "the same report written twice gives the same bytes";
  EXPECT_TRUE(first.contains("/CreationDate (D:20240502083000Z)"));
  // Guards against equal bytes for the wrong reason, such as output that ignores the pages.
  EXPECT_NE(pdfBytes(firstPages), first) << "different pages still give different files";
}

TEST_F(PdfOutput, MalformedSourceDateEpochIsAClearErrorAndAnEmptyOneIsIgnored) {
  const struct {
    const char* value;
    bool accepted;
    const char* reason;
  } cases[] = {
      {"", true, "an empty value is the same as none"},
      {"0", true, "the first second of 1970 is a valid instant"},
      {"253402300799", true, "the last second of the year 9999 still fits a PDF date"},
      {"253402300800", false, "a five-digit year does not fit a PDF date"},
      {"-1", false, "instants before 1970 are not in the convention"},
      {"1714638600.5", false, "the convention counts whole seconds"},
      {" 1714638600", false, "blanks are not part of a number of seconds"},
      {"ontem", false, "not a number"},
  };
  // The pages are laid out before the variable is set, so that writing them can be tested with a
  // bad value apart from the layout.
  const auto pages = samplePages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Set anew for each case and removed at the end of each round, including the rounds that leave
    // through continue.
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", c.value);
    if (c.accepted) {
      // Layout and writing each read the variable, the first for the print date and the second for
      // the creation date, so both must accept the value.
      EXPECT_NO_THROW(engine_.run(*report_)) << c.reason;
      EXPECT_NO_THROW(pdfBytes(pages)) << c.reason;
      continue;
    }
    try {
      engine_.run(*report_);
      ADD_FAILURE() << c.reason;
    } catch (const ReportError& e) {
      // The message has to quote the value exactly as it was given, blanks included.
      EXPECT_TRUE(e.message().startsWith(
          QStringLiteral("Valor inválido em SOURCE_DATE_EPOCH: '%1'").arg(QString::fromLatin1(c.value))))
          << e.what();
    }
    // Writing refuses the value by itself, even for pages that were laid out without it.
    EXPECT_THROW(pdfBytes(pages), ReportError) << c.reason;
  }
}

TEST_F(PdfOutput, UnwritablePathIsAClearError) {
  const auto pages = samplePages();
  try {
    // The folder does not exist, so no file can be created there. The options are left out and
    // take their defaults.
    writePdf(pages, QStringLiteral("/nonexistent-folder/x.pdf"));
    FAIL() << "expected an error";
  } catch (const ReportError& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF"))) << e.what();
  }
}

// A long report laid out into its file meets a full disk while its pages are being written: the
// earlier file stays, no temporary file is left, and the error names the file and the reason.
TEST_F(PdfOutput, AFullDiskWhileAReportIsLaidOutIntoItsFileKeepsTheEarlierFile) {
  // 4,000 rows give a file well beyond the 40 KiB allowed below, so the limit is met while pages
  // are still being added.
  rows_ = numberedRows(4000);
  report_ = simpleReport(rows_.get());
  const QString folder = korva::test::scratchDir();
  const QString path = folder + QStringLiteral("/relatorio.pdf");
  QFile earlier(path);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("%PDF-1.7 de ontem\n%%EOF\n");
  // Closing writes the bytes out before the report goes to the same path, and lets the same object
  // be opened again for reading.
  earlier.close();
  try {
    korva::test::FileSizeLimit limit(40 * 1024);
    writeReportPdf(engine_, *report_, path);
    ADD_FAILURE() << "written";
  } catch (const ReportError& e) {
    EXPECT_EQ(
        e.message(),
        QStringLiteral("Não foi possível gravar o arquivo PDF '%1': o arquivo passaria do tamanho máximo "
                       "permitido.")
            .arg(path));
  }
  // Opening again goes by the path, so this reads whatever file is there now and would notice a
  // replacement.
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), QByteArray("%PDF-1.7 de ontem\n%%EOF\n"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("relatorio.pdf")});
}

// Numbers keep the font's kerning: Liberation Sans moves both glyphs of "11" (the pair's first one
// loses 76 of its 1,139 units, the second is drawn 76 units to the left and also advances 76 less),
// so the second one is written 152 of the 2,048 units closer, 74.219 thousandths of the em; "10"
// and "01" have no kerning.
TEST(PdfText, NumbersKeepTheFontsKerningOfTheirDigitPairs) {
  Page page{210, 297, {}, {}};
  const char* const texts[] = {"11", "1011", "10"};
  // The texts go on separate lines, so each gets a text operator of its own. The adjustment is
  // counted in thousandths of the em and is the same at every font size.
  for (int i = 0; i < 3; ++i) {
    TextItem text;
    text.rect = QRectF(10, 10 + 10 * i, 50, 5);
    text.text = QString::fromLatin1(texts[i]);
    page.items.push_back(text);
  }
  const QString path = korva::test::scratchDir() + QStringLiteral("/numeros.pdf");
  writePdf({page}, path);
  const QByteArray objects = expandedPdf(path);
  // Glyph 0014 is the digit 1 and 0013 the digit 0. A positive number between two strings moves
  // the next glyph to the left: 152 / 2048 * 1000 = 74.219.
  EXPECT_TRUE(objects.contains("[<0014> 74.219 <0014>] TJ")) << objects.toStdString();
  // In 1011 only the last two digits form a kerned pair, so the first three glyphs stay together
  // in one string.
  EXPECT_TRUE(objects.contains("[<001400130014> 74.219 <0014>] TJ")) << objects.toStdString();
  // With no kerned pair the text is a single string without any adjustment.
  EXPECT_TRUE(objects.contains("[<00140013>] TJ")) << objects.toStdString();
}

// Where a reader finds a kerned text's glyphs. Liberation Sans (hmtx and kern tables, 2,048 units to
// the em) gives every digit 1,139 units, "A" and "V" 1,366, "T" 1,251, and kerns "1 1", "A V", "V A",
// "T A" and "A T" by -152; a word's box runs from its first glyph's origin to its last glyph's origin
// plus that glyph's width, so each kerned pair makes it 152 units shorter. HarfBuzz splits the pair of
// ones between an advance and an offset of the second glyph, which the writer must turn back into
// positions.
TEST(PdfText, KernedGlyphsReadBackWhereTheFontsAdvancesAndKerningPutThem) {
  struct Case {
    const char* text;
    int widthUnits;
  };
  // Three and four ones in a row test that the shifts add up: 1111 is 4 * 1139 - 3 * 152 = 4,100
  // units, which at 20 points is 4100 * 20 / 2048 = 40.04 points.
  const Case cases[] = {{"10", 2 * 1139},
                        {"11", 2 * 1139 - 152},
                        {"111", 3 * 1139 - 2 * 152},
                        {"1111", 4 * 1139 - 3 * 152},
                        {"1011", 4 * 1139 - 152},
                        {"AV", 2 * 1366 - 152},
                        {"AVA", 3 * 1366 - 2 * 152},
                        {"TATA", 2 * 1251 + 2 * 1366 - 3 * 152}};
  constexpr double kPoints = 20;
  Page page{210, 297, {}, {}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextItem text;
    text.rect = QRectF(10, 10 + 12 * static_cast<double>(i), 100, 10);
    // No text has a blank, so pdftotext reports each as one word. No two are the same, so the text
    // can serve as the key of its width.
    text.text = QString::fromLatin1(cases[i].text);
    text.font.pointSize = kPoints;
    page.items.push_back(text);
  }
  const QString path = korva::test::scratchDir() + QStringLiteral("/kerning.pdf");
  writePdf({page}, path);
  const QString boxes =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // The groups are the left edge, the right edge and the word itself; the vertical positions are
  // matched but not kept.
  const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  QMap<QString, double> widths;
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const auto match = it.next();
    widths[match.captured(3)] = match.captured(2).toDouble() - match.captured(1).toDouble();
  }
  for (const Case& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    // The key is checked first because reading a missing one with the index operator would insert
    // a width of 0.
    ASSERT_TRUE(widths.contains(text)) << c.text << '\n' << boxes.toStdString();
    // One font unit at 20 points is 20 / 2048, about 0.0098 points, so the tolerance is about half
    // a unit. A single missed kerning would be off by 152 units, or 1.48 points.
    EXPECT_NEAR(widths[text], c.widthUnits * kPoints / 2048, 0.005) << c.text;
  }
}

}  // namespace
}  // namespace korva::report::test
