// kmscale-cli run as a process: its standard output, standard error, exit status and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calc/kilometre_scale.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "calc/sheet_texts.h"
#include "calc/tests/expected_texts.h"
#include "fixtures/process/process.h"
#include "fixtures/test_files.h"
#include "packaging/version.h"
#include "text/decimal_mark.h"
#include "text/windows1251.h"
#include "usage_mistake.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::Path;
using test_files::ReadFile;
using test_files::Utf8;
using test_files::WriteFile;
using test_process::ProcessOptions;
using test_process::ProcessResult;

const std::string kFirstLine = "Расчет километрового меридианного масштаба НМК  :62186";
const std::string kRowStepMessage = kmscale::expected::NoRowStepMessage(60000);

// The library that makes calls inside the program fail (cli/tests/fault_shim_posix.cpp), loaded
// with LD_PRELOAD; none on Windows and in a build with sanitizers.
#ifndef _WIN32
const std::string kFaultShim = KMSCALE_FAULT_SHIM_PATH;
#endif

// The program under a fixed locale whose decimal point is the full stop, so that only
// --decimal-mark gives a comma.
ProcessResult RunCli(const std::vector<std::string>& arguments, ProcessOptions options = {}) {
  options.environment.push_back("LC_ALL=C.UTF-8");
  return test_process::RunProcess(KMSCALE_CLI_PATH, arguments, options);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line has no line break";
  return lines;
}

// The full path of a name in `folder`, as the program's messages give it: the system's separator.
std::string FullPath(const fs::path& folder, const std::string& relative) {
  return Utf8((folder / Path(relative)).make_preferred());
}

TEST(CliProcessTest, DefaultSheetOnStandardOutput) {
  const ProcessResult result = RunCli({"--decimal-mark", ","});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.find('\r'), std::string::npos);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 154u);
  EXPECT_EQ(lines[0], kFirstLine);
  EXPECT_EQ(lines[1], "Широты Южная : 58  33  Cеверная : 59  50");
  EXPECT_EQ(lines[153], "                Проверил:");
}

// Each option's values reach their fields exactly as given, those that begin with "-" included.
TEST(CliProcessTest, ValuesReachTheirFields) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::size_t line;
    std::string text;
  };
  const Case cases[] = {
      {"north degrees before minutes",
       {"--north", "58", "40", "0", "--scale", "50000"},
       1,
       "Широты Южная : 58  33  Cеверная : 58  40"},
      {"north and scale reach the calculation",
       {"--north", "58", "40", "0", "--scale", "50000"},
       2,
       "Длина : 469,308 см  Высота : 30,709 см"},
      {"negative degrees and minutes",
       {"--south", "-59", "-50", "0"},
       1,
       "Широты Южная : -59  -50  Cеверная : 59  50"},
      {"texts copied with their blanks",
       {"--south", " 58,5", "0 ", "0"},
       1,
       "Широты Южная :  58,5  0   Cеверная : 59  50"},
      {"a lone minus", {"--chart", "-"}, 0, "Расчет километрового меридианного масштаба НМК  :-"},
      {"minus and blank",
       {"--chart", "- 5"},
       0,
       "Расчет километрового меридианного масштаба НМК  :- 5"},
      {"minus and sign",
       {"--chart", "-$10"},
       0,
       "Расчет километрового меридианного масштаба НМК  :-$10"},
      {"a long option's look",
       {"--chart", "--x"},
       0,
       "Расчет километрового меридианного масштаба НМК  :--x"},
      {"another option's name",
       {"--chart", "--scale"},
       0,
       "Расчет километрового меридианного масштаба НМК  :--scale"},
      {"the value after an equals sign",
       {"--chart=-o"},
       0,
       "Расчет километрового меридианного масштаба НМК  :-o"},
      {"an empty chart number",
       {"--chart", ""},
       0,
       "Расчет километрового меридианного масштаба НМК  :"},
      {"an empty value after an equals sign",
       {"--chart=", "--scale", "50000"},
       0,
       "Расчет километрового меридианного масштаба НМК  :"},
      {"a bracketed list's look",
       {"--chart", "[a,b]"},
       0,
       "Расчет километрового меридианного масштаба НМК  :[a,b]"},
      // On Windows the command line is one text that the program splits again: quotes and
      // backslashes must come back as they went in.
      {"a quote", {"--chart", "\""}, 0, "Расчет километрового меридианного масштаба НМК  :\""},
      {"a quote inside",
       {"--chart", "a\"b"},
       0,
       "Расчет километрового меридианного масштаба НМК  :a\"b"},
      {"backslashes before a quote",
       {"--chart", "a\\\\\"b"},
       0,
       "Расчет километрового меридианного масштаба НМК  :a\\\\\"b"},
      {"backslashes ending a text in quotes",
       {"--chart", "a b\\\\"},
       0,
       "Расчет километрового меридианного масштаба НМК  :a b\\\\"},
      {"backslashes before other characters",
       {"--chart", "\\\\srv\\карты\\"},
       0,
       "Расчет километрового меридианного масштаба НМК  :\\\\srv\\карты\\"},
      {"Cyrillic and a blank",
       {"--chart", "Карта 5"},
       0,
       "Расчет километрового меридианного масштаба НМК  :Карта 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--decimal-mark", ","});
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GT(lines.size(), c.line);
    EXPECT_EQ(lines[c.line], c.text);
  }
}

