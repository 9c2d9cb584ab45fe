// The table of a sheet whose field texts and decimal mark are any bytes: valid UTF-8 (as the C
// library's decoder reads it), a heading and one record per row, each of four fields, every line
// ended by CR LF, fields quoted wherever they hold the separator, a quote or a line break.
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/extended.h"
#include "calc/scale_table.h"
#include "calc/sheet_texts.h"
#include "fuzz_input.h"

namespace {

// Rows enough for every number form; a sheet has up to a million, which would only slow the
// fuzzer down.
constexpr std::size_t kMostRows = 2000;
struct EnoughRows {};

bool IsUtf8(const std::string& text) {
  static const iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string out(4 * text.size() + 4, '\0');
  char* source = const_cast<char*>(text.data());
  std::size_t sourceLeft = text.size();
  char* target = out.data();
  std::size_t targetLeft = out.size();
  const bool converted = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != std::size_t(-1);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return converted && sourceLeft == 0;
}

// The number of fields of each record, read as RFC 4180 reads them; nothing when a quoted field is
// left open or a line does not end with CR LF.
std::vector<std::size_t> FieldCounts(const std::string& csv, char separator) {
  std::vector<std::size_t> counts;
  std::size_t fields = 1;
  bool quoted = false;
  bool fieldStart = true;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < csv.size() && csv[i + 1] == '"') {
          ++i;
        } else {
          quoted = false;
        }
      }
      continue;
    }
    if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
    } else if (c == separator) {
      ++fields;
      fieldStart = true;
    } else if (c == '\r') {
      if (i + 1 >= csv.size() || csv[i + 1] != '\n') return {};
      ++i;
      counts.push_back(fields);
      fields = 1;
      fieldStart = true;
    } else if (c == '"' || c == '\n') {
      return {};  // a quote inside an unquoted field, or a bare line feed
    } else {
      fieldStart = false;
    }
  }
  if (quoted || !fieldStart || fields != 1) return {};
  return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = kmscale::DecimalMark::FromSymbol(input.Line());
  const kmscale::SheetTexts fields = input.Fields();
  std::vector<kmscale::ScaleRow> rows;
  try {
    const kmscale::PreparedSheet sheet = kmscale::PrepareSheet(fields, mark);
    kmscale::ComputeRows(sheet.request, sheet.frames, sheet.chart, kmscale::KrasovskySeries(),
                         [&rows](const kmscale::ScaleRow& row) {
                           rows.push_back(row);
                           if (rows.size() == kMostRows) throw EnoughRows();
                         });
  } catch (const EnoughRows&) {
  } catch (const kmscale::Exception&) {
    if (rows.empty()) return 0;  // texts that make no sheet
  }
  const std::string csv = kmscale::ScaleTableCsv(rows, mark);
  if (!IsUtf8(csv)) std::abort();
  const std::vector<std::size_t> counts = FieldCounts(csv, mark.text() == "," ? ';' : ',');
  if (counts.size() != rows.size() + 1) std::abort();
  for (const std::size_t count : counts) {
    if (count != 4) std::abort();
  }
  return 0;
}
