// TCF_Preview7 over the real page viewer and a small two-page report: pages produced once per
// showing, navigation by buttons, typed page and keys, zoom list, context menu and its shortcuts,
// printing through the print dialog, and a screenshot of the window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimeZone>
#include <QWheelEvent>
#include <cmath>
#include <stdexcept>

#include "platform/report/components.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/beep.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "platform/toolkit/save_file_dialog.h"
#include "preview_test_support.h"
#include "support/caption_ink.h"
#include "support/test_paths.h"
#include "ui/framework/preview_navigation.h"
#include "ui/framework/tcf_preview7.h"
#include "window_test_support.h"

using korva::report::PageViewer;
using korva::toolkit::Form;
using korva::toolkit::MessageRequest;
using korva::toolkit::ScopedMessageBoxHandler;
using korva::toolkit::ScopedModalDriver;

namespace {

// Two pages of lots: a page header, one detail line per animal and "Página N de M" at the foot.
struct TwoPageReport {
  // Declared before the report, which keeps pointers to it, so the rows are destroyed after the
  // report. The struct has to stay where it was built: in a copy those pointers, and the `this`
  // held by beforePrint, would still mean the first object.
  korva::report::TablePipeline rows{QStringLiteral("animais"),
                                    {QStringLiteral("SEQ"), QStringLiteral("LOTE")}};
  korva::report::Report report{QStringLiteral("ppReport1")};
  // Attempts to produce the pages, failed ones included, because the count goes up before the
  // throw.
  int productions = 0;
  // How many of the coming attempts throw. A test sets it before the preview is shown; it counts
  // down to 0, and from there productions succeed.
  int failuresLeft = 0;

