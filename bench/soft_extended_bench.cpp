// The cost of each operation of the software extended beside the same operation on the x87's
// long double, on the same operands: normal values within 2^±40, as in the calculation.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <type_traits>
#include <vector>

#include "arithmetic/tests/extended_operands.h"

namespace {

using kmscale::SoftExtended;
using kmscale::fixtures::ExtendedOperation;

constexpr std::size_t kPairs = 1024;

template <class Number>
struct Operands {
  std::vector<Number> a;
  std::vector<Number> b;
};

template <class Number>
Number Converted(SoftExtended x) {
  if constexpr (std::is_same_v<Number, SoftExtended>) {
    return x;
  } else {
    return kmscale::fixtures::ToLongDouble(x);
  }
}

template <class Number>
const Operands<Number>& NearOne() {
  static const Operands<Number> operands = [] {
    Operands<Number> o;
    kmscale::fixtures::ExtendedOperandSource source(2026);
    for (std::size_t i = 0; i < kPairs; ++i) {
      const auto [a, b] =
          source.Next(ExtendedOperation::kMultiply, kmscale::fixtures::OperandClass::kNearOne);
      o.a.push_back(Converted<Number>(kmscale::Abs(a)));  // positive, for the square root
      o.b.push_back(Converted<Number>(b));
    }
    return o;
  }();
  return operands;
}

template <class Number, ExtendedOperation operation>
void BM_Operation(benchmark::State& state) {
  const Operands<Number>& o = NearOne<Number>();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      Number r;
      if constexpr (operation == ExtendedOperation::kAdd) r = o.a[i] + o.b[i];
      if constexpr (operation == ExtendedOperation::kSubtract) r = o.a[i] - o.b[i];
      if constexpr (operation == ExtendedOperation::kMultiply) r = o.a[i] * o.b[i];
      if constexpr (operation == ExtendedOperation::kDivide) r = o.a[i] / o.b[i];
      if constexpr (operation == ExtendedOperation::kSqrt) {
        if constexpr (std::is_same_v<Number, SoftExtended>) {
          r = Sqrt(o.a[i]);
        } else {
          r = __builtin_sqrtl(o.a[i]);
        }
      }
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPairs));
}

// A chain of dependent operations: each result is the next operand, as in a formula.
template <class Number>
void BM_MultiplyAddChain(benchmark::State& state) {
  const Operands<Number>& o = NearOne<Number>();
  Number x = o.a[0];
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      x = x * o.b[i] + o.a[i];
      x = x / o.a[i];
    }
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPairs * 3));
}

#define KMSCALE_BOTH(operation, name)                                                           \
  BENCHMARK(BM_Operation<long double, ExtendedOperation::operation>)->Name("BM_" #name "/x87"); \
  BENCHMARK(BM_Operation<SoftExtended, ExtendedOperation::operation>)->Name("BM_" #name "/software")
KMSCALE_BOTH(kAdd, Add);
KMSCALE_BOTH(kSubtract, Subtract);
KMSCALE_BOTH(kMultiply, Multiply);
KMSCALE_BOTH(kDivide, Divide);
KMSCALE_BOTH(kSqrt, Sqrt);
BENCHMARK(BM_MultiplyAddChain<long double>)->Name("BM_MultiplyAddDivideChain/x87");
BENCHMARK(BM_MultiplyAddChain<SoftExtended>)->Name("BM_MultiplyAddDivideChain/software");

}  // namespace
