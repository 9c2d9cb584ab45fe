#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "packaging/version.h"
#include "platform/file_identity.h"
#include "platform/standard_streams.h"
#include "text/decimal_mark.h"
#include "text/terminal_text.h"

namespace kmscale::cli {

namespace {

constexpr int kUsageMistake = 2;
constexpr unsigned kMostJobs = 1024;

}  // namespace

CommandLine::CommandLine()
    : app_(std::make_unique<CLI::App>(
          "Computes the kilometre meridian scale of one sheet of a Mercator chart. Every value "
          "is a field's text, taken as it stands; a field not given keeps its default.",
          "kmscale-cli")) {
  app_->set_version_flag("--version", "kmscale-cli " KMSCALE_VERSION, "Print the version and exit");
  SheetTexts& f = invocation_.fields;
  // The pointers into invocation_ and bounds_ stay valid: neither moves once made.
  bounds_.reserve(4);
  app_->add_option("--scale", f.scale, "Scale denominator M of the scale 1:M")
      ->type_name("TEXT")
      ->default_str(f.scale);
  AddBound("--south", f.south, "South frame latitude");
  AddBound("--west", f.west, "West frame longitude");
  AddBound("--north", f.north, "North frame latitude");
  AddBound("--east", f.east, "East frame longitude");
  app_->add_option("--parallel", f.parallel, "Main parallel, degrees")
      ->type_name("TEXT")
      ->default_str(f.parallel);
  app_->add_option("--chart", f.chart, "Chart number")->type_name("TEXT")->default_str(f.chart);
  app_->add_option("--decimal-mark", decimalMark_,
                   "Decimal mark, one character (default: the regional settings')")
      ->type_name("C");
  app_->add_option("-o,--output", outputPath_,
                   "Save the report to FILE in Windows-1251 with CR LF line breaks")
      ->type_name("FILE");
  app_->add_option("--svg", svgPath_,
                   "Save the kilometre scale drawn at the chart's true size to FILE (SVG, mm)")
      ->type_name("FILE");
  app_->add_option("--csv", csvPath_,
                   "Save the table of rows for spreadsheets to FILE (UTF-8, CR LF; separator \";\" "
                   "under a comma mark, \",\" otherwise)")
      ->type_name("FILE");
  AddSeriesOptions();
  app_->footer(
      "The report is printed only when none of -o, --svg and --csv is given; each writes its own "
      "file, and they may be given together. A FILE of - prints that file's bytes on standard "
      "output instead. An error in the report writes no file and prints the report lines made "
      "before it.");
  // Last, so that they close the list of options and their table closes the help.
  ellipsoids_ = std::make_unique<EllipsoidOptions>(*app_);
  // The mistake, with its arguments shown escaped, and where the options are told: the whole help
  // after it would scroll the message out of sight.
  app_->failure_message([](const CLI::App*, const CLI::Error& e) {
    return "ERROR: " + e.get_name() + ": " + EscapeControlCharacters(e.what()) +
           "\nTry 'kmscale-cli --help' for more information.\n";
  });
}

void CommandLine::AddSeriesOptions() {
  app_->add_option("--sheets", sheetsPath_,
                   "Compute every sheet of TABLE (CSV: a heading naming the columns chart, south, "
                   "north, west, east, scale, parallel and optionally ellipsoid, then a sheet a "
                   "line) and save each sheet's report, drawing and table as CHART.txt, CHART.svg "
                   "and CHART.csv, with a summary on standard output and in series.csv; not with "
                   "the options of one sheet's fields or files")
      ->type_name("TABLE");
  app_->add_option("--output-folder", outputFolder_,
                   "Folder of the files of --sheets (default: the working folder)")
      ->type_name("DIR");
  app_->add_option("--jobs", jobs_,
                   "Sheets of --sheets computed at once, 1 to " + std::to_string(kMostJobs) +
                       " (default: one per core)")
      ->type_name("N");
}

void CommandLine::AddBound(const std::string& name, AngleTexts& bound,
                           const std::string& description) {
  bounds_.push_back({{}, &bound});
  // Three values of one item: CLI11 takes as many as an item needs whatever they look like ("-59",
  // "--x", "[1,2]"), and looks at the next argument's form only after them.
  app_->add_option(name, bounds_.back().texts, description + ": degrees, minutes, seconds")
      ->type_size(3)
      ->expected(1)
      ->allow_extra_args(false)
      // CLI11 would write the three values as "DEG MIN SEC x 3".
      ->option_text("DEG MIN SEC=" + bound.degrees + " " + bound.minutes + " " + bound.seconds);
}

Invocation CommandLine::Parse(std::vector<std::string> arguments) {
  // CLI11 reads "--name=" as the name alone and would take the next argument for its value; the
  // empty text after the equals sign is the value.
  std::vector<std::string> separated;
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    if (*argument == "--") {
      separated.insert(separated.end(), argument, arguments.end());
      break;
    }
    const CLI::Option* option =
        argument->size() > 3 && argument->starts_with("--") && argument->ends_with("=")
            ? app_->get_option_no_throw(argument->substr(0, argument->size() - 1))
            : nullptr;
    if (option != nullptr && option->get_type_size_max() > 0) {
      separated.insert(separated.end(), {argument->substr(0, argument->size() - 1), ""});
    } else {
      separated.push_back(*argument);
    }
  }
  // CLI11 takes the arguments last first. An option's values are the arguments after it whatever
  // they look like: a single value is one item, a frame bound's three are one.
  std::reverse(separated.begin(), separated.end());
  app_->parse(separated);

