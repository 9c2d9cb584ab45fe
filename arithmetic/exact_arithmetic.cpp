#include "arithmetic/exact_arithmetic.h"

#if KMSCALE_SOFTWARE_EXTENDED

namespace kmscale::exact {

namespace {

// The formulas apart from the one-step path: inline, their calls would keep the one-step path's
// values in saved registers and on the stack.
[[gnu::noinline]] Pair TwoSumByFormula(Extended a, Extended b) {
  return KnuthTwoSum(a, b);
}
[[gnu::noinline]] Pair FastTwoSumByFormula(Extended a, Extended b) {
  return DekkerFastTwoSum(a, b);
}
[[gnu::noinline]] Pair TwoProductByFormula(Extended a, Extended b) {
  return DekkerProduct(a, b);
}
[[gnu::noinline]] Pair TwoSquareByFormula(Extended a) {
  return DekkerSquare(a);
}

}  // namespace

Pair TwoSum(Extended a, Extended b) {
  Pair p;
  if (SumAndError(a, b, false, &p.hi, &p.lo)) return p;
  return TwoSumByFormula(a, b);
}

Pair FastTwoSum(Extended a, Extended b) {
  Pair p;
  if (SumAndError(a, b, true, &p.hi, &p.lo)) return p;
  return FastTwoSumByFormula(a, b);
}

Pair TwoProduct(Extended a, Extended b) {
  Pair p;
  if (ProductAndError(a, b, &p.hi, &p.lo)) return p;
  return TwoProductByFormula(a, b);
}

Pair TwoSquare(Extended a) {
  Pair p;
  if (ProductAndError(a, a, &p.hi, &p.lo)) return p;
  return TwoSquareByFormula(a);
}

}  // namespace kmscale::exact

#endif
