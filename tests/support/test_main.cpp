// Entry point of the tests that need no QApplication.
#include <gtest/gtest.h>

#include "support/test_environment.h"

int main(int argc, char** argv) {
  korva::test::PrepareTestEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
