// The report launcher on a real plant database whose server clock is set off the machine's.
#include <gtest/gtest.h>

#include <QPointer>
#include <vector>

#include "library/module.h"
#include "platform/sqlite/security.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "session_fixture.h"

namespace {

using korva::library::ExibeRelatorio;
using korva::toolkit::Form;

// Runs ExibeRelatorio with handlers in place of the message box and the modal loop, so no test
// waits for a user. The order matters: set the clock offset, open the connection, then launch.
class ExibeRelatorioTest : public korva::test::SessionFixture {
 protected:
  // Writes through a connection of its own and closes it before openMain. A failed ASSERT leaves
  // this helper but not the test that called it.
  void setServerOffset(double seconds) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    korva::sqlite::security::setServerClockOffset(db, seconds);
    sqlite3_close(db);
  }

  // What one launch left behind: whether the window was seen visible, the message texts, and
  // whether the form was destroyed.
  struct Outcome {
    bool shown = false;
    std::vector<QString> messages;
    bool freed = false;
  };

  Outcome launch(bool modal) {
    Outcome outcome;
    korva::toolkit::ScopedMessageBoxHandler boxes(
        [&](const korva::toolkit::MessageRequest& r) { outcome.messages.push_back(r.text); });
    // Takes the user's place in a modal launch: notes that the window is visible, then closes it
    // so the call can return. If the launch is refused before that, shown stays false.
    korva::toolkit::ScopedModalDriver driver([&](Form& form) {
      outcome.shown = form.isVisible();
      form.close();
    });
    QPointer<Form> form = new Form;
    ExibeRelatorio(form, modal);
    // A non-modal call returns with the window still open, so it is inspected and deleted here.
    // Because of that delete, freed tells something about ExibeRelatorio only for modal launches.
    if (!modal && form) {
      outcome.shown = form->isVisible();
      delete form.data();
    }
    outcome.freed = form.isNull();
    return outcome;
  }
};

TEST_F(ExibeRelatorioTest, ModalWindowOpensWithinAnEighthOfADayAndIsFreed) {
  setServerOffset(3 * 3600);  // exactly 0.125 day ahead
  openMain();
  const Outcome outcome = launch(true);
  EXPECT_TRUE(outcome.shown);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_TRUE(outcome.freed);
}

TEST_F(ExibeRelatorioTest, ModalWindowIsRefusedPastThreeHoursAndFreedUnshown) {
  // 0.1251 day is 10808.64 seconds, 8.64 past three hours; the others are four hours either way.
  for (double offset : {0.1251 * 86400, 4.0 * 3600, -4.0 * 3600}) {
    // Each round needs a new connection, opened after its offset is in the file.
    Global_Library->DBXConnection.close();
    setServerOffset(offset);
    openMain();
    const Outcome outcome = launch(true);
    EXPECT_FALSE(outcome.shown) << offset;
    ASSERT_EQ(outcome.messages.size(), 1u) << offset;
    EXPECT_EQ(outcome.messages[0],
              QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    EXPECT_TRUE(outcome.freed);
  }
}

TEST_F(ExibeRelatorioTest, NonModalWindowOpensWithoutAClockCheck) {
  // Four hours is an offset the modal launch refuses, so opening here shows that the check was not
  // made.
  setServerOffset(4 * 3600);
  openMain();
  const Outcome outcome = launch(false);
  EXPECT_TRUE(outcome.shown);
  EXPECT_TRUE(outcome.messages.empty());
}

TEST_F(ExibeRelatorioTest, ModalLaunchWhoseClockQueryFailsRaisesAndFreesTheWindow) {
  // No connection: the server-time query fails, the error reaches the caller, and the window,
  // never shown, is not left behind.
  QPointer<Form> form = new Form;
  EXPECT_THROW(ExibeRelatorio(form, true), std::exception);
  EXPECT_TRUE(form.isNull());
}

}  // namespace
