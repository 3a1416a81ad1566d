// Finding text in the preview: the rules that pick the hit shown, and the real window over a
// three-page report (Ctrl+F, typing, F3 and Shift+F3, Enter, the counter, closing).
#include "ui/framework/preview_find.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/report/components.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/toolkit/modal_driver.h"
#include "ui/framework/tcf_preview7.h"

using korva::report::PageViewer;
using korva::toolkit::Form;
using korva::toolkit::ScopedModalDriver;
using korva::ui::PreviewFind;

namespace {

TEST(PreviewFindRules, StartsOnThePageBeingReadAndGoesRoundTheEnds) {
  PreviewFind find;
  EXPECT_EQ(find.counterText(), QString()) << "nothing searched yet";
  // Hits on pages 0, 0, 2, 3 (from 0); the reader is on page 1: the first hit on or after it.
  EXPECT_EQ(find.start({0, 0, 2, 3}, 1), 2);
  EXPECT_EQ(find.counterText(), QStringLiteral("3 de 4"));
  EXPECT_EQ(find.next(), 3);
  EXPECT_EQ(find.next(), 0) << "past the last hit comes the first";
  EXPECT_EQ(find.previous(), 3) << "before the first comes the last";
  // The reader past every hit: the search starts again from the top.
  EXPECT_EQ(find.start({0, 1}, 5), 0);
  EXPECT_EQ(find.start({}, 0), -1);
  EXPECT_EQ(find.counterText(), QStringLiteral("Nenhuma ocorrência"));
  EXPECT_EQ(find.next(), -1);
  find.clear();
  EXPECT_EQ(find.counterText(), QString());
}

// 150 animals in lots of ten ("Lote 1" .. "Lote 15") under a page header with an accent, on
// about three pages.
struct LotReport {
  korva::report::TablePipeline rows{QStringLiteral("animais"),
                                    {QStringLiteral("SEQ"), QStringLiteral("LOTE")}};
  korva::report::Report report{QStringLiteral("ppReport1")};

  LotReport() {
    for (int i = 1; i <= 150; ++i) rows.addRow({i, QStringLiteral("Lote %1").arg((i - 1) / 10 + 1)});
    report.page = korva::report::PageSetup::a4(korva::report::PageSetup::Orientation::Portrait);
    report.pipeline = &rows;
    report.addPageHeader(15.0)
        .add<korva::report::Label>(QStringLiteral("lblTitulo"), QStringLiteral("Relação de Lotes"))
        ->setGeometry(0, 2, 150, 6);
    report.detail().height = 5.0;
    report.detail()
        .add<korva::report::DataText>(QStringLiteral("txtSeq"), &rows, QStringLiteral("SEQ"))
        ->setGeometry(0, 0, 20, 5);
    report.detail()
        .add<korva::report::DataText>(QStringLiteral("txtLote"), &rows, QStringLiteral("LOTE"))
        ->setGeometry(25, 0, 60, 5);
  }
};

// The page (from 1) where a text first stands, read off the pages themselves.
int firstPageWith(const PageViewer& viewer, const QString& text) {
  for (int p = 0; p < viewer.pageCount(); ++p)
    for (const auto& item : viewer.pages()[size_t(p)].items)
      if (const auto* t = std::get_if<korva::report::TextItem>(&item); t && t->text == text) return p + 1;
  return 0;
}

class PreviewFindTest : public ::testing::Test {
 protected:
  void runPreview(const std::function<void()>& steps) {
    ScopedModalDriver driver([&](Form& form) {
      form.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      ASSERT_TRUE(QTest::qWaitFor([&] { return preview->executed(); })) << "no pages";
      steps();
    });
    preview->Execute(&data.report);
  }
  void type(const QString& text) {
    preview->findText->selectAll();
    QTest::keyClicks(preview->findText, text);
  }
  PageViewer& viewer() { return *preview->ppViewer1; }

