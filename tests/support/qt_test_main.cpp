// Entry point of the tests that need a QApplication. Under ctest the platform is "offscreen",
// so no display is needed; tests never wait on a timer or a person.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/test_environment.h"

int main(int argc, char** argv) {
  korva::test::PrepareTestEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
