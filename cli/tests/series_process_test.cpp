// kmscale-cli --sheets run as a process: every sheet's files the single-sheet command's bytes, the
// same output whatever the number of workers, failures that leave the other sheets alone, and
// tables that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "calc/file_names.h"
#include "calc/sheet_table.h"
#include "calc/tests/expected_texts.h"
#include "fixtures/process/process.h"
#include "fixtures/test_files.h"
#include "usage_mistake.h"

namespace kmscale::cli {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::Path;
using test_files::ReadFile;
using test_files::Utf8;
using test_files::WriteFile;
using test_process::ProcessResult;

ProcessResult RunCli(const std::vector<std::string>& arguments,
                     test_process::ProcessOptions options = {}) {
  options.environment.push_back("LC_ALL=C.UTF-8");
  return test_process::RunProcess(KMSCALE_CLI_PATH, arguments, options);
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[Utf8(entry.path().filename())] =
        entry.is_directory() ? "(folder)" : ReadFile(entry.path());
  }
  return files;
}

class SeriesProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    // A folder no other run can share: two builds' tests may run at once on one machine.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (std::uint64_t n = static_cast<std::uint64_t>(now);; ++n) {
      root_ = fs::temp_directory_path() /
              (std::string("kmscale_series_") + test->name() + "_" + std::to_string(n));
      if (fs::create_directory(root_)) break;
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // A new empty folder under the test's own.
  fs::path Folder(const std::string& name) {
    const fs::path folder = root_ / name;
    fs::create_directories(folder);
    return folder;
  }

  std::string Table(const std::string& bytes) {
    const fs::path path = root_ / "table.csv";
    WriteFile(path, bytes);
    return Utf8(path);
  }

  fs::path root_;
};

// The arguments of the single-sheet command for a sheet of the table.
std::vector<std::string> Lines(const std::string& text, const std::string& lineBreak = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(lineBreak, start)) != std::string::npos;
       start = end + lineBreak.size()) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line has no line break";
  return lines;
}

std::vector<std::string> SheetArguments(const SheetTexts& f) {
  return {"--chart",       f.chart,         "--scale",       f.scale,         "--parallel",
          f.parallel,      "--south",       f.south.degrees, f.south.minutes, f.south.seconds,
          "--west",        f.west.degrees,  f.west.minutes,  f.west.seconds,  "--north",
          f.north.degrees, f.north.minutes, f.north.seconds, "--east",        f.east.degrees,
          f.east.minutes,  f.east.seconds};
}

