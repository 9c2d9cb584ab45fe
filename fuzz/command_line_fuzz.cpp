// The command line of kmscale-cli from any arguments (the input's bytes cut at each NUL): it is
// refused as a usage mistake, or every text it gives is a default or exactly one argument (or the
// value given with an option in the same argument, "--chart=-o", "-oFILE").
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

constexpr std::size_t kMostArguments = 64;

bool TakenFromOneArgument(const std::string& text, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == text) return true;
    // "--name=value" and "-ovalue": the value after the option's name.
    const std::size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string::npos &&
        argument.compare(equals + 1, std::string::npos, text) == 0) {
      return true;
    }
    if (argument.size() > 2 && argument[0] == '-' && argument[1] != '-' &&
        argument.compare(2, std::string::npos, text) == 0) {
      return true;
    }
  }
  return false;
}

void Check(const std::string& text, const std::string& defaultText,
           const std::vector<std::string>& arguments) {
  if (text != defaultText && !TakenFromOneArgument(text, arguments)) std::abort();
}

void Check(const std::optional<std::string>& text, const std::vector<std::string>& arguments) {
  if (text && !TakenFromOneArgument(*text, arguments)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size() && arguments.size() < kMostArguments;) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  kmscale::cli::CommandLine commandLine;
  kmscale::cli::Invocation invocation;
  try {
    invocation = commandLine.Parse(arguments);
  } catch (const CLI::ParseError&) {
    return 0;
  }
  const kmscale::SheetTexts defaults;
  const kmscale::SheetTexts& f = invocation.fields;
  Check(f.south.degrees, defaults.south.degrees, arguments);
  Check(f.south.minutes, defaults.south.minutes, arguments);
  Check(f.south.seconds, defaults.south.seconds, arguments);
  Check(f.west.degrees, defaults.west.degrees, arguments);
  Check(f.west.minutes, defaults.west.minutes, arguments);
  Check(f.west.seconds, defaults.west.seconds, arguments);
  Check(f.north.minutes, defaults.north.minutes, arguments);
  Check(f.north.degrees, defaults.north.degrees, arguments);
  Check(f.north.seconds, defaults.north.seconds, arguments);
  Check(f.east.degrees, defaults.east.degrees, arguments);
  Check(f.east.minutes, defaults.east.minutes, arguments);
  Check(f.east.seconds, defaults.east.seconds, arguments);
  Check(f.scale, defaults.scale, arguments);
  Check(f.parallel, defaults.parallel, arguments);
  Check(f.chart, defaults.chart, arguments);
  Check(invocation.decimalMark, arguments);
  Check(invocation.outputPath, arguments);
  Check(invocation.svgPath, arguments);
  Check(invocation.csvPath, arguments);
  return 0;
}
