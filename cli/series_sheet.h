// One sheet of a series: its report, drawing and table computed and saved as the single-sheet
// command saves them with -o, --svg and --csv, through the same code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calc/ellipsoid_formulas.h"
#include "calc/series_summary.h"
#include "calc/sheet_texts.h"
#include "platform/file_writer.h"
#include "platform/output_folder.h"
#include "text/decimal_mark.h"

namespace kmscale::cli {

// The most files a sheet holds open at once while it is computed and saved: the spools of its
// report, its drawing's ticks and labels and its table, and a save's own.
inline constexpr std::size_t kFilesOpenForASheet = 4 + kFilesOpenToSave;

// The message of a sheet (or a series) for which memory ran out.
inline constexpr const char* kNotEnoughMemory = "Not enough memory";

// Computes the sheet and saves NAME.txt (the report, Windows-1251, CR LF), NAME.svg and NAME.csv
// in the folder, in that order. Sheets may be saved in several threads at once. Each row goes into
// the three files' texts as it is made, which are put by in spools (platform/spool.h) rather than
// held: however many rows the sheet has, it takes a bounded piece of memory. `rowsMade` hears of
// rows as they are made, now and then, for a display of progress. Never raises: an error of the
// report or of a file is the outcome's message, memory running out kNotEnoughMemory, and a file
// saved before the error stays.
SheetOutcome SaveSeriesSheet(const SheetTexts& fields, DecimalMark mark,
                             const EllipsoidFormulas& formulas, const OutputFolder& folder,
                             const std::string& name,
                             const std::function<void(std::size_t rows)>& rowsMade);

}  // namespace kmscale::cli
