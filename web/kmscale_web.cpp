// The page's way into the core: texts in, report lines, the saved report's bytes, the drawing and
// the table out. The worker (web/worker.js) calls these functions; every text is UTF-8.
//
// A computation hands each report line to the worker as soon as it is made, with the share of the
// sheet done, so that a fault leaves the lines before it in the report area as the window leaves
// them. An error of the calculation is caught here, at the page's error display, and becomes the
// message the window's error box shows.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/errors.h"
#include "calc/exact_texts.h"
#include "calc/file_names.h"
#include "calc/report.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "calc/series_summary.h"
#include "calc/sheet_table.h"
#include "calc/sheet_texts.h"
#include "datum/ellipsoids.h"
#include "datum/exact_ellipsoid.h"
#include "packaging/version.h"
#include "text/decimal_mark.h"
#include "text/error_text.h"
#include "text/number_text.h"
#include "text/windows1251.h"

// Each report line as it is made, with the share of the sheet's height done so far (0 to 1).
EM_JS(void, kmscale_take_line, (const char* line, std::size_t size, double done),
      { Module.takeLine(UTF8ToString(line, size), done); });

namespace kmscale {
namespace {

// The page's fields, Edit1 to Edit15 by number: the window's own mapping (the north row holds its
// minutes in Edit7 and its degrees in Edit8).
std::string* Field(SheetTexts& fields, int number) {
  switch (number) {
    case 1:
      return &fields.south.degrees;
    case 2:
      return &fields.south.minutes;
    case 3:
      return &fields.south.seconds;
    case 4:
      return &fields.west.degrees;
    case 5:
      return &fields.west.minutes;
    case 6:
      return &fields.west.seconds;
    case 7:
      return &fields.north.minutes;
    case 8:
      return &fields.north.degrees;
    case 9:
      return &fields.north.seconds;
    case 10:
      return &fields.east.degrees;
    case 11:
      return &fields.east.minutes;
    case 12:
      return &fields.east.seconds;
    case 13:
      return &fields.scale;
    case 14:
      return &fields.parallel;
    case 15:
      return &fields.chart;
    default:
      return nullptr;
  }
}

// The last sheet computed, whose drawing and table the page may ask for.
struct Computed {
  SheetTexts fields;
  DecimalMark mark;
  std::unique_ptr<ExactEllipsoid> exact;
  std::optional<PreparedSheet> sheet;
  std::vector<ScaleRow> rows;

  const EllipsoidFormulas& Formulas() const {
    if (exact) return *exact;
    return KrasovskySeries();
  }
};

// A series being computed, as --sheets computes it: the table's sheets, each with its formulas and
// its files' name, the summary so far, and the files of the sheet computed last.
struct Series {
  SheetTable table;
  DecimalMark mark;
  std::vector<const EllipsoidFormulas*> formulas;  // nullptr for a sheet with a problem
  std::vector<std::string> names;
  std::vector<std::string> problems;
  // The exact ellipsoids that the table's column or the page's choice name, by their text.
  std::map<std::string, std::unique_ptr<ExactEllipsoid>> exact;
  std::vector<SummaryLine> summary;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes

  // The formulas a text names, kept here; nullptr, with the reason in `problem`, for none.
  const EllipsoidFormulas* Named(const std::string& text, std::string& problem) {
    auto found = exact.find(text);
    if (found == exact.end()) {
      const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
      if (!choice) return nullptr;
      std::unique_ptr<ExactEllipsoid> made;
      if (choice->exact) made = std::make_unique<ExactEllipsoid>(*choice->exact);
      found = exact.emplace(text, std::move(made)).first;
    }
    if (!found->second) return &KrasovskySeries();
    return found->second.get();
  }
};

// The summary's own file, which no sheet's files may be.
constexpr const char* kSummaryName = "series";

std::string SheetLabel(const TableSheet& sheet) {
  return "line " + std::to_string(sheet.line) + ", chart " + sheet.fields.chart;
}

SheetTexts fields;
Computed computed;
std::unique_ptr<Series> series;
// What the last call gave the page: a text or bytes (their size in kmscale_result_size), or the
// message of an error as the error box shows it (kmscale_result_is_error).
std::string result;
bool resultIsError = false;

const char* Give(std::string text) {
  result = std::move(text);
  resultIsError = false;
  return result.c_str();
}

const char* Fail(const std::string& message) {
  result = ErrorDisplayText(message);
  resultIsError = true;
  return result.c_str();
}

}  // namespace
}  // namespace kmscale

using namespace kmscale;