// Errors of the report: no line on standard output, the message with the error box's full stop.
TEST(CliProcessTest, ReportErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {"the window's default seconds under a full stop",
       {"--decimal-mark", "."},
       "'00,0000' is not a valid floating point value.\n"},
      {"the regional settings' full stop", {}, "'00,0000' is not a valid floating point value.\n"},
      {"a scale without a row step, no full stop after the bracket",
       {"--scale", "60000", "--decimal-mark", ","},
       kRowStepMessage + "\n"},
      {"denominator 0",
       {"--scale", "0", "--decimal-mark", ","},
       "Floating point division by zero.\n"},
      {"scale text",
       {"--scale", "-$10", "--decimal-mark", ","},
       "'-$10' is not a valid integer value.\n"},
      {"west seconds",
       {"--west", "148", "55", "-w", "--decimal-mark", ","},
       "'-w' is not a valid floating point value.\n"},
      {"north degrees come first",
       {"--north", "n8", "n7", "n9", "--decimal-mark", ","},
       "'n8' is not a valid floating point value.\n"},
      {"east minutes",
       {"--east", "152", "--e", "0", "--decimal-mark", ","},
       "'--e' is not a valid floating point value.\n"},
      {"a bracketed list's look as degrees",
       {"--south", "[1,2]", "0", "0", "--decimal-mark", ","},
       "'[1,2]' is not a valid floating point value.\n"},
      {"main parallel",
       {"--parallel", "p", "--decimal-mark", ","},
       "'p' is not a valid floating point value.\n"},
      {"a multibyte mark",
       {"--decimal-mark", "·"},
       "'00,0000' is not a valid floating point value.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(CliProcessTest, UsageMistakes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"unknown option", {"--colour", "red"}},
      {"too few values at the end", {"--south", "58", "33"}},
      {"a value too many", {"--scale", "50000", "60000"}},
      {"an option given twice", {"--scale", "50000", "--scale", "60000"}},
      {"a mark of two characters", {"--decimal-mark", ",,"}},
      {"an empty mark", {"--decimal-mark", ""}},
      // Ill-formed UTF-8 is no character: an overlong "\0", a surrogate, a code past U+10FFFF.
      {"an overlong form as the mark", {"--decimal-mark", "\xE0\x80\x80"}},
      {"a surrogate as the mark", {"--decimal-mark", "\xED\xA0\x80"}},
      {"a code past U+10FFFF as the mark", {"--decimal-mark", "\xF4\x90\x80\x80"}},
      {"no file name", {"-o"}},
      {"an argument after --", {"--", "--scale"}},
      {"no drawing file name", {"--svg"}},
      {"no table file name", {"--csv"}},
      {"one file for the drawing and the table", {"--svg", "scale", "--csv", "scale"}},
      {"the report's file for the drawing", {"-o", "scale", "--svg", "scale"}},
      {"standard output for two files", {"-o", "-", "--svg", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(test_process::IsUsageMistake(result.err));
  }
  for (const std::string& path : test_process::kStandardOutputPaths) {
    SCOPED_TRACE("standard output under two spellings: - and " + path);
    const ProcessResult result = RunCli({"--csv", "-", "--svg", path});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(test_process::IsUsageMistake(result.err));
  }
}

// A mark that cannot be told from the number around it would read "0050000" seconds as 50,000
// under the mark "5": refused as a usage mistake, whatever else is typed.
TEST(CliProcessTest, MarkThatCannotBeToldFromANumberIsAUsageMistake) {
  for (const char* mark : {"5", "0", "+", "-", "E", "e", " ", "\t", "\x7F", "\xC2\xA0"}) {
    SCOPED_TRACE(testing::PrintToString(mark));
    const ProcessResult result = RunCli({"--decimal-mark", mark, "--south", "58", "33", "0050000"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot be told from a number"), std::string::npos) << result.err;
  }
}

// Escape, bell and line feed typed into an argument reach the terminal as text, not as acts.
TEST(CliProcessTest, ControlCharactersInMessagesAreShownEscaped) {
  const ProcessResult report = RunCli({"--scale", "\x1B[2J\x07\n5", "--decimal-mark", ","});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err, "'\\x1B[2J\\x07\\x0A5' is not a valid integer value.\n");
  const ProcessResult usage = RunCli({"--colour\x1B[2J", "red"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("--colour\\x1B[2J"), std::string::npos) << usage.err;
  EXPECT_EQ(usage.err.find('\x1B'), std::string::npos);
}

// Frames within -90 to 90 degrees on an ellipsoid ten times the Earth's: the rows are too many
// because of the ellipsoid, and the message says so.
TEST(CliProcessTest, TooManyRowsOfAHugeEllipsoidBlameTheEllipsoid) {
  const ProcessResult result =
      RunCli({"--ellipsoid", "a=7.2e7,f=0", "--scale", "20000", "--south", "0", "0", "0", "--north",
              "80", "0", "0", "--decimal-mark", ","});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "The kilometre scale of this sheet would have more than 1000000 rows (its ellipsoid is "
            "far larger than the Earth, so the meridian between its frames is too long for the "
            "row step of its scale)\n");
  const ProcessResult far = RunCli({"--south", "271", "0", "0", "--north", "1000001", "0", "0",
                                    "--scale", "20000", "--decimal-mark", ","});
  EXPECT_EQ(far.status, 1);
  EXPECT_EQ(far.err,
            "The kilometre scale of this sheet would have more than 1000000 rows (its frame "
            "latitudes lie far outside -90 to 90 degrees)\n");
}

#ifndef _WIN32
// The owner of the pipe made it non-blocking: the program waits for room instead of stopping at
// the pipe's 65,536 bytes, whichever way it prints. The sheet's outputs are about 1.5 MB each,
// more than twenty pipes' worth, and cheap enough for the ARM64 build under emulation.
TEST(CliProcessTest, NonBlockingStandardOutputGetsTheWholeReport) {
  const std::vector<std::string> sheet = {"--scale", "20000", "--south",        "0",
                                          "0",       "0",     "--north",        "20",
                                          "0",       "0",     "--decimal-mark", ","};
  for (const std::vector<std::string>& output :
       {std::vector<std::string>{}, {"-o", "-"}, {"--svg", "-"}}) {
    SCOPED_TRACE(output.empty() ? "printed" : output[0]);
    std::vector<std::string> arguments = sheet;
    arguments.insert(arguments.end(), output.begin(), output.end());
    const ProcessResult blocking = RunCli(arguments);
    ASSERT_EQ(blocking.status, 0);
    ASSERT_GT(blocking.out.size(), 1000000u);
    ProcessOptions options;
    options.nonBlockingOutput = true;
    const ProcessResult result = RunCli(arguments, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out == blocking.out) << result.out.size() << " bytes";
  }
}

// Memory running out while the arguments are still being read: the program's message and status,
// as for memory running out later, not an abort.
TEST(CliProcessTest, MemoryRunningOutWhileReadingArgumentsIsAnError) {
  if (kFaultShim.empty())
    GTEST_SKIP() << "no fault library in a build with sanitizers or a cross build";
  ProcessOptions options;
  options.environment = {"LD_PRELOAD=" + kFaultShim, "KMSCALE_FAULT_ALLOCATIONS_ABOVE=65536"};
  const ProcessResult result = RunCli({"--chart", std::string(100000, '7')}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "std::bad_alloc.\n");
}
#endif

// A text that names no ellipsoid, or --compare with a file: a usage mistake naming the option and
// the reason, nothing computed.
TEST(CliProcessTest, EllipsoidUsageMistakes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {"an unknown name",
       {"--ellipsoid", "wgs"},
       "--ellipsoid: 'wgs' is none of krasovsky, krasovsky-exact, wgs84, gsk2011, pz90.11, grs80, "
       "and not a=...,f=... or a=...,rf=..."},
      {"a not positive", {"--ellipsoid", "a=0,f=0"}, "--ellipsoid: a must be positive"},
      {"f of 1", {"--ellipsoid", "a=6378137,f=1"}, "--ellipsoid: f must lie in 0 <= f <= 0.01, "},
      {"f far flatter than the Earth's",
       {"--ellipsoid", "a=6378137,f=0.9999999999"},
       "--ellipsoid: f must lie in 0 <= f <= 0.01, the flattest ellipsoid whose series of the "
       "meridian arc and its inverse hold to extended precision"},
      {"rf below 1", {"--ellipsoid", "a=6378137,rf=0.5"}, "--ellipsoid: rf must be at least 100, "},
      {"rf just above 1",
       {"--compare", "a=6378137,rf=1.0000000001"},
       "--compare: rf must be at least 100, the flattest ellipsoid"},
      {"a alone",
       {"--ellipsoid", "a=6378137"},
       "--ellipsoid: give a and one of f and rf: a=...,f=... or a=...,rf=..."},
      {"a number under the comma",
       {"--ellipsoid", "a=6378137,rf=298,3"},
       "--ellipsoid: '3' is not a=..., f=... or rf=...: the constants are separated by commas, "
       "and their numbers take a full stop"},
      {"compare with an unknown name",
       {"--compare", "wgs-84"},
       "--compare: 'wgs-84' is none of krasovsky"},
      {"compare and the report file",
       {"--compare", "wgs84", "-o", "report.txt"},
       "--compare: prints a comparison and writes no file: not with -o, --svg or --csv"},
      {"compare and the drawing",
       {"--svg", "scale.svg", "--compare", "wgs84"},
       "--compare: prints a comparison and writes no file"},
      {"compare and the table",
       {"--compare", "krasovsky", "--csv", "scale.csv"},
       "--compare: prints a comparison and writes no file"},
      {"no name", {"--ellipsoid"}, "--ellipsoid: 1 required NAME missing"},
      {"two ellipsoids", {"--ellipsoid", "wgs84", "--ellipsoid", "grs80"}, "--ellipsoid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"--decimal-mark", ","};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(test_process::IsUsageMistake(result.err));
  }
}

// The exact path and the comparison refuse what the default path refuses, with the same status and
// message and no line printed.
TEST(CliProcessTest, ExactPathErrorsAreThoseOfTheDefault) {
  const std::vector<std::string> sheets[] = {
      {"--north", "90", "0", "0", "--decimal-mark", ","},
      {"--south", "-90", "0", "0", "--decimal-mark", ","},
      {"--north", "90", "0", "0", "--parallel", "p", "--decimal-mark", ","},
      {"--scale", "0", "--decimal-mark", ","},
      {"--scale", "60000", "--decimal-mark", ","},
      {"--parallel", "1e30", "--decimal-mark", ","},
      {"--decimal-mark", "."},
  };
  for (const std::vector<std::string>& sheet : sheets) {
    const ProcessResult classical = RunCli(sheet);
    SCOPED_TRACE(classical.err);
    ASSERT_EQ(classical.status, 1);
    for (const std::vector<std::string>& option :
         {std::vector<std::string>{"--ellipsoid", "wgs84"},
          {"--ellipsoid", "a=6371000,f=0"},
          {"--compare", "gsk2011"},
          {"--ellipsoid", "pz90.11", "--compare", "krasovsky"}}) {
      SCOPED_TRACE(option.back());
      std::vector<std::string> arguments = sheet;
      arguments.insert(arguments.end(), option.begin(), option.end());
      const ProcessResult result = RunCli(arguments);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, classical.err);
    }
  }
}

TEST(CliProcessTest, KrasovskyByNameIsTheDefault) {
  const ProcessResult named = RunCli({"--ellipsoid", "krasovsky", "--decimal-mark", ","});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, RunCli({"--decimal-mark", ","}).out);
}

TEST(CliProcessTest, ComparisonOnStandardOutput) {
  const ProcessResult result = RunCli({"--compare", "wgs84", "--decimal-mark", ","});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 5u + 143 + 2);
  EXPECT_EQ(lines[0], "Сравнение километрового меридианного масштаба НМК  :62186");
  EXPECT_EQ(lines[1], "1 : классические ряды, эллипсоид Красовского");
  EXPECT_EQ(lines[2], "2 : WGS 84  a = 6378137 м  1/f = 298,257223563");
  // The default sheet's first row: 0.162 cm from the south frame there, 0.216 cm on WGS 84.
  EXPECT_EQ(lines[5], "6493   | 0,162 | 0,216 | 0,054 | 0,54 |");
  EXPECT_TRUE(lines.back().starts_with("Наибольшая разность : 0,05")) << lines.back();
}

