// The module's application object: reuse of the host's QApplication, ownership of windows,
// pending messages and deferred destruction.
#include "platform/toolkit/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "platform/toolkit/form.h"

using korva::toolkit::Form;
using korva::toolkit::ModuleApplication;

TEST(ModuleApplicationTest, ReusesTheHostApplication) {
  // Holds only if a QApplication exists before the module first asks for one; otherwise the module
  // would have to create it.
  QApplication& app = ModuleApplication::instance().ensureQtApplication();
  EXPECT_EQ(&app, qApp);
  EXPECT_FALSE(ModuleApplication::instance().createdQtApplication());
}

TEST(ModuleApplicationTest, DestroysTheWindowsStillAliveAndSkipsTheOnesGone) {
  ModuleApplication& module = ModuleApplication::instance();
  // The module object is shared by the whole process, so windows left by earlier tests must go
  // first or the count below would be off.
  module.destroyWindows();
  QPointer<Form> kept = new Form;
  QPointer<Form> closedEarlier = new Form;
  QPointer<Form> ownedByAnother = new Form(kept.data());  // owned by its owner, not the module
  delete closedEarlier.data();
  // Of the three forms one is deleted and one belongs to kept, so only kept is listed. Destroying
  // it takes its child along, and the QPointers turn null by themselves.
  ASSERT_EQ(module.windows().size(), 1u);
  module.destroyWindows();
  EXPECT_TRUE(kept.isNull());
  EXPECT_TRUE(ownedByAnother.isNull());
  EXPECT_TRUE(module.windows().empty());
}

TEST(ModuleApplicationTest, DeferredDestructionHappensWhenPendingMessagesAreHandled) {
  QPointer<Form> preview = new Form;
  ModuleApplication::destroyLater(preview.data());
  EXPECT_FALSE(preview.isNull());  // not while the caller still runs
  ModuleApplication::processPendingMessages();
  EXPECT_TRUE(preview.isNull());
}

TEST(ModuleApplicationTest, ProcessPendingMessagesDeliversQueuedCalls) {
  bool delivered = false;
  QObject target;
  // A queued call waits in the event queue of the target's thread, so it runs only once messages
  // are handled.
  QMetaObject::invokeMethod(
      &target, [&] { delivered = true; }, Qt::QueuedConnection);
  EXPECT_FALSE(delivered);
  ModuleApplication::processPendingMessages();
  EXPECT_TRUE(delivered);
}
