/*
 * Shows top-level windows, either returning at once or holding the caller until the window closes.
 * For a modal showing, an installed driver acts on the form, or a nested event loop runs until
 * closed() or the form's destruction ends it. The form may be deleted during that wait, so a
 * QPointer is checked before members are used again.
 */
#include "platform/toolkit/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <utility>

#include "platform/toolkit/application.h"
#include "platform/toolkit/modal_driver.h"

namespace korva::toolkit {
namespace {
ModalDriver& installedDriver() {
  static ModalDriver driver;
  return driver;
}
}  // namespace

// Scopes must end in reverse order of creation, since each puts back the driver it found.
ScopedModalDriver::ScopedModalDriver(ModalDriver driver)
    : previous_(std::exchange(installedDriver(), std::move(driver))) {}
ScopedModalDriver::~ScopedModalDriver() {
  installedDriver() = std::move(previous_);
}
const ModalDriver& ScopedModalDriver::current() {
  return installedDriver();
}

Form::Form(QWidget* owner) : QWidget(owner, Qt::Window) {
  if (!owner) ModuleApplication::instance().adopt(this);
}

void Form::ensureCreated() {
  if (created_) return;
  // Set before onCreate(), so a handler that shows the form does not start creation again through
  // showEvent().
  created_ = true;
  onCreate();
}

void Form::showModal() {
  ensureCreated();
  QPointer<Form> self(this);
  showingModal_ = true;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  if (const ModalDriver& driver = ScopedModalDriver::current()) {
    ModalDriver keep = driver;  // the driver may install another one while it runs
    keep(*this);
    if (self && isVisible()) close();
  } else if (isVisible()) {
    // Entered only while the form is visible: one closed during show() has already emitted
    // closed(), and the loop would miss it.
    QEventLoop loop;
    connect(this, &Form::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
  }
  if (!self) return;
  showingModal_ = false;
  if (isVisible()) hide();
  setWindowModality(Qt::NonModal);
}

void Form::showNonModal() {
  ensureCreated();
  show();
  raise();
  activateWindow();
}

void Form::showEvent(QShowEvent* event) {
  ensureCreated();
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and do not trigger placement.
  if (!placed_ && !event->spontaneous()) {
    placed_ = true;
    if (centredOnScreen_) centreOnScreen();
  }
  QWidget::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

void Form::centreOnScreen() {
  QScreen* screen = this->screen();
  if (!screen) return;
  QRect frame = frameGeometry();
  // With an available area of 1920 x 1040 at the origin and a frame of 800 x 600, the centre is
  // (959, 519) and the form moves to (560, 220).
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace korva::toolkit
