/*
 * Checks the Windows-1251 encoder against a byte table, then drives SaveReportFile on real files,
 * links, a device and a pipe. The fixture gives the file tests a scratch folder and a fixed umask,
 * while the helpers read back bytes, mode bits and folder listings, so that a test can see the
 * content, the permissions and any leftovers beside the target. Refusals are expected as
 * EFCreateError with the folder unchanged. A write that breaks off midway is provoked in a forked
 * child under a file size limit, and the parent then inspects what is left on disk.
 */
#include "calc/report_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/errors.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;

TEST(ToWindows1251Test, Bytes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  // One "?" stands for a whole character the code page lacks, even the four-byte emoji, but
  // malformed input gives one per byte: in "a\xFF\xC3z" the FF can begin nothing and the C3 lacks
  // its continuation byte, so two marks follow and the z survives.
  const Case cases[] = {
      {"Cyrillic word", "Вычислил:", "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\x3A"},
      {"line breaks kept as they are", "км\r\nD\r\n\n", "\xEA\xEC\r\nD\r\n\n"},
      {"Latin C beside Cyrillic e", "Cе", "C\xE5"},
      {"letters and signs of the upper half", "ЁёЎў№€", "\xA8\xB8\xA1\xA2\xB9\x88"},
      {"characters outside the code page", "a中b😀cäd", "a?b?c?d"},
      {"malformed UTF-8, one mark per byte", "a\xFF\xC3z", "a??z"},
      {"sequence cut off at the end", "ж\xD0", "\xE6?"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToWindows1251(c.utf8), c.expected);
  }
}

// A file that cannot be opened reads as an empty string, so a test for an empty file has to check
// that it exists by other means.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller goes on.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

mode_t PermissionBits(const fs::path& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Lists hidden names too, so a leftover temporary file would show. Sorted because directory order
// is unspecified; subfolders are not entered.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test in a fresh folder of its own, with a known file-creation mask.
class ReportFileTest : public testing::Test {
 protected:
  // mkdtemp overwrites the X's in place, hence the modifiable string. The mask is process-wide, so
  // the old one is kept for TearDown.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kmscale-report-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldMask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldMask_);
    // Deleting the entries needs the owner's write and search rights on the folder, so they are
    // added first.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  fs::path folder_;
  mode_t oldMask_ = 0;
};

TEST_F(ReportFileTest, NewFileHoldsExactlyTheBytes) {
  const fs::path file = folder_ / "Километр.txt";
  SaveReportFile(file, "                Вычислил:\r\n");
  EXPECT_EQ(ReadFile(file), std::string(16, ' ') + "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\x3A\r\n");
  // 0666 less the mask 022 is 0644; a private temporary file put in place with its own 0600 would
  // fail here.
  EXPECT_EQ(PermissionBits(file), 0644u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"Километр.txt"});
}

