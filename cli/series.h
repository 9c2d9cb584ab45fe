// kmscale-cli --sheets: every sheet of a table computed, its files saved, and a summary.
#pragma once

#include <functional>
#include <string>

#include "calc/ellipsoid_formulas.h"
#include "text/decimal_mark.h"

namespace kmscale::cli {

struct SeriesRequest {
  std::string table;         // the table's path
  std::string folder = ".";  // where the files go
  unsigned jobs = 0;         // workers; 0 for one per core
  DecimalMark mark;
  // The formulas of a sheet whose ellipsoid cell is empty (or that has none), and of the other
  // texts of that column, nullptr with the reason in `problem` for a text that names none.
  const EllipsoidFormulas* ellipsoid = nullptr;
  std::function<const EllipsoidFormulas*(const std::string& text, std::string& problem)>
      namedEllipsoid;
};

// Reads the table and computes its sheets on `jobs` workers (fewer where the limit of open files
// would not let each hold its files), saving FOLDER/NAME.txt, .svg and .csv for each sheet, NAME
// its chart number made a safe file name (file_names.h), in the folder FOLDER named when the
// series began. The output's bytes and order do not depend on the number of workers. A sheet that
// fails is named with its line and message on standard error and the others go on. Then the
// summary on standard output and in FOLDER/series.csv, or, where that cannot be written, no file
// of that name. An interruption (Ctrl+C, SIGTERM, SIGHUP) ends the series once the sheets under
// way are saved, and the program once the summary says which are not. Gives the exit status: 0
// when every sheet is saved, 1 when any sheet or the summary's file failed, 2 when the table
// cannot be read, the folder is none, two sheets would have one file name or a file would be the
// table (nothing is written then).
int RunSeries(const SeriesRequest& request);

}  // namespace kmscale::cli
