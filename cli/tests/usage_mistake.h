// What kmscale-cli prints on standard error for a mistake in its command line: the message, then
// one line that points to the help, so that the message stays in sight.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kmscale::test_process {

inline testing::AssertionResult IsUsageMistake(const std::string& err) {
  const std::string hint = "Try 'kmscale-cli --help' for more information.\n";
  const std::size_t lineBreak = err.find('\n');
  if (err.starts_with("ERROR: ") && lineBreak + 1 == err.size() - hint.size() &&
      err.ends_with(hint)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "not a message and the line pointing to --help:\n" << err;
}

}  // namespace kmscale::test_process
