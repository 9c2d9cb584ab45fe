// The command line of kmscale-cli: one option for each field or group of fields of the window, the
// decimal mark and the output files.
#pragma once

#include <CLI/Error.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/ellipsoid_formulas.h"
#include "calc/report.h"
#include "cli/ellipsoid_options.h"

// CLI11's parser, whose header takes longer to compile than the rest of the program's source: only
// the two files that build the options see it.
namespace CLI {
class App;
}

namespace kmscale::cli {

struct Invocation {
  SheetTexts fields;                       // every field not given keeps the window's default text
  std::optional<std::string> decimalMark;  // exactly one character, when given
  std::optional<std::string> outputPath;   // the report file, as given
  std::optional<std::string> svgPath;      // the drawing of the kilometre scale, as given
  std::optional<std::string> csvPath;      // the table for spreadsheets, as given
  // --sheets: the table of a series, the folder of its files and the number of workers (0: one
  // per core). The fields and the files of one sheet are not given then.
  std::optional<std::string> sheetsPath;
  std::string outputFolder = ".";
  unsigned jobs = 0;
  // The sheet's formulas (--ellipsoid) and those it is compared with (--compare, or nullptr), both
  // owned by the CommandLine that parsed them.
  const EllipsoidFormulas* ellipsoid = &KrasovskySeries();
  const EllipsoidFormulas* compared = nullptr;
};

class CommandLine {
 public:
  CommandLine();
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The arguments after the program's name, in UTF-8. Raises CLI::ParseError for a usage mistake
  // and for a request for help or the version.
  Invocation Parse(std::vector<std::string> arguments);

  // Prints CLI11's message for the error: the help or the version for a request for it (status 0)
  // on standard output, the mistake and a line pointing to --help otherwise (status 2) on standard
  // error.
  int Exit(const CLI::ParseError& error) const;

  // The ellipsoids the options name, and the texts of a series' ellipsoid column.
  EllipsoidOptions& Ellipsoids() { return *ellipsoids_; }

 private:
  void AddBound(const std::string& name, AngleTexts& bound, const std::string& description);
  void RefuseSharedFiles() const;
  void AddSeriesOptions();
  void ReadSeries();

  std::unique_ptr<CLI::App> app_;
  Invocation invocation_;
  struct Bound {
    std::vector<std::string> texts;
    AngleTexts* bound;
  };
  std::vector<Bound> bounds_;
  std::string decimalMark_;
  std::string outputPath_;
  std::string svgPath_;
  std::string csvPath_;
  std::string sheetsPath_;
  std::string outputFolder_;
  std::string jobs_;
  std::unique_ptr<EllipsoidOptions> ellipsoids_;
};

}  // namespace kmscale::cli
