// The slaughter date box with real keys and clicks: typing a date works from wherever the caret is,
// Ctrl+A with Backspace empties it to "no date", Alt+Down and F4 open the calendar, and an
// unfinished date gives way to the empty mask on leaving. Then the same box in the R08 window:
// the typed date reaches the lot picker, the emptied box makes it warn.
#include "reports/common/date_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

#include "demo_plant.h"
#include "platform/data/date_time.h"
#include "platform/toolkit/beep.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "reports/common/multiple_search.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::reports {
namespace {

const QDate kInitial(2025, 3, 5);

// Puts a date box and a plain line edit side by side in an active window. The line edit gives the
// focus somewhere to go, so tests can enter and leave the box as an operator does.
class DateBoxTest : public ::testing::Test {
 public:
  // The window owns both controls through their parent. Keys and focus need an active window, so a
  // failed wait is fatal and gtest then skips the test body.
  void SetUp() override {
    auto* row = new QHBoxLayout(&window);
    box = new DateBox(&window);
    next = new QLineEdit(&window);
    row->addWidget(box);
    row->addWidget(next);
    box->setDate(kInitial);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    next->setFocus();
  }

  // The editor inside the box, whose text shows the mask as well as the digits; date() alone
  // cannot tell an unfinished entry from an empty one.
  QLineEdit* edit() const { return box->findChild<QLineEdit*>(); }
  // A click on the first digit of the day, as a user puts the caret there.
  void clickOnTheDay() {
    // Three pixels from the left edge, at mid height. The position counts on the text starting at
    // that edge.
    QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(3, edit()->height() / 2));
  }
  void clickOnTheYear() {
    QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(edit()->width() - 3, edit()->height() / 2));
  }

  QWidget window;
  DateBox* box = nullptr;
  QLineEdit* next = nullptr;
};

// Each way of reaching the box leaves a different caret or selection: a click on the day, a click
// on the year followed by Home or Ctrl+A, and Shift+Tab from the neighbouring line edit. The same
// eight digits must then give the same date.
TEST_F(DateBoxTest, TypedDigitsMakeTheDateWhereverTheCaretCameFrom) {
  const std::pair<const char*, std::function<void(DateBoxTest&)>> ways[] = {
      {"a click on the day", [](DateBoxTest& t) { t.clickOnTheDay(); }},
      {"a click on the year, then Home",
       [](DateBoxTest& t) {
         t.clickOnTheYear();
         QTest::keyClick(t.box, Qt::Key_Home);
       }},
      {"a click, then Ctrl+A",
       [](DateBoxTest& t) {
         t.clickOnTheYear();
         QTest::keyClick(t.box, Qt::Key_A, Qt::ControlModifier);
       }},
      {"Tab from the control before",
       [](DateBoxTest& t) { QTest::keyClick(t.next, Qt::Key_Backtab, Qt::ShiftModifier); }},
  };
  for (const auto& [name, reach] : ways) {
    SCOPED_TRACE(name);
    box->setDate(kInitial);
    // Moves the focus out first, so every round really enters the box anew and nothing of the
    // round before remains.
    next->setFocus();
    reach(*this);
    ASSERT_TRUE(box->hasFocus());
    // Only digits are typed; the mask supplies the slashes, so 13032025 reads 13/03/2025.
    QTest::keyClicks(box, QStringLiteral("13032025"));
    EXPECT_EQ(edit()->text(), QStringLiteral("13/03/2025"));
    EXPECT_EQ(box->date(), QDate(2025, 3, 13));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(2025, 3, 13)) << "leaving the box keeps the typed date";
  }
}

// Typing replaces and does not insert: 11 over the month turns 05/03/2025 into 05/11/2025, and day
// and year keep their digits.
TEST_F(DateBoxTest, TypingOverThePartUnderTheCaret) {
  clickOnTheDay();
  QTest::keyClick(box, Qt::Key_Right);
  QTest::keyClick(box, Qt::Key_Right);
  QTest::keyClick(box, Qt::Key_Right);  // at the month, after the separator
  QTest::keyClicks(box, QStringLiteral("11"));
  EXPECT_EQ(edit()->text(), QStringLiteral("05/11/2025"));
  EXPECT_EQ(box->date(), QDate(2025, 11, 5));
}

