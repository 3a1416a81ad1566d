// Forms: two-step creation, modal and non-modal showing, closing.
#include "platform/toolkit/form.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "platform/toolkit/application.h"
#include "platform/toolkit/modal_driver.h"

using korva::toolkit::Form;
using korva::toolkit::ModuleApplication;
using korva::toolkit::ScopedModalDriver;

namespace {

// The creation handler must see what the most derived constructor set up.
class BaseForm : public Form {
 public:
  QString seenAtCreation;
  int creations = 0;

 protected:
  // Reads a dynamic property that the DerivedForm constructor sets. Run from a base constructor,
  // the handler would find it unset and record an empty string, so the stored text shows when the
  // call took place.
  void onCreate() override {
    ++creations;
    seenAtCreation = property("bound").toString();
  }
};

class DerivedForm : public BaseForm {
 public:
  DerivedForm() { setProperty("bound", QStringLiteral("derivado")); }
};

}  // namespace

TEST(FormCreation, CreationHandlerRunsOnceAfterTheDerivedConstructor) {
  // The test takes ownership of the returned form. The handler has already run by the time
  // create() returns, before any showing.
  std::unique_ptr<DerivedForm> form(Form::create<DerivedForm>());
  EXPECT_EQ(form->creations, 1);
  EXPECT_EQ(form->seenAtCreation, QStringLiteral("derivado"));
  form->show();
  // Showing a form made by create() must not run the handler a second time.
  EXPECT_EQ(form->creations, 1);
}

TEST(FormCreation, FormBuiltWithNewRunsItsCreationHandlerAtItsFirstShowing) {
  DerivedForm form;
  EXPECT_EQ(form.creations, 0);
  form.show();
  EXPECT_EQ(form.creations, 1);
}

TEST(ModalShowing, DriverRunsInsideTheModalShowingAndClosingEndsIt) {
  Form form;
  bool sawModal = false;
  int closedSignals = 0;
  QObject::connect(&form, &Form::closed, [&] { ++closedSignals; });
  // Installed before showModal(), which calls it with the form already on display. Without a
  // driver showModal() waits in a real event loop until something closes the form.
  ScopedModalDriver driver([&](Form& shown) {
    EXPECT_EQ(&shown, &form);
    sawModal = shown.isVisible() && shown.isShowingModal() && shown.windowModality() == Qt::ApplicationModal;
    shown.close();
  });
  form.showModal();
  EXPECT_TRUE(sawModal);
  EXPECT_EQ(closedSignals, 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.isShowingModal());
  // Application modality lasts only for the showing; afterwards the form is an ordinary window
  // again.
  EXPECT_EQ(form.windowModality(), Qt::NonModal);
}

TEST(ModalShowing, NestedModalFormsReachTheDriverInOrder) {
  Form outer;
  Form inner(&outer);
  QStringList order;
  // One driver serves both forms and is re-entered: the outer branch calls inner.showModal(),
  // which runs the else branch before "outer again" is added. Neither branch closes its form, yet
  // both end up hidden, because the showing ends when the driver returns.
  ScopedModalDriver driver([&](Form& shown) {
    if (&shown == &outer) {
      order << QStringLiteral("outer");
      inner.showModal();
      order << QStringLiteral("outer again");
    } else {
      order << QStringLiteral("inner");
    }
  });
  outer.showModal();
  EXPECT_EQ(order, QStringList({"outer", "inner", "outer again"}));
  EXPECT_FALSE(inner.isVisible());
  EXPECT_FALSE(outer.isVisible());
}

TEST(ModalShowing, RealLoopRunsUntilTheFormIsClosed) {
  Form form;
  bool closeArrivedInsideTheLoop = false;
  // A queued call is handled by the nested loop only; it closes the form.
  QMetaObject::invokeMethod(
      &form,
      [&] {
        // Read before close(), while the modal showing is still on.
        closeArrivedInsideTheLoop = form.isShowingModal();
        form.close();
      },
      Qt::QueuedConnection);
  form.showModal();
  EXPECT_TRUE(closeArrivedInsideTheLoop);
  EXPECT_FALSE(form.isVisible());
}

TEST(NonModalShowing, ReturnsAtOnceAndClosingOnlyHides) {
  // QPointer turns null when its object is destroyed, so the check after close() tells hiding from
  // deleting. The form survives, and the test has to delete it.
  QPointer<Form> form = new Form;
  form->showNonModal();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isShowingModal());
  form->close();
  EXPECT_FALSE(form.isNull());
  EXPECT_FALSE(form->isVisible());
  delete form.data();
}

TEST(Placement, CentredFormSitsInTheMiddleOfTheScreen) {
  Form form;
  form.resize(300, 200);
  form.setCentredOnScreen(true);
  form.show();
  const QPoint screenCentre = form.screen()->availableGeometry().center();
  // Centres are whole pixels, so rounding can shift each axis. The distance is |dx| + |dy|, and
  // one pixel off in both directions still passes.
  EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 2);
}
