#include "cli/verbatim_values.h"

#include <optional>
#include <utility>

namespace kmscale::cli {

namespace {

// No argument of CLI11's own begins with this byte, so CLI11 reads a stand-in as a value; the
// number after it finds the argument again.
constexpr char kStandInMark = '\x1A';

// An option name and, in the forms "--name=value" and "-ovalue", the value given with it.
struct OptionArgument {
  std::string name;
  std::optional<std::string> attachedValue;
};

OptionArgument Split(const std::string& argument) {
  if (argument.starts_with("--")) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
  }
  if (argument.size() > 2 && argument[0] == '-') return {argument.substr(0, 2), argument.substr(2)};
  return {argument, std::nullopt};
}

}  // namespace

VerbatimValues::VerbatimValues(std::map<std::string, std::size_t> valueCounts)
    : valueCounts_(std::move(valueCounts)) {}

std::string VerbatimValues::StandIn(const std::string& value) {
  values_.push_back(value);
  return kStandInMark + std::to_string(values_.size() - 1);
}

std::vector<std::string> VerbatimValues::Protect(const std::vector<std::string>& arguments) {
  std::vector<std::string> result;
  std::size_t next = 0;
  while (next < arguments.size()) {
    const std::string& argument = arguments[next++];
    if (argument == "--") {
      // Everything after it is positional to CLI11, which refuses it.
      result.insert(result.end(), arguments.begin() + static_cast<std::ptrdiff_t>(next - 1),
                    arguments.end());
      break;
    }
    const OptionArgument option = Split(argument);
    const auto found = valueCounts_.find(option.name);
    if (found == valueCounts_.end()) {
      result.push_back(argument);
      continue;
    }
    result.push_back(option.name);
    std::size_t count = found->second;
    if (option.attachedValue) {
      result.push_back(StandIn(*option.attachedValue));
      --count;
    }
    // Values missing at the end stay missing, for CLI11 to report.
    for (; count > 0 && next < arguments.size(); --count) {
      result.push_back(StandIn(arguments[next++]));
    }
  }
  return result;
}

const std::string& VerbatimValues::Restore(const std::string& text) const {
  if (text.size() < 2 || text[0] != kStandInMark) return text;
  std::size_t index = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return text;
    index = index * 10 + static_cast<std::size_t>(text[i] - '0');
    if (index >= values_.size()) return text;
  }
  return values_[index];
}

}  // namespace kmscale::cli
