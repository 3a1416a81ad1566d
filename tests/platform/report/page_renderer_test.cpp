// The renderer keeps the fonts and text widths it has set up while it draws a page: each text must
// still come out in its own font, colour and place, whatever was drawn before it.
#include "platform/report/page_renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/report/display_list.h"

namespace korva::report::test {
namespace {

constexpr double kScale = 10.0;  // pixels per millimetre

// The rectangle has a fixed 60 x 12 mm size. The cases below stand 15 mm apart, so 3 mm of white
// separates neighbours and the scan of one text cannot pick up ink from another.
TextItem text(const QString& value, double left, double top, double size, QColor color, Alignment alignment) {
  TextItem item;
  item.rect = QRectF(left, top, 60.0, 12.0);
  item.text = value;
  item.font = FontSpec{QStringLiteral("Arial"), size, false, false};
  item.color = color;
  item.alignment = alignment;
  return item;
}

// The horizontal extent of the pixels of `color` inside a rectangle given in millimetres.
std::pair<int, int> inkOf(const QImage& image, const QRectF& mm, QColor color) {
  // Both ends stay at -1 when no pixel matches, which is how callers tell missing ink from ink in
  // column 0.
  int from = -1, to = -1;
  const QRect box(int(mm.left() * kScale), int(mm.top() * kScale), int(mm.width() * kScale),
                  int(mm.height() * kScale));
  // QRect::right() and bottom() name the last pixel inside the box, hence the inclusive loops.
  // Columns run left to right, so the first hit fixes the left end and later hits push the right
  // end out. One matching pixel settles a column.
  for (int x = box.left(); x <= box.right(); ++x) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const QColor pixel = image.pixelColor(x, y);
      // The tolerance lets in the darker part of smoothed glyph edges: for red (220, 0, 0) a pixel
      // passes with red above 160 and green and blue below 60.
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

TEST(PageRenderer, EachTextKeepsItsOwnFontColourAndAlignmentWhateverCameBefore) {
  Page page{200.0, 100.0, {}};
  const QColor red(220, 0, 0), blue(0, 0, 220);
  struct Case {
    const char* why;
    TextItem item;
  };
  const Case cases[] = {
      {"first text, centred", text(QStringLiteral("WWW"), 0, 0, 20, red, Alignment::Center)},
      {"after a frame in another colour",
       text(QStringLiteral("WWW"), 0, 15, 20, Qt::black, Alignment::Center)},
      {"another font, right-aligned", text(QStringLiteral("WWW"), 0, 30, 10, red, Alignment::Right)},
      {"the first font again", text(QStringLiteral("WWW"), 0, 45, 20, red, Alignment::Center)},
      {"the first font, left-aligned", text(QStringLiteral("WWW"), 0, 60, 20, red, Alignment::Left)},
  };
  // Items are kept in drawing order. The blue frame has to come right after the first text, so
  // that its pen is the last thing set up before the black text.
  page.items.push_back(cases[0].item);
  page.items.push_back(RectItem{QRectF(70, 15, 20, 10), QColor(), blue, 1.0});
  for (size_t i = 1; i < std::size(cases); ++i) page.items.push_back(cases[i].item);

  QImage image(int(page.widthMm * kScale), int(page.heightMm * kScale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PageRenderer::render(page, painter, kScale);
  painter.end();

  // The first text gives the reference width in pixels. Without the assertion, a text that was not
  // drawn would give -1 - (-1) = 0 and the later comparisons would mean nothing.
  const auto first = inkOf(image, cases[0].item.rect, red);
  ASSERT_GE(first.first, 0);
  const int width = first.second - first.first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto ink = inkOf(image, c.item.rect, c.item.color);
    ASSERT_GE(ink.first, 0) << "drawn in its own colour";
    const double left = ink.first / kScale, right = ink.second / kScale;
    const double centre = (left + right) / 2;
    // The same three letters at 20 points must match the reference within 2 pixels. At 10 points
    // they take about half of it, so 0.7 separates the two sizes clearly.
    if (c.item.font.pointSize == 20)
      EXPECT_NEAR(ink.second - ink.first, width, 2) << "its own font";
    else
      EXPECT_LT(ink.second - ink.first, width * 0.7) << "its own, smaller font";
    switch (c.item.alignment) {
      case Alignment::Center:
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
  // The frame starts at 70 mm and this rectangle ends at 60 mm, so blue found here could only come
  // from the text. Black text does not count as blue, since the blue channels differ by 220.
  EXPECT_EQ(inkOf(image, QRectF(0, 15, 60, 12), blue).first, -1)
      << "the frame's pen does not stay on the text";
}

}  // namespace
}  // namespace korva::report::test
