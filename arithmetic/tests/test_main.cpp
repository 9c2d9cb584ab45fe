// Every test program runs in the numeric environment of the programs themselves.
#include <gtest/gtest.h>

#include "arithmetic/extended.h"

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
