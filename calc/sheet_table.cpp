#include "calc/sheet_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "text/case_folding.h"
#include "text/utf8.h"
#include "text/windows1251.h"

namespace kmscale {

namespace {

enum Column { kChart, kSouth, kNorth, kWest, kEast, kScale, kParallel, kEllipsoid, kColumns };

struct ColumnNames {
  const char* english;
  // The words of the report and of the window for the same field; up to two.
  std::array<const char*, 2> russian;
};

// The report writes the north as "Cеверная" with a Latin C, the window as "Северная": both are
// read.
constexpr ColumnNames kNames[kColumns] = {
    {"chart", {"НМК", nullptr}},
    {"south", {"Южная", nullptr}},
    {"north",
     {"Северная",
      "C" /* Latin */ "еверная"}},
    {"west", {"Западная", nullptr}},
    {"east", {"Восточная", nullptr}},
    {"scale", {"Масштаб", "Масштаб 1:"}},
    {"parallel", {"Главная параллель", nullptr}},
    {"ellipsoid", {"Эллипсоид", nullptr}},
};

// The Russian names with their case folded, made once: a heading may have millions of fields.
const std::array<std::array<std::string, 2>, kColumns>& FoldedRussianNames() {
  static const auto folded = [] {
    std::array<std::array<std::string, 2>, kColumns> names;
    for (int column = 0; column < kColumns; ++column) {
      for (std::size_t i = 0; i < 2; ++i) {
        const char* russian = kNames[column].russian[i];
        if (russian != nullptr) names[column][i] = FoldCase(russian);
      }
    }
    return names;
  }();
  return folded;
}

std::optional<Column> ColumnNamed(std::string_view heading) {
  while (!heading.empty() && heading.front() == ' ') heading.remove_prefix(1);
  while (!heading.empty() && heading.back() == ' ') heading.remove_suffix(1);
  if (heading.empty()) return std::nullopt;
  const std::string folded = FoldCase(heading);
  for (int column = 0; column < kColumns; ++column) {
    if (folded == kNames[column].english) return static_cast<Column>(column);
    for (const std::string& russian : FoldedRussianNames()[column]) {
      if (!russian.empty() && folded == russian) return static_cast<Column>(column);
    }
  }
  return std::nullopt;
}

std::string ColumnTitle(int column) {
  return std::string(kNames[column].english) + " (" + kNames[column].russian[0] + ")";
}

constexpr const char* kBlanks = " \t";

// What the reader keeps of a record once it has handed its fields over: a line of millions of
// fields takes no text for each.
struct Record {
  std::size_t line = 0;
  std::size_t fields = 0;
  // Nothing but blanks and tabs in every field, as a spreadsheet saves a row it shows empty.
  bool blank = true;
};

// The records of the text one at a time, as RFC 4180 reads them, and a little more leniently: a
// quote inside an unquoted field, or after a closing quote, is a character of the field, and a CR
// alone ends a line as CR LF does.
class RecordReader {
 public:
  RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  // The line where the next record begins, from 1.
  std::size_t line() const { return line_; }

  // Reads the next record, handing each field to `take(index, std::string&& text)` as it ends.
  template <typename Take>
  Record Next(Take&& take) {
    Record record;
    record.line = line_;
    std::string field;
    const auto end = [&] {
      if (field.find_first_not_of(kBlanks) != std::string::npos) record.blank = false;
      take(record.fields++, std::move(field));
      field.clear();
    };
    bool quoted = false;
    bool fieldStart = true;
    while (position_ < text_.size()) {
      const char c = text_[position_++];
      if (quoted) {
        if (c == '"') {
          if (position_ < text_.size() && text_[position_] == '"') {
            field += '"';
            ++position_;
          } else {
            quoted = false;
          }
        } else {
          if (EndsLine(c)) ++line_;
          field += c;
        }
        continue;
      }
      if (c == '"' && fieldStart) {
        quoted = true;
        fieldStart = false;
      } else if (c == separator_) {
        end();
        fieldStart = true;
      } else if (c == '\n' || c == '\r') {
        if (!EndsLine(c)) ++position_;  // the LF of a CR LF
        ++line_;
        end();
        return record;
      } else {
        field += c;
        fieldStart = false;
      }
    }
    if (quoted) {
      throw ETableError("The quoted field on line " + std::to_string(record.line) +
                        " is not closed");
    }
    end();
    return record;
  }

