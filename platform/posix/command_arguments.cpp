#include "platform/command_arguments.h"

namespace kmscale {

std::vector<std::string> CommandArguments(int argc, const char* const* argv) {
  if (argc <= 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace kmscale
