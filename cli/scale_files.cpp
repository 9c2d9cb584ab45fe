#include "cli/scale_files.h"

#include <utility>

#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "cli/standard_output.h"
#include "platform/file_errors.h"
#include "platform/file_writer.h"

namespace kmscale::cli {

ScaleFiles::ScaleFiles(std::optional<std::string> svgPath, std::optional<std::string> csvPath)
    : svgPath_(std::move(svgPath)), csvPath_(std::move(csvPath)) {}

void ScaleFiles::Make(const SheetTexts& fields, const PreparedSheet& sheet,
                      const std::vector<ScaleRow>& rows, DecimalMark mark,
                      const EllipsoidName* ellipsoid) {
  if (svgPath_) svg_ = ScaleDrawingSvg(fields, sheet, rows, mark, ellipsoid);
  if (csvPath_) csv_ = ScaleTableCsv(rows, mark, ellipsoid, &sheet);
}

namespace {

void Write(const std::string& path, const std::string& bytes) {
  if (IsStandardOutput(path)) {
    WriteToStandardOutput(bytes);
  } else {
    WriteFileSafely(path, bytes);
  }
}

}  // namespace

std::vector<std::string> ScaleFiles::Save() const {
  std::vector<std::string> unsynced;
  // Pairs of pointers, so that the texts are not copied into the list. *path is the optional and
  // **path the name in it.
  for (const auto& [path, bytes] : {std::pair(&svgPath_, &svg_), std::pair(&csvPath_, &csv_)}) {
    if (!*path) continue;
    try {
      Write(**path, *bytes);
    } catch (const EUnsyncedError& e) {
      unsynced.push_back(e.Message());
    }
  }
  return unsynced;
}

}  // namespace kmscale::cli
