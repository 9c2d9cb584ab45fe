// Sine, cosine and ln(1 + u) in double-extended arithmetic (arithmetic/double_extended.h), for
// the accurate path of the exact ellipsoids: about 120 bits, against 64 for Sin, Cos and Ln.
//
// Each is a Taylor series summed by Horner's rule in double-extended (the coefficients in
// arithmetic/precise_constants.h): sin r for |r| ≤ π/4 to the term in r^29, the first left out
// below 2^-122 of the value, and the cosine from it as √((1 − s)(1 + s)); ln(1 + u) as
// k·ln 2 + 2·atanh((m − 1)/(m + 1)) with 1 + u = 2^k·m, √½ ≤ m < √2, the series of atanh z/z to
// z^46 (|z| ≤ 0.1716, the first term left out below 2^-127), or straight as 2·atanh(u/(2 + u))
// for 1 + u < √2, so that a small u keeps its relative precision. The relative error of each is
// below 2^-115 (the roundings of at most 40 operations of 10u² each, and the reduction's).
#pragma once

#include "arithmetic/double_extended.h"

namespace kmscale::precise {

struct SineCosine {
  Pair sin, cos;
};

// sin θ and cos θ for |θ| ≤ 4 (radians): θ less the nearest multiple of π/2, whose error is
// below 2^-126 absolutely, then the series.
SineCosine SineCosineOf(Pair theta);

// ln(1 + u) for u ≥ 0.
Pair LnOnePlus(Pair u);

}  // namespace kmscale::precise