TEST_F(DateBoxTest, CtrlABackspaceOrDeleteEmptiesTheBoxToNoDate) {
  for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
    SCOPED_TRACE(key == Qt::Key_Backspace ? "Backspace" : "Delete");
    box->setDate(kInitial);
    clickOnTheDay();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, key);
    EXPECT_EQ(edit()->text(), QStringLiteral("__/__/____"));
    EXPECT_FALSE(box->hasDate());
    // date() still returns a value when the box is empty. Converted, it must not be a positive day
    // number, so code that tests the number for zero or less sees that no date was given.
    EXPECT_LE(data::DateTime::fromQDate(box->date()).days(), 0) << "no date reads as day zero or less";
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(edit()->text(), QStringLiteral("__/__/____")) << "the empty box stays empty";
    EXPECT_FALSE(box->hasDate());
  }
}

// Four digits fill day and month only, so the year stays blank. The box reports no date from that
// moment; the text itself is cleared only when the focus leaves.
TEST_F(DateBoxTest, AnUnfinishedDateIsNoDateAndGivesWayToTheEmptyMaskWithABeep) {
  toolkit::ScopedBeepCounter beeps;
  clickOnTheDay();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, QStringLiteral("1303"));
  EXPECT_EQ(edit()->text(), QStringLiteral("13/03/____"));
  EXPECT_FALSE(box->hasDate()) << "while typing, the box holds no date, never the one before";
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(edit()->text(), QStringLiteral("__/__/____"));
  EXPECT_FALSE(box->hasDate());
  // The counter exists from before the first key, so a beep while typing would also be counted.
  // Exactly one is allowed, for the whole entry.
  EXPECT_EQ(beeps.count(), 1);
}

// All eight places are filled, but February has no 31st. The digits stay visible while the box has
// the focus and are dropped on leaving, like an unfinished date.
TEST_F(DateBoxTest, AnImpossibleDateIsNoDate) {
  clickOnTheDay();
  QTest::keyClicks(box, QStringLiteral("31022025"));
  EXPECT_EQ(edit()->text(), QStringLiteral("31/02/2025"));
  EXPECT_FALSE(box->hasDate());
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(edit()->text(), QStringLiteral("__/__/____"));
}

// The clipboard text has dots where the mask has slashes; only its digits fill the places. Ctrl+A
// comes first because the click left the caret at the year.
TEST_F(DateBoxTest, APastedDateFillsTheMaskAsTypedDigitsDo) {
  QApplication::clipboard()->setText(QStringLiteral("13.03.2025"));
  clickOnTheYear();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit()->text(), QStringLiteral("13/03/2025"));
  EXPECT_EQ(box->date(), QDate(2025, 3, 13));
}

TEST_F(DateBoxTest, AltDownAndF4OpenTheCalendarAndLeaveTheDateAlone) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Down, Qt::AltModifier},
                                                            {Qt::Key_F4, Qt::NoModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Alt+Down");
    box->setDate(kInitial);
    // The caret stands in the year on purpose: if the box took Alt+Down as a step, the year would
    // change and the date check below would fail.
    clickOnTheYear();
    QTest::keyClick(box, key, modifiers);
    ASSERT_NE(box->calendarWidget(), nullptr);
    EXPECT_TRUE(box->calendarWidget()->isVisible());
    EXPECT_EQ(box->calendarWidget()->selectedDate(), kInitial);
    EXPECT_EQ(box->date(), kInitial) << "the key must not step the year";
    // window() is the popup that holds the calendar. It is closed so that the next key has to open
    // it again.
    box->calendarWidget()->window()->close();
  }
}

// The value behind an empty box is day zero or less, so a calendar that followed it would open far
// in the past. It must show the current month and still leave the box empty.
TEST_F(DateBoxTest, TheCalendarOfAnEmptyBoxOpensOnTodaysMonth) {
  clickOnTheDay();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClick(box, Qt::Key_F4);
  QCalendarWidget* calendar = box->calendarWidget();
  ASSERT_TRUE(calendar && calendar->isVisible());
  EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
  EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
  EXPECT_FALSE(box->hasDate()) << "opening the calendar chooses nothing";
  calendar->window()->close();
}

