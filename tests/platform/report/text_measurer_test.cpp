// Text is measured in millimetres from the fonts' own design metrics, never from a screen.
#include "platform/report/text_measurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/report/text_wrap.h"

namespace korva::report {
namespace {

// QFontInfo reports the font that was actually matched, not the one requested, so this fails when
// the replacement fonts are not available to the test run.
TEST(TextMeasurer, FamiliesOfThePlantsDocumentsResolveToTheProjectsFonts) {
  EXPECT_EQ(QFontInfo(toQFont(FontStyle{QStringLiteral("Arial"), 8, false, false})).family(),
            QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(toQFont(FontStyle{QStringLiteral("Verdana"), 9, false, false})).family(),
            QStringLiteral("DejaVu Sans"));
}

TEST(TextMeasurer, WidthsFollowTheFontDesignAtAnySize) {
  // Liberation Sans (Arial metrics): "M" advances 1706/2048 em; 10 pt is 3.5278 mm an em.
  QtTextMeasurer m;
  const FontStyle arial10{QStringLiteral("Arial"), 10, false, false};
  // Ten advances of 0.833 em at 3.5278 mm an em come to about 29.39 mm.
  EXPECT_NEAR(m.widthMm(arial10, u"MMMMMMMMMM"), 10 * 1706.0 / 2048.0 * 10 * 25.4 / 72.0, 0.05);
  // Linear in the size: no hinting, no rounding to screen pixels.
  const FontStyle arial7{QStringLiteral("Arial"), 7, false, false};
  EXPECT_NEAR(m.widthMm(arial7, u"Motivo Desclassificação") / m.widthMm(arial10, u"Motivo Desclassificação"),
              0.7, 0.005);
  // Same text and size on both sides, so only the weight can make the difference.
  EXPECT_GT(m.widthMm(FontStyle{QStringLiteral("Arial"), 10, true, false}, u"Total"),
            m.widthMm(arial10, u"Total"))
      << "bold is wider";
  EXPECT_GT(m.lineHeightMm(arial10), m.ascentMm(arial10));
}

// Numbers, dates and serial numbers are measured from their characters' advances, without shaping
// each one: the widths must be the ones shaping gives, to the design unit.
TEST(TextMeasurer, NumbersAndDatesMeasureAsShapingMeasuresThem) {
  QtTextMeasurer m;
  for (const FontStyle& font : {FontStyle{QStringLiteral("Arial"), 6, false, false},
                                FontStyle{QStringLiteral("Arial"), 8, true, false},
                                FontStyle{QStringLiteral("Verdana"), 7, false, true}}) {
    QFont reference = toQFont(font);
    // At 2048 pixels an em, one pixel equals one design unit of a 2048-unit font, so the reference
    // advance carries no scaling. Dividing by 2048 below turns it back into ems, and pointSize *
    // 25.4 / 72 turns ems into millimetres.
    reference.setPixelSize(2048);
    const QFontMetricsF shaping(reference);
    // The samples mix digits with separators, a minus sign, and blanks inside and at both ends,
    // since trailing blanks must count towards the width as well.
    for (const QString& text :
         {QStringLiteral("000105355947169"), QStringLiteral("10/03/2026 07:18:00"),
          QStringLiteral("-1.234,56"), QStringLiteral("25:31"), QStringLiteral(" 7 - 11 ")}) {
      EXPECT_DOUBLE_EQ(m.widthMm(font, text),
                       shaping.horizontalAdvance(text) * font.pointSize * 25.4 / 72.0 / 2048)
          << font.family.toStdString() << " " << text.toStdString();
    }
  }
}

TEST(TextWrap, KeepsEveryCharacterAndLineBreak) {
  QtTextMeasurer m;
  const FontStyle font;
  const QStringList lines = wrapText(m, font, QStringLiteral("um dois\n\ntrês quatro cinco"), 12, false);
  EXPECT_EQ(lines.first(), QStringLiteral("um dois"));
  EXPECT_EQ(lines.at(1), QString()) << "an empty line is kept";
  // Joining with a blank restores the text wherever the breaks fell, because the blank at a break
  // is dropped from both lines.
  EXPECT_EQ(lines.mid(2).join(u' '), QStringLiteral("três quatro cinco"));
  for (const QString& l : lines) EXPECT_LE(m.widthMm(font, l), 12.0);
  // No character fits in 0.1 mm, so the wrapper has to place one anyway to make progress.
  EXPECT_EQ(wrapText(m, font, QStringLiteral("X"), 0.1, true), QStringList{QStringLiteral("X")})
      << "a character wider than the line still prints, once";
}

TEST(TextWrap, AListOfCodesWithoutBlanksBreaksAfterACommaNeverInsideACode) {
  QtTextMeasurer m;
  const FontStyle arial8{QStringLiteral("Arial"), 8, false, false};
  QStringList codes;
  for (int code = 101; code <= 135; ++code) codes << QString::number(code);
  const QString list = codes.join(u',');
  const QStringList lines = wrapText(m, arial8, list, 40, false);
  // At least three lines are required, so the checks below really see breaks. The list holds 35
  // codes of three digits.
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines.join(QString()), list) << "every character, in order";
  for (const QString& line : lines) {
    EXPECT_LE(m.widthMm(arial8, line), 40.0);
    // A line that ends in a comma yields an empty last part, which is skipped. A code cut in two
    // would leave a piece such as "10", which is not in the list.
    for (const QString& code : line.split(u',', Qt::SkipEmptyParts))
      EXPECT_TRUE(codes.contains(code)) << "\"" << code.toStdString() << "\" is a whole code";
  }
  // With no comma to break after, joining the pieces must still give back every digit.
  EXPECT_EQ(wrapText(m, arial8, QStringLiteral("0001053516109530001"), 10, false).join(QString()),
            QStringLiteral("0001053516109530001"))
      << "a word without commas still breaks where the line ends";
}

}  // namespace
}  // namespace korva::report
