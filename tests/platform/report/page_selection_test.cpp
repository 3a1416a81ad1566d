// Texts picked by a selection rectangle: those whose drawn characters it touches (not the empty
// part of their box), in reading order, and copied one line per line with tabs between texts.
#include "platform/report/page_selection.h"

#include <gtest/gtest.h>

#include "platform/report/text_measurer.h"

namespace korva::report {
namespace {

TextItem text(const char* value, QRectF rect, Alignment alignment = Alignment::Left) {
  TextItem t;
  t.text = QString::fromUtf8(value);
  t.rect = rect;
  t.alignment = alignment;
  t.font = FontStyle{QStringLiteral("Arial"), 8.0};
  return t;
}

// A lot heading and two rows of a table; the items in an order other than reading order. Every
// text here is narrower than 20 mm at 8 points.
Page samplePage() {
  Page page;
  page.items = {text("Linha 2", QRectF(40, 30, 40, 4)),
                text("002", QRectF(10, 30, 20, 4)),
                text("Linha 1", QRectF(40, 25, 40, 4)),
                text("001", QRectF(10, 25.3, 20, 4)),  // a little lower, still on the line
                text("Lote:", QRectF(10, 10, 20, 4)),
                text("", QRectF(40, 10, 40, 4)),
                text("Total", QRectF(100, 10, 60, 4), Alignment::Right),
                RectItem{QRectF(0, 0, 200, 50), QColor()}};
  return page;
}

TEST(PageSelection, TextsUnderTheAreaAreCopiedLineByLine) {
  struct Case {
    const char* name;
    QRectF area;
    const char* copied;
  };
  const Case cases[] = {
      {"the two rows", QRectF(5, 24, 60, 9), "001\tLinha 1\n002\tLinha 2"},
      {"dragged up and left", QRectF(65, 33, -60, -9), "001\tLinha 1\n002\tLinha 2"},
      {"a line crossed without height", QRectF(5, 27, 50, 0), "001\tLinha 1"},
      {"one cell", QRectF(12, 31, 2, 1), "002"},
      {"the heading line, the empty text left out", QRectF(5, 9, 200, 3), "Lote:\tTotal"},
      // The right-aligned text is drawn at the right of its 60 mm box.
      {"the empty left part of a right-aligned box", QRectF(100, 9, 20, 3), ""},
      {"nothing", QRectF(5, 40, 100, 5), ""},
  };
  QtTextMeasurer measurer;
  const Page page = samplePage();
  for (const Case& c : cases)
    EXPECT_EQ(selectionText(textsUnder(page, c.area, measurer)).toStdString(), c.copied) << c.name;
}

}  // namespace
}  // namespace korva::report
