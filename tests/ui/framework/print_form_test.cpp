// TCF_Print_Form7: the three commands, the dispatch that leaves the edited control first, the
// re-entry guard and the error display of a failing report action.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "support/caption_ink.h"
#include "ui/framework/tcf_print_form7.h"
#include "window_test_support.h"

using korva::toolkit::Form;
using korva::toolkit::MessageRequest;
using korva::toolkit::ScopedMessageBoxHandler;
using korva::toolkit::ScopedModalDriver;

namespace {

// A report window as the reports build them: a memo whose leave handler records the typed list,
// and one report action bound to both Visualiza and Imprime.
class ReportWindow : public TCF_Print_Form7 {
 public:
  QPlainTextEdit* edtDestinos;
  QStringList log;      // leave handler and actions, in order
  QStringList actions;  // the actions only
  // Runs inside the action after both lists have their entry, so an action that throws or clicks
  // again from here is still recorded.
  std::function<void(QObject*)> duringAction;

  // The event filter must sit on the memo itself, since FocusOut is delivered to the control that
  // loses the focus, not to the window.
  ReportWindow() {
    setWindowTitle(QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
    edtDestinos = new QPlainTextEdit(clientArea());
    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(edtDestinos);
    edtDestinos->installEventFilter(this);
    // Passes Sender through unchanged; the shared action can tell the two buttons apart only by
    // that pointer.
    B_Imprime->setOnClick([this](QObject* Sender) { B_VisualizaClick(Sender); });
    resize(400, 200);
  }

 protected:
  void B_VisualizaClick(QObject* Sender) override {
    const QString action = Sender == B_Visualiza ? QStringLiteral("visualiza") : QStringLiteral("imprime");
    log << action;
    actions << action;
    if (duringAction) duringAction(Sender);
  }

  // Records the memo's text as it stands when the focus goes, then hands the event on to the base
  // class, so logging swallows nothing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edtDestinos && event->type() == QEvent::FocusOut)
      log << QStringLiteral("saiu do memo: ") + edtDestinos->toPlainText();
    return TCF_Print_Form7::eventFilter(watched, event);
  }
};

// A window that binds nothing to Imprime.
class PreviewOnlyWindow : public TCF_Print_Form7 {
 public:
  // Counts runs of the Visualiza action, so a click on Imprime that fell back to it would show up
  // here.
  int previews = 0;

 protected:
  void B_VisualizaClick(QObject*) override { ++previews; }
};

// The handler captures `this`, so a copy of the struct would still write into the first one.
// `boxes` is declared before `seam` so that it exists before the handler can be called and
// outlives it.
struct RecordedBoxes {
  std::vector<MessageRequest> boxes;
  ScopedMessageBoxHandler seam{[this](const MessageRequest& r) { boxes.push_back(r); }};
};

}  // namespace

class PrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside showActive leaves only that helper, but GoogleTest then skips the
    // test body because SetUp has recorded it.
    window = Form::create<ReportWindow>();
    korva::test::showActive(*window);
  }
  // QPointer turns null if the window was already destroyed, for instance by its own closing, and
  // deleting null does nothing.
  void TearDown() override { delete window.data(); }

  QPointer<ReportWindow> window;
  RecordedBoxes recorded;
};

