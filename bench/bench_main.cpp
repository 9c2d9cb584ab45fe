// Every benchmark runs in the numeric environment of the programs themselves.
#include <benchmark/benchmark.h>

#include "arithmetic/extended.h"

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
