#include "platform/toolkit/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace korva::toolkit {
namespace {
int openScopes = 0;
}

SqlWaitCursor::SqlWaitCursor() {
  ++openScopes;
  // Without a GUI application (a batch run) there is no cursor to change.
  if (openScopes == 1 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
  }
}

SqlWaitCursor::~SqlWaitCursor() {
  --openScopes;
  if (shown_) QGuiApplication::restoreOverrideCursor();
}

int SqlWaitCursor::depth() {
  return openScopes;
}

}  // namespace korva::toolkit
