// Finding text in laid-out pages: accents and case aside, every occurrence in drawing order, each
// marked where the renderer draws its characters.
#include "platform/report/page_search.h"

#include <gtest/gtest.h>

#include "platform/report/text_measurer.h"

namespace korva::report {
namespace {

TEST(SearchKey, AccentsAndCaseAreSetAside) {
  struct Case {
    const char* text;
    const char* key;
  };
  for (const Case& c : {Case{"Ação", "acao"}, Case{"SÃO PAULO", "sao paulo"},
                        Case{"Câmara 105", "camara 105"}, Case{"pH ≥ 5,8", "ph ≥ 5,8"}, Case{"", ""}})
    EXPECT_EQ(searchKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
}

TextItem text(const char* value, QRectF rect, Alignment alignment = Alignment::Left) {
  TextItem t;
  t.text = QString::fromUtf8(value);
  t.rect = rect;
  t.alignment = alignment;
  t.font = FontStyle{QStringLiteral("Arial"), 8.0};
  return t;
}

TEST(FindInPages, EveryOccurrenceInPageAndDrawingOrderWhereItIsDrawn) {
  QtTextMeasurer measurer;
  std::vector<Page> pages(2);
  pages[0].items = {text("Câmara 105", QRectF(10, 10, 50, 4)),
                    text("CAMARA", QRectF(100, 10, 40, 4), Alignment::Right),
                    RectItem{QRectF(0, 0, 5, 5), Qt::red}};
  pages[1].items = {text("câmara e camara", QRectF(10, 20, 80, 4), Alignment::Center)};
  const std::vector<SearchHit> hits = findInPages(pages, QStringLiteral("camara"), measurer);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].page, 0);
  EXPECT_EQ(hits[1].page, 0);
  EXPECT_EQ(hits[2].page, 1);
  EXPECT_EQ(hits[3].page, 1);
  // A left-aligned text starts at its box's left; a right-aligned one ends at its box's right.
  EXPECT_NEAR(hits[0].rect.left(), 10.0, 1e-9);
  EXPECT_LT(hits[0].rect.right(), 60.0);
  EXPECT_NEAR(hits[1].rect.right(), 140.0, 1e-9);
  EXPECT_GT(hits[1].rect.left(), 100.0) << "six capitals are narrower than the 40 mm box";
  // Two in one centred text: side by side, inside the box, the first one left of the second.
  EXPECT_GT(hits[2].rect.left(), 10.0);
  EXPECT_LT(hits[2].rect.right(), hits[3].rect.left());
  EXPECT_LT(hits[3].rect.right(), 90.0);
  EXPECT_NEAR(hits[2].rect.top(), 20.0, 1e-9);
}

TEST(FindInPages, AnEmptyTextFindsNothing) {
  QtTextMeasurer measurer;
  std::vector<Page> pages(1);
  pages[0].items = {text("Lote 1", QRectF(0, 0, 20, 4))};
  EXPECT_TRUE(findInPages(pages, QString(), measurer).empty());
  EXPECT_TRUE(findInPages(pages, QStringLiteral("Lote 2"), measurer).empty());
}

}  // namespace
}  // namespace korva::report
