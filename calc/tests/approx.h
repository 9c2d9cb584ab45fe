// Comparison with a worked value written as a decimal: the value agrees when it lies within one
// unit of the last digit written ("6492656.787852218" allows 1e-9).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "arithmetic/extended.h"
#include "arithmetic/tests/extended_support.h"

namespace kmscale::testing_support {

inline Extended LastDigitUnit(const std::string& decimal) {
  const auto mark = decimal.find('.');
  const int decimals = mark == std::string::npos ? 0 : static_cast<int>(decimal.size() - mark - 1);
  return ReadExtended("1e-" + std::to_string(decimals));
}

inline ::testing::AssertionResult AgreesWith(Real actual, const std::string& worked) {
  const Extended expected = ReadExtended(worked);
  const Extended difference = Abs(actual.value() - expected);
  if (difference <= LastDigitUnit(worked)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Describe(actual.value()) << " differs from the worked value " << worked;
}

}  // namespace kmscale::testing_support
