// The GUI tests run inside the program's own application object, so the
// error box and the event dispatch are the real ones. They need a display
// (xvfb-run -a); listing the tests needs none.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  quadratic::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
