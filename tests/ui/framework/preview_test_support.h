#pragma once
// Lets a preview shown under a test's modal driver produce its pages as it does for a user: the
// pages come when the page number box gets the focus, and a window only gets the focus once it is
// the active one. On a real X server activation arrives a moment after showing, so the preview is
// waited for (an event wait, not a timer) before the box is focused.

#include <gtest/gtest.h>

#include <QTest>

#include "platform/toolkit/application.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::test {

inline void producePreviewPages(TCF_Preview7& preview) {
  if (preview.executed()) return;
  preview.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
  preview.NumEdit1->setFocus();
  toolkit::ModuleApplication::processPendingMessages();
  ASSERT_TRUE(preview.executed()) << "the preview produced no pages";
}

}  // namespace korva::test
