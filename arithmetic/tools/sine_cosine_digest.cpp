// The sine and the cosine over many angles, for comparing two builds bit for bit: prints a digest
// of the bits of SineOf and CosineOf over the same pseudo-random angles for a given seed, and, in a
// build that has it, counts the angles where SineCosineOf differs from SineOf and CosineOf (it must
// not). Run by hand with the same arguments on both builds; equal digests mean equal values.
//
//   sine_cosine_digest SEED MILLIONS
//
// A third of the angles lie in [0, π/2] (the latitudes), a third in [0, 10] with either sign (the
// multiples of the latitude and the meridional parts' half angles), a third are random bit
// patterns of any magnitude below 2^64 with either sign.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "arithmetic/extended.h"
#include "arithmetic/sine_cosine.h"

namespace {

// FNV-1a over the ten bytes of each value.
struct Digest {
  std::uint64_t h = 14695981039346656037ull;
  void Add(long double v) {
    unsigned char bytes[sizeof v] = {};
    std::memcpy(bytes, &v, 10);
    for (int i = 0; i < 10; ++i) {
      h ^= bytes[i];
      h *= 1099511628211ull;
    }
  }
};

long double Angle(std::mt19937_64& random, std::uint64_t n) {
  const std::uint64_t bits = random();
  switch (n % 3) {
    case 0:
      return std::ldexp(static_cast<long double>(bits), -64) * 1.5707963267948966192L;
    case 1: {
      const long double a = std::ldexp(static_cast<long double>(bits >> 1), -63) * 10;
      return (bits & 1) != 0 ? -a : a;
    }
    default: {
      const long double m = std::ldexp(static_cast<long double>(bits | (1ull << 63)), -64);
      const int exponent = static_cast<int>(random() % 100) - 35;  // 2^-36 to 2^64
      const long double a = std::ldexp(m, exponent);
      return (random() & 1) != 0 ? -a : a;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED MILLIONS\n", argv[0]);
    return 2;
  }
  kmscale::EstablishNumericEnvironment();
  std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
  const std::uint64_t count = std::strtoull(argv[2], nullptr, 10) * 1000000;
  Digest digest;
  std::uint64_t differing = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    const long double x = Angle(random, n);
    const long double s = kmscale::SineOf(x);
    const long double c = kmscale::CosineOf(x);
    digest.Add(s);
    digest.Add(c);
#ifndef KMSCALE_NO_SINE_COSINE_OF
    const kmscale::SineAndCosine both = kmscale::SineCosineOf(x);
    if (std::memcmp(&both.sine, &s, 10) != 0 || std::memcmp(&both.cosine, &c, 10) != 0) {
      if (differing < 10) std::printf("differs at %La\n", x);
      ++differing;
    }
#endif
  }
  std::printf("angles %" PRIu64 " digest %016" PRIx64 " SineCosineOf differing %" PRIu64 "\n",
              count, digest.h, differing);
  return differing == 0 ? 0 : 1;
}