// A sheet whose rows reach beyond the compared ellipsoid's pole is refused before the first line,
// its row named, at either end of the sheet.
TEST(CliProcessTest, ComparisonBeyondThePoleRefusedBeforeAnyLine) {
  struct Case {
    std::vector<std::string> bounds;
    const char* compared;
    std::string message;
  };
  const Case cases[] = {
      {{"--south", "80", "0", "0", "--north", "89,9999999", "0", "0"},
       "wgs84",
       "The row of km 10002,1 lies beyond the pole of WGS 84  a = 6378137 м  1/f = 298,257223563, "
       "which has no latitude for it.\n"},
      // A sphere smaller than the Krasovsky ellipsoid: the southmost row lies beyond its pole.
      {{"--south", "-89,9999999", "0", "0", "--north", "-80", "0", "0"},
       "a=6360000,f=0",
       "The row of km -10001,9 lies beyond the pole of a = 6360000 м  f = 0, which has no latitude "
       "for it.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compared);
    std::vector<std::string> arguments = {"--scale",  "20000",          "--compare",
                                          c.compared, "--decimal-mark", ","};
    arguments.insert(arguments.end(), c.bounds.begin(), c.bounds.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.substr(0, 200), "");
    EXPECT_EQ(result.err, c.message);
  }
}

TEST(CliProcessTest, HelpOnStandardOutput) {
  const ProcessResult result = RunCli({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("--north DEG MIN SEC"), std::string::npos);
  EXPECT_NE(result.out.find("--svg FILE"), std::string::npos);
  EXPECT_NE(result.out.find("--csv FILE"), std::string::npos);
  EXPECT_NE(result.out.find("The report is printed only when none of -o, --svg and --csv is given"),
            std::string::npos);
  EXPECT_NE(result.out.find("A FILE of - prints that file's bytes on standard output"),
            std::string::npos);
  EXPECT_NE(result.out.find("--ellipsoid NAME=krasovsky"), std::string::npos);
  EXPECT_NE(result.out.find("--compare ELLIPSOID"), std::string::npos);
  // Each named ellipsoid with its constants and its source.
  EXPECT_NE(result.out.find("  wgs84            WGS 84, a = 6378137, 1/f = 298.257223563\n"
                            "                   NIMA TR8350.2"),
            std::string::npos)
      << result.out;
}

// The version is that of project(kmscale VERSION ...), whatever else the command line asks.
TEST(CliProcessTest, VersionOnStandardOutput) {
  const std::vector<std::string> commands[] = {{"--version"}, {"--scale", "0", "--version"}};
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments.size());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "kmscale-cli " KMSCALE_VERSION "\n");
    EXPECT_EQ(result.err, "");
  }
}

