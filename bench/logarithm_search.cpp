// A search for arguments whose logarithm lies near a midpoint between two extended values: random
// arguments by the million, each through the fast path, which hands on exactly those within its
// error bound (2^-96 of the value) of a midpoint. Prints every argument handed on with the accurate
// path's value, as significand and exponent, for scripts/make-log-table.py to measure with mpmath
// (its HARD_CASES), and the counts.
//
//   logarithm_search SEED MILLIONS
//
// A quarter of the arguments lie in [1, 151] (the tangents of the meridional parts), a quarter
// within 2^-8 of 1, a quarter in binades up to 2^±300, a quarter anywhere in the range.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "calc/extended.h"
#include "calc/logarithm.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED MILLIONS\n", argv[0]);
    return 2;
  }
  kmscale::EstablishNumericEnvironment();
  std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
  const long long count = std::atoll(argv[2]) * 1000000LL;
  long long handedOn = 0;
  long long undecided = 0;
  for (long long i = 0; i < count; ++i) {
    const std::uint64_t bits = random() | (1ULL << 63);
    long double t = 0;
    switch (i & 3) {
      case 0:  // [1, 151]
        t = 1 + std::ldexp(static_cast<long double>(bits >> 1), -63) * 150;
        break;
      case 1: {  // within 2^-8 of 1, either side
        const int e = -9 - static_cast<int>(random() % 55);
        const long double x = std::ldexp(static_cast<long double>(bits), e - 63);
        t = (random() & 1) != 0 ? 1 + x : 1 - x;
        break;
      }
      case 2:
        t = std::ldexp(static_cast<long double>(bits), static_cast<int>(random() % 601) - 300 - 63);
        break;
      default:
        t = std::ldexp(static_cast<long double>(bits),
                       static_cast<int>(random() % 32828) - 16445 - 63 + 64);
        break;
    }
    if (!(t > 0) || !std::isfinite(t)) continue;
    const kmscale::detail::LogarithmAttempt fast = kmscale::detail::FastLogarithm(t);
    if (fast.decided) continue;
    ++handedOn;
    const kmscale::detail::LogarithmAttempt accurate = kmscale::detail::AccurateLogarithm(t);
    if (!accurate.decided) ++undecided;
    int exponent = 0;
    const long double m = std::frexp(t, &exponent);
    std::printf("0x%016" PRIX64 " %d %La\n", static_cast<std::uint64_t>(std::ldexp(m, 64)),
                exponent - 64, accurate.value);
  }
  std::fprintf(stderr, "%lld arguments, %lld handed on by the fast path, %lld undecided\n", count,
               handedOn, undecided);
  return undecided == 0 ? 0 : 1;
}
