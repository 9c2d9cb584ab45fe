// Comparison with a worked value written as a decimal: the value agrees when it lies within one
// unit of the last digit written ("6492656.787852218" allows 1e-9).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/extended.h"

namespace kmscale::testing_support {

inline long double LastDigitUnit(const std::string& decimal) {
  const auto mark = decimal.find('.');
  const int decimals = mark == std::string::npos ? 0 : static_cast<int>(decimal.size() - mark - 1);
  return std::pow(10.0L, -decimals);
}

inline ::testing::AssertionResult AgreesWith(Real actual, const std::string& worked) {
  const long double expected = std::strtold(worked.c_str(), nullptr);
  const long double difference = std::fabs(actual.value() - expected);
  if (difference <= LastDigitUnit(worked)) return ::testing::AssertionSuccess();
  char text[64];
  std::snprintf(text, sizeof text, "%.19Lg", actual.value());
  return ::testing::AssertionFailure() << text << " differs from the worked value " << worked;
}

}  // namespace kmscale::testing_support
