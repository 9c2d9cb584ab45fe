// The entry of a test program of the forms: the program's own application object, on whichever
// backend is built, around GoogleTest.
#include <gtest/gtest.h>

#include "arithmetic/extended.h"
#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  kmscale::toolkit::Application application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
