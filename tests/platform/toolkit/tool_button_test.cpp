// The tool bar buttons' captions: laid out under the icon with their whole line (descenders and
// the access-key underline), and drawn so, read back from the rendered button.
#include "platform/toolkit/tool_button.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "support/caption_ink.h"

using korva::toolkit::CaptionLayout;
using korva::toolkit::layoutCaptionUnderIcon;
using korva::toolkit::ToolButton;

// The caption's line is reserved first, then one blank row, and the icon gets the rest. Icon and
// caption are centred in height as one block, the icon alone in width: 63 wide from x 1 with a 12
// icon gives 1 + 51 / 2 = 26, rounded down. In the narrow case the width of 8 limits the icon, and
// 8 + 1 + 13 = 22 in 40 leaves 9 rows above.
TEST(CaptionLayoutTest, TheCaptionKeepsItsLineAndTheIconTakesWhatIsLeft) {
  struct Case {
    const char* name;
    QRect content;
    QSize icon;
    int line;
    QRect expectedIcon;
    QRect expectedCaption;
  } cases[] = {
      // 12 + 1 + 13 = 26: exactly the report windows' buttons.
      {"26 high, 12 icon, 13 line",
       QRect(1, 0, 63, 26),
       {12, 12},
       13,
       QRect(26, 0, 12, 12),
       QRect(1, 13, 63, 13)},
      // 24 + 1 + 13 = 38 in 50: 6 rows above and below.
      {"50 high, 24 icon", QRect(1, 0, 63, 50), {24, 24}, 13, QRect(20, 6, 24, 24), QRect(1, 31, 63, 13)},
      // 20 - 13 - 1 leaves 6 rows for the icon.
      {"low button shrinks the icon",
       QRect(0, 0, 40, 20),
       {12, 12},
       13,
       QRect(17, 0, 6, 6),
       QRect(0, 7, 40, 13)},
      {"no room for an icon", QRect(0, 0, 40, 13), {12, 12}, 13, QRect(), QRect(0, 0, 40, 13)},
      {"narrow button bounds the icon",
       QRect(0, 0, 8, 40),
       {12, 12},
       13,
       QRect(0, 9, 8, 8),
       QRect(0, 18, 8, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CaptionLayout layout = layoutCaptionUnderIcon(c.content, c.icon, c.line);
    // Without room for an icon the layout must return exactly QRect(); an empty rectangle at
    // another position would not compare equal.
    EXPECT_EQ(layout.icon, c.expectedIcon);
    EXPECT_EQ(layout.caption, c.expectedCaption);
  }
}

namespace {

// The icon takes up its space but paints nothing, so any ink in the rendered button comes from the
// caption. A new pixmap has undefined content until it is filled.
QIcon blankIcon(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  return QIcon(pixmap);
}

}  // namespace

TEST(ToolButtonTest, TheWholeCaptionAndItsAccessKeyUnderlineArePainted) {
  struct Case {
    const char* caption;
    QSize size;
    int icon;
  } cases[] = {
      {"&Visualiza", {65, 26}, 12}, {"&Imprime", {65, 26}, 12}, {"&Sair", {65, 26}, 12},
      {"&Imprime", {65, 50}, 24},   {"&Sair", {65, 50}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " in " + std::to_string(c.size.height()));
    ToolButton button(QString::fromUtf8(c.caption), QString(), blankIcon(c.icon));
    button.setIconSize(QSize(c.icon, c.icon));
    button.setFixedSize(c.size);
    // caption + 1 skips the '&', giving names such as tool_button_Imprime_26, so each caption in
    // the table must begin with its access key. The height keeps the two sizes of one caption
    // apart.
    const QString name = QStringLiteral("tool_button_%1_%2").arg(c.caption + 1).arg(c.size.height());
    EXPECT_TRUE(korva::test::captionDrawnWhole(button, name));
  }
}

// Tests the check itself: if captionDrawnWhole() accepted every button, the test above would prove
// nothing. Both buttons have the same caption and differ in height, 40 rows against 8.
TEST(ToolButtonTest, TheCaptionCheckRefusesACaptionCutAtItsBaseline) {
  ToolButton whole(QStringLiteral("&Imprime"), QString(), blankIcon(12));
  whole.setFixedSize(65, 40);
  ToolButton cut(QStringLiteral("&Imprime"), QString(), blankIcon(12));
  cut.setFixedSize(65, 8);
  EXPECT_TRUE(korva::test::captionDrawnWhole(whole, QStringLiteral("tool_button_check_whole")));
  EXPECT_FALSE(korva::test::captionDrawnWhole(cut, QStringLiteral("tool_button_check_cut")));
}
