// Option values taken exactly as they stand.
//
// A field text may begin with "-" (a negative degree "-59", "-" alone, "--x"), and CLI11 would take
// such an argument for an option. So before CLI11 sees the arguments, every value of an option that
// takes values is swapped for a stand-in that CLI11 always reads as a value, and once CLI11 has
// parsed them each stand-in is swapped back for the argument it replaced.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kmscale::cli {

class VerbatimValues {
 public:
  // The options that take values, by every name they go by ("--scale", "-o"), each with the number
  // of arguments it takes.
  explicit VerbatimValues(std::map<std::string, std::size_t> valueCounts);

  // The arguments (program name excluded) with each option's values swapped for stand-ins. After an
  // option name the next arguments are its values whatever they look like; "--name=value" and
  // "-ovalue" give the first value in the same argument. A bare "--" ends the options.
  std::vector<std::string> Protect(const std::vector<std::string>& arguments);

  // The argument that a stand-in replaced; any other text as it is.
  const std::string& Restore(const std::string& text) const;

 private:
  std::string StandIn(const std::string& value);

  std::map<std::string, std::size_t> valueCounts_;
  std::vector<std::string> values_;
};

}  // namespace kmscale::cli
