#include "calc/errors.h"

namespace kmscale {

ERowStepError::ERowStepError(int scaleDenominator)
    : Exception("Scale 1:" + std::to_string(scaleDenominator) +
                " has no row step (steps exist for 1:20000 to 1:50000, 1:75000 to 1:100000, "
                "1:150000 to 1:200000, 1:250000 to 1:500000, 1:750000 to 1:1000000, "
                "1:1500000 to 1:2000000 and 1:5000000)") {}

}  // namespace kmscale
