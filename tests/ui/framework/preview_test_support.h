#pragma once
// Lets a preview shown under a test's modal driver produce its pages as it does for a user: the
// pages come when the page number box gets the focus, and a window only gets the focus once it is
// the active one. On a real X server without a window manager activation arrives a moment after
// showing, and under load an earlier activation of the report window can even arrive after the
// preview's; the preview is activated again until its box has taken the focus (an event wait).

#include <gtest/gtest.h>

#include <QTest>

#include "platform/toolkit/application.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::test {

inline void producePreviewPages(TCF_Preview7& preview) {
  const bool produced = QTest::qWaitFor([&] {
    if (preview.executed()) return true;
    if (!preview.isActiveWindow()) {
      preview.activateWindow();
    } else {
      preview.NumEdit1->setFocus();
      toolkit::ModuleApplication::processPendingMessages();
    }
    return preview.executed();
  });
  ASSERT_TRUE(produced) << "the preview produced no pages";
}

}  // namespace korva::test