TEST_F(SeriesProcessTest, EverySheetAsTheSingleSheetCommandSavesIt) {
  struct Case {
    const char* table;
    const char* mark;
    std::size_t sheets;
  };
  const Case cases[] = {{"series-okhotsk.csv", ",", 10}, {"series-hemispheres.csv", ".", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string table = std::string(KMSCALE_SAMPLES_DIR) + "/" + c.table;
    const fs::path series = Folder(std::string("series_") + c.mark);
    const ProcessResult result =
        RunCli({"--sheets", table, "--output-folder", Utf8(series), "--decimal-mark", c.mark});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::map<std::string, std::string> files = Files(series);
    EXPECT_EQ(files.size(), 3 * c.sheets + 1);
    EXPECT_TRUE(files.count("series.csv"));

    const SheetTable sheets = ReadSheetTable(ReadFile(Path(table)));
    ASSERT_EQ(sheets.sheets.size(), c.sheets);
    for (const TableSheet& sheet : sheets.sheets) {
      SCOPED_TRACE(sheet.fields.chart);
      const fs::path single = Folder("single");
      const std::string name = SafeFileName(sheet.fields.chart);
      std::vector<std::string> arguments = SheetArguments(sheet.fields);
      for (const char* extension : {"txt", "svg", "csv"}) {
        arguments.push_back(std::string("txt") == extension ? "-o" : std::string("--") + extension);
        arguments.push_back(Utf8(single / Path(name + "." + extension)));
      }
      arguments.insert(arguments.end(), {"--decimal-mark", c.mark});
      ASSERT_EQ(RunCli(arguments).status, 0);
      for (const char* extension : {".txt", ".svg", ".csv"}) {
        const auto file = files.find(name + extension);
        ASSERT_NE(file, files.end()) << name + extension;
        EXPECT_TRUE(file->second == ReadFile(single / Path(name + extension))) << file->first;
      }
      fs::remove_all(single);
    }
  }
}

// A table of good sheets and sheets that fail each its own way.
std::string MixedTable(const std::string& ellipsoids) {
  std::string table = "chart;south;north;west;east;scale;parallel;ellipsoid\r\n";
  const std::string bounds = "58 33 0;58 40 0;148 55 0;152 20 0";
  table += "A1;" + bounds + ";50000;52;\r\n";                        // 2: saved
  table += "B1;58 33 00.0;58 40 0;148 55 0;152 20 0;50000;52;\r\n";  // 3: the wrong mark
  table += "C1;" + bounds + ";60000;52;\r\n";                        // 4: no row step
  table += "D1;58 33 0;58 40 0\r\n";                                 // 5: too few fields
  table += "E1;58 33;58 40 0;148 55 0;152 20 0;50000;52;\r\n";       // 6: a bound of two texts
  table += "F1;" + bounds + ";50000;52;nonsense\r\n";                // 7: no ellipsoid
  table += "G1;" + bounds + ";50000;52;krasovsky\r\n";               // 8: saved
  table += "H1;" + bounds + ";50000;52;\r\n";  // 9: its report's file is a folder
  table += "K1;" + bounds + ";50000;-61;" + ellipsoids + "\r\n";  // 10: saved
  return table;
}

TEST_F(SeriesProcessTest, FailedSheetsLeaveTheOthersAlone) {
  const fs::path folder = Folder("out");
  fs::create_directory(folder / "H1.txt");
  const ProcessResult result = RunCli(
      {"--sheets", Table(MixedTable("")), "--output-folder", Utf8(folder), "--decimal-mark", ","});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> err = Lines(result.err);
  ASSERT_EQ(err.size(), 6u) << result.err;
  EXPECT_EQ(err[0], "line 3, chart B1: '00.0' is not a valid floating point value.");
  EXPECT_EQ(err[1], "line 4, chart C1: " + expected::NoRowStepMessage(60000));
  EXPECT_EQ(err[2], "line 5, chart D1: The line has 3 fields where the heading has 8.");
  EXPECT_EQ(err[3],
            "line 6, chart E1: '58 33' in the column south is not three texts: degrees, minutes, "
            "seconds.");
  EXPECT_EQ(err[4].rfind("line 7, chart F1: 'nonsense'", 0), 0u) << err[4];
  EXPECT_EQ(err[5], "line 9, chart H1: Cannot create file " +
                        Utf8((fs::absolute(folder) / "H1.txt").make_preferred()) + ".");

  std::vector<std::string> names;
  for (const auto& [name, bytes] : Files(folder)) names.push_back(name);
  const std::vector<std::string> expectedNames = {"A1.csv", "A1.svg", "A1.txt",    "G1.csv",
                                                  "G1.svg", "G1.txt", "H1.txt",    "K1.csv",
                                                  "K1.svg", "K1.txt", "series.csv"};
  EXPECT_EQ(names, expectedNames);

  // The summary: a line a sheet in the table's order, in both forms, the failures with their
  // messages.
  // series.csv with the byte-order mark of Excel's "CSV UTF-8", by which Excel reads UTF-8.
  const std::string summary = ReadFile(folder / "series.csv");
  EXPECT_EQ(summary.substr(0, 3), "\xEF\xBB\xBF");
  const std::vector<std::string> csv = Lines(summary.substr(3), "\r\n");
  const std::vector<std::string> out = Lines(result.out);
  ASSERT_EQ(csv.size(), 10u);
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(csv[0], "line;chart;rows;length (cm);height (cm);status");
  EXPECT_EQ(csv[1], "2;A1;136;469,308;30,709;saved");
  EXPECT_EQ(csv[2], "3;B1;;;;'00.0' is not a valid floating point value.");
  const char* const charts[] = {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "K1"};
  for (std::size_t i = 1; i < csv.size(); ++i) {
    SCOPED_TRACE(csv[i]);
    const std::string start = std::to_string(i + 1) + ";" + charts[i - 1] + ";";
    EXPECT_EQ(csv[i].rfind(start, 0), 0u);
    const bool saved = csv[i].size() > 6 && csv[i].substr(csv[i].size() - 6) == ";saved";
    EXPECT_EQ(saved, i == 1 || i == 7 || i == 9);
    EXPECT_EQ(out[i].rfind(std::to_string(i + 1) + " ", 0), 0u) << out[i];
    EXPECT_EQ(out[i].size() >= 5 && out[i].substr(out[i].size() - 5) == "saved", saved);
  }
  EXPECT_EQ(out[0].rfind("line  chart  rows  length (cm)  height (cm)  status", 0), 0u) << out[0];
}

// A table saved under other regional settings than the series runs under: its sheets fail as the
// rule of the mark says, and the last line says which --decimal-mark reads the table. A failure
// that the table's mark does not explain gets no such line.
TEST_F(SeriesProcessTest, ATableWrittenWithAnotherMarkIsSaidSo) {
  const std::string heading = "chart;south;north;west;east;scale;parallel\r\n";
  const std::string bounds = ";58 40 0;148 55 0;152 20 0;";
  const std::string commaTable = heading + "A1;58 33 00,0" + bounds + "50000;52\r\n" +
                                 "A2;58 33 0" + bounds + "50000;52,5\r\n";
  const std::string fullStopTable =
      "chart,south,north,west,east,scale,parallel\n"
      "B1,58 33 0,58 40 0,148 55 0,152 20 00.0,50000,52\n";
  // No row step at 1:60000.
  const std::string noStepComma = heading + "C1;58 33 00,0" + bounds + "60000;52\r\n";
  const std::string noStepFullStop = heading + "D1;58 33 00.0" + bounds + "60000;52\r\n";
  const std::string comma =
      "The table's numbers look written with a comma: --decimal-mark , reads them.";
  const std::string fullStop =
      "The table's numbers look written with a full stop: --decimal-mark . reads them.";
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> mark;  // the arguments giving it; none: the regional full stop
    std::size_t failed;
    std::string hint;  // empty: none
  };
  const Case cases[] = {
      {"a ';' table with commas under the regional full stop", commaTable, {}, 2, comma},
      {"the same under an unlikely mark", commaTable, {"--decimal-mark", "*"}, 2, comma},
      {"a ',' table with full stops under a comma",
       fullStopTable,
       {"--decimal-mark", ","},
       1,
       fullStop},
      {"a ';' table with commas failing for its scale",
       noStepComma,
       {"--decimal-mark", ","},
       1,
       ""},
      {"a ';' table with full stops under a full stop, failing for its scale",
       noStepFullStop,
       {},
       1,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"--sheets", Table(c.table), "--output-folder",
                                          Utf8(Folder(c.name))};
    arguments.insert(arguments.end(), c.mark.begin(), c.mark.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> err = Lines(result.err);
    ASSERT_EQ(err.size(), c.failed + (c.hint.empty() ? 0 : 1)) << result.err;
    for (std::size_t i = 0; i < c.failed; ++i) EXPECT_EQ(err[i].rfind("line ", 0), 0u) << err[i];
    if (c.hint.empty()) {
      EXPECT_EQ(result.err.find("--decimal-mark"), std::string::npos);
    } else {
      EXPECT_EQ(err.back(), c.hint);
    }
  }
}

// The folder's sync fails after each file has taken its name (the library of
// cli/tests/fault_shim_posix.cpp): every file of every sheet is written all the same, and each
// sheet says that its files may not survive a crash.
TEST_F(SeriesProcessTest, FailedFolderSyncStillWritesEverySheet) {
  const std::string shim = KMSCALE_FAULT_SHIM_PATH;
  if (shim.empty()) GTEST_SKIP() << "no fault library here (Windows, sanitizers, a cross build)";
  const fs::path folder = Folder("out");
  test_process::ProcessOptions options;
  options.environment = {"LD_PRELOAD=" + shim, "KMSCALE_FAULT_FOLDER_SYNC=1"};
  const ProcessResult result =
      RunCli({"--sheets", std::string(KMSCALE_SAMPLES_DIR) + "/series-okhotsk.csv",
              "--output-folder", Utf8(folder), "--decimal-mark", ","},
             options);
  EXPECT_EQ(result.status, 1);
  std::size_t sheets = 0;
  for (const auto& [name, bytes] : Files(folder)) {
    if (name.ends_with(".txt")) ++sheets;
    EXPECT_FALSE(bytes.empty()) << name;
  }
  EXPECT_GT(sheets, 0u);
  const std::vector<std::string> err = Lines(result.err);
  EXPECT_EQ(err.size(), sheets + 1) << result.err;  // each sheet, and the summary
  for (const std::string& line : err) {
    EXPECT_NE(line.find("holds the new text, but its folder could not be synced"),
              std::string::npos)
        << line;
  }
}

// Files larger than the system lets a file grow (a file-size limit, as a full disk would refuse
// them): each failing sheet names the file it could not write, or the temporary folder where its
// text is put by until it is saved; the sheets that fit are saved.
TEST_F(SeriesProcessTest, AFailedWriteNamesItsFile) {
  if (!test_process::kFileSizeLimits) GTEST_SKIP() << "no file-size limit here";
  const std::string table = Table(
      "chart;south;north;west;east;scale;parallel\r\n"
      "A;58 33 0;58 40 0;148 55 0;152 20 0;50000;52\r\n"  // files of about 9 kB
      "B;58 0 0;59 0 0;148 55 0;152 20 0;20000;52\r\n"    // of about 70 kB
      "C;50 0 0;60 0 0;148 55 0;152 20 0;20000;52\r\n");  // some 700 kB, put by meanwhile
  const fs::path folder = Folder("out");
  const fs::path temporary = Folder("tmp");
  test_process::ProcessOptions options;
  options.fileSizeLimit = 30000;
  options.environment = {"TMPDIR=" + Utf8(temporary)};
  const ProcessResult result = RunCli(
      {"--sheets", table, "--output-folder", Utf8(folder), "--decimal-mark", ",", "--jobs", "1"},
      options);
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> err = Lines(result.err);
  ASSERT_EQ(err.size(), 2u) << result.err;
  const std::string shown = Utf8(fs::absolute(folder).make_preferred()) + "/";
  EXPECT_EQ(err[0], "line 3, chart B: Stream write error in file " + shown + "B.txt.");
  EXPECT_EQ(err[1].rfind("line 4, chart C: Stream write error in the temporary folder " +
                             Utf8(temporary) + ", putting by the text of " + shown + "C.",
                         0),
            0u)
      << err[1];
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"A.csv", "A.svg", "A.txt", "series.csv"}));
  EXPECT_TRUE(Entries(temporary).empty());
}