  LotReport data;
  TCF_Preview7* preview = Form::create<TCF_Preview7>();
  void TearDown() override { delete preview; }
};

TEST_F(PreviewFindTest, HitsOnThreePagesAreCountedShownAndWalkedWithF3) {
  runPreview([&] {
    ASSERT_GE(viewer().pageCount(), 3);
    EXPECT_FALSE(preview->findBar->isVisible());
    QTest::keyClick(preview, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(preview->findBar->isVisible());
    EXPECT_TRUE(preview->findText->hasFocus());

    // "lote 1" stands in Lote 1 and Lote 10 to 15: 10 + 60 rows, case aside.
    type(QStringLiteral("lote 1"));
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("1 de 70"));
    EXPECT_EQ(viewer().currentPage(), 1);
    for (int i = 0; i < 10; ++i) QTest::keyClick(preview, Qt::Key_F3);
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("11 de 70"));
    EXPECT_EQ(viewer().currentPage(), firstPageWith(viewer(), QStringLiteral("Lote 10")));
    EXPECT_GE(viewer().currentPage(), 2);
    QTest::keyClick(preview, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("10 de 70"));
    EXPECT_EQ(viewer().currentPage(), 1);
    // Before the first comes the last, on the last page.
    for (int i = 0; i < 10; ++i) QTest::keyClick(preview->findText, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("70 de 70"));
    EXPECT_EQ(viewer().currentPage(), viewer().pageCount());
    QTest::keyClick(preview->findText, Qt::Key_Return);
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("1 de 70"));
    EXPECT_EQ(viewer().currentPage(), 1);
  });
}

TEST_F(PreviewFindTest, AccentsAndCaseDoNotMatterAndNothingFoundIsSaid) {
  runPreview([&] {
    QTest::keyClick(preview, Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("RELACAO"));
    // The page header stands once on every page.
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("1 de %1").arg(viewer().pageCount()));
    ASSERT_EQ(viewer().searchHits().size(), size_t(viewer().pageCount()));
    // The mark stands over the header's first word: where the left-aligned text starts, on its line,
    // narrower than the whole text.
    const QRectF box = viewer().searchHits()[0].rect;
    const korva::report::TextItem* header = nullptr;
    for (const auto& item : viewer().pages()[0].items)
      if (const auto* t = std::get_if<korva::report::TextItem>(&item);
          t && t->text == QStringLiteral("Relação de Lotes"))
        header = t;
    ASSERT_NE(header, nullptr);
    EXPECT_NEAR(box.left(), header->rect.left(), 0.01);
    EXPECT_NEAR(box.top(), header->rect.top(), 0.01);
    EXPECT_GT(box.width(), 5.0);
    EXPECT_LT(box.width(), header->rect.width() / 2);
    type(QStringLiteral("boi"));
    EXPECT_EQ(preview->findCounter->text(), QStringLiteral("Nenhuma ocorrência"));
    EXPECT_TRUE(viewer().searchHits().empty());
  });
}

TEST_F(PreviewFindTest, ClosingTheBarTakesTheMarksAwayAndGivesThePageBoxTheFocus) {
  runPreview([&] {
    QTest::keyClick(preview, Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("lote 15"));
    ASSERT_EQ(viewer().searchHits().size(), 10u);
    QTest::mouseClick(preview->findClose, Qt::LeftButton);
    EXPECT_FALSE(preview->findBar->isVisible());
    EXPECT_TRUE(viewer().searchHits().empty());
    EXPECT_TRUE(preview->NumEdit1->hasFocus());
    // F3 opens it again with the text kept, searched anew.
    QTest::keyClick(preview, Qt::Key_F3);
    EXPECT_TRUE(preview->findBar->isVisible());
    EXPECT_EQ(viewer().searchHits().size(), 10u);
  });
}

// What the reader sees: the hit shown marked orange over the white page, the others yellow.
TEST_F(PreviewFindTest, TheHitsAreMarkedOnThePage) {
  QImage shot;
  QPoint current, other;
  runPreview([&] {
    QTest::keyClick(preview, Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("lote 2"));
    ASSERT_GE(viewer().searchHits().size(), 2u);
    auto inside = [&](int hit) {
      const QRectF box = viewer().viewportRect(viewer().searchHits()[size_t(hit)].rect);
      return viewer().viewport()->mapTo(preview, box.topLeft().toPoint() + QPoint(2, 1));
    };
    current = inside(0);
    other = inside(1);
    shot = preview->grab().toImage();
  });
  const QString folder =
      qEnvironmentVariable("KORVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  ASSERT_TRUE(shot.save(folder + QStringLiteral("/preview_find.png")));
  const QColor orange = shot.pixelColor(current), yellow = shot.pixelColor(other);
  EXPECT_GT(orange.red(), 240);
  EXPECT_LT(orange.green(), 220) << "orange, not the white page";
  EXPECT_LT(orange.blue(), 160);
  EXPECT_GT(yellow.green(), orange.green()) << "the other hits lighter";
  EXPECT_LT(yellow.blue(), 200);
}

}  // namespace
