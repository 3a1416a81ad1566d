#pragma once
// Helpers for the window tests: show a window on the offscreen platform and make it the active
// one, so focus and access keys behave as on a desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace korva::test {

inline void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace korva::test