// The summary's own file cannot be written: an older series.csv, which says "saved" of files
// that are now this run's, is not left behind, and the run says so.
TEST_F(SeriesProcessTest, AnOlderSummaryNeverOutlivesAFailedOne) {
  if (!test_process::kFileSizeLimits) GTEST_SKIP() << "no file-size limit here";
  // One sheet that is saved, and enough failing lines that the summary outgrows the limit.
  std::string table =
      "chart;south;north;west;east;scale;parallel\r\nA;58 33 0;58 40 0;148 55 0;152 20 "
      "0;50000;52\r\n";
  for (int i = 0; i < 300; ++i) table += "X" + std::to_string(i) + std::string(100, 'x') + ";1\r\n";
  const fs::path folder = Folder("out");
  const std::string older = "line;chart;rows;length (cm);height (cm);status\r\n2;A;1;1;1;saved\r\n";
  WriteFile(folder / "series.csv", older);
  test_process::ProcessOptions options;
  options.fileSizeLimit = 30000;
  const ProcessResult result = RunCli(
      {"--sheets", Table(table), "--output-folder", Utf8(folder), "--decimal-mark", ","}, options);
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> err = Lines(result.err);
  ASSERT_EQ(err.size(), 301u);
  const std::string summary = Utf8((fs::absolute(folder) / "series.csv").make_preferred());
  EXPECT_EQ(err.back(), "Stream write error in file " + summary +
                            "; the file of that name, which does not hold this run's summary, is "
                            "removed.");
  EXPECT_FALSE(fs::exists(folder / "series.csv"));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"A.csv", "A.svg", "A.txt"}));
  EXPECT_NE(result.out.find("\n2     A"), std::string::npos) << result.out;
}

