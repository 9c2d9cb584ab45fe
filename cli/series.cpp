#include "cli/series.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "arithmetic/extended.h"
#include "calc/file_names.h"
#include "calc/sheet_table.h"
#include "cli/progress_bar.h"
#include "cli/series_sheet.h"
#include "cli/table_decimal_mark.h"
#include "platform/absolute_path.h"
#include "platform/file_errors.h"
#include "platform/file_identity.h"
#include "platform/file_reader.h"
#include "platform/file_removal.h"
#include "platform/file_writer.h"
#include "platform/interruptions.h"
#include "platform/open_files.h"
#include "platform/output_folder.h"
#include "platform/standard_streams.h"
#include "text/error_text.h"
#include "text/terminal_text.h"

namespace kmscale::cli {

namespace {

constexpr int kSomeFailed = 1;
constexpr int kUnreadable = 2;
// The summary's own file, which no sheet's files may be.
constexpr const char* kSummaryName = "series";
// The longest wait to see the last sheet's end, and how often the progress is drawn.
constexpr int kWaitMilliseconds = 5;
constexpr std::chrono::milliseconds kProgressInterval{100};
// The summary's status of a sheet that an interruption came before.
constexpr const char* kNotBegun = "Not saved: the series was interrupted before this sheet";

std::string SummaryFile() {
  return std::string(kSummaryName) + kTableExtension;
}

struct Task {
  const TableSheet* sheet = nullptr;
  const EllipsoidFormulas* formulas = nullptr;
  std::string name;  // the files' name without extension
  std::string problem;
};

std::string SheetLabel(const TableSheet& sheet) {
  return "line " + std::to_string(sheet.line) + ", chart " + sheet.fields.chart;
}

void Say(const std::string& text) {
  // The texts of the table and the paths may hold control characters: shown, never acted on.
  WriteText(stderr, EscapeControlCharacters(text) + "\n");
}

// The tasks of the table's sheets; false, with every collision said, when two sheets (or a sheet
// and the summary) would share a file name.
bool MakeTasks(const SeriesRequest& request, const SheetTable& table, std::vector<Task>& tasks) {
  std::map<std::string, const TableSheet*> names;
  names[FileNameKey(kSummaryName)] = nullptr;
  bool distinct = true;
  for (const TableSheet& sheet : table.sheets) {
    Task& task = tasks.emplace_back();
    task.sheet = &sheet;
    task.problem = sheet.problem;
    if (!task.problem.empty()) continue;
    task.formulas = request.ellipsoid;
    if (!sheet.ellipsoid.empty()) {
      task.formulas = request.namedEllipsoid(sheet.ellipsoid, task.problem);
      if (!task.formulas) continue;
    }
    task.name = SafeFileName(sheet.fields.chart);
    const auto [place, added] = names.emplace(FileNameKey(task.name), &sheet);
    if (added) continue;
    distinct = false;
    if (place->second == nullptr) {
      Say(SheetLabel(sheet) + ": its table " + task.name + kTableExtension +
          " would be the summary's " + SummaryFile());
    } else {
      Say(SheetLabel(sheet) + ": its files " + task.name + ".* would be those of " +
          SheetLabel(*place->second));
    }
  }
  return distinct;
}

// False, with each said, when a file the series would write is the table itself (the summary's,
// or a sheet's by its name or through a link): the table would be lost.
bool TableKept(const SeriesRequest& request, const OutputFolder& folder,
               const std::vector<Task>& tasks) {
  // "-" alone would name the standard output.
  const std::string table = request.table == "-" ? "./-" : request.table;
  bool kept = true;
  const std::string summary = SummaryFile();
  if (SameOutputFile(table, folder, summary)) {
    kept = false;
    Say(request.table + ": the summary's file " + summary + " would be the table");
  }
  for (const Task& task : tasks) {
    if (!task.problem.empty()) continue;
    for (const char* extension : kSheetExtensions) {
      const std::string file = task.name + extension;
      if (!SameOutputFile(table, folder, file)) continue;
      kept = false;
      Say(SheetLabel(*task.sheet) + ": its file " + file + " would be the table");
    }
  }
  return kept;
}

// The same as MakeTasks and TableKept, as the output folder itself answers (it may take two
// spellings for one name by rules of its own): 0 when every file is its own, else the message
// that ends the series, every collision said before it.
const char* FolderRefusal(const SeriesRequest& request, const OutputFolder& folder,
                          const std::vector<Task>& tasks) {
  struct Output {
    const Task* task = nullptr;  // nullptr for the table and the summary
    std::string file;
  };
  std::vector<PathIn> paths;
  std::vector<Output> outputs;
  const bool tableRead = request.table != "-";
  if (tableRead) {
    paths.push_back({nullptr, request.table});
    outputs.push_back({});
  }
  const std::size_t summary = paths.size();
  paths.push_back({&folder, SummaryFile()});
  outputs.push_back({nullptr, SummaryFile()});
  for (const Task& task : tasks) {
    if (!task.problem.empty()) continue;
    for (const char* extension : kSheetExtensions) {
      paths.push_back({&folder, task.name + extension});
      outputs.push_back({&task, task.name + extension});
    }
  }
  const std::vector<std::size_t> earlier = PathsOfOneFile(paths);
  bool overTable = false;
  bool shared = false;
  std::set<std::pair<const Task*, const Task*>> said;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (earlier[k] == kNoEarlierPath) continue;
    const Output& output = outputs[k];
    const Output& first = outputs[earlier[k]];
    if (tableRead && earlier[k] == 0) {
      overTable = true;
      Say((output.task ? SheetLabel(*output.task->sheet) + ": its file " + output.file
                       : request.table + ": the summary's file " + output.file) +
          " would be the table");
      continue;
    }
    shared = true;
    if (earlier[k] == summary) {
      Say(SheetLabel(*output.task->sheet) + ": its table " + output.file +
          " would be the summary's " + SummaryFile());
    } else if (said.emplace(output.task, first.task).second) {
      Say(SheetLabel(*output.task->sheet) + ": its files " + output.task->name +
          ".* would be those of " + SheetLabel(*first.task->sheet));
    }
  }
  if (overTable) return "The series cannot write over its table: no file is written.";
  if (shared) return "Two sheets cannot have one file name: no file is written.";
  return nullptr;
}

// The message of a summary that could not be written, once the file at its name is removed: an
// earlier run's summary would say "saved" of files that may now be this run's, and a file written
// in place part-way holds no summary.
std::string WithoutFalseSummary(const OutputFolder& folder, const Exception& error) {
  const std::string what = "; the file of that name, which does not hold this run's summary, ";
  switch (RemoveFile(folder, SummaryFile())) {
    case Removal::kNothing:
      break;
    case Removal::kRemoved:
      return error.Message() + what + "is removed";
    case Removal::kFailed:
      return error.Message() + what + "could not be removed";
  }
  return error.Message();
}

}  // namespace