// Each test with a fresh folder of its own.
class CliFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (std::uint64_t n = static_cast<std::uint64_t>(now);; ++n) {
      folder_ = fs::temp_directory_path() / ("kmscale-cli-" + std::to_string(n));
      if (fs::create_directory(folder_)) break;
    }
  }
  void TearDown() override {
    // Read-only files first made writable: Windows removes no read-only file.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove_all(folder_);
  }

  ProcessResult RunIn(std::vector<std::string> arguments, ProcessOptions options = {}) {
    arguments.insert(arguments.end(), {"--decimal-mark", ","});
    options.workingFolder = Utf8(folder_);
    return RunCli(arguments, options);
  }

  fs::path folder_;
};

TEST_F(CliFileTest, ReportFileInWindows1251WithCrLf) {
  const ProcessResult printed = RunIn({});
  const ProcessResult saved = RunIn({"-o", "Километр.txt"});
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(saved.err, "");
  const std::string bytes = ReadFile(folder_ / Path("Километр.txt"));
  // "Расчет " first, no byte-order mark; "Проверил:" and CR LF last.
  EXPECT_TRUE(bytes.starts_with("\xD0\xE0\xF1\xF7\xE5\xF2 ")) << bytes.substr(0, 8);
  EXPECT_TRUE(bytes.ends_with(std::string(16, ' ') + "\xCF\xF0\xEE\xE2\xE5\xF0\xE8\xEB:\r\n"));
  std::string lines = printed.out;
  for (std::size_t at = 0; (at = lines.find('\n', at)) != std::string::npos; at += 2) {
    lines.replace(at, 1, "\r\n");
  }
  EXPECT_EQ(bytes, ToWindows1251(lines));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 154);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 154);
}

