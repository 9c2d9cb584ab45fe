#include "arithmetic/extended.h"

#include <cfenv>

#include "arithmetic/errors.h"
#include "arithmetic/logarithm.h"
#include "arithmetic/sine_cosine.h"

namespace kmscale {

void EstablishNumericEnvironment() {
#if defined(__i386__) || defined(__x86_64__)
  // x87 control word 037F: every exception masked (faults are detected by Real itself), precision
  // control 11 (64-bit significand), rounding control 00 (to nearest).
  const unsigned short controlWord = 0x037F;
  __asm__ volatile("fclex\n\tfldcw %0" : : "m"(controlWord));
#endif
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

namespace detail {

void RaiseInvalidOp() {
  throw EInvalidOp();
}
void RaiseZeroDivide() {
  throw EZeroDivide();
}
void RaiseOverflow() {
  throw EOverflow();
}

void RaiseArithmeticFault(Extended r) {
  if (IsNaN(r)) RaiseInvalidOp();
  RaiseOverflow();
}

void RaiseDivisionFault(Extended a, Extended b, Extended r) {
  if (b == 0) {
    if (a == 0 || IsNaN(a)) RaiseInvalidOp();
    RaiseZeroDivide();
  }
  RaiseArithmeticFault(r);
}

}  // namespace detail

Real Sin(Real x) {
  return SineOf(x.value());
}

Real Cos(Real x) {
  return CosineOf(x.value());
}

Real Ln(Real t) {
  if (t.value() == 0) detail::RaiseZeroDivide();
  if (!(t.value() > 0)) detail::RaiseInvalidOp();
  return LogarithmOf(t.value());
}

Real Sqrt(Real t) {
  if (t.value() < 0) detail::RaiseInvalidOp();
  return Sqrt(t.value());
}

Real Trunc(Real x) {
  return Trunc(x.value());
}

}  // namespace kmscale