int RunSeries(const SeriesRequest& request) {
  SheetTable table;
  try {
    table = ReadSheetTable(ReadWholeFile(request.table, kLargestTable));
  } catch (const ETableError& e) {
    std::fflush(stdout);
    Say(ErrorDisplayText(request.table + ": " + e.Message()));
    return kUnreadable;
  } catch (const Exception& e) {
    std::fflush(stdout);
    Say(ErrorDisplayText(e.Message()));
    return kUnreadable;
  }

  // Said once, not once a sheet after computing it. Opened once, so that every file goes to the
  // folder named now, whatever its path names later.
  const OutputFolder folder(request.folder);
  if (!folder.valid()) {
    Say(ErrorDisplayText("There is no folder " +
                         AbsolutePath(request.folder.empty() ? "." : request.folder)));
    return kUnreadable;
  }

  std::vector<Task> tasks;
  if (!MakeTasks(request, table, tasks)) {
    Say("Two sheets cannot have one file name: no file is written.");
    return kUnreadable;
  }
  if (!TableKept(request, folder, tasks)) {
    Say("The series cannot write over its table: no file is written.");
    return kUnreadable;
  }
  if (const char* refusal = FolderRefusal(request, folder, tasks)) {
    Say(refusal);
    return kUnreadable;
  }

  std::vector<SheetOutcome> outcomes(tasks.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  std::atomic<std::uint64_t> rowsMade{0};
  // An interruption stops the series once the sheets under way are saved.
  std::atomic<bool> interrupted{false};
  const auto work = [&] {
    // A new thread has the system's floating-point settings (on Windows, 53-bit precision on 32-bit
    // builds), not the program's.
    EstablishNumericEnvironment();
    for (std::size_t i; !interrupted && (i = next.fetch_add(1)) < tasks.size();) {
      const Task& task = tasks[i];
      if (task.problem.empty()) {
        outcomes[i] =
            SaveSeriesSheet(task.sheet->fields, request.mark, *task.formulas, folder, task.name,
                            [&rowsMade](std::size_t rows) { rowsMade += rows; });
      } else {
        outcomes[i].message = task.problem;
      }
      ++finished;
    }
  };

  std::size_t jobs = request.jobs != 0 ? request.jobs : std::thread::hardware_concurrency();
  // No more workers than can hold their files open at once within the limit.
  jobs = std::min(jobs, FilesLeftToOpen() / kFilesOpenForASheet);
  jobs = std::min(std::max<std::size_t>(jobs, 1), tasks.size());
  ProgressBar bar(tasks.size());
  const auto start = std::chrono::steady_clock::now();
  // Held until the summary is written: an interruption ends the series once the sheets under way
  // are saved, and the program once the summary says which sheets are saved and which are not.
  HeldInterruptions held;
  {
    std::vector<std::thread> workers;
    try {
      for (std::size_t j = 0; j < jobs; ++j) workers.emplace_back(work);
    } catch (const std::system_error&) {
      // The system gave fewer threads than asked for: the ones started do the work, or this one.
      if (workers.empty()) work();
    }
    auto drawn = start;
    while (finished < tasks.size() && !interrupted) {
      if (held.Wait(kWaitMilliseconds)) interrupted = true;
      const auto now = std::chrono::steady_clock::now();
      if (now - drawn < kProgressInterval) continue;
      drawn = now;
      bar.Show(finished, rowsMade, std::chrono::duration<double>(now - start).count());
    }
    for (std::thread& worker : workers) worker.join();
    bar.Clear();
  }
  // Every sheet before `begun` was taken by a worker and is done; none after it was begun.
  const std::size_t begun = std::min<std::size_t>(next, tasks.size());

  std::vector<SummaryLine> summary;
  bool failed = false;
  std::optional<std::string> markHint;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const TableSheet& sheet = *tasks[i].sheet;
    if (i >= begun) outcomes[i].message = kNotBegun;
    summary.push_back({sheet.line, sheet.fields.chart, outcomes[i]});
    if (!outcomes[i].done) {
      failed = true;
      if (i >= begun) continue;
      Say(SheetLabel(sheet) + ": " + ErrorDisplayText(outcomes[i].message));
      if (!markHint) markHint = DecimalMarkHint(table.separator, sheet.fields, request.mark);
    }
  }
  if (begun < tasks.size()) {
    Say("The series was interrupted before " + std::to_string(tasks.size() - begun) + " of its " +
        std::to_string(tasks.size()) + " sheets: they are not saved.");
  }
  try {
    WriteFileSafely(folder, SummaryFile(), SummaryCsv(summary, request.mark));
  } catch (const EUnsyncedError& e) {
    failed = true;
    Say(ErrorDisplayText(e.Message()));
  } catch (const EWriteError&) {
    failed = true;
    Say(ErrorDisplayText(WithoutFalseSummary(folder, EWriteError(folder.Shown(SummaryFile())))));
  } catch (const Exception& e) {
    failed = true;
    Say(ErrorDisplayText(WithoutFalseSummary(folder, e)));
  }
  if (!WriteText(stdout, SummaryText(summary)) || std::fflush(stdout) != 0) {
    Say(ErrorDisplayText(EWriteError().Message()));
    failed = true;
  }
  // Last, below the sheets' messages and the summary, where it stays in sight.
  if (markHint) Say(*markHint);
  return failed ? kSomeFailed : 0;
}

}  // namespace kmscale::cli
