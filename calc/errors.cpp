#include "calc/errors.h"

#include "calc/row_steps.h"

namespace kmscale {

ERowStepError::ERowStepError(int scaleDenominator)
    : Exception("Scale 1:" + std::to_string(scaleDenominator) +
                " has no row step (steps exist for " + ScalesWithRowSteps() + ")") {}

}  // namespace kmscale