 private:
  // Whether the line of the file ends at `c`, the character before position_: at LF, and at a CR
  // that no LF follows (as older spreadsheets end lines); a CR LF ends it at its LF.
  bool EndsLine(char c) const {
    return c == '\n' || (c == '\r' && (position_ >= text_.size() || text_[position_] != '\n'));
  }

  std::string_view text_;
  char separator_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
};

// The separator the heading line uses: ";" when it holds one outside quotes.
char SeparatorOf(std::string_view headingLine) {
  bool quoted = false;
  for (const char c : headingLine) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      return ';';
    }
  }
  return ',';
}

// The first line's end: where the next line begins (the text's size when it has one line).
std::size_t SecondLine(std::string_view text) {
  std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
  if (text.substr(end, 2) == "\r\n") ++end;
  return std::min(end + 1, text.size());
}

// The separator that Excel's first line "sep=;" names (any one character but a quote or a line
// break), which makes that line no line of the table; 0 when the first line is not of that kind.
char NamedSeparator(std::string_view text) {
  constexpr std::string_view kMark = "sep=";
  if (text.size() < kMark.size() || FoldCase(text.substr(0, kMark.size())) != kMark) return 0;
  const std::string_view rest = text.substr(kMark.size(), SecondLine(text) - kMark.size());
  const std::size_t length = std::min(rest.find_first_of("\r\n"), rest.size());
  if (length != 1 || rest[0] == '"') {
    throw ETableError("The first line 'sep=' names no separator: it takes one character");
  }
  return rest[0];
}

// The heading's line: the first line from `firstLine` on that holds anything but blanks, tabs
// and separators (`separator`, or either separator where the heading is to choose).
struct HeadingLine {
  std::string_view text;
  std::size_t line = 0;  // from 1; 0 when there is none
};

HeadingLine FindHeadingLine(std::string_view text, std::size_t firstLine, char separator) {
  const std::string others = separator != 0 ? std::string(" \t") + separator : " \t,;";
  std::size_t start = 0;
  for (std::size_t line = 1; start < text.size(); ++line) {
    std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view candidate = text.substr(start, end - start);
    if (line >= firstLine && candidate.find_first_not_of(others) != std::string_view::npos) {
      return {candidate, line};
    }
    if (text.substr(end, 2) == "\r\n") ++end;
    start = end + 1;
  }
  return {};
}

// Whether the bytes look like UTF-16 saved without a byte-order mark: a NUL every other byte, as
// each Latin letter, digit and separator of the heading has, and next to none between them. A
// table in UTF-8 or Windows-1251 has NUL bytes only in a cell that holds one (and a table marked
// as UTF-8 is not asked).
bool LooksLikeUtf16(std::string_view bytes) {
  constexpr std::size_t kLooked = 1024;
  const std::size_t pairs = std::min(bytes.size(), kLooked) / 2;
  std::size_t nuls[2] = {0, 0};
  for (std::size_t i = 0; i < 2 * pairs; ++i) {
    if (bytes[i] == '\0') ++nuls[i % 2];
  }
  for (int parity = 0; parity < 2; ++parity) {
    const std::size_t many = nuls[parity];
    const std::size_t few = nuls[1 - parity];
    if (many >= 2 && many * 8 >= pairs && few * 4 < many) return true;
  }
  return false;
}

// Splits a bound's cell at runs of spaces into its texts.
std::vector<std::string> BoundTexts(const std::string& cell) {
  std::vector<std::string> texts;
  std::size_t i = 0;
  while (i < cell.size()) {
    while (i < cell.size() && cell[i] == ' ') ++i;
    if (i == cell.size()) break;
    const std::size_t end = std::min(cell.find(' ', i), cell.size());
    texts.push_back(cell.substr(i, end - i));
    i = end;
  }
  return texts;
}

// The line of the first byte that is not UTF-8, from 1, as the lines of the text are counted.
std::size_t FirstLineNotUtf8(std::string_view text) {
  std::size_t line = 1;
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8Character(text);
    if (c.malformed()) return line;
    if (text[0] == '\n' || (text[0] == '\r' && text.substr(1, 1) != "\n")) ++line;
    text.remove_prefix(c.length);
  }
  return line;
}

}  // namespace

