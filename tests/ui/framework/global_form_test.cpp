// TCF_Global_Form7: Enter moves through the controls in tab order, never breaks a memo line.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ui/framework/tcf_global_form7.h"
#include "window_test_support.h"

namespace {

// A form with a multi-line box between two single-line ones, so Enter can be tried entering a
// memo, leaving it and wrapping round at the end.
class ParameterWindow : public TCF_Global_Form7 {
 public:
  QLineEdit* edtData;
  QPlainTextEdit* edtDestinos;
  QLineEdit* edtLinha;

  ParameterWindow() {
    auto* layout = new QVBoxLayout(clientArea());
    // Qt's default tab order follows the order of creation, so creating the three in this order is
    // what makes edtDestinos follow edtData.
    edtData = new QLineEdit(clientArea());
    edtDestinos = new QPlainTextEdit(clientArea());
    edtLinha = new QLineEdit(clientArea());
    layout->addWidget(edtData);
    layout->addWidget(edtDestinos);
    layout->addWidget(edtLinha);
    resize(320, 240);
  }
};

}  // namespace

class GlobalFormTest : public ::testing::Test {
 protected:
  // hasFocus is true only in an active window, so the window is activated before the focus is
  // placed.
  void SetUp() override {
    korva::test::showActive(window);
    window.edtData->setFocus();
  }
  ParameterWindow window;
};

TEST_F(GlobalFormTest, EnterMovesToTheNextControl) {
  QTest::keyClicks(window.edtData, QStringLiteral("15/03/2024"));
  QTest::keyClick(window.edtData, Qt::Key_Return);
  EXPECT_TRUE(window.edtDestinos->hasFocus());
  EXPECT_EQ(window.edtData->text(), QStringLiteral("15/03/2024"));
}

TEST_F(GlobalFormTest, EnterInAMemoMovesOnAndAddsNoLine) {
  window.edtDestinos->setFocus();
  QTest::keyClicks(window.edtDestinos, QStringLiteral("101"));
  QTest::keyClick(window.edtDestinos, Qt::Key_Return);
  EXPECT_TRUE(window.edtLinha->hasFocus());
  EXPECT_EQ(window.edtDestinos->toPlainText(), QStringLiteral("101"));
}

TEST_F(GlobalFormTest, CtrlEnterInAMemoAddsNoLineEither) {
  window.edtDestinos->setFocus();
  QTest::keyClicks(window.edtDestinos, QStringLiteral("7"));
  QTest::keyClick(window.edtDestinos, Qt::Key_Return, Qt::ControlModifier);
  // The focus staying put is the difference from plain Enter: the key is swallowed, so it neither
  // moves on nor breaks the line.
  EXPECT_TRUE(window.edtDestinos->hasFocus());
  EXPECT_EQ(window.edtDestinos->toPlainText(), QStringLiteral("7"));
}

TEST_F(GlobalFormTest, EnterInTheLastControlWrapsToTheFirst) {
  window.edtLinha->setFocus();
  QTest::keyClick(window.edtLinha, Qt::Key_Return);
  EXPECT_TRUE(window.edtData->hasFocus());
}

// The form from the fixture is alive and was active just before, so handling of Enter that reached
// beyond its own window would show here as a missing line break.
TEST_F(GlobalFormTest, KeysOfAnotherWindowAreLeftAlone) {
  QPlainTextEdit other;
  korva::test::showActive(other);
  QTest::keyClicks(&other, QStringLiteral("a"));
  QTest::keyClick(&other, Qt::Key_Return);
  EXPECT_EQ(other.toPlainText(), QStringLiteral("a\n"));
}

TEST_F(GlobalFormTest, LooksAsDefined) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("<Inserir um Título>"));
  EXPECT_EQ(window.Panel_ToolBar->height(), 37);
  EXPECT_EQ(window.Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(window.Panel_TopToolBar->height(), 5);
  EXPECT_EQ(window.Template_Separator1->width(), 4);
  // Single fixed border: not resizable.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  // The size the constructor asked for with resize; the fixed border must hold that size and not
  // one of its own.
  EXPECT_EQ(window.size(), QSize(320, 240));
}
