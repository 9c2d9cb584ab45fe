#include "platform/file_writer.h"

#include <fcntl.h>
#include <grp.h>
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
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "calc/errors.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

mode_t PermissionBits(const fs::path& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test in a fresh folder of its own, with a known file-creation mask.
class ReportFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kmscale-report-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldMask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldMask_);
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
  EXPECT_EQ(PermissionBits(file), 0644u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"Километр.txt"});
}

TEST_F(ReportFileTest, EmptyTextGivesAnEmptyFile) {
  const fs::path file = folder_ / "empty";
  SaveReportFile(file, "");
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(ReportFileTest, ExistingFileIsReplacedWithItsPermissions) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "an older and much longer report than the new one\r\n");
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
  fs::create_symlink("charts/report.txt", link);
  SaveReportFile(link, "км");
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
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + c.path);
    }
  }
  EXPECT_EQ(Entries(folder_), before);
  EXPECT_EQ(ReadFile(folder_ / "read-only.txt"), "kept");
  EXPECT_EQ(PermissionBits(folder_ / "read-only.txt"), 0444u);
  EXPECT_EQ(ReadFile(folder_ / "plain"), "kept too");
  EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
}

// Runs `save` in a child process as a user without the superuser's rights (the superuser may write
// in any folder): as the user running the tests, or as "nobody" (65534) when that is root. The
// child's exit status: 0 when `save` gave no error, 1 for EFCreateError, 2 for EWriteError, 3 for
// anything else, 4 when the rights could not be given up. `fileSizeLimit`, when not 0, caps the
// size of the files the child writes.
int SaveAsUnprivilegedUser(const std::function<void()>& save, rlim_t fileSizeLimit = 0) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
    }
    if (fileSizeLimit != 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit rl{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(4);
    }
    int status = 0;
    try {
      save();
    } catch (const EFCreateError&) {
      status = 1;
    } catch (const EWriteError&) {
      status = 2;
    } catch (...) {
      status = 3;
    }
    ::_exit(status);
  }
  int status = -1;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status);
}

// A folder the user may read but not write, holding a file the user may write: the folder and the
// way to it open to every user, the file the unprivileged user's own.
class LockedFolderTest : public ReportFileTest {
 protected:
  void SetUp() override {
    ReportFileTest::SetUp();
    locked_ = folder_ / "locked";
    fs::create_directory(locked_);
    file_ = locked_ / "report.txt";
    WriteFile(file_, "the previous report\r\n");
    fs::permissions(file_, fs::perms(0644));
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
    }
    fs::permissions(folder_, fs::perms(0755));
    fs::permissions(locked_, fs::perms(0555));
  }
  void TearDown() override {
    fs::permissions(locked_, fs::perms::owner_all, fs::perm_options::add);
    ReportFileTest::TearDown();
  }

  fs::path locked_;
  fs::path file_;
};

TEST_F(LockedFolderTest, NewFileIsRefused) {
  const fs::path other = locked_ / "other.txt";
  EXPECT_EQ(SaveAsUnprivilegedUser([&] { SaveReportFile(other, "text"); }), 1);
  EXPECT_EQ(Entries(locked_), std::vector<std::string>{"report.txt"});
}

TEST_F(LockedFolderTest, ExistingFileIsWrittenInPlace) {
  EXPECT_EQ(SaveAsUnprivilegedUser([&] { SaveReportFile(file_, "Вычислил:\r\n"); }), 0);
  EXPECT_EQ(ReadFile(file_), "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB:\r\n");
  EXPECT_EQ(PermissionBits(file_), 0644u);
  EXPECT_EQ(Entries(locked_), std::vector<std::string>{"report.txt"});
}

TEST_F(LockedFolderTest, FailedWriteInPlaceIsAStreamWriteError) {
  EXPECT_EQ(SaveAsUnprivilegedUser([&] { SaveReportFile(file_, std::string(5000, 'x')); }, 1000),
            2);
  EXPECT_EQ(Entries(locked_), std::vector<std::string>{"report.txt"});
}

// Runs the save in a child whose files may not grow beyond `limit` bytes, with SIGXFSZ ignored so
// that the write fails with EFBIG instead of ending the process. The child's exit status: 0 for
// EWriteError with its message, 1 for no error, 2 for any other error.
int SaveUnderFileSizeLimit(const fs::path& path, const std::string& text, rlim_t limit) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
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
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got)),
            "\xCF\xF0\xEE\xE2\xE5\xF0\xE8\xEB:\r\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"pipe"});
}

}  // namespace
}  // namespace kmscale
