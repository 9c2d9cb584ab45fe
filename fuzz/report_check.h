// The property every fuzzed report must have, whatever its texts and formulas.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "arithmetic/errors.h"
#include "calc/errors.h"
#include "calc/report.h"
#include "text/number_text.h"

namespace kmscale::fuzz {

// Builds the report: it either ends with its two signature lines, and the sheet is given back, or
// ends with one of the errors a sheet can give, and nothing is. Any other end aborts the run (an
// exception of another kind ends it by itself).
inline std::optional<PreparedSheet> CheckReport(
    const SheetTexts& fields, DecimalMark mark,
    const EllipsoidFormulas& formulas = KrasovskySeries(), const RowReceiver& rows = nullptr) {
  std::string last, beforeLast;
  std::optional<PreparedSheet> sheet;
  try {
    sheet = BuildReport(
        fields, mark,
        [&](const std::string& line) {
          beforeLast = std::move(last);
          last = line;
        },
        rows, formulas);
  } catch (const EConvertError&) {
    return std::nullopt;
  } catch (const EMathError&) {
    return std::nullopt;
  } catch (const ERowStepError&) {
    return std::nullopt;
  } catch (const ERowRangeError&) {
    return std::nullopt;
  }
  if (beforeLast != "                Вычислил:" || last != "                Проверил:")
    std::abort();
  return sheet;
}

}  // namespace kmscale::fuzz
