// The page's way into the core: texts in, report lines, the saved report's bytes, the drawing and
// the table out. The worker (web/worker.js) calls these functions; every text is UTF-8.
//
// A computation hands each report line to the worker as soon as it is made, with the share of the
// sheet done, so that a fault leaves the lines before it in the report area as the window leaves
// them. An error of the calculation is caught here, at the page's error display, and becomes the
// message the window's error box shows.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "calc/file_names.h"
#include "calc/report.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "calc/sheet_texts.h"
#include "datum/ellipsoids.h"
#include "datum/exact_ellipsoid.h"
#include "text/decimal_mark.h"
#include "text/error_text.h"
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
    case 1: return &fields.south.degrees;
    case 2: return &fields.south.minutes;
    case 3: return &fields.south.seconds;
    case 4: return &fields.west.degrees;
    case 5: return &fields.west.minutes;
    case 6: return &fields.west.seconds;
    case 7: return &fields.north.minutes;
    case 8: return &fields.north.degrees;
    case 9: return &fields.north.seconds;
    case 10: return &fields.east.degrees;
    case 11: return &fields.east.minutes;
    case 12: return &fields.east.seconds;
    case 13: return &fields.scale;
    case 14: return &fields.parallel;
    case 15: return &fields.chart;
    default: return nullptr;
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

SheetTexts fields;
Computed computed;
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
  return Give(ScaleTableCsv(computed.rows, computed.mark, computed.Formulas().Name()));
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

EMSCRIPTEN_KEEPALIVE std::size_t kmscale_result_size() {
  return result.size();
}

EMSCRIPTEN_KEEPALIVE bool kmscale_result_is_error() {
  return resultIsError;
}

}  // extern "C"