  for (const Bound& bound : bounds_) {
    if (bound.texts.empty()) continue;
    *bound.bound = {bound.texts[0], bound.texts[1], bound.texts[2]};
  }
  if (app_->count("--decimal-mark") > 0) {
    const std::string& mark = decimalMark_;
    if (!DecimalMark::IsSingleCharacter(mark)) {
      throw CLI::ValidationError("--decimal-mark", "'" + mark + "' is not one character");
    }
    if (!DecimalMark::CanBeToldFromNumbers(mark)) {
      throw CLI::ValidationError("--decimal-mark",
                                 "'" + mark +
                                     "' cannot be told from a number: a digit, a sign, E, a blank "
                                     "or a control character");
    }
    invocation_.decimalMark = mark;
  }
  if (app_->count("-o") > 0) invocation_.outputPath = outputPath_;
  if (app_->count("--svg") > 0) invocation_.svgPath = svgPath_;
  if (app_->count("--csv") > 0) invocation_.csvPath = csvPath_;
  RefuseSharedFiles();
  ReadSeries();
  ellipsoids_->Read();
  invocation_.ellipsoid = &ellipsoids_->Sheet();
  invocation_.compared = ellipsoids_->Compared();
  return invocation_;
}

// One file for two outputs, however each spells it, would leave only the last written, so it is a
// mistake of the command.
void CommandLine::RefuseSharedFiles() const {
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"--output", &invocation_.outputPath},
      {"--svg", &invocation_.svgPath},
      {"--csv", &invocation_.csvPath}};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      const std::optional<std::string>& first = *outputs[i].second;
      const std::optional<std::string>& second = *outputs[j].second;
      if (first && second && SameOutputFile(*first, *second)) {
        throw CLI::ValidationError(outputs[j].first,
                                   "'" + *second + "' is already the file of " + outputs[i].first);
      }
    }
  }
  // Then as the folders themselves answer, which may take two spellings for one name.
  std::vector<std::string> paths;
  std::vector<std::size_t> option;
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    if (!*outputs[i].second) continue;
    paths.push_back(**outputs[i].second);
    option.push_back(i);
  }
  const std::vector<std::size_t> earlier = PathsOfOneFile(paths);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (earlier[k] == kNoEarlierPath) continue;
    throw CLI::ValidationError(
        outputs[option[k]].first,
        "'" + paths[k] + "' is already the file of " + outputs[option[earlier[k]]].first);
  }
}

// A series takes every field from its table and names its own files.
void CommandLine::ReadSeries() {
  if (app_->count("--sheets") == 0) {
    for (const char* option : {"--output-folder", "--jobs"}) {
      if (app_->count(option) > 0) throw CLI::ValidationError(option, "is an option of --sheets");
    }
    return;
  }
  for (const char* option : {"--scale", "--south", "--west", "--north", "--east", "--parallel",
                             "--chart", "--output", "--svg", "--csv", "--compare"}) {
    if (app_->get_option_no_throw(option) != nullptr && app_->count(option) > 0) {
      throw CLI::ValidationError("--sheets", std::string("takes the sheets' fields from the table "
                                                         "and names their files: not with ") +
                                                 option);
    }
  }
  invocation_.sheetsPath = sheetsPath_;
  if (app_->count("--output-folder") > 0) invocation_.outputFolder = outputFolder_;
  if (app_->count("--jobs") > 0) {
    const std::string& text = jobs_;
    unsigned jobs = 0;
    bool valid = !text.empty() && text.size() <= 4;
    for (const char c : text) {
      if (c < '0' || c > '9') valid = false;
      jobs = jobs * 10 + static_cast<unsigned>(c - '0');
    }
    if (!valid || jobs < 1 || jobs > kMostJobs) {
      throw CLI::ValidationError(
          "--jobs", "'" + text + "' is not a number from 1 to " + std::to_string(kMostJobs));
    }
    invocation_.jobs = jobs;
  }
}

CommandLine::~CommandLine() = default;

int CommandLine::Exit(const CLI::ParseError& error) const {
  std::ostringstream out;
  std::ostringstream err;
  const int status = app_->exit(error, out, err);
  WriteText(stdout, out.str());
  WriteText(stderr, err.str());
  return status == 0 ? 0 : kUsageMistake;
}

}  // namespace kmscale::cli
