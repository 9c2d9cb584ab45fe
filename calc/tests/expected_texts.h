// Texts of the program that several tests expect, written out once by hand so that a change to
// the table they come from shows in every test that meets them.
#pragma once

#include <string>

namespace kmscale::expected {

// The message of ERowStepError for the scale 1:denominator, from the step table as designed.
inline std::string NoRowStepMessage(int denominator) {
  return "Scale 1:" + std::to_string(denominator) +
         " has no row step (steps exist for 1:20000 to 1:50000, 1:75000 to 1:100000, 1:150000 to "
         "1:200000, 1:250000 to 1:500000, 1:750000 to 1:1000000, 1:1500000 to 1:2000000 and "
         "1:5000000)";
}

}  // namespace kmscale::expected