TEST_F(PrintFormTest, CommandsCarryTheirCaptionsHintsAndLook) {
  EXPECT_EQ(window->B_Visualiza->text(), QStringLiteral("&Visualiza"));
  EXPECT_EQ(window->B_Visualiza->toolTip(), QStringLiteral("Exibir o relatório em vídeo"));
  EXPECT_EQ(window->B_Imprime->text(), QStringLiteral("&Imprime"));
  EXPECT_EQ(window->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
  EXPECT_EQ(window->B_Sair->text(), QStringLiteral("&Sair"));
  EXPECT_EQ(window->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
  for (auto* button : {window->B_Visualiza, window->B_Imprime, window->B_Sair}) {
    EXPECT_EQ(button->size(), QSize(65, 26));
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_FALSE(button->icon().isNull());
  }
  // Left to right: Visualiza, Imprime, an 8-pixel divider, Sair.
  EXPECT_LT(window->B_Visualiza->x(), window->B_Imprime->x());
  EXPECT_EQ(window->Template_Separator2->width(), 8);
  // Sair begins exactly where the divider ends, so no layout spacing may creep in between the two.
  EXPECT_EQ(window->B_Sair->x(), window->Template_Separator2->x() + 8);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(PrintFormTest, CaptionsAreWholeUnderTheirIconsWithTheAccessKeyUnderlined) {
  EXPECT_TRUE(korva::test::captionDrawnWhole(*window->B_Visualiza, QStringLiteral("print_form_B_Visualiza")));
  EXPECT_TRUE(korva::test::captionDrawnWhole(*window->B_Imprime, QStringLiteral("print_form_B_Imprime")));
  EXPECT_TRUE(korva::test::captionDrawnWhole(*window->B_Sair, QStringLiteral("print_form_B_Sair")));
}

// The order of the log is the point: a report reads the typed list when its action starts, so the
// leave handler has to finish first. Typing 101 and clicking must give the leave entry with 101,
// then the action, each once.
TEST_F(PrintFormTest, VisualizaRunsTheActionAfterTheMemoWasLeft) {
  window->edtDestinos->setFocus();
  QTest::keyClicks(window->edtDestinos, QStringLiteral("101"));
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(window->log, QStringList({"saiu do memo: 101", "visualiza"}));
  EXPECT_FALSE(window->actionRunning());
}

TEST_F(PrintFormTest, ImprimeRunsTheSameActionWithItsOwnSender) {
  QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
  // Compares `actions` rather than `log`, because the memo was not focused on purpose here and a
  // leave entry would be beside the point.
  EXPECT_EQ(window->actions, QStringList({"imprime"}));
}

struct AccessKeyCase {
  Qt::Key key;
  const char* logged;
};

// GoogleTest finds this by argument lookup and prints a failing parameter as "Alt+visualiza"
// instead of its raw bytes.
void PrintTo(const AccessKeyCase& c, std::ostream* os) {
  *os << "Alt+" << c.logged;
}

class AccessKeys : public PrintFormTest, public ::testing::WithParamInterface<AccessKeyCase> {};

TEST_P(AccessKeys, AltLetterPressesTheButton) {
  window->edtDestinos->setFocus();
  // The key goes to the memo, not to a button, as it does for a user who is still typing when the
  // shortcut is pressed.
  QTest::keyClick(window->edtDestinos, GetParam().key, Qt::AltModifier);
  // Fatal because back() and front() below must not be called on an empty list.
  ASSERT_FALSE(window->log.isEmpty());
  EXPECT_EQ(window->log.back(), QString::fromUtf8(GetParam().logged));
  // Nothing was typed, so the leave entry ends after its colon. Being first, it shows that the
  // shortcut leaves the memo before the action, just as a mouse click does.
  EXPECT_EQ(window->log.front(), QStringLiteral("saiu do memo: "));
}

INSTANTIATE_TEST_SUITE_P(VisualizaAndImprime, AccessKeys,
                         ::testing::Values(AccessKeyCase{Qt::Key_V, "visualiza"},
                                           AccessKeyCase{Qt::Key_I, "imprime"}));

TEST_F(PrintFormTest, AltSClosesTheWindow) {
  window->edtDestinos->setFocus();
  QTest::keyClick(window->edtDestinos, Qt::Key_S, Qt::AltModifier);
  EXPECT_FALSE(window->isVisible());
}

// Clicks both buttons from within the running action. Trying Imprime as well as Visualiza shows
// that the guard covers the window and not just the button that started the action.
TEST_F(PrintFormTest, ASecondClickDuringTheActionIsIgnoredSilently) {
  int nested = 0;
  window->duringAction = [&](QObject*) {
    // Stops the recursion if a nested click does get through: the test then fails on the extra
    // entry in `actions` instead of clicking without end.
    if (nested++ > 0) return;
    EXPECT_TRUE(window->actionRunning());
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  };
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(window->actions, QStringList({"visualiza"}));
  EXPECT_TRUE(recorded.boxes.empty());
  EXPECT_FALSE(window->actionRunning());
}

TEST_F(PrintFormTest, AFailingActionIsShownAndTheWindowStaysUsable) {
  // The accented letters make the later text comparison also check that the exception's bytes are
  // read as UTF-8.
  window->duringAction = [](QObject*) { throw std::runtime_error("ORA-00942: a tabela ou view não existe"); };
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].kind, korva::toolkit::MessageKind::Error);
  EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("ORA-00942: a tabela ou view não existe"));
  // The running flag has to be cleared on the exception path too, or the re-entry guard would
  // ignore the next click, which the second half of this test makes.
  EXPECT_FALSE(window->actionRunning());

  window->duringAction = nullptr;
  QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(window->actions, QStringList({"visualiza", "imprime"}));
  EXPECT_EQ(recorded.boxes.size(), 1u);
}

TEST_F(PrintFormTest, SairEndsTheModalShowing) {
  // SetUp has already shown the window without a modal loop, so it is hidden before showModal
  // shows it again.
  window->hide();
  QStringList seen;
  ScopedModalDriver driver([&](Form& shown) {
    seen << shown.windowTitle();
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(window->B_Sair, Qt::LeftButton);
    // Read right after the click on Sair, while the driver still runs, so it tells the effect of
    // the button and not of the driver ending.
    seen << (shown.isVisible() ? QStringLiteral("aberta") : QStringLiteral("fechada"));
  });
  window->showModal();
  EXPECT_EQ(seen, QStringList({"R03 - Monitoramento - Calha de Sangria", "fechada"}));
  EXPECT_EQ(window->actions, QStringList({"visualiza"}));
}

// Imprime must not fall back to the Visualiza action when a window binds nothing to it. The window
// also sets no title, which lets the base class's own caption be checked.
TEST(PrintFormBindings, ImprimeWithNothingBoundDoesNothing) {
  std::unique_ptr<PreviewOnlyWindow> window(Form::create<PreviewOnlyWindow>());
  window->show();
  QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(window->previews, 0);
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(window->previews, 1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Relatorio"));
}