TEST_F(ReportFileTest, EmptyTextGivesAnEmptyFile) {
  const fs::path file = folder_ / "empty";
  SaveReportFile(file, "");
  // Fatal, because file_size throws when there is no file.
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(ReportFileTest, ExistingFileIsReplacedWithItsPermissions) {
  const fs::path file = folder_ / "report.txt";
  // Longer than the new text, so overwriting without truncation would leave a visible tail.
  WriteFile(file, "an older and much longer report than the new one\r\n");
  // Differs from the 0644 a new file gets, which shows that the mode was carried over.
  fs::permissions(file, fs::perms(0640));
  SaveReportFile(file, "D\r\n");
  EXPECT_EQ(ReadFile(file), "D\r\n");
  EXPECT_EQ(PermissionBits(file), 0640u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

TEST_F(ReportFileTest, SymbolicLinkKeepsPointingAtTheReplacedFile) {
  fs::create_directory(folder_ / "charts");
  const fs::path target = folder_ / "charts" / "report.txt";
  WriteFile(target, "old");
  const fs::path link = folder_ / "latest.txt";
  // The relative target resolves against the link's folder, not the working directory.
  fs::create_symlink("charts/report.txt", link);
  SaveReportFile(link, "км");
  // Renaming a new file onto the link's own name would have turned it into a regular file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "charts/report.txt");
  EXPECT_EQ(ReadFile(target), "\xEA\xEC");
  EXPECT_EQ(Entries(folder_ / "charts"), std::vector<std::string>{"report.txt"});
}

TEST_F(ReportFileTest, RefusedPathsTouchNothing) {
  WriteFile(folder_ / "read-only.txt", "kept");
  fs::permissions(folder_ / "read-only.txt", fs::perms(0444));
  WriteFile(folder_ / "plain", "kept too");
  fs::create_directory(folder_ / "folder");
  fs::create_symlink("nowhere", folder_ / "dangling");
  const std::vector<std::string> before = Entries(folder_);

  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", (folder_ / "missing" / "report.txt").string()},
      {"folder at the path", (folder_ / "folder").string()},
      {"read-only file, refused even for the superuser", (folder_ / "read-only.txt").string()},
      {"file taken for a folder", (folder_ / "plain" / "report.txt").string()},
      {"name ending in a slash", (folder_ / "new" / "").string()},
      {"dangling symbolic link", (folder_ / "dangling").string()},
      {"empty path", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      SaveReportFile(c.path, "new text");
      // Not fatal, so the remaining cases still run; an error of another type escapes the handler
      // and fails the test.
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + c.path);
    }
  }
  // Also shows that "nowhere", the dangling link's target, was not created through the link.
  EXPECT_EQ(Entries(folder_), before);
  EXPECT_EQ(ReadFile(folder_ / "read-only.txt"), "kept");
  EXPECT_EQ(PermissionBits(folder_ / "read-only.txt"), 0444u);
  EXPECT_EQ(ReadFile(folder_ / "plain"), "kept too");
  EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
}

TEST_F(ReportFileTest, FolderWithoutWritePermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write in any folder";
  fs::create_directory(folder_ / "locked");
  // Reading and searching stay allowed, so the folder can still be listed below.
  fs::permissions(folder_ / "locked", fs::perms(0555));
  const fs::path file = folder_ / "locked" / "report.txt";
  EXPECT_THROW(SaveReportFile(file, "text"), EFCreateError);
  EXPECT_TRUE(fs::is_empty(folder_ / "locked"));
}

// Runs the save in a child whose files may not grow beyond `limit` bytes, with SIGXFSZ ignored so
// that the write fails with EFBIG instead of ending the process. The child's exit status: 0 for
// EWriteError with its message, 1 for no error, 2 for any other error.
int SaveUnderFileSizeLimit(const fs::path& path, const std::string& text, rlim_t limit) {
  const pid_t child = ::fork();
  // The child must leave through _exit: returning would run the rest of the tests a second time. A
  // child is used because the limit applies to the whole process and an unprivileged process
  // cannot raise a lowered hard limit again.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
    // Status 3 tells a limit that could not be set from the outcomes of the save.
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(3);
    int status = 1;
    try {
      SaveReportFile(path, text);
    } catch (const EWriteError& e) {
      status = e.Message() == "Stream write error" ? 0 : 2;
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }
  int status = -1;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status);
}

TEST_F(ReportFileTest, FailedWriteLeavesThePreviousFileIntact) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "the previous report\r\n");
  fs::permissions(file, fs::perms(0600));
  // The text takes 5000 bytes in the file, so the write must fail once 1000 are there.
  EXPECT_EQ(SaveUnderFileSizeLimit(file, std::string(5000, 'x'), 1000), 0);
  EXPECT_EQ(ReadFile(file), "the previous report\r\n");
  EXPECT_EQ(PermissionBits(file), 0600u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

TEST_F(ReportFileTest, FailedWriteOfANewFileLeavesNothing) {
  EXPECT_EQ(SaveUnderFileSizeLimit(folder_ / "report.txt", std::string(5000, 'x'), 1000), 0);
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(ReportFileTest, DeviceIsWrittenDirectly) {
  // Replacing the path by a rename would leave a regular file where the device was.
  SaveReportFile("/dev/null", "Вычислил:\r\n");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ReportFileTest, PipeIsWrittenDirectly) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened for reading first, so that opening it for writing does not wait for a reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  SaveReportFile(fifo, "Проверил:\r\n");
  char buffer[64];
  const ssize_t got = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  // A read from an empty pipe gives 0 or -1, neither of which may reach the size cast below. The
  // 11 bytes stay in the pipe after the writer closes, as the reader is still open.
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)),
            "\xCF\xF0\xEE\xE2\xE5\xF0\xE8\xEB:\r\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"pipe"});
}

}  // namespace
}  // namespace kmscale
