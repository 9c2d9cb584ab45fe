#include "ui/information_request.h"

#include <algorithm>

#include "packaging/version.h"

namespace kmscale {

namespace {

constexpr const char* kHelp =
    "Usage: kmscale [--help | --version]\n"
    "Computes the kilometre meridian scale of one sheet of a Mercator chart in a window: the\n"
    "sheet's fields, Compute, Clear and Save. kmscale-cli makes the same report from the command\n"
    "line.\n"
    "\n"
    "  -h, --help  Print this help and exit\n"
    "  --version   Print the version and exit\n";

}  // namespace

std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments) {
  // "--" ends the options: what follows it is no request.
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  const auto given = [&arguments, end](const char* name) {
    return std::find(arguments.begin(), end, name) != end;
  };
  if (given("--help") || given("-h")) return kHelp;
  if (given("--version")) return "kmscale " KMSCALE_VERSION "\n";
  return std::nullopt;
}

}  // namespace kmscale
