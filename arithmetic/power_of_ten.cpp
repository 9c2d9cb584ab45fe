// The three power-of-ten tables and the scaling by them. Every entry is the nearest extended value
// of its power (the compilers convert these decimal literals correctly rounded); 10^0 … 10^27 are
// exact.
#include "arithmetic/power_of_ten.h"

namespace kmscale {

namespace {

// 10^0 … 10^31.
constexpr Extended kUnits[32] = {
    1e0_ext,  1e1_ext,  1e2_ext,  1e3_ext,  1e4_ext,  1e5_ext,  1e6_ext,  1e7_ext,
    1e8_ext,  1e9_ext,  1e10_ext, 1e11_ext, 1e12_ext, 1e13_ext, 1e14_ext, 1e15_ext,
    1e16_ext, 1e17_ext, 1e18_ext, 1e19_ext, 1e20_ext, 1e21_ext, 1e22_ext, 1e23_ext,
    1e24_ext, 1e25_ext, 1e26_ext, 1e27_ext, 1e28_ext, 1e29_ext, 1e30_ext, 1e31_ext,
};

// 10^(32·i) for i = 0 … 15.
constexpr Extended kThirtyTwos[16] = {
    1e0_ext,   1e32_ext,  1e64_ext,  1e96_ext,  1e128_ext, 1e160_ext, 1e192_ext, 1e224_ext,
    1e256_ext, 1e288_ext, 1e320_ext, 1e352_ext, 1e384_ext, 1e416_ext, 1e448_ext, 1e480_ext,
};

// 10^(512·i) for i = 0 … 9.
constexpr Extended kFiveTwelves[10] = {
    1e0_ext,    1e512_ext,  1e1024_ext, 1e1536_ext, 1e2048_ext,
    1e2560_ext, 1e3072_ext, 1e3584_ext, 1e4096_ext, 1e4608_ext,
};

}  // namespace

Extended ScaleByPowerOfTen(Extended v, int k) {
  const int n = k < 0 ? -k : k;
  const Extended units = kUnits[n % 32];
  const Extended thirtyTwos = kThirtyTwos[(n / 32) % 16];
  const Extended fiveTwelves = kFiveTwelves[n / 512];
  // An entry of 1 leaves the value unchanged, so the skipped operations of the shorter powers
  // need no branches.
  if (k >= 0) return v * units * thirtyTwos * fiveTwelves;
  return v / units / thirtyTwos / fiveTwelves;
}

}  // namespace kmscale
