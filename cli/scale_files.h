// The drawing (--svg) and the table (--csv) of the sheet: made from the same field texts as the
// report once the report is complete, and written, UTF-8, through the same safe writer as the
// report file.
#pragma once

#include <optional>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/sheet_texts.h"

namespace kmscale::cli {

class ScaleFiles {
 public:
  ScaleFiles(std::optional<std::string> svgPath, std::optional<std::string> csvPath);

  bool Wanted() const { return svgPath_ || csvPath_; }

  // Computes the sheet and its rows and makes the texts of the files asked for. Raises the errors
  // of the report, which has already run through the same stages.
  void Make(const FieldTexts& fields, DecimalMark mark);

  // Writes the drawing, then the table. Raises EFCreateError or EWriteError for the first file
  // that fails; a file written before it stays.
  void Save() const;

 private:
  std::optional<std::string> svgPath_;
  std::optional<std::string> csvPath_;
  std::string svg_;
  std::string csv_;
};

}  // namespace kmscale::cli