extern "C" {

// The text of field `number` (1 to 15): the window's default until the page sets another.
EMSCRIPTEN_KEEPALIVE const char* kmscale_field(int number) {
  const std::string* field = Field(fields, number);
  return Give(field ? *field : std::string());
}

EMSCRIPTEN_KEEPALIVE void kmscale_set_field(int number, const char* text) {
  if (std::string* field = Field(fields, number)) *field = text;
}

// The about window's version and date, one a line.
EMSCRIPTEN_KEEPALIVE const char* kmscale_about() {
  return Give(KMSCALE_VERSION "\n" KMSCALE_RELEASE_DAY_MONTH_YEAR);
}

// The ellipsoids that kmscale_compute takes by name besides the classical series (whose name
// comes first), one a line: "key\tname as the outputs show it".
EMSCRIPTEN_KEEPALIVE const char* kmscale_ellipsoids() {
  std::string list = std::string(kClassicalSeriesKey) + "\n";
  for (const NamedEllipsoid& named : kNamedEllipsoids) {
    list += std::string(named.key) + "\t" + named.name + "\n";
  }
  return Give(std::move(list));
}

// Computes the report of the fields' sheet under the decimal mark `mark` on the ellipsoid that
// `ellipsoid` names (as --ellipsoid reads it), handing every line to the worker. Gives the empty
// text when the report is whole, and otherwise fails with the error that ended it.
EMSCRIPTEN_KEEPALIVE const char* kmscale_compute(const char* mark, const char* ellipsoid) {
  computed = Computed();
  try {
    std::string problem;
    const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(ellipsoid, problem);
    if (!choice) return Fail(problem);
    if (choice->exact) computed.exact = std::make_unique<ExactEllipsoid>(*choice->exact);
    computed.fields = fields;
    computed.mark = DecimalMark::FromSymbol(mark);
    double done = 0;
    const PreparedSheet sheet = BuildReport(
        computed.fields, computed.mark,
        [&done](const std::string& line) { kmscale_take_line(line.data(), line.size(), done); },
        [&done](const ScaleRow& row) {
          computed.rows.push_back(row);
          const double fromSouth = static_cast<double>(row.FromSouth.value());
          const double height = fromSouth + static_cast<double>(row.FromNorth.value());
          if (height > 0) done = fromSouth / height;
        },
        computed.Formulas());
    computed.sheet = sheet;
    return Give(std::string());
  } catch (const Exception& e) {
    return Fail(e.Message());
  } catch (const std::exception& e) {
    // Memory running out: said the same way.
    return Fail(e.what());
  }
}

// The drawing (the --svg file) and the table (the --csv file) of the last sheet computed whole;
// the empty text when there is none. The drawing fails for a sheet too large to draw.
EMSCRIPTEN_KEEPALIVE const char* kmscale_drawing() {
  if (!computed.sheet) return Give(std::string());
  try {
    return Give(ScaleDrawingSvg(computed.fields, *computed.sheet, computed.rows, computed.mark,
                                computed.Formulas().Name()));
  } catch (const Exception& e) {
    return Fail(e.Message());
  }
}

// The name, without extension, that --sheets gives the files of the last sheet computed: its chart
// number made a safe file name.
EMSCRIPTEN_KEEPALIVE const char* kmscale_file_name() {
  return Give(SafeFileName(computed.fields.chart));
}

EMSCRIPTEN_KEEPALIVE const char* kmscale_table() {
  if (!computed.sheet) return Give(std::string());
  return Give(
      ScaleTableCsv(computed.rows, computed.mark, computed.Formulas().Name(), &*computed.sheet));
}

// The saved report: the report area's text, whose lines the page holds joined by LF, with CR LF
// line breaks in Windows-1251, as the window's Save writes it. Its size in kmscale_result_size.
EMSCRIPTEN_KEEPALIVE const char* kmscale_report_file(const char* text) {
  std::string lines;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') lines += '\r';
    lines += *c;
  }
  return Give(ToWindows1251(lines));
}