  TwoPageReport() {
    // The body of a page is 297 - 2 x 6.35 - 15 - 8 = 261.3 mm, so 52 rows of 5 mm fit on page 1
    // and 18 go to page 2. Lots come from integer division: animal 10 gives 9 / 10 + 1 = 1, animal
    // 11 gives 2 and animal 70 gives 7.
    for (int i = 1; i <= 70; ++i) rows.addRow({i, QStringLiteral("Lote %1").arg((i - 1) / 10 + 1)});
    report.page = korva::report::PageSetup::a4(korva::report::PageSetup::Orientation::Portrait);
    report.pipeline = &rows;
    report.addPageHeader(15.0)
        .add<korva::report::Label>(QStringLiteral("lblTitulo"),
                                   QStringLiteral("Monitoramento - Calha de Sangria"))
        ->setGeometry(0, 2, 150, 6);
    // The variable is given the report because the "M" of "Página N de M" is a fact of the whole
    // report, not of the page being laid out.
    auto* foot = report.addPageFooter(8.0).add<korva::report::SystemVariable>(
        QStringLiteral("svPagina"), korva::report::SystemVariable::Variable::PageOfCount, &report);
    foot->setGeometry(120, 1, 70, 5);
    report.detail().height = 5.0;
    report.detail()
        .add<korva::report::DataText>(QStringLiteral("txtSeq"), &rows, QStringLiteral("SEQ"))
        ->setGeometry(0, 0, 20, 5);
    report.detail()
        .add<korva::report::DataText>(QStringLiteral("txtLote"), &rows, QStringLiteral("LOTE"))
        ->setGeometry(25, 0, 60, 5);
    // Counting and failing both hang on the start of a production. With failuresLeft at 1 the
    // first attempt is counted and throws, the second is counted and goes through, which leaves
    // productions at 2.
    report.beforePrint = [this] {
      ++productions;
      if (failuresLeft > 0) {
        --failuresLeft;
        throw std::runtime_error("ORA-00942: a tabela ou view não existe");
      }
    };
  }
};

// Takes the place of the real message box, which would wait for a person, and keeps the requests
// for the test to read. The vector stands before the seam because the seam's function writes to
// it: members are destroyed in reverse, so the seam goes first.
struct RecordedBoxes {
  std::vector<MessageRequest> boxes;
  ScopedMessageBoxHandler seam{[this](const MessageRequest& r) { boxes.push_back(r); }};
};

// Lets the window become active, as the user's desktop would, so the page box gets the focus.
void activate(Form& form) {
  form.activateWindow();
  // The wait is needed because activation is settled by the window system, not by the call above.
  // ASSERT returns from the function it stands in, so this helper has to be void.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace

// GoogleTest builds a new fixture for each test, so the counters start at 0, the preview has not
// been shown and no box is recorded. Tests act inside runPreview and check there what exists only
// while the window is open; what outlasts the window can be checked afterwards.
class PreviewTest : public ::testing::Test {
 protected:
  // Shows the preview modally; `steps` acts as the user while it is open, then it is closed.
  void runPreview(const std::function<void()>& steps) {
    // The driver has to exist before Execute is called, since Execute keeps control until the
    // window closes and the steps can run only from within it.
    ScopedModalDriver driver([&](Form& form) {
      ASSERT_EQ(&form, preview);
      activate(form);
      steps();
    });
    // Returns after the window has closed, so the locals that the steps capture by reference are
    // still alive while they run, and the results are in place for the lines after runPreview.
    preview->Execute(&data.report);
  }
  PageViewer& viewer() { return *preview->ppViewer1; }
  // The largest vertical position: a page 1700 pixels tall in a view of 600 can be scrolled down
  // to 1100. It changes with the zoom, so it is computed at each call and must not be kept across
  // a zoom.
  int bottom() { return viewer().verticalRange() - viewer().visibleHeight(); }

  TwoPageReport data;
  // A plain pointer owned by the fixture and deleted in TearDown. It can be shown more than once
  // in a test.
  TCF_Preview7* preview = Form::create<TCF_Preview7>();
  RecordedBoxes recorded;

  // TearDown runs before the members are destroyed, so the preview goes while the report it was
  // showing still exists.
  void TearDown() override { delete preview; }
};

// Nothing here asks for pages: activating the window gives the page box the focus, and that first
// entry produces them. The later return from the zoom list is a second entry and must leave the
// count at 1.
TEST_F(PreviewTest, PagesAreProducedOnceWhenThePageBoxFirstGetsTheFocus) {
  runPreview([&] {
    EXPECT_EQ(data.productions, 1);
    EXPECT_TRUE(preview->executed());
    EXPECT_TRUE(preview->NumEdit1->hasFocus());
    EXPECT_EQ(viewer().pageCount(), 2);
    EXPECT_EQ(preview->NumEdit1->text(), QStringLiteral("1"));
    EXPECT_EQ(preview->L_Status->text(), QStringLiteral("Página 1 de 2"));

    // Choosing a zoom with the keyboard applies it and sends the focus back to the page box.
    QTest::keyClick(preview->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(preview->AdrockComboBox1->hasFocus());
    // One step down from the first item, "Largura da Página", lands on the second. The choice
    // takes effect at once, without Enter, and by itself moves the focus away from the list.
    QTest::keyClick(preview->AdrockComboBox1, Qt::Key_Down);
    EXPECT_EQ(preview->AdrockComboBox1->currentText(), QStringLiteral("Página Inteira"));
    EXPECT_EQ(viewer().zoomMode(), PageViewer::ZoomMode::WholePage);
    EXPECT_TRUE(preview->NumEdit1->hasFocus());
    EXPECT_EQ(data.productions, 1) << "re-entering the page box produces nothing";
  });
  EXPECT_FALSE(preview->isVisible());
}

TEST_F(PreviewTest, EachShowingProducesThePagesAgain) {
  runPreview([] {});
  // The same window over the same report, shown a second time. A count of 2 shows that "once"
  // holds for a showing and not for the life of the window; the zoom list stands at its first item
  // again.
  runPreview([&] { EXPECT_EQ(preview->AdrockComboBox1->currentIndex(), 0); });
  EXPECT_EQ(data.productions, 2);
}

TEST_F(PreviewTest, FailedProductionIsShownAndTheNextEntryTriesAgain) {
  // Makes the production set off by the first focus throw, before any page exists. The exception
  // has to end as an error box and not leave the preview, or runPreview would throw.
  data.failuresLeft = 1;
  runPreview([&] {
    ASSERT_EQ(recorded.boxes.size(), 1u);
    EXPECT_EQ(recorded.boxes[0].kind, korva::toolkit::MessageKind::Error);
    EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("ORA-00942: a tabela ou view não existe"));
    EXPECT_FALSE(preview->executed());
    EXPECT_EQ(viewer().pageCount(), 0);

    // The retry is tied to the box getting the focus, so the focus has to leave it first and then
    // come back.
    QTest::keyClick(preview->NumEdit1, Qt::Key_Z, Qt::ControlModifier);         // to the zoom list
    QTest::keyClick(preview->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);  // back to the page box
    EXPECT_TRUE(preview->executed());
    EXPECT_EQ(viewer().pageCount(), 2);
  });
  // One attempt that threw and one that made the pages; the counter is raised before the throw.
  EXPECT_EQ(data.productions, 2);
}

TEST_F(PreviewTest, NavigationButtonsMoveThroughThePagesAndTheBoxFollows) {
  // With two pages, next and last both land on page 2, first and previous both on page 1. The
  // clicks run next, first, last, previous, so the page goes 2, 1, 2, 1 and a button that did
  // nothing would fail its own check.
  runPreview([&] {
    QTest::mouseClick(preview->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(preview->NumEdit1->text(), QStringLiteral("2"));
    QTest::mouseClick(preview->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(viewer().currentPage(), 1);
    QTest::mouseClick(preview->SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(viewer().currentPage(), 2);
    QTest::mouseClick(preview->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(preview->L_Status->text(), QStringLiteral("Página 1 de 2"));
  });
}

TEST_F(PreviewTest, TypedPageIsShownOnEnterAndOnLeavingTheBox) {
  runPreview([&] {
    korva::toolkit::ScopedBeepCounter beeps;
    // The box already holds "1"; with its text selected, the typed digit replaces it instead of
    // making a two-digit number.
    preview->NumEdit1->selectAll();
    QTest::keyClick(preview->NumEdit1, Qt::Key_2);
    QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(beeps.count(), 1) << "the box itself refuses the Enter character, as it always did";

    preview->NumEdit1->selectAll();
    QTest::keyClick(preview->NumEdit1, Qt::Key_1);
    // No Enter this time: losing the focus is enough to apply the number.
    QTest::keyClick(preview->NumEdit1, Qt::Key_Tab);  // leaves for the zoom list
    EXPECT_EQ(viewer().currentPage(), 1);
  });
}

TEST_F(PreviewTest, PageNumberBeyondAnIntegerIsAnErrorAndThePageStays) {
  runPreview([&] {
    // Starts from page 2, so that a page that stayed can be told from a fall back to page 1.
    viewer().lastPage();
    // Eleven digits, far above 2147483647, the largest 32-bit integer. The conversion has to fail
    // with a message that quotes the text as typed, and not wrap round to some other page.
    preview->NumEdit1->setText(QStringLiteral("99999999999"));
    QTest::keyClick(preview->NumEdit1, Qt::Key_Return);
    ASSERT_EQ(recorded.boxes.size(), 1u);
    EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("'99999999999' não é um valor inteiro válido."));
    EXPECT_EQ(viewer().currentPage(), 2);
  });
}

// Places on the page by name, because their pixel positions depend on the zoom and on the size of
// the view. The test turns them into numbers once the window is open.
enum class Spot { Top, Middle, Bottom };

// One row of the key table: where the viewer stands, the key pressed in the page box, and where
// the viewer must stand afterwards. Pages count from 1.
struct PreviewKeyCase {
  const char* name;
  int startPage;
  Spot startSpot;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int pageAfter;
  Spot spotAfter;  // Middle: start position moved by `steps` increments
  // Counted in vertical increments, negative for up, and read only when spotAfter is Middle.
  // Middle with 0 steps means that the position is kept, even if the page changes, as with
  // Ctrl+Home from page 2.
  int steps;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PreviewKeyCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PreviewKeyCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the preview fixture with a table row, so a key is tried on a window and a report of its
// own and no case depends on the one before.
class PreviewKeys : public PreviewTest, public ::testing::WithParamInterface<PreviewKeyCase> {};

TEST_P(PreviewKeys, KeyInThePageBoxMovesTheViewer) {
  const PreviewKeyCase& c = GetParam();
  runPreview([&] {
    korva::ui::applyPreviewZoom(viewer(), QStringLiteral("150%"));  // a page much taller than the view
    // The page is chosen before the position is set, so the start is right whatever a change of
    // page does to the scroll.
    viewer().gotoPage(c.startPage);
    const int middle = bottom() / 2;
    // Ten steps either way must stay clear of the ends, or the expected position would be cut off
    // there. Since middle is half of bottom, rounded down, there is at least as much room below it
    // as above, and one check covers both directions.
    ASSERT_GT(middle, 10 * viewer().verticalIncrement()) << "the page must be taller than the view";
    const int start = c.startSpot == Spot::Top ? 0 : c.startSpot == Spot::Bottom ? bottom() : middle;
    viewer().setVerticalPosition(start);
    const int startHorizontal = viewer().horizontalPosition();
    QTest::keyClick(preview->NumEdit1, c.key, c.modifiers);
    EXPECT_EQ(viewer().currentPage(), c.pageAfter) << c.name;
    // bottom() is asked again here, for the page shown after the key. Page Up from the top of page
    // 2 expects page 1 at bottom(); Page Down from the middle expects middle plus ten increments.
    const int expected = c.spotAfter == Spot::Top      ? 0
                         : c.spotAfter == Spot::Bottom ? bottom()
                                                       : middle + c.steps * viewer().verticalIncrement();
    EXPECT_EQ(viewer().verticalPosition(), expected) << c.name;
    // The keys in the table move up, down or between pages; Home and End in particular must not
    // scroll sideways.
    EXPECT_EQ(viewer().horizontalPosition(), startHorizontal) << c.name;
  });
}

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Cases are named by their index, because GoogleTest allows just letters, digits and underscores
// in such names and the descriptions hold spaces. A row put in the middle renumbers those after
// it, so new rows are best added at the end if tests are picked by number.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, PreviewKeys,
    ::testing::Values(
        PreviewKeyCase{"Page Down at the bottom goes to the top of the next page", 1, Spot::Bottom,
                       Qt::Key_PageDown, None, 2, Spot::Top, 0},
        PreviewKeyCase{"Page Down inside the page scrolls ten steps", 1, Spot::Middle, Qt::Key_PageDown, None,
                       1, Spot::Middle, 10},
        PreviewKeyCase{"Page Up at the top goes to the bottom of the previous page", 2, Spot::Top,
                       Qt::Key_PageUp, None, 1, Spot::Bottom, 0},
        PreviewKeyCase{"Page Up inside the page scrolls ten steps back", 2, Spot::Middle, Qt::Key_PageUp,
                       None, 2, Spot::Middle, -10},
        PreviewKeyCase{"Ctrl+Home goes to the first page", 2, Spot::Middle, Qt::Key_Home, Ctrl, 1,
                       Spot::Middle, 0},
        PreviewKeyCase{"Ctrl+Shift+Home scrolls to the top instead", 2, Spot::Middle, Qt::Key_Home,
                       Ctrl | Qt::ShiftModifier, 2, Spot::Top, 0},
        PreviewKeyCase{"Home scrolls to the top", 2, Spot::Middle, Qt::Key_Home, None, 2, Spot::Top, 0},
        PreviewKeyCase{"Ctrl+End goes to the last page", 1, Spot::Middle, Qt::Key_End, Ctrl, 2, Spot::Middle,
                       0},
        PreviewKeyCase{"End scrolls to the bottom", 1, Spot::Middle, Qt::Key_End, None, 1, Spot::Bottom, 0},
        PreviewKeyCase{"Down scrolls one step", 1, Spot::Middle, Qt::Key_Down, None, 1, Spot::Middle, 1},
        PreviewKeyCase{"Up scrolls one step back", 1, Spot::Middle, Qt::Key_Up, None, 1, Spot::Middle, -1}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(PreviewTest, LeftAndRightScrollSideways) {
  runPreview([&] {
    QTest::keyClick(preview->NumEdit1, Qt::Key_G, Qt::ControlModifier);
    korva::ui::applyPreviewZoom(viewer(), QStringLiteral("150%"));
    // Both presses of Right need room to take their full step; with less, the second would stop at
    // the edge and the sum below would not hold.
    ASSERT_GT(viewer().horizontalRange() - viewer().visibleWidth(), 2 * viewer().horizontalIncrement());
    QTest::keyClick(preview->NumEdit1, Qt::Key_Right);
    QTest::keyClick(preview->NumEdit1, Qt::Key_Right);
    // Counted from the left edge: 0 plus two steps, then one step back leaves one.
    EXPECT_EQ(viewer().horizontalPosition(), 2 * viewer().horizontalIncrement());
    QTest::keyClick(preview->NumEdit1, Qt::Key_Left);
    EXPECT_EQ(viewer().horizontalPosition(), viewer().horizontalIncrement());
  });
}

TEST(PreviewZoom, ListHoldsTheNineItemsAndEachSetsTheViewer) {
  PageViewer viewer;
  // This viewer is never shown, so it is given a size for the two modes that fit the page to the
  // view.
  viewer.resize(800, 600);
  const QStringList items = korva::ui::previewZoomItems();
  EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                                "75%", "100%", "150%"}));
  // What an item must set, in the order of the list. A percent of 0 means that it is not checked,
  // since the first two modes depend on the size of the view.
  struct Expected {
    PageViewer::ZoomMode mode;
    int percent;
  };
  // "Tamanho Normal" and "100%" are two items with the same effect, hence 100 both in the third
  // and in the eighth place.
  const Expected expected[] = {
      {PageViewer::ZoomMode::PageWidth, 0},    {PageViewer::ZoomMode::WholePage, 0},
      {PageViewer::ZoomMode::Percentage, 100}, {PageViewer::ZoomMode::Percentage, 10},
      {PageViewer::ZoomMode::Percentage, 25},  {PageViewer::ZoomMode::Percentage, 50},
      {PageViewer::ZoomMode::Percentage, 75},  {PageViewer::ZoomMode::Percentage, 100},
      {PageViewer::ZoomMode::Percentage, 150}};
  for (int i = 0; i < items.size(); ++i) {
    // Puts the viewer in a mode other than the expected one before applying an item, so an item
    // that did nothing would be noticed: "Largura da Página" starts from the whole page, the
    // others from page width.
    viewer.setZoomMode(i == 0 ? PageViewer::ZoomMode::WholePage : PageViewer::ZoomMode::PageWidth);
    ASSERT_TRUE(korva::ui::applyPreviewZoom(viewer, items[i]));
    EXPECT_EQ(viewer.zoomMode(), expected[i].mode) << items[i].toStdString();
    if (expected[i].percent) {
      EXPECT_NEAR(viewer.effectiveZoomPercent(), expected[i].percent, 0.01);
    }
  }
  // A well-formed percentage that is not in the list is refused, and the caller learns it from the
  // result.
  EXPECT_FALSE(korva::ui::applyPreviewZoom(viewer, QStringLiteral("200%")));
}

// Looks at the window as created, never shown, so the status line still holds its first text,
// "...". The "&" in a caption marks the letter of its access key.
TEST_F(PreviewTest, WindowLooksAsDefined) {
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visualização"));
  EXPECT_EQ(preview->B_Sair->text(), QStringLiteral("&Sair"));
  EXPECT_EQ(preview->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
  EXPECT_EQ(preview->B_Imprime->text(), QStringLiteral("&Imprime"));
  EXPECT_EQ(preview->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
  EXPECT_EQ(preview->B_Sair->size(), QSize(65, 50));
  EXPECT_EQ(preview->ToolBar1->height(), 55);
  EXPECT_EQ(preview->Label2->text(), QStringLiteral("Paginação"));
  EXPECT_EQ(preview->Label3->text(), QStringLiteral("Zoom"));
  EXPECT_EQ(preview->SpeedButton3->toolTip(), QStringLiteral("Primeira página"));
  EXPECT_EQ(preview->SpeedButton4->toolTip(), QStringLiteral("Página anterior"));
  EXPECT_EQ(preview->SpeedButton5->toolTip(), QStringLiteral("Próxima página"));
  EXPECT_EQ(preview->SpeedButton6->toolTip(), QStringLiteral("Última página"));
  EXPECT_EQ(preview->NumEdit1->toolTip(), QStringLiteral("Ir para a página ..."));
  EXPECT_EQ(preview->NumEdit1->size(), QSize(34, 24));
  EXPECT_EQ(preview->NumEdit1->decimals(), 0);
  EXPECT_TRUE(preview->NumEdit1->font().bold());
  EXPECT_EQ(preview->AdrockComboBox1->toolTip(), QStringLiteral("Zoom"));
  EXPECT_EQ(preview->AdrockComboBox1->width(), 124);
  EXPECT_FALSE(preview->AdrockComboBox1->isEditable());
  EXPECT_EQ(preview->L_Status->text(), QStringLiteral("..."));
  EXPECT_EQ(preview->Panel1->height(), 15);
}

TEST_F(PreviewTest, CaptionsAreWholeUnderTheirIconsWithTheAccessKeyUnderlined) {
  runPreview([&] {
    // The pointer rests on the page, not on a button (a hovered flat button shades its panel).
    QTest::mouseMove(viewer().viewport(), viewer().viewport()->rect().center());
    EXPECT_TRUE(korva::test::captionDrawnWhole(*preview->B_Sair, QStringLiteral("preview_B_Sair")));
    EXPECT_TRUE(korva::test::captionDrawnWhole(*preview->B_Imprime, QStringLiteral("preview_B_Imprime")));
  });
}

TEST_F(PreviewTest, RightClickOpensTheMenuWithItsShortcuts) {
  runPreview([&] {
    const QPoint where(50, 50);
    // A context menu is asked for by an event of its own, so it is built here, with the same point
    // given in the viewport's and in the screen's coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, where, viewer().viewport()->mapToGlobal(where));
    QApplication::sendEvent(viewer().viewport(), &click);
    EXPECT_TRUE(preview->PopupMenu1->isVisible());
    QStringList items;
    // Flattens the menu to strings, so that texts, shortcuts and order are compared at once. An
    // action without a shortcut still gets its tab, which is why "Estrutura do relatório" ends in
    // one below.
    for (QAction* action : preview->PopupMenu1->actions())
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : action->text() + QLatin1Char('\t') + action->shortcut().toString());
    // The window's own items first, as they always were; what the preview offers besides comes
    // after them, past a separator.
    EXPECT_EQ(items.mid(0, 6), QStringList({"Imprime\tCtrl+P", "-", "Ir para página ...\tCtrl+G",
                                            "Zoom\tCtrl+Z", "-", "Sair\tEsc"}));
    // mid(6) takes the whole rest of the menu, so an item added to the menu later fails here until
    // it is listed.
    EXPECT_EQ(items.mid(6), QStringList({"-", "Salvar como PDF...\tCtrl+S", "Exportar para planilha...\t",
                                         "-", "Localizar...\tCtrl+F", "Estrutura do relatório\t"}));
    // An open popup would take the mouse and the keys, so it is closed before the steps end.
    preview->PopupMenu1->close();
  });
}

TEST_F(PreviewTest, EscClosesTheWindow) {
  // Starts at the value that fails, so the test cannot pass if the steps were never run.
  bool openAfterEsc = true;
  runPreview([&] {
    QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
    // Read while the steps run: afterwards runPreview has closed the window in any case, and a
    // hidden preview would prove nothing about Esc.
    openAfterEsc = preview->isVisible();
  });
  EXPECT_FALSE(openAfterEsc);
}

TEST_F(PreviewTest, EscWithTheZoomListOpenClosesOnlyTheList) {
  // Each flag starts at the value its check rejects, so a step left out by an early return shows
  // up as a failure and not as a pass.
  bool listOpened = false, listOpenAfterEsc = true, openAfterFirstEsc = false, openAfterSecondEsc = true;
  runPreview([&] {
    QComboBox* zoom = preview->AdrockComboBox1;
    zoom->setFocus(Qt::ShortcutFocusReason);
    QTest::keyClick(zoom, Qt::Key_Down, Qt::AltModifier);
    QWidget* list = QApplication::activePopupWidget();
    listOpened = list != nullptr && zoom->view()->isVisible();
    // Leaves the rest undone, because an Esc without the open list would go to the preview; the
    // ASSERT after runPreview then tells why.
    if (!listOpened) return;
    // The keys arrive as from the keyboard, at the window that has it: first the open list.
    ASSERT_NE(list->windowHandle(), nullptr);
    // Sent to the list's window and not to a widget, so Qt itself decides who gets the key. Sent
    // straight to the combo box it would bypass the popup.
    QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
    listOpenAfterEsc = zoom->view()->isVisible();
    openAfterFirstEsc = preview->isVisible();
    // A preview that is already closed can take no second Esc.
    if (!openAfterFirstEsc) return;
    // then the preview, whose list kept the focus (active again, as the desktop makes it).
    ASSERT_EQ(preview->focusWidget(), zoom);
    // Activation is a request that the window system answers later and may not grant the first
    // time, so it is repeated at each poll until the preview's window has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      if (QGuiApplication::focusWindow() != preview->windowHandle())
        preview->windowHandle()->requestActivate();
      return QGuiApplication::focusWindow() == preview->windowHandle();
    }));
    QTest::keyClick(zoom, Qt::Key_Escape);
    openAfterSecondEsc = preview->isVisible();
  });
  ASSERT_TRUE(listOpened) << "Alt+Down did not open the zoom list";
  EXPECT_FALSE(listOpenAfterEsc);
  EXPECT_TRUE(openAfterFirstEsc) << "the first Esc closed the preview with the list";
  EXPECT_FALSE(openAfterSecondEsc) << "the second Esc is the menu's Sair";
}

TEST_F(PreviewTest, CtrlPPrintsThroughThePrintDialog) {
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/calha.pdf");
  int dialogs = 0;
  // Stands in for the user at the print dialog: it turns the printer towards a PDF file, and
  // returning true accepts the dialog.
  korva::toolkit::ScopedPrintDialogHandler answer([&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  runPreview([&] { QTest::keyClick(preview->NumEdit1, Qt::Key_P, Qt::ControlModifier); });
  EXPECT_EQ(dialogs, 1);
  QProcess text;
  // The "-" makes pdftotext write to its standard output. The tool must be installed where the
  // test runs; if it cannot start, the wait returns false and the test fails.
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  // Animals 53 to 70 are on page 2, and lot 7 (61 to 70) with them. This text and the next can
  // come only from the second page, so they show that printing did not stop at the first.
  EXPECT_TRUE(printed.contains(QStringLiteral("Página 2 de 2")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Lote 7")));
}

TEST_F(PreviewTest, CancelledPrintDialogPrintsNothing) {
  korva::toolkit::ScopedPrintDialogHandler cancel([](QPrinter&) { return false; });
  runPreview([&] { QTest::mouseClick(preview->B_Imprime, Qt::LeftButton); });
  EXPECT_TRUE(recorded.boxes.empty());
  // The one production counted is that of the showing itself; printing would have started another.
  EXPECT_EQ(data.productions, 1) << "no production for the printer";
}

// A file that cannot be opened gives an empty array, so two missing files would compare as equal.
// Callers have to check the content of one of them first.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ctrl+S and the menu's item ask the save dialog in Portuguese and write the file printing to a
// PDF file writes (the batch command's way), byte for byte when the date is fixed.
TEST_F(PreviewTest, SaveAsPdfWritesTheFilePrintingToAPdfWrites) {
  data.report.documentTitle = QStringLiteral("Monitoramento - Calha de Sangria");
  // The moment of printing goes into the file, and two files written a second apart would differ
  // by it. Giving it in UTC keeps the machine's own time zone out as well.
  data.report.setFixedPrintDateTime(QDateTime(QDate(2026, 3, 10), QTime(17, 45), QTimeZone::utc()));
  const QString printed = korva::test::scratchDir() + QStringLiteral("/impresso.pdf");
  const QString saved = korva::test::scratchDir() + QStringLiteral("/salvo.pdf");
  const QString fromMenu = korva::test::scratchDir() + QStringLiteral("/salvo-menu.pdf");
  korva::toolkit::ScopedPrintDialogHandler print([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return true;
  });
  std::vector<korva::toolkit::SaveFileRequest> asked;
  // Handed out in the order in which the dialogs open: Ctrl+S gets the first path, the menu item
  // the second. takeFirst needs a list that is not empty, so there must be an answer for every
  // dialog.
  QStringList answers{saved, fromMenu};
  korva::toolkit::ScopedSaveFileDialogHandler save([&](const korva::toolkit::SaveFileRequest& request) {
    asked.push_back(request);
    return answers.takeFirst();
  });
  runPreview([&] {
    QTest::keyClick(preview->NumEdit1, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(preview->NumEdit1, Qt::Key_S, Qt::ControlModifier);
    // The status can be read straight after the key, as the file is written before the key's
    // handling ends.
    EXPECT_EQ(preview->L_Status->text(), QStringLiteral("PDF gravado: 2 página(s)."));
    preview->SalvarComoPdf1->trigger();
  });
  EXPECT_TRUE(recorded.boxes.empty());
  // Checked with ASSERT because the next lines index into the vector.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Salvar como PDF"));
  // The suggested name is the report's documentTitle, set above, with ".pdf" added.
  EXPECT_EQ(asked[0].suggestedName, QStringLiteral("Monitoramento - Calha de Sangria.pdf"));
  EXPECT_EQ(asked[0].filter, QStringLiteral("Documentos PDF (*.pdf)"));
  const QByteArray reference = fileBytes(printed);
  // Has to come before the comparisons, since an unreadable reference would be empty and would
  // match outputs that are missing too.
  ASSERT_TRUE(reference.startsWith("%PDF-"));
  // Compared inside EXPECT_TRUE, which keeps the bytes of two whole PDF files out of the log when
  // they differ.
  EXPECT_TRUE(fileBytes(saved) == reference);
  EXPECT_TRUE(fileBytes(fromMenu) == reference);
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {saved, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  const QString written = QString::fromUtf8(text.readAllStandardOutput());
  // Equal bytes show that both ways agree; the text shows that what they agree on is the whole
  // report, down to its last page.
  EXPECT_TRUE(written.contains(QStringLiteral("Página 2 de 2")));
  EXPECT_TRUE(written.contains(QStringLiteral("Lote 7")));
}

// A cancelled dialog writes nothing; a folder that does not exist is an error box and no file.
TEST_F(PreviewTest, SaveAsPdfCancelledOrUnwritableLeavesNoFile) {
  // Nobody creates "sem-pasta", so opening the file for writing has to fail.
  const QString missing = korva::test::scratchDir() + QStringLiteral("/sem-pasta/salvo.pdf");
  // The first Ctrl+S meets the cancelled dialog, the second the path that cannot be written.
  QStringList answers{QString(), missing};
  korva::toolkit::ScopedSaveFileDialogHandler save(
      [&](const korva::toolkit::SaveFileRequest&) { return answers.takeFirst(); });
  runPreview([&] {
    QTest::keyClick(preview->NumEdit1, Qt::Key_S, Qt::ControlModifier);
    // Looked at between the two saves, because the second one adds a box and would hide a box
    // wrongly shown for the cancelled dialog.
    EXPECT_TRUE(recorded.boxes.empty());
    EXPECT_EQ(data.productions, 1) << "a cancelled save produces nothing";
    QTest::keyClick(preview->NumEdit1, Qt::Key_S, Qt::ControlModifier);
  });
  // Both answers were taken, so the dialog was asked for both times and the single box belongs to
  // the second save.
  EXPECT_TRUE(answers.isEmpty());
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].kind, korva::toolkit::MessageKind::Error);
  EXPECT_TRUE(recorded.boxes[0].text.contains(missing)) << recorded.boxes[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(missing));
  // The status line says so, not "Gravando o PDF..." as if it were still being written.
  EXPECT_EQ(preview->L_Status->text(), QStringLiteral("O PDF não foi gravado."));
}

// One notch of the mouse wheel over the page, as the desktop sends it.
void turnWheel(PageViewer& viewer, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF where(viewer.viewport()->width() / 2.0, viewer.viewport()->height() / 2.0);
  // Qt counts 120 units to a notch, positive when the wheel turns away from the user. So -1 notch
  // scrolls down, and several notches travel as one event: -3 is a single turn of -360.
  QWheelEvent wheel(where, viewer.viewport()->mapToGlobal(where), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewer.viewport(), &wheel);
}

// The wheel scrolls down the page by the desktop's lines of 20 pixels, then past the bottom to the top
// of the next page, and back up past the top to the bottom of the previous one; the page box follows.
TEST_F(PreviewTest, WheelScrollsAcrossThePages) {
  runPreview([&] {
    ASSERT_GT(bottom(), 0) << "at page width the page is taller than the window";
    // With the common desktop setting of three lines a notch is 60 pixels; asking Qt for the
    // number keeps the test right on other settings.
    const int notch = QApplication::wheelScrollLines() * 20;
    turnWheel(viewer(), -1);
    // A page that overhangs the window by less than a notch stops at its bottom, hence the smaller
    // of the two.
    EXPECT_EQ(viewer().verticalPosition(), std::min(notch, bottom()));
    viewer().setVerticalPosition(bottom());
    // Already at the bottom, so this notch turns the page instead of scrolling, and the new page
    // starts at its top. The opposite notch from there must lead back to the bottom just left.
    turnWheel(viewer(), -1);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(viewer().verticalPosition(), 0);
    EXPECT_EQ(preview->NumEdit1->text(), QStringLiteral("2"));
    turnWheel(viewer(), 1);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), bottom());
    turnWheel(viewer(), 1);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), std::max(0, bottom() - notch));
    viewer().lastPage();
    viewer().setVerticalPosition(bottom());
    turnWheel(viewer(), -1);
    EXPECT_EQ(viewer().currentPage(), 2) << "past the last page there is none";
  });
}

// Ctrl+wheel zooms by ten per cent a notch, from the zoom shown to the next step of ten.
TEST_F(PreviewTest, CtrlWheelZooms) {
  runPreview([&] {
    viewer().setZoomPercent(100);
    // One notch takes 100 to 110, and the two back take 110 to 90.
    turnWheel(viewer(), 1, Qt::ControlModifier);
    EXPECT_NEAR(viewer().effectiveZoomPercent(), 110.0, 1e-9);
    turnWheel(viewer(), -2, Qt::ControlModifier);
    EXPECT_NEAR(viewer().effectiveZoomPercent(), 90.0, 1e-9);
    EXPECT_EQ(viewer().currentPage(), 1) << "zooming turns no page";
    viewer().setZoomMode(PageViewer::ZoomMode::PageWidth);
    const double pageWidth = viewer().effectiveZoomPercent();
    turnWheel(viewer(), 1, Qt::ControlModifier);
    EXPECT_EQ(viewer().zoomMode(), PageViewer::ZoomMode::Percentage);
    // Fitting to the width gives an uneven zoom, and the first notch goes up to the next multiple
    // of ten: 87.3 would become 80 + 10 = 90, and an exact 90 would become 100.
    EXPECT_NEAR(viewer().effectiveZoomPercent(), std::floor(pageWidth / 10.0) * 10.0 + 10.0, 1e-9);
    viewer().setZoomPercent(20);
    // Three steps down from 20 would be -10; the zoom stops at 10.
    turnWheel(viewer(), -3, Qt::ControlModifier);
    EXPECT_NEAR(viewer().effectiveZoomPercent(), 10.0, 1e-9) << "no smaller than 10%";
  });
}

// The zoom list shows what Ctrl+wheel set: its item when it has one, the percentage otherwise.
TEST_F(PreviewTest, ZoomListFollowsCtrlWheel) {
  runPreview([&] {
    // 140 plus one notch is 150, an item of the list. Three notches back give 120, which is not,
    // and seven more give 50, which is again.
    viewer().setZoomPercent(140);
    turnWheel(viewer(), 1, Qt::ControlModifier);
    EXPECT_EQ(preview->AdrockComboBox1->currentText(), QStringLiteral("150%"));
    turnWheel(viewer(), -3, Qt::ControlModifier);
    EXPECT_EQ(preview->AdrockComboBox1->currentIndex(), -1) << "120% is no item of the list";
    // With no item chosen, a combo box draws its placeholder text, so the user still reads the
    // true zoom without a new item being put in the list.
    EXPECT_EQ(preview->AdrockComboBox1->placeholderText(), QStringLiteral("120%"));
    EXPECT_EQ(preview->AdrockComboBox1->count(), 9) << "the list keeps its items";
    turnWheel(viewer(), -7, Qt::ControlModifier);
    EXPECT_EQ(preview->AdrockComboBox1->currentText(), QStringLiteral("50%"));
  });
}

namespace {

// Lots of 10, 60 and 5 animals, each from a new page under its header "Lote: N". The body of a page
// is 297 - 2 x 6.35 - 15 - 8 = 261.3 mm: lot 2 (5 + 300 mm) takes pages 2 and 3, lot 3 page 4.
struct LotReport {
  korva::report::TablePipeline rows{QStringLiteral("animais"),
                                    {QStringLiteral("SEQ"), QStringLiteral("LOTE")}};
  korva::report::Report report{QStringLiteral("ppReport1")};

  LotReport() {
    // Runs on through the lots, so an animal's number tells its lot: 1 to 10 are lot 1, 11 to 70
    // lot 2, 71 to 75 lot 3.
    int seq = 0;
    // Naming std::pair for the first element settles the type of the whole braced list.
    for (const auto& [lot, animals] : {std::pair{1, 10}, {2, 60}, {3, 5}})
      for (int i = 0; i < animals; ++i) rows.addRow({++seq, lot});
    report.page = korva::report::PageSetup::a4(korva::report::PageSetup::Orientation::Portrait);
    report.pipeline = &rows;
    report.addPageHeader(15.0)
        .add<korva::report::Label>(QStringLiteral("lblTitulo"), QStringLiteral("Monitoramento"))
        ->setGeometry(0, 2, 150, 6);
    report.addPageFooter(8.0);
    korva::report::Group& lot = report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("LOTE"));
    // The break falls between lots: the first one still starts on page 1, with no blank page
    // before it.
    lot.newPage = true;
    lot.header.height = 5.0;
    auto* caption = lot.header.add<korva::report::Label>(QStringLiteral("lblLote"), QStringLiteral("Lote:"));
    caption->setGeometry(0, 0, 20, 5);
    auto* value =
        lot.header.add<korva::report::DataText>(QStringLiteral("txtLote"), &rows, QStringLiteral("LOTE"));
    value->setGeometry(20, 0, 20, 5);
    // Both texts are read when the function is called, not when it is set, so an entry carries the
    // lot the header is showing at that moment: "Lote:" and "2" give "Lote: 2". The outline adds
    // the page itself.
    lot.header.outlineTitle = [caption, value] { return caption->text() + QLatin1Char(' ') + value->text(); };
    report.detail().height = 5.0;
    report.detail()
        .add<korva::report::DataText>(QStringLiteral("txtSeq"), &rows, QStringLiteral("SEQ"))
        ->setGeometry(0, 0, 20, 5);
  }
};

// The page's texts in the order in which they were laid out, other items skipped. The title in the
// page header comes first, which is why the checks below start at index 1.
QStringList textsOf(const korva::report::Page& page) {
  QStringList texts;
  for (const auto& item : page.items)
    if (const auto* text = std::get_if<korva::report::TextItem>(&item)) texts << text->text;
  return texts;
}

}  // namespace

// The outline lists each lot with the page it starts on; a click or Enter shows that page's top.
TEST(PreviewOutline, ListsTheLotsAndJumpsToTheirFirstPage) {
  LotReport data;
  TCF_Preview7* preview = Form::create<TCF_Preview7>();
  ScopedModalDriver driver([&](Form& form) {
    activate(form);
    // The page box's first focus may already have made the pages or not; this step makes sure that
    // they are there before the viewer is looked at.
    korva::test::producePreviewPages(*preview);
    PageViewer& viewer = *preview->ppViewer1;
    ASSERT_EQ(viewer.pageCount(), 4);
    EXPECT_TRUE(preview->outlineList->isHidden()) << "off until asked for";
    preview->EstruturaRelatorio1->trigger();
    EXPECT_TRUE(preview->outlineList->isVisible());
    QStringList entries;
    for (int i = 0; i < preview->outlineList->count(); ++i) entries << preview->outlineList->item(i)->text();
    EXPECT_EQ(entries, QStringList({"Lote: 1 (pág. 1)", "Lote: 2 (pág. 2)", "Lote: 3 (pág. 4)"}));

    // Scrolls away from the top first, otherwise a position of 0 after the click would prove
    // nothing.
    viewer.setVerticalPosition(100);
    QListWidget& list = *preview->outlineList;
    // Items are drawn and clicked in the list's viewport, and visualItemRect is in its
    // coordinates, so the click goes there and not to the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(viewer.currentPage(), 4);
    EXPECT_EQ(viewer.verticalPosition(), 0);
    // The animals on page 4 are 71 to 75, so a text that is just "3" can come only from the lot's
    // header.
    EXPECT_TRUE(textsOf(viewer.pages()[3]).contains(QStringLiteral("3"))) << "lot 3's header";
    EXPECT_EQ(preview->NumEdit1->text(), QStringLiteral("4"));

    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(viewer.currentPage(), 2);
    const QStringList second = textsOf(viewer.pages()[1]);
    EXPECT_EQ(second.mid(1, 3), QStringList({"Lote:", "2", "11"})) << "lot 2 starts at animal 11";
    // Of the 261.3 mm, 5 go to the lot's header, and 256.3 / 5 leaves room for 51 rows: animals 11
    // to 61. Page 3 starts with 62 right after the title, the lot's header not being repeated.
    EXPECT_EQ(textsOf(viewer.pages()[2]).mid(1, 1), QStringList({"62"})) << "51 animals fit on page 2";
    // Ends the modal loop, so that Execute below returns.
    preview->close();
  });
  preview->Execute(&data.report);
  delete preview;
}

// A drag over the page selects the texts it crosses, marked on the page; Ctrl+C (typed where the
// keys go, the page box) copies them a line per row with a tab between the cells. Selecting the
// box's own text afterwards makes Ctrl+C copy that instead, as the box always did.
TEST_F(PreviewTest, DragSelectsTheTextsAndCtrlCCopiesThem) {
  runPreview([&] {
    // What an earlier copy left there must not pass for the result.
    QApplication::clipboard()->clear();
    // The body starts under the 15 mm page header, 6.35 mm from the top: animal 1's row at 21.35 mm,
    // animal 2's at 26.35 mm; SEQ 6.35 mm from the left, LOTE 25 mm further.
    const QRectF dragged(5.0, 22.0, 29.0, 6.0);
    // The rectangle is in millimetres on the page and the mouse works in pixels of the viewport.
    // It spans 5 to 34 mm across and 22 to 28 mm down, so it touches both columns (LOTE starts at
    // 31.35) and two rows (the second starts at 26.35).
    const QRectF onScreen = viewer().viewportRect(dragged);
    QWidget* page = viewer().viewport();
    QTest::mousePress(page, Qt::LeftButton, {}, onScreen.topLeft().toPoint());
    QTest::mouseMove(page, onScreen.center().toPoint());
    QTest::mouseMove(page, onScreen.bottomRight().toPoint());
    QTest::mouseRelease(page, Qt::LeftButton, {}, onScreen.bottomRight().toPoint());
    // Two rows of two cells. None of them lies wholly inside the dragged rectangle: being crossed
    // is enough to be selected.
    ASSERT_EQ(viewer().selection().size(), 4u);
    QTest::keyClick(preview->NumEdit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\tLote 1\n2\tLote 1"));

    // Marked in blue over the white page, where "Lote 1" of the first row is drawn.
    const QImage shot = page->grab().toImage();
    const QPoint inLote = viewer().viewportRect(viewer().selection()[1].rect).center().toPoint();
    // The selection runs row by row, so index 1 is the first row's LOTE. The pixel is taken just
    // under the top edge at the middle of the box, to meet the tint and not a letter.
    const QColor marked =
        shot.pixelColor(inLote.x(), viewer().viewportRect(viewer().selection()[1].rect).top() + 1);
    EXPECT_LT(marked.red(), 200) << "a blue tint, not white";
    EXPECT_GT(marked.blue(), marked.red());

    preview->NumEdit1->selectAll();
    EXPECT_FALSE(viewer().hasSelection()) << "the box's selection is the last one";
    QTest::keyClick(preview->NumEdit1, Qt::Key_C, Qt::ControlModifier);
    // The page number from the box, not the rows copied before: of the two selections, the later
    // one is copied.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1"));

    QTest::mousePress(page, Qt::LeftButton, {}, onScreen.topLeft().toPoint());
    QTest::mouseMove(page, onScreen.bottomRight().toPoint());
    QTest::mouseRelease(page, Qt::LeftButton, {}, onScreen.bottomRight().toPoint());
    // The same rule the other way round. There is at most one selection between box and page, so
    // Ctrl+C is never in doubt about what to copy.
    EXPECT_FALSE(preview->NumEdit1->hasSelectedText()) << "a selection on the page takes over";
    viewer().nextPage();
    EXPECT_FALSE(viewer().hasSelection()) << "it belonged to the page left";
  });
}

// What the user sees with the outline open and texts selected: the list left of the page, the
// selection marked on it.
TEST(PreviewOutline, ScreenshotWithTheOutlineAndASelection) {
  LotReport data;
  TCF_Preview7* preview = Form::create<TCF_Preview7>();
  QImage shot;
  int listRight = 0;
  ScopedModalDriver driver([&](Form& form) {
    activate(form);
    korva::test::producePreviewPages(*preview);
    preview->EstruturaRelatorio1->trigger();
    QListWidget& list = *preview->outlineList;
    // Jumps to lot 2, so the page that gets selected and photographed is page 2.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    PageViewer& viewer = *preview->ppViewer1;
    // Lot 2's heading and its first two animals.
    const QRectF onScreen = viewer.viewportRect(QRectF(7.0, 22.0, 40.0, 14.0));
    // From 22 to 36 mm down, the drag crosses the header's row (21.35 to 26.35), animal 11 and
    // animal 12, whose row ends at 36.35. Animal 13 starts there and stays out.
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, onScreen.topLeft().toPoint());
    QTest::mouseMove(viewer.viewport(), onScreen.bottomRight().toPoint());
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, onScreen.bottomRight().toPoint());
    EXPECT_EQ(selectionText(viewer.selection()), QStringLiteral("Lote:\t2\n11\n12"));
    // The list's right edge, measured in the preview's own coordinates. It is kept in a variable
    // because it is checked after the window has closed.
    listRight = list.mapTo(preview, QPoint(list.width(), 0)).x();
    shot = preview->grab().toImage();
    preview->close();
  });
  preview->Execute(&data.report);
  const QString folder =
      qEnvironmentVariable("KORVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/preview_outline_selection.png");
  // Fails as well when the steps never ran, since an empty image cannot be saved.
  ASSERT_TRUE(shot.save(file));
  EXPECT_GE(listRight, 200) << "the list stands left of the page";
  std::cout << "screenshot: " << file.toStdString() << "\n";
  delete preview;
}

