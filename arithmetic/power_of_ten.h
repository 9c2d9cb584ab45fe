// Powers of ten in extended precision, as both the reading and the writing of real texts apply
// them: from three tables of nearest extended values, combined by at most three rounded
// operations, so that a text and the digits written for a value agree on the same scaling.
#pragma once

#include "arithmetic/extended.h"

namespace kmscale {

// The largest |k| that ScaleByPowerOfTen covers: 31 + 15·32 + 9·512.
inline constexpr int kLargestTablePower = 5119;

// v · 10^k for k ≥ 0, v / 10^−k for k < 0, with |k| ≤ kLargestTablePower. The entries for
// |k| mod 32, (|k| div 32) mod 16 and |k| div 512 are applied in that order, each operation rounded
// to extended; the order decides the last bit and must not change. Plain extended arithmetic: an
// overflow gives an infinity, an underflow zero or a denormal, and nothing is raised.
// Examples: (3, 2) → 300; (1, −1) → 0.1 rounded; (123, 500) → 123 · 10^20 · 10^480, twice rounded.
Extended ScaleByPowerOfTen(Extended v, int k);

}  // namespace kmscale
