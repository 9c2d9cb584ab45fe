#include "calc/series_summary.h"

#include <algorithm>
#include <array>

#include "text/error_text.h"
#include "text/table_line.h"
#include "text/utf8.h"

namespace kmscale {

namespace {

constexpr std::size_t kColumns = 6;
constexpr std::array<const char*, kColumns> kHeadings = {"line",        "chart",       "rows",
                                                         "length (cm)", "height (cm)", "status"};

std::array<std::string, kColumns> Cells(const SummaryLine& line) {
  const SheetOutcome& o = line.outcome;
  return {std::to_string(line.line),
          line.chart,
          o.done ? std::to_string(o.rows) : "",
          o.done ? o.length : "",
          o.done ? o.height : "",
          SummaryStatus(o)};
}

// Characters, not bytes, so that Cyrillic chart numbers line up.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  while (!text.empty()) {
    text.remove_prefix(DecodeUtf8Character(text).length);
    ++width;
  }
  return width;
}

// The widest chart number the terminal's table shows whole: every line is padded to the widest
// cell of its column, so one very long number would widen every line of the summary.
constexpr std::size_t kWidestChart = 40;
constexpr std::string_view kCutMark = "…";

// The text's first characters up to `widest` with the mark where it is longer.
std::string Cut(const std::string& text, std::size_t widest) {
  if (Width(text) <= widest) return text;
  std::string_view rest = text;
  std::size_t kept = 0;
  for (std::size_t i = 0; i + 1 < widest; ++i) {
    const std::size_t length = DecodeUtf8Character(rest).length;
    kept += length;
    rest.remove_prefix(length);
  }
  return text.substr(0, kept) + std::string(kCutMark);
}

// Every control character (C0, DEL and C1) as "?", so that none acts on the terminal.
std::string Shown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8Character(text);
    const bool control = !c.malformed() && (c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F));
    if (control) {
      shown += '?';
    } else {
      shown.append(text.substr(0, c.length));
    }
    text.remove_prefix(c.length);
  }
  return shown;
}

}  // namespace

std::string SummaryStatus(const SheetOutcome& outcome) {
  return outcome.done ? "saved" : ErrorDisplayText(outcome.message);
}

std::string SummaryText(const std::vector<SummaryLine>& lines) {
  std::vector<std::array<std::string, kColumns>> rows;
  rows.push_back(
      {kHeadings[0], kHeadings[1], kHeadings[2], kHeadings[3], kHeadings[4], kHeadings[5]});
  for (const SummaryLine& line : lines) {
    std::array<std::string, kColumns> cells = Cells(line);
    cells[1] = Cut(Shown(cells[1]), kWidestChart);
    cells[5] = Shown(cells[5]);
    rows.push_back(std::move(cells));
  }
  std::array<std::size_t, kColumns> widths{};
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < kColumns; ++i) widths[i] = std::max(widths[i], Width(row[i]));
  }
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i + 1 < kColumns; ++i) {
      text += row[i];
      text.append(widths[i] - Width(row[i]) + 2, ' ');
    }
    text += row[kColumns - 1];
    text += '\n';
  }
  return text;
}

std::string SummaryCsv(const std::vector<SummaryLine>& lines, DecimalMark mark) {
  const char separator = TableSeparator(mark);
  // The byte-order mark of Excel's own "CSV UTF-8", without which Excel takes the file for the
  // system's 8-bit code page and garbles Cyrillic.
  std::string table = "\xEF\xBB\xBF";
  AppendTableLine(
      table, {kHeadings[0], kHeadings[1], kHeadings[2], kHeadings[3], kHeadings[4], kHeadings[5]},
      separator);
  for (const SummaryLine& line : lines) {
    const std::array<std::string, kColumns> c = Cells(line);
    AppendTableLine(table, {c[0], c[1], c[2], c[3], c[4], c[5]}, separator);
  }
  return table;
}

}  // namespace kmscale
