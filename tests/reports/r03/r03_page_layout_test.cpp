// How R03's captions and legends sit on its pages on a busy day: a long destination caption wraps
// inside the page header without a code lost or a text printed over another, each lot's legends
// stay whole under their titles, and values keep clear of their cells' rules.
#include <gtest/gtest.h>

#include "platform/report/text_clearance.h"
#include "platform/report/text_measurer.h"
#include "printed_r03.h"
#include "run_r03.h"

namespace korva::reports::test {
namespace {

// Room the layout keeps between a value and its cell's rules.
constexpr double kCellClearance = 0.3;
// Where the page header's values start: the left margin and the values' column.
constexpr double kValueLeft = 6.35 + 29.5;

// The plant's destination codes of the demo day, then codes no animal carries: 60 in all.
QStringList manyDestinations() {
  QStringList codes{QStringLiteral("UE"),  QStringLiteral("CHL"), QStringLiteral("RUS"),
                    QStringLiteral("CHN"), QStringLiteral("ARA"), QStringLiteral("MI")};
  for (int code = 1; codes.size() < 60; ++code)
    codes << QStringLiteral("X%1").arg(code, 2, 10, QLatin1Char('0'));
  return codes;
}

// The page header's frame: the first rectangle across the page's full width.
report::RectItem headerFrame(const report::Page& page) {
  for (const report::Item& item : page.items)
    if (const auto* rect = std::get_if<report::RectItem>(&item))
      if (rect->rect.width() > 280.0) return *rect;
  ADD_FAILURE() << "no header frame";
  return {};
}

class R03OnABusyDay : public ::testing::Test {
 protected:
  PlantSession session{BusyDayFile()};
  R03Runner runner;
  report::QtTextMeasurer measurer;
};

TEST_F(R03OnABusyDay, ALongDestinationCaptionWrapsInsideTheHeaderOnEveryPage) {
  R03Options options;
  options.destinations = manyDestinations();
  const std::vector<report::Page> pages = runner.pages(options);
  ASSERT_GT(pages.size(), 1u);
  const QString expected = manyDestinations().join(QStringLiteral(", "));
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
    const report::Page& laid = pages[static_cast<size_t>(page - 1)];
    const report::RectItem frame = headerFrame(laid);
    QStringList caption;
    bool below = false;
    for (const report::Item& item : laid.items) {
      const auto* text = std::get_if<report::TextItem>(&item);
      if (!text) continue;
      if (text->text == QStringLiteral("Habilitação:")) below = true;
      if (below && std::abs(text->rect.left() - kValueLeft) < 1e-6 && text->rect.top() < frame.rect.bottom())
        caption << text->text;
      if (text->rect.top() > frame.rect.top() && text->rect.top() < frame.rect.bottom()) {
        EXPECT_LE(text->rect.bottom(), frame.rect.bottom() + 1e-6)
            << "page " << page << ", inside the frame: " << text->text.toStdString();
      }
    }
    EXPECT_EQ(caption.join(QLatin1Char(' ')), expected) << "page " << page;
    EXPECT_GT(caption.size(), 1) << "the caption wraps";
    EXPECT_TRUE(report::test::overprintedTexts(laid, measurer, frame.rect.top(), frame.rect.bottom()).empty())
        << "page " << page;
  }
  EXPECT_TRUE(report::test::textsCrowdingRules(pages, measurer, 0.0).empty()) << "no text over a frame";
}

TEST_F(R03OnABusyDay, EachLegendStaysWholeUnderItsTitle) {
  const std::vector<report::Page> pages = runner.pages({});
  const std::vector<TextOnPage> texts = Texts(pages);
  int legends = 0;
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    // A legend's title stands over "Código"; the column title of the same name does not.
    const QString& title = texts[i].item.text;
    const bool legend =
        (title == QStringLiteral("Habilitações") || title == QStringLiteral("Motivo Desclassificação")) &&
        texts[i + 1].item.text == QStringLiteral("Código");
    if (!legend) continue;
    ++legends;
    size_t end = i + 1;
    while (end < texts.size() && texts[end].item.text != QStringLiteral("Total")) ++end;
    ASSERT_LT(end + 1, texts.size());
    for (size_t row = i; row <= end + 1; ++row)
      EXPECT_EQ(texts[row].pagina, texts[i].pagina)
          << "legend \"" << title.toStdString() << "\" on page " << texts[i].pagina << ": \""
          << texts[row].item.text.toStdString() << "\"";
  }
  EXPECT_GT(legends, 20) << "two legends for most lots";
}

TEST_F(R03OnABusyDay, ValuesKeepClearOfTheirCellsRules) {
  const auto crowded = report::test::textsCrowdingRules(runner.pages({}), measurer, kCellClearance);
  EXPECT_TRUE(crowded.empty()) << crowded.size()
                               << " texts, the first: " << ::testing::PrintToString(crowded.front());
}

}  // namespace
}  // namespace korva::reports::test
