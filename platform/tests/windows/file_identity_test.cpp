#include "platform/file_identity.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/test_files.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Utf8;

// What Windows adds to the POSIX side's account of one file: names compared without regard to
// case, as the file system compares them, the separators and drive forms of its paths, and its
// names of the null device. (The spellings both sides share, "./", "..", hard links, are the
// command-line tests'.)
TEST(SameOutputFileTest, SpellingsOfOneFileOnWindows) {
  const std::uint64_t unique = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
  const fs::path folder =
      fs::temp_directory_path() / ("kmscale-identity-" + std::to_string(unique));
  ASSERT_TRUE(fs::create_directory(folder));
  std::ofstream(folder / "Report.txt") << "kept";
  const std::string in = Utf8(folder);
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    bool same;
  };
  const Case cases[] = {
      {"an existing file in another case", in + "\\Report.txt", in + "\\REPORT.TXT", true},
      {"a new file in another case", in + "\\Scale.svg", in + "\\scale.SVG", true},
      {"forward and back slashes", in + "\\scale.svg", in + "/scale.svg", true},
      {"Cyrillic names in another case", in + "\\Километр.txt", in + "\\КИЛОМЕТР.TXT", true},
      {"two new files", in + "\\scale.svg", in + "\\scale.csv", false},
      {"a new and an existing file", in + "\\Report.txt", in + "\\Report.csv", false},
      // The null device keeps nothing: it is never one file with another output.
      {"the null device twice", "NUL", "NUL", false},
      {"the null device in either case", "nul", "NUL", false},
      {"the null device named in a folder", in + "\\NUL", "NUL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SameOutputFile(c.first, c.second), c.same);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kmscale
