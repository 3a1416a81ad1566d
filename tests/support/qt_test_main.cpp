// Entry point of the tests that need a QApplication. Under ctest the platform is "offscreen",
// so no display is needed (the window suites run once more on a private Xvfb server, see
// tests/x_server); tests never wait on a timer or a person.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/test_environment.h"

int main(int argc, char** argv) {
  korva::test::PrepareTestEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
