#include "cli/scale_files.h"

#include <utility>
#include <vector>

#include "calc/kilometre_scale.h"
#include "calc/report_file.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "cli/absolute_path.h"

namespace kmscale::cli {

ScaleFiles::ScaleFiles(std::optional<std::string> svgPath, std::optional<std::string> csvPath)
    : svgPath_(std::move(svgPath)), csvPath_(std::move(csvPath)) {}

void ScaleFiles::Make(const FieldTexts& fields, DecimalMark mark) {
  if (!Wanted()) return;
  const PreparedSheet sheet = PrepareSheet(fields, mark);
  std::vector<ScaleRow> rows;
  ComputeRows(sheet.request, sheet.scale, [&rows](const ScaleRow& row) { rows.push_back(row); });
  if (svgPath_) svg_ = ScaleDrawingSvg(fields, sheet, rows, mark);
  if (csvPath_) csv_ = ScaleTableCsv(rows, mark);
}

void ScaleFiles::Save() const {
  if (svgPath_) WriteFileSafely(AbsolutePath(*svgPath_), svg_);
  if (csvPath_) WriteFileSafely(AbsolutePath(*csvPath_), csv_);
}

}  // namespace kmscale::cli
