#include "platform/absolute_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kmscale {
namespace {

// Full paths as the save dialog gives them, from the working folder C:\windows (on every drive C:
// and a folder that every Windows has): backslashes, "." and ".." resolved, full paths kept.
TEST(AbsolutePathTest, FullPathsAsTheSaveDialogGivesThem) {
  wchar_t saved[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, saved), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(L"C:\\windows"));
  struct Case {
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {"report.txt", "C:\\windows\\report.txt"},
      {"Километр.txt", "C:\\windows\\Километр.txt"},
      {"карты/лист 5.txt", "C:\\windows\\карты\\лист 5.txt"},
      {"..\\report.txt", "C:\\report.txt"},
      {".\\a\\..\\b.txt", "C:\\windows\\b.txt"},
      {"\\charts\\report.txt", "C:\\charts\\report.txt"},
      {"C:\\charts\\report.txt", "C:\\charts\\report.txt"},
      {"D:/charts/report.txt", "D:\\charts\\report.txt"},
      {"\\\\server\\share\\charts\\report.txt", "\\\\server\\share\\charts\\report.txt"},
      {"//server/share/report.txt", "\\\\server\\share\\report.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AbsolutePath(c.path), c.expected);
  }
  ::SetCurrentDirectoryW(saved);
}

}  // namespace
}  // namespace kmscale
