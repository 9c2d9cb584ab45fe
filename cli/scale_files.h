// The drawing (--svg) and the table (--csv) of the sheet: made from the sheet and rows the report
// computed, and written, UTF-8, through the same safe writer as the report file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/ellipsoid_formulas.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale::cli {

class ScaleFiles {
 public:
  ScaleFiles(std::optional<std::string> svgPath, std::optional<std::string> csvPath);

  bool Wanted() const { return svgPath_ || csvPath_; }

  // Makes the texts of the files asked for from the report's sheet and its rows, computed on the
  // formulas named by `ellipsoid` (their Name(): nullptr for the classical series). Raises
  // EMathError for a sheet too large to draw.
  void Make(const SheetTexts& fields, const PreparedSheet& sheet, const std::vector<ScaleRow>& rows,
            DecimalMark mark, const EllipsoidName* ellipsoid);

  // Writes the drawing, then the table. Raises EFCreateError or EWriteError for the first file
  // that fails; a file written before it stays. A file saved whose folder could not be synced
  // (EUnsyncedError) does not stop the next: their messages are returned.
  std::vector<std::string> Save() const;

 private:
  std::optional<std::string> svgPath_;
  std::optional<std::string> csvPath_;
  std::string svg_;
  std::string csv_;
};

}  // namespace kmscale::cli
