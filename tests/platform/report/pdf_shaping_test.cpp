// The shortcut for numbers, dates and times gives exactly what HarfBuzz gives (glyphs, advances with
// kerning, offsets), in every face the reports print with; HarfBuzz is the reference throughout.
#include "platform/report/pdf_shaping.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <QFont>
#include <QRawFont>

#include "platform/report/font_style.h"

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
  const DigitRunShaper digits(face.font);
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
  const QString all = QString::fromUtf16(DigitRunShaper::kCharacters);
  for (const QChar a : all)
    for (const QChar b : all)
      for (const QChar c : all) check(QString(a) + b + c);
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
  const DigitRunShaper digits(face.font);
  for (const char* text : {"123", "07/03/2024 06:00:37", "-1.234,5"})
    EXPECT_TRUE(digits.covers(QString::fromLatin1(text))) << text;
  for (const QString& text : {QString(), QStringLiteral("BR100007"), QStringLiteral("12 kg"),
                              QStringLiteral("1\u00A0234"), QStringLiteral("5½"), QStringLiteral("12+3")})
    EXPECT_FALSE(digits.covers(text)) << text.toStdString();
}

}  // namespace
}  // namespace korva::report::test
