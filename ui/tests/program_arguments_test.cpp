// The desktop program run as a process with arguments: --help and --version print and end it before
// any window is made; anything else starts the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/process/process.h"
#include "packaging/version.h"

namespace kmscale {
namespace {

using test_process::ProcessResult;

// Qt's platform named by the environment does not exist: a window that is started cannot open, and
// says so, while an answer printed before it needs no platform at all.
ProcessResult RunProgram(const std::vector<std::string>& arguments) {
  test_process::ProcessOptions options;
  options.environment.push_back("QT_QPA_PLATFORM=kmscale-no-such-platform");
  return test_process::RunProcess(KMSCALE_PROGRAM_PATH, arguments, options);
}

TEST(ProgramArgumentsTest, HelpAndVersionArePrintedWithoutAWindow) {
  const std::string help = "Usage: kmscale [--help | --version]\n";
  const std::string version = "kmscale " KMSCALE_VERSION "\n";
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"--version"}, version},
      {{"--help"}, help},
      {{"-h"}, help},
      // Qt's own options beside them change nothing; the help wins over the version.
      {{"-style", "fusion", "--version"}, version},
      {{"--version", "--help"}, help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProcessResult result = RunProgram(c.arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(result.err, "");
  }
  const ProcessResult result = RunProgram({"--help"});
  EXPECT_NE(result.out.find("  --version   Print the version and exit\n"), std::string::npos)
      << result.out;
}

#ifndef _WIN32
// Any other argument is the window's: it starts, here on the platform that does not exist.
TEST(ProgramArgumentsTest, OtherArgumentsStartTheWindow) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"--verbose"}, {"report.txt"}, {"--", "--version"}}) {
    SCOPED_TRACE(arguments.empty() ? "" : arguments.back());
    const ProcessResult result = RunProgram(arguments);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("kmscale-no-such-platform"), std::string::npos) << result.err;
  }
}
#endif

}  // namespace
}  // namespace kmscale