TEST_F(DateBoxTest, AClickOnTheCalendarSetsTheDate) {
  clickOnTheDay();
  QTest::keyClick(box, Qt::Key_F4);
  QCalendarWidget* calendar = box->calendarWidget();
  ASSERT_TRUE(calendar && calendar->isVisible());
  auto* days = calendar->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  // The cell of the 20th of the shown month.
  QModelIndex twentieth;
  // The grid also shows the last days of the month before and the first days of the month after,
  // but neither reaches a 20, so the text finds one day. The top two rows are passed over, as the
  // 20th cannot stand there.
  for (int row = 0; row < days->model()->rowCount() && !twentieth.isValid(); ++row)
    for (int column = 0; column < days->model()->columnCount(); ++column) {
      const QModelIndex cell = days->model()->index(row, column);
      if (cell.data().toString() == QStringLiteral("20") && row >= 2) twentieth = cell;
    }
  ASSERT_TRUE(twentieth.isValid());
  // An item view takes mouse events on its viewport, and visualRect() gives viewport coordinates,
  // so the click must be sent there.
  QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, days->visualRect(twentieth).center());
  EXPECT_EQ(box->date(), QDate(2025, 3, 20));
  EXPECT_EQ(edit()->text(), QStringLiteral("20/03/2025"));
}

// The box in a report window, on the demo plant.
class DateBoxInR08 : public ::testing::Test {
 protected:
  // Opens the report window without a modal loop, so the test keeps control, and takes the box
  // from the window's own field.
  void SetUp() override {
    window = toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV6>();
    window->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box = window->cxDateEditDataAbate;
    edit = box->findChild<QLineEdit*>();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the session is still open while
    // the window and the dialog go.
    delete window;
    // The pickers' dialog, made on first use, runs on this test's session, which ends with it.
    delete MultipleSelectionDialog();
  }

  void clickOnTheDay() {
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, edit->height() / 2));
  }

  // Members are destroyed in reverse order: the message handler goes first, then the list it
  // writes to, and the session last.
  test::PlantSession session;
  TF_RMapeamentoCamaraResfriamentoV6* window = nullptr;
  QDateEdit* box = nullptr;
  QLineEdit* edit = nullptr;
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes{[this](const toolkit::MessageRequest& m) { messages.push_back(m); }};
};

TEST_F(DateBoxInR08, ADateTypedAfterAClickIsTheOneTheLotPickerOffers) {
  // If the window already showed the demo date, the typed digits would prove nothing.
  ASSERT_NE(box->date(), test::DemoDate()) << "the window opens on today";
  clickOnTheDay();
  // The demo date 10/03/2026 is typed as 10032026, without separators.
  QTest::keyClicks(box, test::DemoDate().toString(QStringLiteral("ddMMyyyy")));
  EXPECT_EQ(box->date(), test::DemoDate());

  QStringList offered;
  {
    // The driver must be in place before the click, which does not return while the picker is
    // open. It reads column 1 of each row, then cancels, so the dialog closes and the click can
    // return.
    toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
      auto* dialog = qobject_cast<TF_PesquisaGlobal7Report*>(&form);
      ASSERT_NE(dialog, nullptr);
      for (int row = 0; row < dialog->gridModel->rowCount(); ++row)
        offered << dialog->gridModel->cellText(row, 1);
      dialog->B_Cancela->click();
    });
    QTest::mouseClick(window->btnLote, Qt::LeftButton);
  }
  test::PlantFile plant;
  QStringList expected;
  for (const std::string& row : plant.rows(
           "SELECT L.SEQUENCIA FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
           " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.CODIGO_EMPRESA = 1 AND L.DATA = " +
           std::to_string(test::DemoDay()) + " ORDER BY L.SEQUENCIA"))
    expected << QString::fromStdString(row);
  // Two empty lists would compare equal, so the plant must hold lots for that day.
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(offered, expected);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DateBoxInR08, AnEmptiedBoxMakesTheLotPickerWarn) {
  clickOnTheDay();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Backspace);
  // What the operator sees, for people to look at: <build>/screenshots/r08_date_box_empty.png.
  const QString folder =
      qEnvironmentVariable("KORVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  // The result of save() is not looked at: a picture that cannot be written does not fail the
  // test.
  window->grab().save(folder + QStringLiteral("/r08_date_box_empty.png"));
  int dialogs = 0;
  {
    // Counts any modal form that opens. The warning goes through the message handler instead, so
    // zero here means the picker was never shown.
    toolkit::ScopedModalDriver driver([&](toolkit::Form&) { ++dialogs; });
    QTest::mouseClick(window->btnLote, Qt::LeftButton);
  }
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, toolkit::MessageKind::Warning);
  // The comparison is exact, down to the blank at the end of the text.
  EXPECT_EQ(messages[0].text, QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "));
}

}  // namespace
}  // namespace korva::reports
