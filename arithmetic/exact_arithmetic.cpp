#include "arithmetic/exact_arithmetic.h"

#if KMSCALE_SOFTWARE_EXTENDED

namespace kmscale::exact {

Pair TwoSum(Extended a, Extended b) {
  Pair p;
  if (SumAndError(a, b, false, &p.hi, &p.lo)) return p;
  return KnuthTwoSum(a, b);
}

Pair FastTwoSum(Extended a, Extended b) {
  Pair p;
  if (SumAndError(a, b, true, &p.hi, &p.lo)) return p;
  return DekkerFastTwoSum(a, b);
}

Pair TwoProduct(Extended a, Extended b) {
  Pair p;
  if (ProductAndError(a, b, &p.hi, &p.lo)) return p;
  return DekkerProduct(a, b);
}

Pair TwoSquare(Extended a) {
  Pair p;
  if (ProductAndError(a, a, &p.hi, &p.lo)) return p;
  return DekkerSquare(a);
}

}  // namespace kmscale::exact

#endif