// Reads a table of sheets (`size` bytes; `tableName` its name, for the messages) as --sheets
// reads it, under the decimal mark `mark`, a sheet without an ellipsoid of its own on `ellipsoid`.
// Gives the empty text when its sheets can be computed (kmscale_series_sheet, as many as
// kmscale_series_size), and otherwise fails as --sheets refuses the table: unreadable, or two
// sheets (or a sheet and the summary) with one file name, each such pair said on a line of its own.
EMSCRIPTEN_KEEPALIVE const char* kmscale_series_open(const char* bytes, std::size_t size,
                                                     const char* tableName, const char* mark,
                                                     const char* ellipsoid) {
  series = std::make_unique<Series>();
  try {
    try {
      series->table = ReadSheetTable(std::string_view(bytes, size));
    } catch (const ETableError& e) {
      return Fail(std::string(tableName) + ": " + e.Message());
    }
    series->mark = DecimalMark::FromSymbol(mark);
    std::string problem;
    const EllipsoidFormulas* chosen = series->Named(ellipsoid, problem);
    if (!chosen) return Fail(problem);
    std::map<std::string, const TableSheet*> taken;
    taken[FileNameKey(kSummaryName)] = nullptr;
    std::string collisions;
    for (const TableSheet& sheet : series->table.sheets) {
      const EllipsoidFormulas* formulas = nullptr;
      std::string name;
      std::string sheetProblem = sheet.problem;
      if (sheetProblem.empty()) {
        formulas = sheet.ellipsoid.empty() ? chosen : series->Named(sheet.ellipsoid, sheetProblem);
      }
      if (formulas) {
        name = SafeFileName(sheet.fields.chart);
        const auto [place, added] = taken.emplace(FileNameKey(name), &sheet);
        if (!added && place->second == nullptr) {
          collisions += SheetLabel(sheet) + ": its table " + name + kTableExtension +
                        " would be the summary's " + kSummaryName + kTableExtension + "\n";
        } else if (!added) {
          collisions += SheetLabel(sheet) + ": its files " + name + ".* would be those of " +
                        SheetLabel(*place->second) + "\n";
        }
      }
      series->formulas.push_back(formulas);
      series->names.push_back(name);
      series->problems.push_back(sheetProblem);
    }
    if (!collisions.empty()) {
      return Fail(collisions + "Two sheets cannot have one file name: no file is written.");
    }
    return Give(std::string());
  } catch (const Exception& e) {
    return Fail(e.Message());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

EMSCRIPTEN_KEEPALIVE std::size_t kmscale_series_size() {
  return series ? series->table.sheets.size() : 0;
}

// Computes sheet `index` of the series as --sheets does, making its files (kmscale_series_files):
// its report (Windows-1251, CR LF), its drawing and its table, or none when it fails. Gives the
// sheet's status as the summary writes it.
EMSCRIPTEN_KEEPALIVE const char* kmscale_series_sheet(std::size_t index) {
  const TableSheet& sheet = series->table.sheets[index];
  SheetOutcome outcome;
  series->files.clear();
  if (const EllipsoidFormulas* formulas = series->formulas[index]) {
    try {
      std::string report;
      std::vector<ScaleRow> rows;
      const PreparedSheet prepared = BuildReport(
          sheet.fields, series->mark,
          [&report](const std::string& line) {
            report += line;
            report += "\r\n";
          },
          [&rows](const ScaleRow& row) { rows.push_back(row); }, *formulas);
      const std::string& name = series->names[index];
      std::string drawing =
          ScaleDrawingSvg(sheet.fields, prepared, rows, series->mark, formulas->Name());
      series->files.emplace_back(name + kReportExtension, ToWindows1251(report));
      series->files.emplace_back(name + kDrawingExtension, std::move(drawing));
      series->files.emplace_back(name + kTableExtension,
                                 ScaleTableCsv(rows, series->mark, formulas->Name(), &prepared));
      outcome.done = true;
      outcome.rows = rows.size();
      // The sizes as the report writes them: an exact ellipsoid's exact values rounded once.
      if (prepared.precise) {
        outcome.length = ExactText(prepared.precise->length, 7, 3, series->mark);
        outcome.height = ExactText(prepared.precise->height, 7, 3, series->mark);
      } else {
        outcome.length = FormatFixed(prepared.chart.SheetLength.value(), 7, 3, series->mark);
        outcome.height = FormatFixed(prepared.chart.SheetHeight.value(), 7, 3, series->mark);
      }
    } catch (const Exception& e) {
      series->files.clear();
      outcome.message = e.Message();
    } catch (const std::exception& e) {
      series->files.clear();
      outcome.message = e.what();
    }
  } else {
    outcome.message = series->problems[index];
  }
  series->summary.push_back({sheet.line, sheet.fields.chart, outcome});
  return Give(SummaryStatus(outcome));
}

// The files of the sheet computed last: their number, and each one's name and bytes.
EMSCRIPTEN_KEEPALIVE std::size_t kmscale_series_files() {
  return series->files.size();
}

EMSCRIPTEN_KEEPALIVE const char* kmscale_series_file_name(std::size_t index) {
  return Give(series->files[index].first);
}

EMSCRIPTEN_KEEPALIVE const char* kmscale_series_file(std::size_t index) {
  return Give(series->files[index].second);
}

// The summary of the sheets computed, as --sheets saves it (series.csv); its name after it.
EMSCRIPTEN_KEEPALIVE const char* kmscale_series_summary() {
  return Give(SummaryCsv(series->summary, series->mark));
}

EMSCRIPTEN_KEEPALIVE const char* kmscale_series_summary_name() {
  return Give(std::string(kSummaryName) + kTableExtension);
}

EMSCRIPTEN_KEEPALIVE std::size_t kmscale_result_size() {
  return result.size();
}

EMSCRIPTEN_KEEPALIVE bool kmscale_result_is_error() {
  return resultIsError;
}

}  // extern "C"