TEST_F(CliFileTest, ExistingFileReplaced) {
  WriteFile(folder_ / "report.txt", std::string(100000, 'x'));
  const ProcessResult result = RunIn({"--output", "report.txt", "--chart", "7"});
  EXPECT_EQ(result.status, 0);
  const std::string bytes = ReadFile(folder_ / "report.txt");
  EXPECT_TRUE(bytes.starts_with("\xD0\xE0\xF1\xF7\xE5\xF2")) << bytes.substr(0, 8);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 154);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

// The null device keeps nothing, so any of the outputs may go to it, several at once, beside a
// file of their own; the file is the one the options name.
TEST_F(CliFileTest, DeviceWrittenDirectly) {
  const std::string null = test_process::kNullDevice;
  const std::vector<std::string> cases[] = {
      {"-o", null},
      {"-o", null, "--svg", null},
      {"-o", null, "--svg", null, "--csv", null},
      {"--svg", null, "--csv", null, "-o", "report.txt"},
#ifdef _WIN32
      {"-o", "nul", "--svg", "NUL"},
#else
      {"-o", "/dev/null", "--csv", "/dev/../dev/null"},
#endif
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments.size());
    const ProcessResult result = RunIn(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

// A file that cannot be created or written: its earlier content kept, no file left behind, the
// full path in the message, and the report (all of it was made before the error) on standard
// output so that nothing computed is lost.
TEST_F(CliFileTest, FileErrorsLeaveWhatWasThere) {
  WriteFile(folder_ / "read-only.txt", "kept");
  fs::permissions(folder_ / "read-only.txt", fs::perms(0444));
  WriteFile(folder_ / "limited.txt", "the previous report\r\n");
  fs::create_directory(folder_ / "folder");
  const std::vector<std::string> before = Entries(folder_);

  struct Case {
    const char* name;
    std::string path;
    std::optional<std::uint64_t> fileSizeLimit;
    std::string err;
  };
  const Case cases[] = {
      {"missing folder",
       "missing/report.txt",
       {},
       "Cannot create file " + FullPath(folder_, "missing/report.txt") + ".\n"},
      {"read-only file",
       "read-only.txt",
       {},
       "Cannot create file " + FullPath(folder_, "read-only.txt") + ".\n"},
      {"folder at the path",
       FullPath(folder_, "folder"),
       {},
       "Cannot create file " + FullPath(folder_, "folder") + ".\n"},
      {"write beyond the file-size limit", "limited.txt", 4096, "Stream write error.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fileSizeLimit && !test_process::kFileSizeLimits) continue;
    ProcessOptions options;
    options.fileSizeLimit = c.fileSizeLimit;
    const ProcessResult result = RunIn({"-o", c.path}, options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 154u);
    EXPECT_EQ(lines[0], kFirstLine);
  }
  EXPECT_EQ(Entries(folder_), before);
  EXPECT_EQ(ReadFile(folder_ / "read-only.txt"), "kept");
  EXPECT_EQ(ReadFile(folder_ / "limited.txt"), "the previous report\r\n");
  EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
}

// Every file of a sheet on an exact ellipsoid names it, the report in its second line.
TEST_F(CliFileTest, ExactEllipsoidNamedInEveryFile) {
  const ProcessResult result = RunIn(
      {"--ellipsoid", "gsk2011", "-o", "report.txt", "--svg", "scale.svg", "--csv", "scale.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string name = "GSK-2011  a = 6378136,5 м  1/f = 298,2564151";
  const std::string report = ReadFile(folder_ / "report.txt");
  const std::size_t second = report.find("\r\n") + 2;
  EXPECT_EQ(report.substr(second, report.find("\r\n", second) - second),
            ToWindows1251("Эллипсоид : " + name));
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 155);
  EXPECT_NE(ReadFile(folder_ / "scale.svg")
                .find("<title>Километровый меридианный масштаб НМК 62186, эллипсоид " + name +
                      "</title>"),
            std::string::npos);
  EXPECT_TRUE(ReadFile(folder_ / "scale.csv")
                  .starts_with("kilometre (km) on GSK-2011  a = 6378136,5 m  1/f = 298,2564151;"
                               "meridional parts (min);"));
}

TEST_F(CliFileTest, ReportErrorCreatesNoFile) {
  const ProcessResult result = RunIn({"-o", "report.txt", "--scale", "60000"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, kRowStepMessage + "\n");
  EXPECT_TRUE(fs::is_empty(folder_));
}

// The drawing and the table as the generators make them for the same field texts.
struct ScaleTexts {
  std::string svg;
  std::string csv;
};

ScaleTexts ExpectedScaleTexts(const SheetTexts& fields, DecimalMark mark) {
  const PreparedSheet sheet = PrepareSheet(fields, mark);
  std::vector<ScaleRow> rows;
  ComputeRows(sheet.request, sheet.frames, sheet.chart, KrasovskySeries(),
              [&rows](const ScaleRow& row) { rows.push_back(row); });
  return {ScaleDrawingSvg(fields, sheet, rows, mark), ScaleTableCsv(rows, mark)};
}

// Each output writes its own file; standard output stays empty once any file is asked for.
TEST_F(CliFileTest, OutputsCombine) {
  const ScaleTexts expected = ExpectedScaleTexts(SheetTexts{}, DecimalMark::Comma());
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"the drawing alone", {"--svg", "scale.svg"}, {"scale.svg"}},
      {"the table alone", {"--csv", "scale.csv"}, {"scale.csv"}},
      {"the drawing and the table",
       {"--csv", "scale.csv", "--svg", "scale.svg"},
       {"scale.csv", "scale.svg"}},
      {"all three",
       {"--svg", "scale.svg", "-o", "report.txt", "--csv", "scale.csv"},
       {"report.txt", "scale.csv", "scale.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunIn(c.arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Entries(folder_), c.files);
    for (const std::string& file : c.files) {
      const std::string bytes = ReadFile(folder_ / file);
      if (file == "scale.svg") {
        EXPECT_EQ(bytes, expected.svg);
      } else if (file == "scale.csv") {
        EXPECT_EQ(bytes, expected.csv);
      } else {
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 154);
      }
      fs::remove(folder_ / file);
    }
  }
}

// The files are UTF-8 whatever the report's code page, and the typed texts reach them as typed.
TEST_F(CliFileTest, DrawingAndTableOfTheTypedSheet) {
  SheetTexts fields;
  fields.chart = "<b>&\"x\" №5";
  fields.scale = "50000";
  fields.north.degrees = "58";
  fields.north.minutes = "40";
  WriteFile(folder_ / "scale.svg", std::string(100000, 'x'));
  const ProcessResult result = RunIn({"--chart", fields.chart, "--scale", "50000", "--north", "58",
                                      "40", "00,0000", "--svg", "scale.svg", "--csv", "scale.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const ScaleTexts expected = ExpectedScaleTexts(fields, DecimalMark::Comma());
  const std::string svg = ReadFile(folder_ / "scale.svg");
  EXPECT_EQ(svg, expected.svg);
  EXPECT_NE(svg.find("НМК &lt;b&gt;&amp;&quot;x&quot; №5</text>"), std::string::npos);
  const std::string csv = ReadFile(folder_ / "scale.csv");
  EXPECT_EQ(csv, expected.csv);
  EXPECT_TRUE(
      csv.starts_with("kilometre (km);meridional parts (min);from south frame (cm);from "
                      "north frame (cm)\r\n6492,1;4336,82009363311;-1,31343438220585;"))
      << csv.substr(0, 160);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 137);
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"scale.csv", "scale.svg"}));
}

TEST_F(CliFileTest, TableUnderTheRegionalFullStop) {
  ProcessOptions options;
  options.workingFolder = Utf8(folder_);
  const ProcessResult result =
      RunCli({"--south", "58", "33", "0", "--west", "148", "55", "0", "--north", "59", "50", "0",
              "--east", "152", "20", "0", "--csv", "scale.csv"},
             options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string csv = ReadFile(folder_ / "scale.csv");
  EXPECT_TRUE(
      csv.starts_with("kilometre (km),meridional parts (min),from south frame (cm),from "
                      "north frame (cm)\r\n6493,4337.74751461932,0.161943076096387,"
                      "68.5615856624727\r\n"))
      << csv.substr(0, 160);
}

// An error in the report writes no file at all, whichever files were asked for.
TEST_F(CliFileTest, ReportErrorWritesNoScaleFile) {
  const ProcessResult result =
      RunIn({"--svg", "scale.svg", "--csv", "scale.csv", "-o", "report.txt", "--parallel", "p"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "'p' is not a valid floating point value.\n");
  EXPECT_TRUE(fs::is_empty(folder_));
}

// A file that cannot be written: its earlier content kept, the files after it not written, those
// before it complete, and the report on standard output so that nothing computed is lost.
TEST_F(CliFileTest, ScaleFileErrors) {
  WriteFile(folder_ / "read-only.svg", "kept");
  fs::permissions(folder_ / "read-only.svg", fs::perms(0444));
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"drawing in a missing folder, the table after it not written",
       {"--svg", "missing/scale.svg", "--csv", "scale.csv"},
       "Cannot create file " + FullPath(folder_, "missing/scale.svg") + ".\n",
       {"read-only.svg"}},
      {"read-only drawing, the report before it written",
       {"--svg", "read-only.svg", "-o", "report.txt"},
       "Cannot create file " + FullPath(folder_, "read-only.svg") + ".\n",
       {"read-only.svg", "report.txt"}},
      {"table at a folder",
       {"--csv", Utf8(folder_ / "")},
       "Cannot create file " + FullPath(folder_, "") + ".\n",
       {"read-only.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunIn(c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 154u);
    EXPECT_EQ(lines[0], kFirstLine);
    EXPECT_EQ(Entries(folder_), c.files);
    EXPECT_EQ(ReadFile(folder_ / "read-only.svg"), "kept");
    fs::remove(folder_ / "report.txt");
  }
}

// "-" for any file: its bytes, exactly as the file would hold them, on standard output.
TEST_F(CliFileTest, StandardOutputForAnyFile) {
  ASSERT_EQ(RunIn({"-o", "report.txt"}).status, 0);
  const std::string report = ReadFile(folder_ / "report.txt");
  fs::remove(folder_ / "report.txt");
  const ScaleTexts expected = ExpectedScaleTexts(SheetTexts{}, DecimalMark::Comma());
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"the report file", {"-o", "-"}, 0, report, "", {}},
      {"the drawing", {"--svg", "-"}, 0, expected.svg, "", {}},
      {"the table beside the report file",
       {"--csv", "-", "-o", "report.txt"},
       0,
       expected.csv,
       "",
       {"report.txt"}},
      // The report is on standard output already, so the error does not print it again.
      {"the report file, then a drawing that cannot be written",
       {"-o", "-", "--svg", "missing/scale.svg"},
       1,
       report,
       "Cannot create file " + FullPath(folder_, "missing/scale.svg") + ".\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunIn(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(Entries(folder_), c.files);
    for (const std::string& file : c.files) fs::remove(folder_ / file);
  }
}

// A printed report of many times the program's own output buffer comes out whole and the same on
// a pipe, on a file and on the null device (a character device on Windows).
TEST_F(CliFileTest, PrintedReportTheSameOnEveryKindOfOutput) {
  const std::vector<std::string> sheet = {"--scale", "20000",   "--south", "0", "0",
                                          "0",       "--north", "3",       "0", "0"};
  const ProcessResult piped = RunIn(sheet);
  ASSERT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
  const std::vector<std::string> lines = Lines(piped.out);
  ASSERT_GT(piped.out.size(), 200000u);
  EXPECT_EQ(lines.front(), kFirstLine);
  EXPECT_EQ(lines.back(), "                Проверил:");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {{"a file", Utf8(folder_ / "printed.txt")},
                        {"the null device", test_process::kNullDevice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessOptions options;
    options.appendOutputTo = c.path;
    const ProcessResult result = RunIn(sheet, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(ReadFile(folder_ / "printed.txt"), piped.out);
}

// `-o /dev/stdout >> log.txt`: the report joins the log, which is never replaced.
TEST_F(CliFileTest, ReportJoinsTheFileStandardOutputAppendsTo) {
  if (test_process::kStandardOutputPaths.empty()) GTEST_SKIP() << "no path names standard output";
  ASSERT_EQ(RunIn({"-o", "report.txt"}).status, 0);
  const std::string report = ReadFile(folder_ / "report.txt");
  fs::remove(folder_ / "report.txt");
  for (const std::string& path : test_process::kStandardOutputPaths) {
    SCOPED_TRACE(path);
    WriteFile(folder_ / "log.txt", "log line\n");
    ProcessOptions options;
    options.appendOutputTo = Utf8(folder_ / "log.txt");
    const ProcessResult result = RunIn({"-o", path}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFile(folder_ / "log.txt"), "log line\n" + report);
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"log.txt"});
  }
}

// Two outputs in one file, however the paths spell it, are refused before anything is written.
TEST_F(CliFileTest, OneFileUnderTwoSpellings) {
  WriteFile(folder_ / "a.txt", "kept");
  fs::create_hard_link(folder_ / "a.txt", folder_ / "b.txt");
  WriteFile(folder_ / "scale.svg", "kept too");
  // Where the system or its C++ library makes no symbolic links (mingw-w64's does not), the case
  // of a link is left out.
  std::error_code noLink;
  fs::create_symlink("scale.svg", folder_ / "latest.svg", noLink);
  fs::create_directory(folder_ / "sub");
  const std::vector<std::string> before = Entries(folder_);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  std::vector<Case> cases = {
      {"a new file with and without ./", {"-o", "same.txt", "--csv", "./same.txt"}},
      {"a new file through ..", {"--svg", "sub/../new.svg", "--csv", "new.svg"}},
      {"a new file, absolute and relative",
       {"-o", FullPath(folder_, "report.txt"), "--csv", "report.txt"}},
      {"two hard links of one file", {"-o", "a.txt", "--svg", "b.txt"}},
  };
  if (!noLink) {
    cases.push_back(
        {"a symbolic link and its target", {"--svg", "latest.svg", "--csv", "scale.svg"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunIn(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("is already the file of"), std::string::npos) << result.err;
    EXPECT_EQ(Entries(folder_), before);
  }
  EXPECT_EQ(ReadFile(folder_ / "b.txt"), "kept");
  EXPECT_EQ(ReadFile(folder_ / "scale.svg"), "kept too");
}

#ifndef _WIN32
// A folder that takes names without regard to case (as FAT and exFAT do, mimicked by the fault
// library, each spelling with a file number of its own): two spellings of one name are one file,
// new or there already, and refused before anything is written.
TEST_F(CliFileTest, OneFileUnderTwoSpellingsOfACaseInsensitiveFolder) {
  if (kFaultShim.empty())
    GTEST_SKIP() << "no fault library in a build with sanitizers or a cross build";
  ProcessOptions options;
  options.environment = {"LD_PRELOAD=" + kFaultShim, "KMSCALE_FAULT_FOLD_NAMES=" + Utf8(folder_)};
  WriteFile(folder_ / "Kept.svg", "kept");
  const std::vector<std::string> before = Entries(folder_);
  const std::vector<std::string> cases[] = {
      {"-o", "REP.TXT", "--csv", "rep.txt"},
      {"--svg", "kept.SVG", "--csv", "Kept.svg"},
      {"-o", "a.txt", "--svg", "b.svg", "--csv", "A.TXT"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments[1] + " " + arguments.back());
    const ProcessResult result = RunIn(arguments, options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("'" + arguments.back() + "' is already the file of"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(Entries(folder_), before);
  }
  EXPECT_EQ(ReadFile(folder_ / "Kept.svg"), "kept");
  // Names the folder keeps apart are written as ever.
  EXPECT_EQ(RunIn({"-o", "rep.txt", "--csv", "rep.csv"}, options).status, 0);
}

// The folder's sync fails after each file has taken its name: each holds its new content, so every
// file is written, and each is named as saved but perhaps not safe from a crash.
TEST_F(CliFileTest, FailedFolderSyncWritesEveryFileAndNamesEach) {
  if (kFaultShim.empty())
    GTEST_SKIP() << "no fault library in a build with sanitizers or a cross build";
  ProcessOptions options;
  options.environment = {"LD_PRELOAD=" + kFaultShim, "KMSCALE_FAULT_FOLDER_SYNC=1"};
  const ProcessResult result =
      RunIn({"-o", "report.txt", "--svg", "scale.svg", "--csv", "scale.csv"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  const ScaleTexts expected = ExpectedScaleTexts(SheetTexts{}, DecimalMark::Comma());
  EXPECT_EQ(ReadFile(folder_ / "scale.svg"), expected.svg);
  EXPECT_EQ(ReadFile(folder_ / "scale.csv"), expected.csv);
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"report.txt", "scale.csv", "scale.svg"}));
  std::string err;
  for (const char* file : {"report.txt", "scale.svg", "scale.csv"}) {
    err += "The file " + FullPath(folder_, file) +
           " holds the new text, but its folder could not be synced: a crash may undo the save.\n";
  }
  EXPECT_EQ(result.err, err);
}
#endif

}  // namespace
}  // namespace kmscale
