#include "cli/series_sheet.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "calc/exact_texts.h"
#include "calc/report.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "platform/file_errors.h"
#include "platform/file_writer.h"
#include "platform/spool.h"
#include "text/number_text.h"
#include "text/windows1251.h"

namespace kmscale::cli {

namespace {

// Rows are told in batches, so that the workers do not meet at a counter for every row.
constexpr std::size_t kRowsPerNotice = 4096;
// The texts of each file are put by in pieces of about this many bytes.
constexpr std::size_t kPiece = 65536;

// A file's text made a piece at a time and put by in its spool, then saved as the file `name` of
// the folder. A failure names the file, and where the spool failed, the temporary folder too.
class FileText {
 public:
  FileText(const OutputFolder& folder, std::string name, bool windows1251 = false)
      : folder_(folder), name_(std::move(name)), windows1251_(windows1251) {
    piece_.reserve(kPiece);
  }

  std::string& piece() { return piece_; }

  // Puts the piece by once it is large enough (or always).
  void PutBy(bool always = false) {
    if (!always && piece_.size() < kPiece) return;
    try {
      spool_.Append(windows1251_ ? ToWindows1251(piece_) : piece_);
    } catch (const ESpoolError& e) {
      throw ESpoolError(SpoolFolder(), folder_.Shown(name_), e.cause());
    }
    piece_.clear();
  }

  // Puts another text's spool after this one's.
  void PutBy(const FileText& after) {
    try {
      spool_.Append(after.spool_);
    } catch (const ESpoolError& e) {
      throw ESpoolError(SpoolFolder(), folder_.Shown(name_), e.cause());
    }
  }

  // Saves the file, its failures naming it.
  void Save() const {
    try {
      WriteFileSafely(folder_, name_, spool_);
    } catch (const ESpoolError& e) {
      throw ESpoolError(SpoolFolder(), folder_.Shown(name_), e.cause());
    } catch (const EWriteError&) {
      throw EWriteError(folder_.Shown(name_));
    }
  }

 private:
  const OutputFolder& folder_;
  std::string name_;
  bool windows1251_;
  std::string piece_;
  Spool spool_;
};

}  // namespace

SheetOutcome SaveSeriesSheet(const SheetTexts& fields, DecimalMark mark,
                             const EllipsoidFormulas& formulas, const OutputFolder& folder,
                             const std::string& name,
                             const std::function<void(std::size_t rows)>& rowsMade) {
  SheetOutcome outcome;
  std::size_t untold = 0;
  try {
    // The frames and the chart, which the drawing's head needs before the first row, are
    // computed again by the report, raising what it raises.
    const PreparedSheet prepared = PrepareSheet(fields, mark, formulas);
    const EllipsoidName* ellipsoid = formulas.Name();
    const ScaleDrawingParts drawing(fields, prepared, mark, ellipsoid);
    // The report as its file holds it, each line with CR LF, in Windows-1251; the drawing's ticks,
    // and its labels, which come after every tick; the table.
    FileText report(folder, name + kReportExtension, true);
    FileText ticks(folder, name + kDrawingExtension);
    FileText labels(folder, name + kDrawingExtension);
    FileText table(folder, name + kTableExtension);
    ticks.piece() = drawing.Head();
    table.piece() = ScaleTableHeading(mark, ellipsoid);
    const PreparedSheet sheet = BuildReport(
        fields, mark,
        [&report](const std::string& line) {
          report.piece() += line;
          report.piece() += "\r\n";
          report.PutBy();
        },
        [&](const ScaleRow& row) {
          ++outcome.rows;
          drawing.AddRow(row, ticks.piece(), labels.piece());
          AppendScaleTableRow(table.piece(), row, mark, &prepared);
          ticks.PutBy();
          labels.PutBy();
          table.PutBy();
          if (++untold == kRowsPerNotice) {
            rowsMade(untold);
            untold = 0;
          }
        },
        formulas);
    if (sheet.precise) {
      outcome.length = ExactText(sheet.precise->length, 7, 3, mark);
      outcome.height = ExactText(sheet.precise->height, 7, 3, mark);
    } else {
      outcome.length = FormatFixed(sheet.chart.SheetLength.value(), 7, 3, mark);
      outcome.height = FormatFixed(sheet.chart.SheetHeight.value(), 7, 3, mark);
    }
    report.PutBy(true);
    ticks.piece() += ScaleDrawingParts::Middle();
    ticks.PutBy(true);
    labels.piece() += ScaleDrawingParts::End();
    labels.PutBy(true);
    ticks.PutBy(labels);
    table.PutBy(true);
    // A file whose folder could not be synced holds its new content: the next is still written.
    std::vector<std::string> unsynced;
    for (const FileText* file : {&report, &ticks, &table}) {
      try {
        file->Save();
      } catch (const EUnsyncedError& e) {
        unsynced.push_back(e.Message());
      }
    }
    outcome.done = unsynced.empty();
    for (const std::string& message : unsynced) {
      outcome.message += (outcome.message.empty() ? "" : "; ") + message;
    }
  } catch (const Exception& e) {
    outcome.message = e.Message();
  } catch (const std::bad_alloc&) {
    outcome.message = kNotEnoughMemory;
  } catch (const std::exception& e) {
    outcome.message = e.what();
  }
  if (untold > 0) rowsMade(untold);
  return outcome;
}

}  // namespace kmscale::cli
