// Errors of event handlers: how they end and what the user sees.
#include "platform/toolkit/events.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "platform/toolkit/message_box.h"
#include "platform/toolkit/tool_button.h"

using namespace korva::toolkit;

namespace {

// Collects message boxes instead of showing them, for as long as the object lives. The order of
// the members matters: boxes is built before the handler that fills it and destroyed after it. The
// handler holds this object's address, so a recorder must not be copied or moved.
struct RecordedBoxes {
  std::vector<MessageRequest> boxes;
  ScopedMessageBoxHandler seam{[this](const MessageRequest& r) { boxes.push_back(r); }};
};

}  // namespace

TEST(RunEvent, ShowsTheErrorTextAndReportsFailure) {
  RecordedBoxes recorded;
  // The exception ends inside runEvent: the caller sees only the false result, and the user sees
  // the text of what() under the title "Erro".
  const bool completed = runEvent([] { throw std::runtime_error("ORA-01476: divisor é igual a zero"); });
  EXPECT_FALSE(completed);
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].kind, MessageKind::Error);
  EXPECT_EQ(recorded.boxes[0].title, QStringLiteral("Erro"));
  EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("ORA-01476: divisor é igual a zero"));
}

TEST(RunEvent, SilentAbortEndsWithoutAMessage) {
  RecordedBoxes recorded;
  bool after = false;
  const bool completed = runEvent([&] {
    // The call does not return, so the line after it must not run. The event still counts as not
    // completed, though nothing is shown.
    abortSilently();
    after = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(after);
  EXPECT_TRUE(recorded.boxes.empty());
}

TEST(RunEvent, CompletedHandlerShowsNothing) {
  RecordedBoxes recorded;
  int calls = 0;
  EXPECT_TRUE(runEvent([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(recorded.boxes.empty());
}

TEST(RunEvent, AnErrorThatIsNoStdExceptionStillReachesTheUser) {
  RecordedBoxes recorded;
  // An int carries no text, so a fixed message takes its place.
  EXPECT_FALSE(runEvent([] { throw 42; }));
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("Erro desconhecido."));
}

TEST(MessageBoxes, EachKindCarriesItsTitleAndTheExactText) {
  RecordedBoxes recorded;
  // The trailing blank is part of the text and must come through untrimmed.
  showInformation(QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
  showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
  showError(QStringLiteral("Tipo de dado inválido!"));
  ASSERT_EQ(recorded.boxes.size(), 3u);
  EXPECT_EQ(recorded.boxes[0].kind, MessageKind::Information);
  EXPECT_EQ(recorded.boxes[0].title, QStringLiteral("Informação"));
  EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
  EXPECT_EQ(recorded.boxes[1].kind, MessageKind::Warning);
  EXPECT_EQ(recorded.boxes[1].title, QStringLiteral("Atenção"));
  EXPECT_EQ(recorded.boxes[2].kind, MessageKind::Error);
  EXPECT_EQ(recorded.boxes[2].text, QStringLiteral("Tipo de dado inválido!"));
}

TEST(MessageBoxes, InnerSeamWinsAndTheOuterOneComesBack) {
  RecordedBoxes outer;
  {
    // The inner recorder replaces the outer one until the closing brace destroys it, which brings
    // the outer one back. The outer therefore holds "externo" alone and never sees "interno".
    RecordedBoxes inner;
    showWarning(QStringLiteral("interno"));
    EXPECT_EQ(inner.boxes.size(), 1u);
  }
  showWarning(QStringLiteral("externo"));
  ASSERT_EQ(outer.boxes.size(), 1u);
  EXPECT_EQ(outer.boxes[0].text, QStringLiteral("externo"));
}

TEST(ToolButtonTest, ClickRunsTheBoundHandlerWithTheButtonAsSender) {
  ToolButton button(QStringLiteral("&Visualiza"), QStringLiteral("Exibir"), QIcon());
  QObject* sender = nullptr;
  // The handler receives the button itself, so one handler can serve several buttons and tell them
  // apart.
  button.setOnClick([&](QObject* s) { sender = s; });
  button.resize(65, 26);
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(sender, &button);
}

TEST(ToolButtonTest, ErrorOfTheHandlerIsShownAndTheButtonStillWorks) {
  RecordedBoxes recorded;
  ToolButton button(QStringLiteral("&Imprime"), QStringLiteral("Imprimir"), QIcon());
  int calls = 0;
  // Qt does not support exceptions passing through its event delivery, so the error has to be
  // caught and shown before it gets there. The first click throws and gives the one box; the
  // second runs normally, which shows that the handler stays bound.
  button.setOnClick([&](QObject*) {
    if (++calls == 1) throw std::runtime_error("Impressora indisponível");
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("Impressora indisponível"));
}

TEST(ToolButtonTest, NoHandlerMeansTheClickDoesNothing) {
  RecordedBoxes recorded;
  ToolButton button(QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), QIcon());
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_TRUE(recorded.boxes.empty());
  // Without a focus policy, a click leaves the keyboard focus on the field the user was in.
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(button.toolTip(), QStringLiteral("Fechar a janela"));
}