// Under a small limit of open files (`ulimit -n`), as many workers as the limit lets hold their
// files at once, whatever --jobs asks: every sheet saved, the same files as without a limit, even
// for sheets that keep their four texts in temporary files and replace older files. Where the
// limit is too small for one sheet, the message says so.
TEST_F(SeriesProcessTest, TheLimitOfOpenFilesIsKept) {
  if (!test_process::kOpenFilesLimits) GTEST_SKIP() << "no limit of open files here";
  std::string small = "chart;south;north;west;east;scale;parallel\r\n";
  for (int i = 0; i < 20; ++i) {
    small += "S" + std::to_string(i) + ";" + std::to_string(i) + " 0 0;" + std::to_string(i + 1) +
             " 0 0;10 0 0;11 0 0;20000;" + std::to_string(i) + "\r\n";
  }
  // Some 66000 rows, 6700 labelled: every one of the sheet's texts outgrows what is held in
  // memory.
  std::string large = "chart;south;north;west;east;scale;parallel\r\n";
  for (int i = 0; i < 4; ++i)
    large += "L" + std::to_string(i) + ";10 0 0;70 0 0;10 0 0;11 0 0;20000;35\r\n";
  struct Case {
    const char* name;
    std::string table;
    // Standard input, output and error and the output folder, held open, are four of them.
    std::uint64_t limit;
    bool older;  // the files are there already, and are replaced
  };
  const Case cases[] = {
      {"20 sheets, --jobs 64, 8 files", small, 8, false},
      {"4 large sheets over older files, 11 files", large, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = Table(c.table);
    const fs::path unlimited = Folder("unlimited");
    ASSERT_EQ(RunCli({"--sheets", table, "--output-folder", Utf8(unlimited), "--decimal-mark", ","})
                  .status,
              0);
    const fs::path folder = Folder("limited");
    if (c.older) {
      for (const auto& [name, bytes] : Files(unlimited)) WriteFile(folder / Path(name), "older");
    }
    test_process::ProcessOptions options;
    options.openFilesLimit = c.limit;
    const ProcessResult result = RunCli(
        {"--sheets", table, "--output-folder", Utf8(folder), "--jobs", "64", "--decimal-mark", ","},
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(Files(folder) == Files(unlimited));
    fs::remove_all(unlimited);
    fs::remove_all(folder);
  }
  // One worker needs more than eight. Not under a sanitizer: its runtime needs descriptors of its
  // own to look at memory (a pipe), and where the limit leaves none it reports memory that it
  // could not look at as a fault of the program.
  if (KMSCALE_SANITIZED) return;
  const fs::path folder = Folder("out");
  test_process::ProcessOptions options;
  options.openFilesLimit = 8;
  const ProcessResult result = RunCli(
      {"--sheets", Table(large), "--output-folder", Utf8(folder), "--decimal-mark", ","}, options);
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> err = Lines(result.err);
  ASSERT_EQ(err.size(), 4u) << result.err;
  for (const std::string& line : err) {
    EXPECT_TRUE(line.ends_with(": too many open files.")) << line;
  }
}

// The output folder named by a symbolic link that is switched to another folder while the series
// runs: every file goes to the folder the link named when the series began, none to the other.
TEST_F(SeriesProcessTest, AFolderSwitchedMeanwhileTakesNoFile) {
  constexpr int kSheets = 300;
  std::string table = "chart;south;north;west;east;scale;parallel\r\n";
  for (int i = 0; i < kSheets; ++i) {
    table += "B" + std::to_string(i) + ";" + std::to_string(i % 60) + " 0 0;" +
             std::to_string(i % 60 + 1) + " 0 0;10 0 0;11 0 0;20000;0\r\n";
  }
  const fs::path first = Folder("first");
  const fs::path second = Folder("second");
  const fs::path link = root_ / "out";
  std::error_code error;
  fs::create_directory_symlink(first, link, error);
  if (error) GTEST_SKIP() << "no symbolic links to folders here";
  // Once the first sheets are saved, the link is replaced at once by one to the other folder.
  std::atomic<bool> ended{false};
  std::atomic<bool> switched{false};
  std::thread switcher([&] {
    while (!ended) {
      std::size_t saved = 0;
      for (const auto& entry : fs::directory_iterator(first, error)) {
        if (entry.path().extension() == ".csv") ++saved;
      }
      if (saved >= 2) {
        const fs::path next = root_ / "out.next";
        fs::create_directory_symlink(second, next, error);
        if (!error) fs::rename(next, link, error);
        switched = !error;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const ProcessResult result = RunCli({"--sheets", Table(table), "--output-folder", Utf8(link),
                                       "--jobs", "2", "--decimal-mark", ","});
  ended = true;
  switcher.join();
  if (!switched) GTEST_SKIP() << "the link could not be switched while the series ran";
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fs::read_symlink(link), second);
  EXPECT_TRUE(Entries(second).empty());
  EXPECT_EQ(Entries(first).size(), 3u * kSheets + 1);
}

// Tables as large as a table may be, of nothing but separators, on a line of their own or in the
// heading: read where no allocation may take more than twice the table (its bytes as read take
// one), rather than a text for each of their 16 million empty fields.
TEST_F(SeriesProcessTest, ATableOfSeparatorsTakesAFewTimesItsSize) {
  const std::string shim = KMSCALE_FAULT_SHIM_PATH;
  if (shim.empty()) GTEST_SKIP() << "no fault library here (Windows, sanitizers, a cross build)";
  const std::string heading = "chart;south;north;west;east;scale;parallel";
  const std::size_t separators = kLargestTable - heading.size() - 1;
  struct Case {
    const char* name;
    std::string table;
  };
  const Case cases[] = {
      {"a line of separators", heading + "\n" + std::string(separators, ';')},
      {"a heading of separators", heading + std::string(separators, ';') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.table.size(), kLargestTable);
    const fs::path folder = Folder("out");
    test_process::ProcessOptions options;
    options.environment = {"LD_PRELOAD=" + shim,
                           "KMSCALE_FAULT_ALLOCATIONS_ABOVE=" + std::to_string(2 * kLargestTable)};
    const ProcessResult result =
        RunCli({"--sheets", Table(c.table), "--output-folder", Utf8(folder), "--decimal-mark", ","},
               options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "line  chart  rows  length (cm)  height (cm)  status\n");
    fs::remove_all(folder);
  }
}

// A chart number's line break or terminal escape (C0 or C1: U+009B is the escape and "[" in one)
// reaches no terminal: escaped on standard error (a line a failure), a "?" in the summary.
TEST_F(SeriesProcessTest, ControlCharactersOfChartNumbersNeverReachTheTerminal) {
  const std::string table =
      "chart,south,north,west,east,scale,parallel\n"
      "\"A\x1B[2J\nB\xC2\x9B"
      "2J\",58 33 0,58 40 0,148 55 0,152 20 0,60000,52\n";
  const fs::path folder = Folder("out");
  const ProcessResult result =
      RunCli({"--sheets", Table(table), "--output-folder", Utf8(folder), "--decimal-mark", ","});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "line 2, chart A\\x1B[2J\\x0AB\\x9B2J: " + expected::NoRowStepMessage(60000) + "\n");
  EXPECT_NE(result.out.find("\n2     A?[2J?B?2J  "), std::string::npos) << result.out;
}

// A very long chart number is cut in the terminal's summary, so that it widens no other line,
// and kept whole in series.csv.
TEST_F(SeriesProcessTest, ALongChartNumberWidensNoLineOfTheSummary) {
  const std::string chart = "Ж" + std::string(5000, '7');
  const std::string bounds = ",58 33 0,58 40 0,148 55 0,152 20 0,60000,52\n";
  const std::string table =
      "chart,south,north,west,east,scale,parallel\nA" + bounds + chart + bounds + "B" + bounds;
  const fs::path folder = Folder("out");
  const ProcessResult result =
      RunCli({"--sheets", Table(table), "--output-folder", Utf8(folder), "--decimal-mark", ","});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> out = Lines(result.out);
  ASSERT_EQ(out.size(), 4u) << result.out;
  const std::string status = "  " + expected::NoRowStepMessage(60000);
  for (const std::string& line : out) EXPECT_LT(line.size(), 150 + status.size()) << line;
  const std::string shown = "Ж" + std::string(38, '7') + "…";
  EXPECT_EQ(out[2].rfind("3     " + shown + "  ", 0), 0u) << out[2];
  EXPECT_EQ(out[1].rfind("2     A" + std::string(39 + 2, ' ') + "    ", 0), 0u) << out[1];
  for (std::size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(out[i].ends_with(status)) << out[i];
  const std::vector<std::string> csv = Lines(ReadFile(folder / "series.csv").substr(3), "\r\n");
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[2].rfind("3;" + chart + ";;;;", 0), 0u);
}

// A sheet's rows go into its files as they are made: a sheet from pole to pole (about 200000
// rows, some 40 MB of files) is saved where no allocation may take more than 2 MB, on one worker
// as on four, and where memory runs out the sheet fails with a message of its own.
TEST_F(SeriesProcessTest, SheetsOfAnySizeTakeABoundedPieceOfMemory) {
  const std::string shim = KMSCALE_FAULT_SHIM_PATH;
  if (shim.empty()) GTEST_SKIP() << "no fault library here (Windows, sanitizers, a cross build)";
  const std::string bounds = ";-89 59 0;89 59 0;0 0 0;1 0 0;20000;0\r\n";
  const std::string table = Table("chart;south;north;west;east;scale;parallel\r\nP1" + bounds +
                                  "P2" + bounds + "P3" + bounds + "P4" + bounds);
  const fs::path whole = Folder("whole");
  ASSERT_EQ(
      RunCli({"--sheets", table, "--output-folder", Utf8(whole), "--decimal-mark", ","}).status, 0);
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    const fs::path folder = Folder(std::string("bounded") + jobs);
    test_process::ProcessOptions options;
    options.environment = {"LD_PRELOAD=" + shim, "KMSCALE_FAULT_ALLOCATIONS_ABOVE=2000000"};
    const ProcessResult result = RunCli(
        {"--sheets", table, "--output-folder", Utf8(folder), "--jobs", jobs, "--decimal-mark", ","},
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(Files(folder) == Files(whole));
  }
  const fs::path folder = Folder("none");
  test_process::ProcessOptions options;
  options.environment = {"LD_PRELOAD=" + shim, "KMSCALE_FAULT_ALLOCATIONS_ABOVE=100000"};
  const ProcessResult result = RunCli(
      {"--sheets", table, "--output-folder", Utf8(folder), "--jobs", "1", "--decimal-mark", ","},
      options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "line 2, chart P1: Not enough memory.");
  EXPECT_NE(result.out.find("Not enough memory."), std::string::npos) << result.out;
}

// A NUL byte of a cell is part of the message that quotes it, shown escaped like any control
// character, and the text after it is not lost.
TEST_F(SeriesProcessTest, ANulOfACellIsShownInItsMessage) {
  const std::string table = std::string(
      "chart,south,north,west,east,scale,parallel\n"
      "c,58 33 0,58 40 0,148 55 0,152 20 0,50000,52\0x\n",
      90);
  const fs::path folder = Folder("out");
  const ProcessResult result =
      RunCli({"--sheets", Table(table), "--output-folder", Utf8(folder), "--decimal-mark", ","});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "line 2, chart c: '52\\x00x' is not a valid floating point value.\n");
  EXPECT_NE(result.out.find("'52?x' is not a valid floating point value."), std::string::npos)
      << result.out;
}

// The same files, the same summary and the same messages on one worker and on eight.
TEST_F(SeriesProcessTest, TheNumberOfWorkersChangesNothing) {
  std::string table = MixedTable("wgs84");
  for (int i = 0; i < 30; ++i) {
    table += "S" + std::to_string(i) + ";58 " + std::to_string(i) + " 0;58 " +
             std::to_string(i + 10) + " 0;148 55 0;152 20 0;" + (i % 2 ? "50000" : "100000") +
             ";52;\r\n";
  }
  const std::string path = Table(table);
  std::vector<ProcessResult> results;
  std::vector<std::map<std::string, std::string>> files;
  for (const char* jobs : {"1", "8"}) {
    const fs::path folder = Folder(std::string("jobs") + jobs);
    results.push_back(RunCli({"--sheets", path, "--output-folder", Utf8(folder), "--jobs", jobs,
                              "--decimal-mark", ","}));
    files.push_back(Files(folder));
  }
  EXPECT_EQ(results[0].status, 1);
  EXPECT_EQ(results[1].status, results[0].status);
  EXPECT_EQ(results[1].out, results[0].out);
  EXPECT_EQ(results[1].err, results[0].err);
  EXPECT_EQ(files[0].size(), 3u * 34 + 1);
  EXPECT_TRUE(files[1] == files[0]);
}

// The ellipsoid column names each sheet's ellipsoid as --ellipsoid does; an empty cell keeps
// --ellipsoid's.
TEST_F(SeriesProcessTest, EllipsoidColumn) {
  const std::string table =
      "chart,south,north,west,east,scale,parallel,ellipsoid\n"
      "W,58 33 0,58 40 0,148 55 0,152 20 0,50000,52,wgs84\n"
      "D,58 33 0,58 40 0,148 55 0,152 20 0,50000,52,\n"
      "K,58 33 0,58 40 0,148 55 0,152 20 0,50000,52,krasovsky\n";
  const fs::path series = Folder("series");
  ASSERT_EQ(RunCli({"--sheets", Table(table), "--output-folder", Utf8(series), "--ellipsoid",
                    "grs80", "--decimal-mark", ","})
                .status,
            0);
  const std::map<std::string, std::string> files = Files(series);
  const std::pair<const char*, const char*> sheets[] = {
      {"W", "wgs84"}, {"D", "grs80"}, {"K", "krasovsky"}};
  for (const auto& [chart, ellipsoid] : sheets) {
    SCOPED_TRACE(chart);
    const fs::path single = Folder(std::string("single_") + chart);
    ASSERT_EQ(RunCli({"--chart", chart, "--scale", "50000", "--north", "58", "40", "0",
                      "--ellipsoid", ellipsoid, "--decimal-mark", ",", "-o", Utf8(single / "r.txt"),
                      "--svg", Utf8(single / "r.svg"), "--csv", Utf8(single / "r.csv")})
                  .status,
              0);
    for (const char* extension : {".txt", ".svg", ".csv"}) {
      EXPECT_TRUE(files.at(chart + std::string(extension)) ==
                  ReadFile(single / (std::string("r") + extension)))
          << extension;
    }
  }
}

// Tables that give no sheet, and sheets whose files would be one: status 2, nothing written.
TEST_F(SeriesProcessTest, NothingWritten) {
  const std::string heading = "chart,south,north,west,east,scale,parallel\n";
  const std::string sheet = ",58 33 0,58 40 0,148 55 0,152 20 0,50000,52\n";
  struct Case {
    const char* name;
    std::string table;  // empty: no file at all
    std::string message;
  };
  const Case cases[] = {
      {"no table", "", "Cannot open file "},
      {"no heading", "\n\n", ": The table has no heading line."},
      {"a table larger than any series", heading + std::string(kLargestTable, '\n'),
       " is larger than " + std::to_string(kLargestTable) + " bytes."},
      {"a missing column", "chart,south,north,west,east,scale\n" + std::string("A") + sheet,
       ": The heading on line 1 has no column parallel (Главная параллель)\n"},
      {"names that differ in case alone", heading + "Ab/1" + sheet + "x" + sheet + "aB_1" + sheet,
       "line 4, chart aB_1: its files aB_1.* would be those of line 2, chart Ab/1\n"
       "Two sheets cannot have one file name: no file is written.\n"},
      {"Cyrillic names that differ in case alone", heading + "Карта" + sheet + "КАРТА" + sheet,
       "line 3, chart КАРТА: its files КАРТА.* would be those of line 2, chart Карта\n"},
      {"the summary's name", heading + "Series" + sheet,
       "line 2, chart Series: its table Series.csv would be the summary's series.csv\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Folder("out");
    const std::string table = c.table.empty() ? Utf8(root_ / "missing.csv") : Table(c.table);
    const ProcessResult result =
        RunCli({"--sheets", table, "--output-folder", Utf8(folder), "--decimal-mark", ","});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(Files(folder).empty());
    fs::remove_all(folder);
  }
}

// An output folder that is missing, or is a file, is said once before any sheet is computed, and
// nothing is made.
TEST_F(SeriesProcessTest, TheOutputFolderMustBeAFolder) {
  const std::string table = Table(
      "chart,south,north,west,east,scale,parallel\n"
      "A,58 33 0,58 40 0,148 55 0,152 20 0,50000,52\nB,58 33 0,58 40 0,148 55 0,152 20 "
      "0,50000,52\n");
  WriteFile(root_ / "file", "x");
  for (const char* name : {"missing", "file"}) {
    SCOPED_TRACE(name);
    const fs::path folder = root_ / name;
    const ProcessResult result =
        RunCli({"--sheets", table, "--output-folder", Utf8(folder), "--decimal-mark", ","});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "There is no folder " + Utf8(fs::absolute(folder).make_preferred()) + ".\n");
  }
  EXPECT_FALSE(fs::exists(root_ / "missing"));
  EXPECT_EQ(ReadFile(root_ / "file"), "x");
}

// A table kept in the output folder is never written over, whatever names it: the summary's own
// name, a chart whose table would have its name, a link to it under a sheet's name. Nothing is
// written then, and the table keeps its bytes.
TEST_F(SeriesProcessTest, TheTableIsNeverAnOutput) {
  const std::string heading = "chart,south,north,west,east,scale,parallel\n";
  const std::string sheet = ",58 33 0,58 40 0,148 55 0,152 20 0,50000,52\n";
  enum class Link { kNone, kSymbolic, kHard };
  struct Case {
    const char* name;
    const char* tableName;  // the table's name in the output folder
    std::string table;
    Link link;
    const char* linkName;  // the name of the link to the table in the output folder
    const char* message;
  };
  const Case cases[] = {
      {"the table is the summary's series.csv", "series.csv", heading + "A" + sheet, Link::kNone,
       "", "the summary's file series.csv would be the table"},
      {"a chart whose table would be the table", "62201.csv",
       heading + "A" + sheet + "62201" + sheet, Link::kNone, "",
       "line 3, chart 62201: its file 62201.csv would be the table"},
      {"a symbolic link to the table named as a sheet's report", "t.csv", heading + "B" + sheet,
       Link::kSymbolic, "B.txt", "line 2, chart B: its file B.txt would be the table"},
      {"a hard link to the table named as a sheet's drawing", "t.csv", heading + "C" + sheet,
       Link::kHard, "C.svg", "line 2, chart C: its file C.svg would be the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Folder("out");
    const fs::path table = folder / c.tableName;
    WriteFile(table, c.table);
    std::error_code error;
    if (c.link == Link::kSymbolic) fs::create_symlink(table, folder / c.linkName, error);
    if (c.link == Link::kHard) fs::create_hard_link(table, folder / c.linkName, error);
    if (error) {
      fs::remove_all(folder);
      continue;  // a system or user that makes no links of this kind
    }
    const std::map<std::string, std::string> before = Files(folder);
    const ProcessResult result =
        RunCli({"--sheets", Utf8(table), "--output-folder", Utf8(folder), "--decimal-mark", ","});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("no file is written."), std::string::npos) << result.err;
    EXPECT_TRUE(Files(folder) == before);
    fs::remove_all(folder);
  }
}

// A folder that takes names without regard to case (as FAT and exFAT do, mimicked by the fault
// library, each spelling with a file number of its own): a table kept there under another spelling
// of an output's name is never written over, whatever the chart numbers.
TEST_F(SeriesProcessTest, TheTableIsNeverAnOutputInACaseInsensitiveFolder) {
  const std::string shim = KMSCALE_FAULT_SHIM_PATH;
  if (shim.empty()) GTEST_SKIP() << "no fault library here (Windows, sanitizers, a cross build)";
  const std::string heading = "chart,south,north,west,east,scale,parallel\n";
  const std::string sheet = ",58 33 0,58 40 0,148 55 0,152 20 0,50000,52\n";
  struct Case {
    const char* tableName;
    std::string table;
    const char* message;
  };
  const Case cases[] = {
      {"TAB.csv", heading + "A" + sheet + "tab" + sheet,
       "line 3, chart tab: its file tab.csv would be the table"},
      {"SERIES.CSV", heading + "A" + sheet, "the summary's file series.csv would be the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tableName);
    const fs::path folder = Folder("out");
    const fs::path table = folder / c.tableName;
    WriteFile(table, c.table);
    test_process::ProcessOptions options;
    options.environment = {"LD_PRELOAD=" + shim, "KMSCALE_FAULT_FOLD_NAMES=" + Utf8(folder)};
    const ProcessResult result = RunCli(
        {"--sheets", Utf8(table), "--output-folder", Utf8(folder), "--decimal-mark", ","}, options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("no file is written."), std::string::npos) << result.err;
    const std::map<std::string, std::string> files = Files(folder);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadFile(table), c.table);
    fs::remove_all(folder);
  }
}

TEST_F(SeriesProcessTest, UsageMistakes) {
  const std::string table = Table("chart,south,north,west,east,scale,parallel\n");
  const std::vector<std::string> cases[] = {
      {"--sheets", table, "--scale", "50000"},
      {"--sheets", table, "--north", "58", "40", "0"},
      {"--sheets", table, "-o", "report.txt"},
      {"--sheets", table, "--csv", "-"},
      {"--jobs", "2"},
      {"--output-folder", "."},
      {"--sheets", table, "--jobs", "0"},
      {"--sheets", table, "--jobs", "-1"},
      {"--sheets", table, "--jobs", "two"},
      {"--sheets", table, "--jobs", "1025"},
      {"--sheets"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(test_process::IsUsageMistake(result.err));
  }
}

}  // namespace
}  // namespace kmscale::cli
