// A search for arguments whose logarithm lies near a midpoint between two extended values: random
// arguments by the million, each through the fast path with a bound of 2^-80 instead of its own
// 2^-96, so that it hands on every argument whose value lies within about 2^-80 of itself of a
// midpoint (about one in 2^15). Those, and every 4096th argument besides, are printed with our
// logarithm for `scripts/make-log-table.py --check`, which measures them with mpmath: whether our
// value is the correctly rounded one, and how close to a midpoint each lies. The closest among the
// candidates is the closest among all arguments searched. Also counts the arguments the fast path
// itself hands on, and any the accurate path leaves undecided.
//
//   logarithm_search SEED MILLIONS > found.txt
//
// A quarter of the arguments lie in [1, 151] (the tangents of the meridional parts), a quarter
// within 2^-8 of 1, a quarter in binades up to 2^±300, a quarter anywhere in the range.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "arithmetic/extended.h"
#include "arithmetic/logarithm.h"

namespace {

void Print(const char* kind, long double t, long double value) {
  int exponent = 0;
  const long double m = std::frexp(t, &exponent);
  std::printf("%s 0x%016" PRIX64 " %d %La\n", kind, static_cast<std::uint64_t>(std::ldexp(m, 64)),
              exponent - 64, value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED MILLIONS\n", argv[0]);
    return 2;
  }
  kmscale::EstablishNumericEnvironment();
  std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
  const long long count = std::atoll(argv[2]) * 1000000LL;
  long long candidates = 0;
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
    const kmscale::detail::LogarithmAttempt wide = kmscale::detail::FastLogarithm(t, 0x1p-80L);
    if (!wide.decided) {
      ++candidates;
      if (!kmscale::detail::FastLogarithm(t).decided) ++handedOn;
      if (!kmscale::detail::AccurateLogarithm(t).decided) ++undecided;
      Print("near", t, kmscale::LogarithmOf(t));
    } else if (i % 4096 == 0) {
      Print("sample", t, kmscale::LogarithmOf(t));
    }
  }
  std::fprintf(stderr,
               "%lld arguments: %lld within about 2^-80 of a midpoint, %lld handed on by the fast "
               "path, %lld left undecided by the accurate path\n",
               count, candidates, handedOn, undecided);
  return undecided == 0 ? 0 : 1;
}
