#include "arithmetic/exact_arithmetic.h"

#if KMSCALE_SOFTWARE_EXTENDED

namespace kmscale::exact {

namespace {

// The formulas apart from the one-step path: inline, their calls would keep the one-step path's
// values in saved registers and on the stack.
[[gnu::noinline]] Extended TwoSumByFormula(Extended a, Extended b, Extended* lo) {
  const Pair p = KnuthTwoSum(a, b);
  *lo = p.lo;
  return p.hi;
}
[[gnu::noinline]] Extended FastTwoSumByFormula(Extended a, Extended b, Extended* lo) {
  const Pair p = DekkerFastTwoSum(a, b);
  *lo = p.lo;
  return p.hi;
}
[[gnu::noinline]] Extended TwoProductByFormula(Extended a, Extended b, Extended* lo) {
  const Pair p = DekkerProduct(a, b);
  *lo = p.lo;
  return p.hi;
}
[[gnu::noinline]] Extended TwoSquareByFormula(Extended a, Extended* lo) {
  const Pair p = DekkerSquare(a);
  *lo = p.lo;
  return p.hi;
}

}  // namespace

Extended TwoSumOf(Extended a, Extended b, Extended* lo) {
  Extended hi;
  if (SumAndError(a, b, false, &hi, lo)) return hi;
  return TwoSumByFormula(a, b, lo);
}

Extended FastTwoSumOf(Extended a, Extended b, Extended* lo) {
  Extended hi;
  if (SumAndError(a, b, true, &hi, lo)) return hi;
  return FastTwoSumByFormula(a, b, lo);
}

Extended TwoProductOf(Extended a, Extended b, Extended* lo) {
  Extended hi;
  if (ProductAndError(a, b, &hi, lo)) return hi;
  return TwoProductByFormula(a, b, lo);
}

Extended TwoSquareOf(Extended a, Extended* lo) {
  Extended hi;
  if (ProductAndError(a, a, &hi, lo)) return hi;
  return TwoSquareByFormula(a, lo);
}

}  // namespace kmscale::exact

#endif
