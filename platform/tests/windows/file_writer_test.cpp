#include "platform/file_writer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/test_files.h"
#include "platform/file_errors.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::Path;
using test_files::ReadFile;
using test_files::Utf8;
using test_files::WriteFile;

void SetReadOnly(const fs::path& path, bool readOnly) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  const DWORD changed = readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                 : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), changed));
}

// Each test in a fresh folder of its own, with a Cyrillic name.
class WindowsFileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::uint64_t unique =
        (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
    folder_ = fs::temp_directory_path() / Path("kmscale-карты-" + std::to_string(unique));
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      SetReadOnly(entry.path(), false);
    }
    fs::remove_all(folder_);
  }

  // The path of a name in the test's folder, as UTF-8 with backslashes.
  std::string In(const std::string& name) const { return Utf8(folder_ / Path(name)); }

  fs::path folder_;
};

TEST_F(WindowsFileWriterTest, NewFileHoldsExactlyTheBytes) {
  const std::string file = In("Километр.txt");
  SaveReportFile(file, "                Вычислил:\r\n");
  EXPECT_EQ(ReadFile(Path(file)),
            std::string(16, ' ') + "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\x3A\r\n");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"Километр.txt"});
}

TEST_F(WindowsFileWriterTest, EmptyTextGivesAnEmptyFile) {
  const std::string file = In("empty");
  SaveReportFile(file, "");
  ASSERT_TRUE(fs::is_regular_file(Path(file)));
  EXPECT_EQ(fs::file_size(Path(file)), 0u);
}

// Written as given, whatever the separators: the Win32 calls take "/" as well as "\".
TEST_F(WindowsFileWriterTest, ForwardSlashesReachTheSameFile) {
  fs::create_directory(folder_ / Path("листы"));
  std::string file = In("листы") + "/scale.svg";
  WriteFileSafely(file, "<svg/>\n");
  EXPECT_EQ(ReadFile(folder_ / Path("листы") / "scale.svg"), "<svg/>\n");
}

TEST_F(WindowsFileWriterTest, ExistingFileIsReplacedKeepingItsAttributes) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "an older and much longer report than the new one\r\n");
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  SaveReportFile(Utf8(file), "D\r\n");
  EXPECT_EQ(ReadFile(file), "D\r\n");
  EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

TEST_F(WindowsFileWriterTest, RefusedPathsTouchNothing) {
  WriteFile(folder_ / "read-only.txt", "kept");
  SetReadOnly(folder_ / "read-only.txt", true);
  WriteFile(folder_ / "plain", "kept too");
  fs::create_directory(folder_ / "folder");
  const std::vector<std::string> before = Entries(folder_);

  struct Case {
    const char* name;
    std::string path;
    std::string shown;  // the path in the message, made full
  };
  const Case cases[] = {
      {"missing folder", In("нет") + "\\report.txt", In("нет") + "\\report.txt"},
      {"missing folder, the path relative", "нет\\report.txt", In("нет") + "\\report.txt"},
      {"folder at the path", In("folder"), In("folder")},
      {"read-only file", In("read-only.txt"), In("read-only.txt")},
      {"file taken for a folder", In("plain") + "\\report.txt", In("plain") + "\\report.txt"},
      {"name ending in a backslash", In("new") + "\\", In("new") + "\\"},
      {"name ending in a slash", In("new") + "/", In("new") + "\\"},
      {"malformed UTF-8", Utf8(folder_) + "\\bad\xFF.txt", Utf8(folder_) + "\\bad\xFF.txt"},
      {"empty path", "", ""},
  };
  // Relative paths from the test's folder.
  wchar_t saved[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, saved), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(folder_.c_str()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      SaveReportFile(c.path, "new text");
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + c.shown);
    }
  }
  ::SetCurrentDirectoryW(saved);
  EXPECT_EQ(Entries(folder_), before);
  EXPECT_EQ(ReadFile(folder_ / "read-only.txt"), "kept");
  EXPECT_NE(::GetFileAttributesW((folder_ / "read-only.txt").c_str()) & FILE_ATTRIBUTE_READONLY,
            0u);
  EXPECT_EQ(ReadFile(folder_ / "plain"), "kept too");
  EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
}

