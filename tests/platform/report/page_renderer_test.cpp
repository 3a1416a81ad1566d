// The renderer keeps the fonts, widths and shaped texts it has set up while it draws the pages of a
// document: each text must still come out in its own font, colour and place, whatever was drawn
// before it, on its page or on an earlier one.
#include "platform/report/page_renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/report/display_list.h"

namespace korva::report::test {
namespace {

// Draws pages built by hand onto a white image and finds where the ink went by scanning for pixels
// near an expected colour. The extents found, in pixels, are divided by the scale and compared
// with the boxes of the texts, which are in millimetres. One test renders a single page through
// the static call. The other keeps one renderer object for two pages, so that anything it holds
// from the first page is put to the test on the second.
constexpr double kScale = 10.0;  // pixels per millimetre

TextItem text(const QString& value, double left, double top, double size, QColor color, Alignment alignment) {
  TextItem item;
  // The checks on the second test's pages count on this width: a box at 0 has its centre at 30 mm
  // and its right edge at 60 mm.
  item.rect = QRectF(left, top, 60.0, 12.0);
  item.text = value;
  item.font = FontStyle{QStringLiteral("Arial"), size, false, false};
  item.color = color;
  item.alignment = alignment;
  return item;
}

// The horizontal extent of the pixels of `color` inside a rectangle given in millimetres.
std::pair<int, int> inkOf(const QImage& image, const QRectF& mm, QColor color) {
  // -1 stands for no ink at all, so callers check the first value before they use the extent as a
  // position.
  int from = -1, to = -1;
  // A box of 60 by 12 mm at (0, 15) covers columns 0 to 599 and rows 150 to 269. QRect's right and
  // bottom are the last pixels inside, which is why the loops include them.
  const QRect box(int(mm.left() * kScale), int(mm.top() * kScale), int(mm.width() * kScale),
                  int(mm.height() * kScale));
  for (int x = box.left(); x <= box.right(); ++x) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const QColor pixel = image.pixelColor(x, y);
      // The tolerance lets in the smoothed edges of letters: for red (220, 0, 0) on white, a pixel
      // counts once the green and blue left in it are below 60. The test for white matters only
      // for a colour close to white, where the paper itself would count as ink.
      if (std::abs(pixel.red() - color.red()) < 60 && std::abs(pixel.green() - color.green()) < 60 &&
          std::abs(pixel.blue() - color.blue()) < 60 && pixel != QColor(Qt::white)) {
        if (from < 0) from = x;
        to = x;
        break;
      }
    }
  }
  return {from, to};
}

// The first and last rows with pixels of `color` inside a rectangle given in millimetres.
std::pair<int, int> inkRowsOf(const QImage& image, const QRectF& mm, QColor color) {
  // Turned a quarter clockwise, the rows of the cut become columns, so the column scan can be used
  // for them too. The top row ends up as the last column.
  const QImage part = image
                          .copy(int(mm.left() * kScale), int(mm.top() * kScale), int(mm.width() * kScale),
                                int(mm.height() * kScale))
                          .transformed(QTransform().rotate(90));
  // The scan takes millimetres, so the pixel sizes are divided by the scale it multiplies by: a
  // cut of 600 by 120 pixels goes in as 12 by 60 mm.
  const auto columns = inkOf(part, QRectF(0, 0, part.width() / kScale, part.height() / kScale), color);
  // Undoes the turn: in a cut 120 rows high, column 119 is row 0, so the last column found gives
  // the first row.
  return {part.width() - 1 - columns.second, part.width() - 1 - columns.first};
}