TEST(PreviewLifetime, ShowReportDestroysThePreviewAfterwardsAlsoWhenItFails) {
  TwoPageReport data;
  QWidget reportWindow;
  // QPointer turns null by itself when the window is destroyed, which lets the test ask about an
  // object that it does not own.
  QPointer<TCF_Preview7> seen;
  {
    ScopedModalDriver driver([&](Form& form) {
      seen = qobject_cast<TCF_Preview7*>(&form);
      EXPECT_EQ(form.parentWidget(), &reportWindow);
    });
    // Creates, shows and gives up a preview of its own. On return the window still exists, its
    // deletion being left to the event queue, so code still running inside it does not lose its
    // object.
    TCF_Preview7::showReport(&reportWindow, &data.report);
  }
  ASSERT_FALSE(seen.isNull()) << "destroyed only once pending messages are handled";
  // Handles the queued deletion. Without it the pointer would still be set at the next check.
  korva::toolkit::ModuleApplication::processPendingMessages();
  EXPECT_TRUE(seen.isNull());

  ScopedModalDriver failing([&](Form& form) {
    seen = qobject_cast<TCF_Preview7*>(&form);
    // Thrown from inside the modal loop, it has to travel through showReport to its caller, and
    // the preview must still be handed over for deletion on the way out.
    throw std::runtime_error("falha");
  });
  EXPECT_THROW(TCF_Preview7::showReport(&reportWindow, &data.report), std::runtime_error);
  korva::toolkit::ModuleApplication::processPendingMessages();
  // The second driver set `seen` to the new preview, so null here means that this one is gone too.
  EXPECT_TRUE(seen.isNull());
}

TEST_F(PreviewTest, ScreenshotOfTheTwoPagePreview) {
  QImage shot;
  runPreview([&] {
    // Goes to the last page, so the picture shows page 2 with its few rows and the footer.
    QTest::mouseClick(preview->SpeedButton6, Qt::LeftButton);
    shot = preview->grab().toImage();
  });
  const QString folder =
      qEnvironmentVariable("KORVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/preview_two_pages.png");
  ASSERT_TRUE(shot.save(file));
  // grab() takes the whole window, so an image of another size would put the two points sampled
  // below in the wrong place.
  EXPECT_EQ(shot.size(), preview->size());
  // Below the tool bar: dark background left of the page, the white page 30 pixels in.
  const int y = preview->ToolBar1->height() + 40;
  EXPECT_EQ(shot.pixelColor(5, y).rgb(), viewer().palette().color(QPalette::Dark).rgb());
  // kPageMargin is the strip between the view's edge and the paper; ten pixels more is already on
  // the paper, while x = 5 above is still in the strip.
  EXPECT_EQ(shot.pixelColor(PageViewer::kPageMargin + 10, y).rgb(), QColor(Qt::white).rgb());
  std::cout << "screenshot: " << file.toStdString() << "\n";
}
