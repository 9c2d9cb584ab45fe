#include "calc/row_steps.h"

#include <cstddef>
#include <iterator>

namespace kmscale {

namespace {

struct StepRange {
  int first;
  int last;
  Extended step;  // km
};

// Each range includes both ends; the gaps between them have no step.
constexpr StepRange kStepTable[] = {
    {20000, 50000, 0.1_ext}, {75000, 100000, 0.2_ext}, {150000, 200000, 0.5_ext},
    {250000, 500000, 1},     {750000, 1000000, 2},     {1500000, 2000000, 5},
    {5000000, 5000000, 10},
};

std::string ScaleText(int denominator) {
  return "1:" + std::to_string(denominator);
}

}  // namespace

Real RowStepForScale(int scaleDenominator) {
  for (const StepRange& range : kStepTable) {
    if (scaleDenominator >= range.first && scaleDenominator <= range.last) return range.step;
  }
  return 0;
}

std::string ScalesWithRowSteps() {
  std::string text;
  const std::size_t count = std::size(kStepTable);
  for (std::size_t i = 0; i < count; ++i) {
    const StepRange& range = kStepTable[i];
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += ScaleText(range.first);
    if (range.last != range.first) text += " to " + ScaleText(range.last);
  }
  return text;
}

}  // namespace kmscale