TEST(PageRenderer, EachTextKeepsItsOwnFontColourAndAlignmentWhateverCameBefore) {
  Page page{200.0, 100.0, {}, {}};
  const QColor red(220, 0, 0), blue(0, 0, 220);
  struct Case {
    const char* why;
    TextItem item;
  };
  // The boxes are 12 mm high and start 15 mm apart, so a scan of one cannot meet the ink of
  // another text in the same red.
  const Case cases[] = {
      {"first text, centred", text(QStringLiteral("WWW"), 0, 0, 20, red, Alignment::Center)},
      {"after a frame in another colour",
       text(QStringLiteral("WWW"), 0, 15, 20, Qt::black, Alignment::Center)},
      {"another font, right-aligned", text(QStringLiteral("WWW"), 0, 30, 10, red, Alignment::Right)},
      {"the first font again", text(QStringLiteral("WWW"), 0, 45, 20, red, Alignment::Center)},
      {"the first font, left-aligned", text(QStringLiteral("WWW"), 0, 60, 20, red, Alignment::Left)},
  };
  page.items.push_back(cases[0].item);
  // The frame spans 70 to 90 mm, clear of the text boxes that end at 60 mm. Blue inside a text box
  // can then only come from a pen left set on the painter.
  page.items.push_back(RectItem{QRectF(70, 15, 20, 10), QColor(), blue, 1.0});
  for (size_t i = 1; i < std::size(cases); ++i) page.items.push_back(cases[i].item);

  QImage image(int(page.widthMm * kScale), int(page.heightMm * kScale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PageRenderer::render(page, painter, kScale);
  painter.end();

  // The reference width is measured from the text drawn first, when nothing came before it, so the
  // test needs no metrics of the font that Arial resolves to.
  const auto first = inkOf(image, cases[0].item.rect, red);
  ASSERT_GE(first.first, 0);
  const int width = first.second - first.first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto ink = inkOf(image, c.item.rect, c.item.color);
    ASSERT_GE(ink.first, 0) << "drawn in its own colour";
    const double left = ink.first / kScale, right = ink.second / kScale;
    const double centre = (left + right) / 2;
    // Half the point size gives about half the width; the limit of 0.7 tells the two sizes apart
    // and leaves room for rounding to pixels.
    if (c.item.font.pointSize == 20)
      EXPECT_NEAR(ink.second - ink.first, width, 2) << "its own font";
    else
      EXPECT_LT(ink.second - ink.first, width * 0.7) << "its own, smaller font";
    switch (c.item.alignment) {
      case Alignment::Center:
        // Ink need not begin exactly at the edge of a glyph, so the sides get 1 mm of tolerance.
        // Around the centre the gaps at both ends nearly cancel, and 0.5 mm is enough.
        EXPECT_NEAR(centre, c.item.rect.center().x(), 0.5);
        break;
      case Alignment::Right:
        EXPECT_NEAR(right, c.item.rect.right(), 1.0);
        break;
      case Alignment::Left:
        EXPECT_NEAR(left, c.item.rect.left(), 1.0);
        break;
    }
  }
  EXPECT_EQ(inkOf(image, QRectF(0, 15, 60, 12), blue).first, -1)
      << "the frame's pen does not stay on the text";
}

TEST(PageRenderer, ATextMetAgainOnALaterPageTakesThatPagesFontColourAndPlace) {
  const QColor red(220, 0, 0), blue(0, 0, 220);
  const double pageHeight = 50.0;
  Page first{200.0, pageHeight, {}, {}};
  first.items.push_back(text(QStringLiteral("WWW"), 0, 0, 20, red, Alignment::Center));
  first.items.push_back(text(QStringLiteral("WWW"), 70, 0, 10, blue, Alignment::Left));
  Page second{200.0, pageHeight, {}, {}};
  // A thick line of the text's colour comes just before it: the text keeps its own shape.
  second.items.push_back(LineItem{QPointF(0, 45), QPointF(60, 45), blue, 2.0});
  // Both looks of the first page return with the same string, but in each other's places and with
  // other alignments. A place, font or colour remembered for the string alone would show.
  second.items.push_back(text(QStringLiteral("WWW"), 0, 0, 10, blue, Alignment::Right));
  second.items.push_back(text(QStringLiteral("WWW"), 70, 0, 20, red, Alignment::Left));
  // Drawn by the painter itself (a tab) and from the shaped text, side by side on one line.
  second.items.push_back(text(QStringLiteral("W\tW"), 0, 20, 20, red, Alignment::Left));
  second.items.push_back(text(QStringLiteral("WWW"), 70, 20, 20, red, Alignment::Left));

  QImage image(int(200.0 * kScale), int(2 * pageHeight * kScale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PageRenderer renderer(painter, kScale);
  renderer.draw(first);
  // The offset is in pixels, unlike the page's own coordinates: 50 mm at 10 pixels each puts the
  // second page at row 500 of the shared image.
  renderer.draw(second, QPointF(0, pageHeight * kScale));
  painter.end();

  const auto big = inkOf(image, QRectF(0, 0, 60, 12), red);
  const auto small = inkOf(image, QRectF(70, 0, 60, 12), blue);
  ASSERT_GE(big.first, 0);
  ASSERT_GE(small.first, 0);
  const int bigWidth = big.second - big.first, smallWidth = small.second - small.first;
  EXPECT_LT(smallWidth, bigWidth * 0.7) << "the same text in a smaller font";
  EXPECT_NEAR((big.first + big.second) / 2.0 / kScale, 30.0, 0.5) << "centred on the first page";
  EXPECT_NEAR(small.first / kScale, 70.0, 1.0);

  const auto right = inkOf(image, QRectF(0, pageHeight, 60, 12), blue);
  ASSERT_GE(right.first, 0) << "the small font's text in blue on the second page";
  EXPECT_NEAR(right.second - right.first, smallWidth, 2) << "in the small font";
  EXPECT_NEAR(right.second / kScale, 60.0, 1.0) << "right-aligned in its own box";
  // Red was the colour of the text at this same place on the first page.
  EXPECT_EQ(inkOf(image, QRectF(0, pageHeight, 60, 12), red).first, -1);

  const auto left = inkOf(image, QRectF(70, pageHeight, 60, 12), red);
  ASSERT_GE(left.first, 0) << "the big font's text in red on the second page";
  EXPECT_NEAR(left.second - left.first, bigWidth, 2) << "in the big font";
  EXPECT_NEAR(left.first / kScale, 70.0, 1.0) << "left-aligned in its own box";

  const auto tabbed = inkOf(image, QRectF(0, pageHeight + 20, 60, 12), red);
  ASSERT_GE(tabbed.first, 0) << "a text with a tab is drawn too";
  // One W is about a third of the width of WWW, so an extent beyond two thirds needs the letter on
  // each side of the tab.
  EXPECT_GT(tabbed.second - tabbed.first, bigWidth / 3 * 2) << "both of its letters";
  const auto tabbedRows = inkRowsOf(image, QRectF(0, pageHeight + 20, 60, 12), red);
  const auto shapedRows = inkRowsOf(image, QRectF(70, pageHeight + 20, 60, 12), red);
  ASSERT_GE(shapedRows.first, 0);
  // Both texts have the same letter, font and box top, so their rows, each counted from the top of
  // its box, can be compared directly.
  EXPECT_NEAR(shapedRows.first, tabbedRows.first, 1) << "on the painter's own baseline";
  EXPECT_NEAR(shapedRows.second, tabbedRows.second, 1) << "on the painter's own baseline";
}

}  // namespace
}  // namespace korva::report::test