// A file with other names (hard links) is written in place, so that every name sees the new text.
TEST_F(WindowsFileWriterTest, FileWithOtherNamesIsWrittenInPlace) {
  WriteFile(folder_ / "a.txt", "the previous report\r\n");
  fs::create_hard_link(folder_ / "a.txt", folder_ / "b.txt");
  SaveReportFile(Utf8(folder_ / "a.txt"), "D\r\n");
  EXPECT_EQ(ReadFile(folder_ / "a.txt"), "D\r\n");
  EXPECT_EQ(ReadFile(folder_ / "b.txt"), "D\r\n");
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Saves of one file at once, written in place (it has another name): the file is open without
// sharing while it is written, so each save either writes it whole or is refused, and the file
// always ends as one whole report. No further lock is needed here.
TEST_F(WindowsFileWriterTest, ConcurrentSavesInPlaceLeaveOneWholeReport) {
  const fs::path file = folder_ / "a.txt";
  WriteFile(file, "the previous report\r\n");
  fs::create_hard_link(file, folder_ / "b.txt");
  const std::string reports[] = {std::string(300000, 'L'), std::string(1000, 'S')};
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::thread> savers;
    for (int i = 0; i < 8; ++i) {
      savers.emplace_back([&, i] {
        try {
          SaveReportFile(Utf8(file), reports[i % 2]);
        } catch (const EFCreateError&) {
          // Another save had the file open.
        }
      });
    }
    for (std::thread& saver : savers) saver.join();
    const std::string now = ReadFile(folder_ / "b.txt");
    EXPECT_TRUE(now == reports[0] || now == reports[1]) << now.size() << " bytes";
  }
}

// A file that another program holds open cannot be opened without sharing, so the save refuses it
// and leaves it as it is, however the other program shares it.
TEST_F(WindowsFileWriterTest, FileHeldOpenByAnotherHandleIsRefused) {
  const fs::path file = folder_ / Path("отчёт.txt");
  WriteFile(file, "the previous report\r\n");
  struct Case {
    const char* name;
    DWORD access;
    DWORD sharing;
  };
  const Case cases[] = {
      {"read, sharing reading", GENERIC_READ, FILE_SHARE_READ},
      {"read, sharing everything", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
      {"written, sharing nothing", GENERIC_WRITE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HANDLE other = ::CreateFileW(file.c_str(), c.access, c.sharing, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    try {
      SaveReportFile(Utf8(file), "Вычислил:\r\n");
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + Utf8(file));
    }
    ::CloseHandle(other);
    EXPECT_EQ(ReadFile(file), "the previous report\r\n");
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"отчёт.txt"});
  }
  // Once the other handle is closed the same save goes through.
  SaveReportFile(Utf8(file), "Вычислил:\r\n");
  EXPECT_EQ(ReadFile(file), "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB:\r\n");
}

// Devices cannot be replaced and are written directly, under each name Windows gives them.
TEST_F(WindowsFileWriterTest, NulIsWrittenDirectly) {
  for (const char* path : {"NUL", "nul", "\\\\.\\NUL"}) {
    SCOPED_TRACE(path);
    SaveReportFile(path, "Вычислил:\r\n");
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

// A folder that allows no new file but holds report.txt, a file the user may write: where the
// save cannot put a new file beside the old one, it writes the old one in place. Such a folder
// needs rights that a test cannot give itself under wine (which keeps no access lists, and whose
// superuser may write anywhere), so scripts/test-windows.sh makes one (a Linux folder made
// immutable) and names it in KMSCALE_LOCKED_FOLDER.
TEST(LockedFolderTest, ExistingFileIsWrittenInPlaceAndNoNewFileMade) {
  const char* folder = std::getenv("KMSCALE_LOCKED_FOLDER");
  if (folder == nullptr) GTEST_SKIP() << "KMSCALE_LOCKED_FOLDER names no locked folder";
  const fs::path locked = Path(folder);
  SaveReportFile(Utf8(locked / "report.txt"), "Вычислил:\r\n");
  EXPECT_EQ(ReadFile(locked / "report.txt"), "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB:\r\n");
  EXPECT_THROW(SaveReportFile(Utf8(locked / "other.txt"), "text"), EFCreateError);
  EXPECT_EQ(Entries(locked), std::vector<std::string>{"report.txt"});
}

// A disk too full for the new report: the save fails, the old file stays as it was, and the new
// file that could not be completed is not left beside it filling the disk. The disk is a small
// Linux file system that scripts/test-windows.sh mounts where it may, named in
// KMSCALE_SMALL_FOLDER, holding report.txt.
TEST(SmallDiskTest, FailedWriteLeavesTheOldFileAndNoNewOne) {
  const char* folder = std::getenv("KMSCALE_SMALL_FOLDER");
  if (folder == nullptr) GTEST_SKIP() << "KMSCALE_SMALL_FOLDER names no small disk";
  const fs::path small = Path(folder);
  const std::string before = ReadFile(small / "report.txt");
  EXPECT_THROW(SaveReportFile(Utf8(small / "report.txt"), std::string(4 << 20, 'x')), EWriteError);
  EXPECT_EQ(ReadFile(small / "report.txt"), before);
  EXPECT_EQ(Entries(small), std::vector<std::string>{"report.txt"});
}

}  // namespace
}  // namespace kmscale
