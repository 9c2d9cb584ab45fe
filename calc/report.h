// The report of the Compute command, built from the fifteen field texts of the main window.
//
// The conversions, the three stages of the calculation and the report lines run in the window's
// order: the scale denominator and the twelve bound texts are converted first, then the frames are
// computed, then the main parallel is converted, then the chart. Each line goes to the receiver as
// soon as it is complete, so an error leaves exactly the lines made before it with the receiver:
// none for a refused text or a fault in the frames or chart, the opening lines and earlier rows
// for a fault in a row.
#pragma once

#include <functional>
#include <string>

#include "calc/decimal_mark.h"

namespace kmscale {

// The texts of the input fields, named after the fields, exactly as typed (UTF-8).
struct FieldTexts {
  std::string Edit1 = "58";        // south latitude, degrees
  std::string Edit2 = "33";        // south latitude, minutes
  std::string Edit3 = "00,0000";   // south latitude, seconds
  std::string Edit4 = "148";       // west longitude, degrees
  std::string Edit5 = "55";        // west longitude, minutes
  std::string Edit6 = "00,0000";   // west longitude, seconds
  std::string Edit7 = "50";        // north latitude, minutes
  std::string Edit8 = "59";        // north latitude, degrees
  std::string Edit9 = "00,0000";   // north latitude, seconds
  std::string Edit10 = "152";      // east longitude, degrees
  std::string Edit11 = "20";       // east longitude, minutes
  std::string Edit12 = "00,0000";  // east longitude, seconds
  std::string Edit13 = "250000";   // scale denominator M of the scale 1:M
  std::string Edit14 = "52";       // main parallel, degrees
  std::string Edit15 = "62186";    // chart number, free text
};

using LineReceiver = std::function<void(const std::string& line)>;

// Builds the report for the given texts under the given decimal mark, handing each line (UTF-8,
// without a line break) to the receiver. Raises EConvertError, EMathError or ERowStepError.
void BuildReport(const FieldTexts& fields, DecimalMark mark, const LineReceiver& receiver);

}  // namespace kmscale