SheetTable ReadSheetTable(std::string_view bytes) {
  SheetTable table;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool markedUtf8 = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (markedUtf8) bytes.remove_prefix(kByteOrderMark.size());
  // Spreadsheets save "Unicode text" as UTF-16 with its byte-order mark; no heading of Windows-1251
  // begins with these bytes ("яю" or "юя").
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    throw ETableError("The table is UTF-16 text; save it as CSV, in UTF-8 or Windows-1251");
  }
  if (!markedUtf8 && LooksLikeUtf16(bytes)) {
    throw ETableError(
        "The table looks like UTF-16 text, a NUL every other byte; save it as CSV, in UTF-8 or "
        "Windows-1251");
  }
  std::string converted;
  // Said with a missing column: a UTF-8 table with one stray byte is read as Windows-1251, and its
  // Russian heading then names nothing.
  std::string readAs;
  if (!IsUtf8(bytes)) {
    table.encoding = TableEncoding::kWindows1251;
    readAs = "; the table is read as Windows-1251, its line " +
             std::to_string(FirstLineNotUtf8(bytes)) + " not being UTF-8";
    converted = FromWindows1251(bytes);
    bytes = converted;
  }
  const char named = NamedSeparator(bytes);
  const HeadingLine headingLine = FindHeadingLine(bytes, named != 0 ? 2 : 1, named);
  if (headingLine.line == 0) throw ETableError("The table has no heading line");
  table.separator = named != 0 ? named : SeparatorOf(headingLine.text);

  RecordReader reader(bytes, table.separator);
  // The lines before the heading's: blank ones, and Excel's "sep=".
  while (!reader.AtEnd() && reader.line() < headingLine.line) {
    reader.Next([](std::size_t, std::string&&) {});
  }
  std::array<std::optional<std::size_t>, kColumns> index;
  const std::size_t headingAt = reader.line();
  const Record heading = reader.Next([&](std::size_t i, std::string&& text) {
    const std::optional<Column> column = ColumnNamed(text);
    if (!column) return;
    if (index[*column]) {
      throw ETableError("The heading on line " + std::to_string(headingAt) + " names the column " +
                        ColumnTitle(*column) + " twice");
    }
    index[*column] = i;
  });
  for (int column = 0; column < kEllipsoid; ++column) {
    if (!index[column]) {
      throw ETableError("The heading on line " + std::to_string(heading.line) + " has no column " +
                        ColumnTitle(column) + readAs);
    }
  }
  table.hasEllipsoid = index[kEllipsoid].has_value();
  std::size_t needed = 0;
  // The named columns by their place in a line, so that a field finds its column at once and the
  // other fields are let go.
  std::vector<std::pair<std::size_t, Column>> columnAt;
  for (int column = 0; column < kColumns; ++column) {
    if (!index[column]) continue;
    needed = std::max(needed, *index[column] + 1);
    columnAt.emplace_back(*index[column], static_cast<Column>(column));
  }

  std::array<std::string, kColumns> cells;
  while (!reader.AtEnd()) {
    for (std::string& cell : cells) cell.clear();
    const Record record = reader.Next([&](std::size_t i, std::string&& text) {
      for (const auto& [at, column] : columnAt) {
        if (at == i) cells[column] = std::move(text);
      }
    });
    if (record.blank) continue;
    if (table.sheets.size() == kMostSheets) {
      throw ETableError("The table has more than " + std::to_string(kMostSheets) +
                        " sheets, from line " + std::to_string(record.line) + " on");
    }
    TableSheet& sheet = table.sheets.emplace_back();
    sheet.line = record.line;
    SheetTexts& f = sheet.fields;
    // The cells are given away: each record fills them anew.
    f.chart = std::move(cells[kChart]);
    if (record.fields < needed) {
      sheet.problem = "The line has " + std::to_string(record.fields) +
                      " fields where the heading has " + std::to_string(heading.fields);
      continue;
    }
    f.scale = std::move(cells[kScale]);
    f.parallel = std::move(cells[kParallel]);
    if (table.hasEllipsoid) sheet.ellipsoid = std::move(cells[kEllipsoid]);
    struct Bound {
      Column column;
      AngleTexts* texts;
    };
    const Bound bounds[] = {
        {kSouth, &f.south}, {kWest, &f.west}, {kNorth, &f.north}, {kEast, &f.east}};
    for (const Bound& bound : bounds) {
      const std::string& cell = cells[bound.column];
      const std::vector<std::string> texts = BoundTexts(cell);
      if (texts.size() != 3) {
        sheet.problem = "'" + cell + "' in the column " + kNames[bound.column].english +
                        " is not three texts: degrees, minutes, seconds";
        break;
      }
      *bound.texts = {texts[0], texts[1], texts[2]};
    }
  }
  return table;
}

}  // namespace kmscale
