// The shortcut for numbers, dates and times gives exactly what HarfBuzz gives (glyphs, advances with
// kerning, offsets), in every face the reports print with; HarfBuzz is the reference throughout.
#include "platform/report/pdf_shaping.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <QFont>
#include <QMap>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>

#include "platform/report/display_list.h"
#include "platform/report/font_style.h"
#include "platform/report/pdf_output.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

struct Face {
  explicit Face(const FontStyle& style) {
    QFont reference = toQFont(style);
    reference.setPixelSize(2048);
    file = fontFileFrom(QRawFont::fromFont(reference));
    blob = hb_blob_create(file.constData(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY,
                          nullptr, nullptr);
    face = hb_face_create(blob, 0);
    font = hb_font_create(face);
    buffer = hb_buffer_create();
  }
  ~Face() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  std::vector<ShapedGlyph> harfBuzz(const QString& text) {
    std::vector<ShapedGlyph> run;
    shapeWithHarfBuzz(font, buffer, text, run);
    return run;
  }
  QByteArray file;
  hb_blob_t* blob;
  hb_face_t* face;
  hb_font_t* font;
  hb_buffer_t* buffer;
};

FontStyle style(const char* family, bool bold, bool italic) {
  FontStyle s;
  s.family = QString::fromLatin1(family);
  s.bold = bold;
  s.italic = italic;
  return s;
}

class DigitRuns : public ::testing::TestWithParam<FontStyle> {};

// Runs of the same digit are where a pair that kerns both its glyphs shows: "11" moves both ones, so
// the second one does not start a pair of its own.
const char* const kTexts[] = {
    "11",         "111",      "1111",  "11111",    "111111",       "1111111",
    "11/11/2011", "11:11:11", "1.111", "1.111,11", "-11",          "7/7/77",
    "07/03/2024", "06:00:37", "5,44",  "-12,5",    "1.234.567,89", "01/01/2027 23:59:59",
    "  1 1 1  ",  "/-.:,",    "0"};

TEST_P(DigitRuns, EveryNumberDateAndTimeIsPlacedAsHarfBuzzPlacesIt) {
  Face face(GetParam());
  const PairTableShaper digits(face.font);
  ASSERT_TRUE(digits.usable());
  std::vector<ShapedGlyph> run;
  const auto check = [&](const QString& text) {
    ASSERT_TRUE(digits.covers(text)) << text.toStdString();
    digits.shape(text, run);
    ASSERT_EQ(run, face.harfBuzz(text)) << '"' << text.toStdString() << '"';
  };
  for (const char* text : kTexts) check(QString::fromLatin1(text));
  // Every string of up to four digits, and of up to three of all the characters the table knows.
  for (int n = 0; n < 10000; ++n)
    for (int width = 1; width <= 4; ++width) check(QString::number(n).rightJustified(width, u'0'));
  const QString all = QString::fromUtf16(PairTableShaper::kCharacters);
  for (const QChar a : all)
    for (const QChar b : all)
      for (const QChar c : all) check(QString(a) + b + c);
}

class LetterRuns : public ::testing::TestWithParam<FontStyle> {};

// Ear tags, lot and plant codes, and capitals that kern against each other and against digits.
const char* const kCodes[] = {"BR100007",  "BR 105 350 000 001",
                              "AV",        "AVA",
                              "WAVE",      "TAT",
                              "LT",        "LTDA",
                              "PALLET 17", "YA-7",
                              "1A/7T",     "V.A.",
                              "FAT 11",    "T1",
                              "7Y",        "A11",
                              "11A",       "ZZ-0"};

TEST_P(LetterRuns, CodesWithCapitalsArePlacedAsHarfBuzzPlacesThem) {
  Face face(GetParam());
  const PairTableShaper none(face.font, true);
  ASSERT_TRUE(none.usable());
  EXPECT_FALSE(none.covers(QStringLiteral("BR100007")));
  const PairTableShaper table = none.learned(face.font, ~0u);
  // The ear tags' letters must be learned in every face; others may be left to HarfBuzz.
  ASSERT_TRUE(table.covers(QStringLiteral("BR100007")));
  std::vector<ShapedGlyph> run;
  const auto check = [&](const QString& text) {
    if (!table.covers(text)) return;
    table.shape(text, run);
    ASSERT_EQ(run, face.harfBuzz(text)) << '"' << text.toStdString() << '"';
  };
  for (const char* text : kCodes) check(QString::fromLatin1(text));
  // Every string of up to three of its characters with a letter in it, and ear tags of every two
  // characters between their letters and their number.
  QString all = QString::fromUtf16(PairTableShaper::kCharacters);
  all += QString::fromUtf16(PairTableShaper::kLetters);
  for (const QChar a : all) {
    check(QString(a));
    for (const QChar b : all) {
      check(QString(a) + b);
      check(QStringLiteral("BR") + a + b + QStringLiteral("117"));
      for (const QChar c : all) check(QString(a) + b + c);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ReportFaces, LetterRuns,
                         ::testing::Values(style("Arial", false, false), style("Arial", true, false),
                                           style("Arial", false, true), style("Verdana", false, false),
                                           style("Verdana", true, false)),
                         [](const ::testing::TestParamInfo<FontStyle>& info) {
                           return info.param.family.toStdString() + (info.param.bold ? "Bold" : "") +
                                  (info.param.italic ? "Italic" : "");
                         });

TEST(LetterRunsCover, OnlyTextsWithALetterAndOnlyTheTablesCharacters) {
  Face face(style("Arial", false, false));
  const PairTableShaper table = PairTableShaper(face.font, true).learned(face.font, ~0u);
  for (const char* text : {"BR100007", "A", "07/03/2024 LOTE 7", "V.A.", "11A"})
    EXPECT_TRUE(table.covers(QString::fromLatin1(text))) << text;
  for (const QString& text :
       {QString(), QStringLiteral("100007"), QStringLiteral("Br100007"), QStringLiteral("BR+1"),
        QStringLiteral("CÂMARA 1"), QStringLiteral("BR\u00A01")})
    EXPECT_FALSE(table.covers(text)) << text.toStdString();
}

// A long report of ear tags: past the first ones, which HarfBuzz shapes, the document places them
// from the letters' table. Read back, every tag's box must be as wide as HarfBuzz's glyph positions
// make it: from the first glyph's origin to the last one's plus that glyph's own advance.
TEST(LetterRunsInAPdf, EveryEarTagOfALongReportReadsBackAsWideAsHarfBuzzPlacesIt) {
  constexpr double kPoints = 8;
  constexpr int kTags = 4000, kColumns = 5, kRowsPerPage = 60;
  Face face(style("Arial", false, false));
  const double perUnit = kPoints / hb_face_get_upem(face.face);
  QMap<QString, double> expected;
  std::vector<Page> pages;
  for (int i = 0; i < kTags; ++i) {
    const QString tag = QStringLiteral("BR%1").arg(100000 + 7 * i);
    const std::vector<ShapedGlyph> run = face.harfBuzz(tag);
    int origin = 0;
    for (size_t g = 0; g + 1 < run.size(); ++g) origin += run[g].advance;
    origin += run.back().offset - run.front().offset;
    expected[tag] = (origin + hb_font_get_glyph_h_advance(face.font, run.back().glyph)) * perUnit;
    if (i % (kColumns * kRowsPerPage) == 0) pages.push_back(Page{210, 297, {}, {}});
    const int onPage = i % (kColumns * kRowsPerPage);
    TextItem text;
    text.rect = QRectF(10 + 40 * (onPage % kColumns), 10 + 4.5 * (onPage / kColumns), 38, 4);
    text.text = tag;
    text.font.pointSize = kPoints;
    pages.back().items.push_back(text);
  }
  const QString path = korva::test::scratchDir() + QStringLiteral("/brincos.pdf");
  writePdf(pages, path);
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  ASSERT_TRUE(reader.waitForFinished(60000));
  const QString boxes = QString::fromUtf8(reader.readAllStandardOutput());
  const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  int read = 0;
  for (auto it = word.globalMatch(boxes); it.hasNext(); ++read) {
    const auto match = it.next();
    const QString tag = match.captured(3);
    ASSERT_TRUE(expected.contains(tag)) << tag.toStdString();
    EXPECT_NEAR(match.captured(2).toDouble() - match.captured(1).toDouble(), expected[tag], 0.002)
        << tag.toStdString();
  }
  EXPECT_EQ(read, kTags);
}

INSTANTIATE_TEST_SUITE_P(ReportFaces, DigitRuns,
                         ::testing::Values(style("Arial", false, false), style("Arial", true, false),
                                           style("Arial", false, true), style("Verdana", false, false),
                                           style("Verdana", true, false)),
                         [](const ::testing::TestParamInfo<FontStyle>& info) {
                           return info.param.family.toStdString() + (info.param.bold ? "Bold" : "") +
                                  (info.param.italic ? "Italic" : "");
                         });

TEST(DigitRunsCover, OnlyTextsOfDigitsAndTheirPunctuation) {
  Face face(style("Arial", false, false));
  const PairTableShaper digits(face.font);
  for (const char* text : {"123", "07/03/2024 06:00:37", "-1.234,5"})
    EXPECT_TRUE(digits.covers(QString::fromLatin1(text))) << text;
  for (const QString& text : {QString(), QStringLiteral("BR100007"), QStringLiteral("12 kg"),
                              QStringLiteral("1\u00A0234"), QStringLiteral("5½"), QStringLiteral("12+3")})
    EXPECT_FALSE(digits.covers(text)) << text.toStdString();
}

}  // namespace
}  // namespace korva::report::test
