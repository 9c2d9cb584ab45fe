#include "platform/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/test_files.h"
#include "platform/file_errors.h"
#include "platform/posix/new_file.h"

// Some of the writer's system calls come here rather than to the C library (a definition in the
// program itself comes first), so that a test can make one fail as a failing disk or a hostile
// system would. Each fault is set in a child process that runs one save; everything else passes
// straight to the kernel.
namespace {
bool failFolderSync = false;          // fsync of a folder and syncfs: EIO
bool failCloseOfWrittenFile = false;  // the next close of a regular file open for writing: EIO
int renameError = 0;                  // renameat fails with this error
bool failUserAttributes = false;      // fsetxattr of a "user." attribute: EPERM
}  // namespace

extern "C" int fsync(int fd) {
  struct stat st;
  if (failFolderSync && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int syncfs(int fd) noexcept {
  if (failFolderSync) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

// As a network file system reports a delayed write error: the descriptor is closed all the same.
extern "C" int close(int fd) {
  struct stat st;
  const int flags = failCloseOfWrittenFile ? ::fcntl(fd, F_GETFL) : -1;
  const bool fail = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && (flags & O_PATH) == 0 &&
                    ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const int result = static_cast<int>(::syscall(SYS_close, fd));
  if (!fail || result != 0) return result;
  failCloseOfWrittenFile = false;
  errno = EIO;
  return -1;
}

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder,
                        const char* newName) noexcept {
  if (renameError != 0) {
    errno = renameError;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldName, newFolder, newName, 0));
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size,
                         int flags) noexcept {
  if (failUserAttributes && std::strncmp(name, "user.", 5) == 0) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::ReadFile;
using test_files::WriteFile;

mode_t PermissionBits(const fs::path& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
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

// How `save` ends in a child process set up by `setUp` (which gives false when it cannot): 0 when
// `save` gave no error, 1 for EFCreateError, 2 for EWriteError, 5 for EUnsyncedError, 3 for
// anything else, 4 when the child could not be set up, 128 + the signal's number when a signal
// ended the child.
int SaveInChild(const std::function<void()>& save, const std::function<bool()>& setUp) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!setUp()) ::_exit(4);
    int status = 0;
    try {
      save();
    } catch (const EFCreateError&) {
      status = 1;
    } catch (const EWriteError&) {
      status = 2;
    } catch (const EUnsyncedError&) {
      status = 5;
    } catch (...) {
      status = 3;
    }
    ::_exit(status);
  }
  int status = -1;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// SaveInChild with the fault that `arm` sets, in the child only.
int SaveWithFault(const std::function<void()>& save, const std::function<void()>& arm) {
  return SaveInChild(save, [&arm] {
    arm();
    return true;
  });
}

constexpr uid_t kNobody = 65534;

// In a child process: gives up the superuser's rights for those of "nobody" (65534).
bool BecomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// In a child process: caps the size of the files it writes at `limit` bytes; with `signal`
// SIG_IGN, a write beyond it fails with EFBIG instead of ending the process with SIGXFSZ.
bool LimitFileSize(rlim_t limit, void (*signal)(int)) {
  ::signal(SIGXFSZ, signal);
  const rlimit rl{limit, limit};
  return ::setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

// Runs `save` in a child process as a user without the superuser's rights (the superuser may write
// in any folder): as the user running the tests, or as "nobody" (65534) when that is root. The
// child's exit status as SaveInChild gives it. `fileSizeLimit`, when not 0, caps the size of the
// files the child writes.
int SaveAsUnprivilegedUser(const std::function<void()>& save, rlim_t fileSizeLimit = 0) {
  return SaveInChild(save, [fileSizeLimit] {
    if (::geteuid() == 0 && !BecomeNobody()) return false;
    return fileSizeLimit == 0 || LimitFileSize(fileSizeLimit, SIG_IGN);
  });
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

// ---- Links in shared folders -----------------------------------------------------------------

struct FileStatus {
  ino_t inode;
  uid_t owner;
  gid_t group;
  nlink_t links;
};

FileStatus StatusOf(const fs::path& path) {
  struct stat st = {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_ino, st.st_uid, st.st_gid, st.st_nlink};
}

// A link planted in a folder like /tmp, a sticky folder that anyone may write to: followed only
// when it belongs to the folder's owner or to the user saving (the rule of fs.protected_symlinks,
// which is off on this machine or not, whichever).
TEST_F(ReportFileTest, LinksInSharedFoldersAreFollowedOnlyFromTheirOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs the superuser";
  fs::permissions(folder_, fs::perms(0755));
  const fs::path target = folder_ / "victim.txt";
  struct Case {
    const char* name;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t linkOwner;
    bool asNobody;
    bool linkToTheFolder;  // the link names the target's folder, on the way to the target
    bool followed;
  };
  const Case cases[] = {
      {"another user's link, saved by root", 0, 01777, kNobody, false, false, false},
      {"another user's link to a folder on the way", 0, 01777, kNobody, false, true, false},
      {"the folder owner's link", kNobody, 01777, kNobody, false, false, true},
      {"the saving user's own link", 0, 01777, 0, false, false, true},
      {"nobody's own link, saved by nobody", 0, 01777, kNobody, true, false, true},
      {"a folder anyone may write to but not sticky", 0, 0777, kNobody, false, false, true},
      {"a sticky folder only its owner may write to", 0, 01755, kNobody, false, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(target, "kept");
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    const fs::path shared = folder_ / ("shared" + std::to_string(++n));
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const fs::path link = shared / (c.linkToTheFolder ? "charts" : "report.txt");
    fs::create_symlink(c.linkToTheFolder ? folder_ : target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    const fs::path path = c.linkToTheFolder ? link / "victim.txt" : link;

    const int status = SaveInChild([&] { SaveReportFile(path, "км"); },
                                   [&] { return !c.asNobody || BecomeNobody(); });
    EXPECT_EQ(status, c.followed ? 0 : 1);
    EXPECT_EQ(ReadFile(target), c.followed ? "\xEA\xEC" : "kept");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Entries(shared), std::vector<std::string>{link.filename()});
  }
}

// The walk through the path finds what the kernel's would, "." and ".." included.
TEST_F(ReportFileTest, PathsThroughLinksAndDots) {
  fs::create_directories(folder_ / "charts" / "sheets");
  fs::create_symlink("charts/sheets", folder_ / "sheets");
  fs::create_symlink("../../charts", folder_ / "charts" / "sheets" / "up");
  struct Case {
    const char* name;
    std::string path;
    fs::path written;
  };
  const Case cases[] = {
      {"dots on the way", (folder_ / "." / "charts" / "." / "a.txt").string(),
       folder_ / "charts" / "a.txt"},
      {"dot-dot from a folder", (folder_ / "charts" / "sheets" / ".." / "b.txt").string(),
       folder_ / "charts" / "b.txt"},
      // As in the kernel, ".." after a link leaves the folder the link led to.
      {"dot-dot after a link", (folder_ / "sheets" / ".." / "c.txt").string(),
       folder_ / "charts" / "c.txt"},
      {"a relative link on the way", (folder_ / "sheets" / "up" / "d.txt").string(),
       folder_ / "charts" / "d.txt"},
      {"doubled slashes", folder_.string() + "//charts///e.txt", folder_ / "charts" / "e.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveReportFile(c.path, "D");
    EXPECT_EQ(ReadFile(c.written), "D");
  }
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"charts", "sheets"}));
}

TEST_F(ReportFileTest, LinksInACircleAreRefused) {
  fs::create_symlink("b", folder_ / "a");
  fs::create_symlink("a", folder_ / "b");
  fs::create_symlink("self/x", folder_ / "self");
  for (const fs::path& path : {folder_ / "a", folder_ / "self"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(SaveReportFile(path, "text"), EFCreateError);
  }
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"a", "b", "self"}));
}

// ---- FIFOs and the program's own descriptors -----------------------------------------------

TEST_F(ReportFileTest, PipeWithoutReaderIsRefused) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The alarm ends a save that waits for a reader for ever (status 128 + SIGALRM).
  EXPECT_EQ(SaveInChild([&] { SaveReportFile(fifo, "text"); }, [] { return ::alarm(20) == 0; }), 1);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"pipe"});
}

// `kmscale-cli -o /dev/stdout >> log.txt`: the report joins the log; the log is never replaced.
TEST_F(ReportFileTest, OwnDescriptorIsWrittenAsItWasOpened) {
  const fs::path log = folder_ / "log.txt";
  struct Case {
    const char* name;
    int flags;
    off_t offset;
    std::string spelling;  // "N" stands for the descriptor's number
    int status;
    std::string content;
  };
  const Case cases[] = {
      {"standard output, appending", O_WRONLY | O_APPEND, 0, "/dev/stdout", 0,
       "log line\n\xEA\xEC"},
      {"/dev/fd, appending", O_WRONLY | O_APPEND, 0, "/dev/fd/N", 0, "log line\n\xEA\xEC"},
      {"/proc/self/fd, appending", O_WRONLY | O_APPEND, 0, "/proc/self/fd/N", 0,
       "log line\n\xEA\xEC"},
      {"written where the descriptor stands", O_WRONLY, 4, "/dev/fd/N", 0,
       "log \xEA\xEC"
       "ne\n"},
      {"a descriptor open for reading only", O_RDONLY, 0, "/dev/fd/N", 1, "log line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(log, "log line\n");
    const ino_t inode = StatusOf(log).inode;
    int fd = -1;
    const int status = SaveInChild(
        [&] {
          std::string path = c.spelling;
          if (path.ends_with('N')) path.replace(path.size() - 1, 1, std::to_string(fd));
          SaveReportFile(path, "км");
        },
        [&] {
          fd = ::open(log.c_str(), c.flags | O_CLOEXEC);
          if (fd < 0 || ::lseek(fd, c.offset, SEEK_SET) != c.offset) return false;
          return c.spelling != "/dev/stdout" || (fd = ::dup2(fd, STDOUT_FILENO)) >= 0;
        });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(ReadFile(log), c.content);
    EXPECT_EQ(StatusOf(log).inode, inode);
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"log.txt"});
  }
}

// ---- What a replaced file keeps --------------------------------------------------------------

// An access control list as the kernel keeps it in "system.posix_acl_access" (and
// "system.posix_acl_default"): version 2, then each entry's tag, permissions and id, little-endian,
// in the order of their tags and ids (linux/posix_acl_xattr.h).
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};
constexpr std::uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclMask = 0x10,
                        kAclOther = 0x20;
constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;

std::string AclAttribute(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.permissions, 2);
    put(e.id, 4);
  }
  return bytes;
}

std::optional<std::string> Attribute(const fs::path& path, const char* name) {
  char value[4096];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

// Sets an extended attribute, or says why the test cannot run here.
bool SetAttribute(const fs::path& path, const char* name, const std::string& value) {
  if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return true;
  if (errno == ENOTSUP) return false;
  ADD_FAILURE() << "setxattr " << name << ": " << std::strerror(errno);
  return false;
}

// The owner rw, nobody rw by name, the owning group r, the mask rw, others nothing: mode 0660, but
// the group may only read.
const std::string kNamedUserAcl = AclAttribute({{kAclUserObj, 6, kAclNoId},
                                                {kAclUser, 6, kNobody},
                                                {kAclGroupObj, 4, kAclNoId},
                                                {kAclMask, 6, kAclNoId},
                                                {kAclOther, 0, kAclNoId}});

TEST_F(ReportFileTest, ReplacedFileKeepsItsAclAndAttributes) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "old");
  fs::permissions(file, fs::perms(0640));
  if (!SetAttribute(file, "user.kmscale.sheet", "62186") ||
      !SetAttribute(file, "system.posix_acl_access", kNamedUserAcl)) {
    GTEST_SKIP() << "the file system here keeps no extended attributes or no ACLs";
  }
  ASSERT_EQ(PermissionBits(file), 0660u);  // the mask shows as the group's bits
  SaveReportFile(file, "км");
  EXPECT_EQ(ReadFile(file), "\xEA\xEC");
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), kNamedUserAcl);
  EXPECT_EQ(Attribute(file, "user.kmscale.sheet"), "62186");
  EXPECT_EQ(PermissionBits(file), 0660u);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

// The new file is made in the folder, whose default ACL would give it rights the old file did not
// have.
TEST_F(ReportFileTest, ReplacedFileGainsNoAclFromItsFolder) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "old");
  fs::permissions(file, fs::perms(0640));
  const std::string folderDefault = AclAttribute({{kAclUserObj, 7, kAclNoId},
                                                  {kAclUser, 7, kNobody},
                                                  {kAclGroupObj, 5, kAclNoId},
                                                  {kAclMask, 7, kAclNoId},
                                                  {kAclOther, 5, kAclNoId}});
  if (!SetAttribute(folder_, "system.posix_acl_default", folderDefault)) {
    GTEST_SKIP() << "the file system here keeps no ACLs";
  }
  SaveReportFile(file, "км");
  EXPECT_EQ(ReadFile(file), "\xEA\xEC");
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(PermissionBits(file), 0640u);
}

// Every name of a file with hard links sees the new report, as with an editor's save.
TEST_F(ReportFileTest, FileWithHardLinksIsWrittenInPlace) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "the previous, longer report");
  fs::create_hard_link(file, folder_ / "copy.txt");
  const ino_t inode = StatusOf(file).inode;
  SaveReportFile(file, "км");
  EXPECT_EQ(ReadFile(file), "\xEA\xEC");
  EXPECT_EQ(ReadFile(folder_ / "copy.txt"), "\xEA\xEC");
  EXPECT_EQ(StatusOf(file).inode, inode);
  EXPECT_EQ(StatusOf(file).links, 2u);
}

// A file the user may write but whose owner or group the user could not give to a new file: a
// replacement would hand it to the user. It is written in place, its owner and group kept.
TEST_F(ReportFileTest, FileWhoseOwnerCannotBeKeptIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs the superuser";
  fs::permissions(folder_, fs::perms(0755));
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t folderMode;
  };
  const Case cases[] = {
      {"another user's file", 0, 0, 0755},
      {"the user's file in a group the user is not in", kNobody, 0, 0755},
      {"another user's file in a sticky folder", 0, 0, 01777},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shared = folder_ / ("shared" + std::to_string(++n));
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    if (c.folderMode & S_ISVTX) {
      ASSERT_EQ(::chown(shared.c_str(), 0, 0), 0);
    }
    const fs::path file = shared / "report.txt";
    WriteFile(file, "the previous report\r\n");
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const ino_t inode = StatusOf(file).inode;
    EXPECT_EQ(SaveAsUnprivilegedUser([&] { SaveReportFile(file, "км"); }), 0);
    EXPECT_EQ(ReadFile(file), "\xEA\xEC");
    const FileStatus after = StatusOf(file);
    EXPECT_EQ(after.inode, inode);
    EXPECT_EQ(after.owner, c.owner);
    EXPECT_EQ(after.group, c.group);
    EXPECT_EQ(PermissionBits(file), 0666u);
    EXPECT_EQ(Entries(shared), std::vector<std::string>{"report.txt"});
  }
}

// ---- Interrupted saves --------------------------------------------------------------------------

// The signal the SIGXFSZ handler below passes on, as if it had come while the file was written.
int interruption = 0;
extern "C" void Interrupt(int) {
  ::raise(interruption);
}

// In a child process: the first write past `limit` bytes ends it with `signal`, in the middle of
// the save. SIGXFSZ itself ends it as kill -9 would, with no handler of the writer's run.
bool EndWritesPastLimitWith(int signal, rlim_t limit) {
  const rlimit noCore{0, 0};
  if (::setrlimit(RLIMIT_CORE, &noCore) != 0) return false;
  interruption = signal;
  return LimitFileSize(limit, signal == SIGXFSZ ? SIG_DFL : Interrupt);
}

TEST_F(ReportFileTest, InterruptedSaveLeavesNothingBehind) {
  const fs::path file = folder_ / "report.txt";
  for (const int signal : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    WriteFile(file, "the previous report\r\n");
    for (const fs::path& path : {file, folder_ / "new.txt"}) {
      EXPECT_EQ(SaveInChild([&] { SaveReportFile(path, std::string(100000, 'x')); },
                            [&] { return EndWritesPastLimitWith(signal, 4096); }),
                128 + signal);
    }
    EXPECT_EQ(ReadFile(file), "the previous report\r\n");
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
  }
}

// Where the file system cannot make a file without a name, the hidden name it has instead is
// removed by the handlers of every signal that would end the program, which then ends it.
TEST_F(ReportFileTest, HiddenNameIsRemovedWhenASignalEndsTheSave) {
  const fs::path file = folder_ / "report.txt";
  for (const int signal :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGRTMIN + 1}) {
    SCOPED_TRACE(::strsignal(signal));
    WriteFile(file, "the previous report\r\n");
    const int status = SaveInChild(
        [&] {
          const posix::Descriptor folder(::open(folder_.c_str(), O_PATH | O_DIRECTORY));
          posix::NewFile fresh(folder.get(), "report.txt", 0600,
                               posix::NewFile::Naming::kNamedFromTheStart);
          if (!fresh.valid() || !fresh.named() || Entries(folder_).size() != 2) ::_exit(5);
          const std::string bytes(100000, 'x');
          for (std::size_t at = 0; at < bytes.size(); at += 1000) {
            if (::write(fresh.get(), bytes.data() + at, 1000) < 0) ::_exit(6);
          }
          ::_exit(7);
        },
        [&] { return EndWritesPastLimitWith(signal, 4096); });
    EXPECT_EQ(status, 128 + signal);
    EXPECT_EQ(ReadFile(file), "the previous report\r\n");
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
  }
}

TEST_F(ReportFileTest, HiddenNameTakesTheTargetsPlace) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "the previous report\r\n");
  // SIGHUP ignored, as under nohup, stays ignored: it ends nothing, so it removes nothing.
  const int status = SaveInChild(
      [&] {
        const posix::Descriptor folder(::open(folder_.c_str(), O_PATH | O_DIRECTORY));
        posix::NewFile fresh(folder.get(), "report.txt", 0644,
                             posix::NewFile::Naming::kNamedFromTheStart);
        if (!fresh.valid() || !fresh.named()) ::_exit(5);
        ::raise(SIGHUP);
        if (::write(fresh.get(), "D\r\n", 3) != 3 ||
            fresh.Commit() != posix::NewFile::Outcome::kNamed) {
          ::_exit(6);
        }
      },
      [] { return ::signal(SIGHUP, SIG_IGN) != SIG_ERR; });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(file), "D\r\n");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
  struct sigaction hangUp;
  ASSERT_EQ(::sigaction(SIGHUP, nullptr, &hangUp), 0);
  EXPECT_EQ(hangUp.sa_handler, SIG_DFL);  // the test process's own, untouched
}

// Threads that save at once, as a series does, each with a hidden name from the start: every file
// whole, no hidden name left, and the program's own actions for the signals back at the end.
TEST_F(ReportFileTest, HiddenNamesOfSeveralThreads) {
  constexpr int kThreads = 8;
  constexpr int kSaves = 40;
  const posix::Descriptor folder(::open(folder_.c_str(), O_PATH | O_DIRECTORY));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kSaves; ++i) {
        const std::string bytes = std::to_string(t) + "/" + std::to_string(i) + "\r\n";
        posix::NewFile fresh(folder.get(), "report" + std::to_string(t) + ".txt", 0644,
                             posix::NewFile::Naming::kNamedFromTheStart);
        if (!fresh.valid() || !fresh.named() ||
            ::write(fresh.get(), bytes.data(), bytes.size()) !=
                static_cast<ssize_t>(bytes.size()) ||
            fresh.Commit() != posix::NewFile::Outcome::kNamed) {
          ADD_FAILURE() << "save " << t << "/" << i;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    expected.push_back("report" + std::to_string(t) + ".txt");
    EXPECT_EQ(ReadFile(folder_ / expected.back()),
              std::to_string(t) + "/" + std::to_string(kSaves - 1) + "\r\n");
  }
  EXPECT_EQ(Entries(folder_), expected);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action;
    ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << ::strsignal(signal);
  }
}

// ---- Long paths ---------------------------------------------------------------------------------

// Makes the folders of `relative` (a path below `base` whose last component is the file) one at a
// time from an open descriptor, so that the whole path may be longer than any one call takes.
void MakeFoldersBelow(const fs::path& base, const std::string& relative) {
  int at = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::size_t start = 0;
  for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;
       start = slash + 1) {
    const std::string name = relative.substr(start, slash - start);
    ASSERT_EQ(::mkdirat(at, name.c_str(), 0755), 0) << std::strerror(errno);
    const int next = ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = next;
  }
  ::close(at);
}

// The same with files: reads the file at `relative` below `base`.
std::string ReadBelow(const fs::path& base, const std::string& relative) {
  int at = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::size_t start = 0;
  for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;
       start = slash + 1) {
    const int next = ::openat(at, relative.substr(start, slash - start).c_str(),
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = next;
  }
  const int file = ::openat(at, relative.substr(start).c_str(), O_RDONLY | O_CLOEXEC);
  ::close(at);
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; file >= 0 && (got = ::read(file, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (file >= 0) ::close(file);
  return bytes;
}

// Removes everything below the open folder `at` (std::filesystem::remove_all stops at PATH_MAX).
void EmptyFolder(int at) {
  DIR* folder = ::fdopendir(::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR) {
      const int sub = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      EmptyFolder(sub);
      ::close(sub);
      ::unlinkat(at, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(at, name.c_str(), 0);
    }
  }
  ::closedir(folder);
}

// A path of `length` bytes ending in "/report.txt": folders of up to 200 letters.
std::string PathOfLength(std::size_t length, std::size_t prefix) {
  const std::string file = "report.txt";
  std::string path;
  std::size_t folders = length - prefix - file.size();  // the folders, each with its slash
  while (folders > 0) {
    const std::size_t name = std::min<std::size_t>(folders - 1, 200);
    path += std::string(name == 0 ? 1 : name, 'd') + "/";
    folders -= (name == 0 ? 1 : name) + 1;
  }
  return path + file;
}

// The temporary name is no longer than the target's, and a relative path is never made absolute:
// every path the system takes works, the longest (PATH_MAX - 1 bytes) included.
TEST_F(ReportFileTest, LongestPathsWork) {
  constexpr std::size_t kLongest = PATH_MAX - 1;
  struct Case {
    const char* name;
    bool relative;
    bool existing;
  };
  const Case cases[] = {
      {"absolute, new file", false, false},
      {"absolute, existing file", false, true},
      {"relative, new file", true, false},
      {"relative, existing file", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t prefix = c.relative ? 0 : folder_.string().size() + 1;
    const std::string below = PathOfLength(kLongest, prefix);
    ASSERT_EQ(prefix + below.size(), kLongest);
    MakeFoldersBelow(folder_, below);
    const std::string path = c.relative ? below : folder_.string() + "/" + below;
    const int status = SaveInChild(
        [&] {
          if (c.existing) SaveReportFile(path, "old");
          SaveReportFile(path, "км");
        },
        [&] { return !c.relative || ::chdir(folder_.c_str()) == 0; });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBelow(folder_, below), "\xEA\xEC");
    const int at = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EmptyFolder(at);
    ::close(at);
  }
}

// ---- The sync of the folder ---------------------------------------------------------------------

// A rename that may not survive a crash is no success; but it has been made, so the error says
// that the file holds the new text (EUnsyncedError), not that the old one was kept.
TEST_F(ReportFileTest, FailedSyncOfTheFolderSaysTheFileHoldsTheNewText) {
  fs::permissions(folder_, fs::perms(0755));
  for (const char* name : {"open", "unreadable"}) {
    fs::create_directory(folder_ / name);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown((folder_ / name).c_str(), kNobody, kNobody), 0);
    }
  }
  fs::permissions(folder_ / "unreadable", fs::perms(0333));
  const fs::path file = folder_ / "open" / "report.txt";
  const fs::path inUnreadable = folder_ / "unreadable" / "report.txt";
  struct Case {
    const char* name;
    fs::path path;
    bool existing;
  };
  const Case cases[] = {
      {"new file", file, false},
      {"replaced file", file, true},
      // Synced through its file system, since the folder cannot be opened to sync it.
      {"a folder the user may write but not read", inUnreadable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool failing : {false, true}) {
      SCOPED_TRACE(failing ? "failing sync" : "sync");
      const int status = SaveAsUnprivilegedUser([&] {
        if (c.existing) SaveReportFile(c.path, "old");
        failFolderSync = failing;
        SaveReportFile(c.path, "км");
      });
      EXPECT_EQ(status, failing ? 5 : 0);
      EXPECT_EQ(ReadFile(c.path), "\xEA\xEC");
      fs::remove(c.path);
    }
  }
  fs::permissions(folder_ / "unreadable", fs::perms::owner_all, fs::perm_options::add);
}

// A delayed write error that the close reports comes before the rename: the old file stays, and
// a new one is not left behind.
TEST_F(ReportFileTest, FailedCloseOfTheNewFileLeavesTheOldOne) {
  const fs::path file = folder_ / "report.txt";
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "replaced file" : "new file");
    fs::remove(file);
    if (existing) WriteFile(file, "the previous report\r\n");
    EXPECT_EQ(
        SaveWithFault([&] { SaveReportFile(file, "км"); }, [] { failCloseOfWrittenFile = true; }),
        2);
    if (existing) {
      EXPECT_EQ(ReadFile(file), "the previous report\r\n");
      EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
    } else {
      EXPECT_TRUE(fs::is_empty(folder_));
    }
  }
}

// ---- Files that can only be written in place ----------------------------------------------------

// A file mounted onto its path (a container's file volume) cannot be renamed over (EBUSY), nor can
// a path whose last step crosses into another file system (EXDEV); the file may be written.
TEST_F(ReportFileTest, RenameRefusedByAMountIsWrittenInPlace) {
  const fs::path file = folder_ / "report.txt";
  for (const int error : {EBUSY, EXDEV}) {
    SCOPED_TRACE(std::strerror(error));
    WriteFile(file, "the previous, longer report\r\n");
    const ino_t inode = StatusOf(file).inode;
    EXPECT_EQ(SaveWithFault([&] { SaveReportFile(file, "км"); }, [error] { renameError = error; }),
              0);
    EXPECT_EQ(ReadFile(file), "\xEA\xEC");
    EXPECT_EQ(StatusOf(file).inode, inode);
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
  }
}

// The same with a real bind mount, where the superuser may make one in a mount namespace of its
// own.
TEST_F(ReportFileTest, BindMountedFileIsWrittenInPlace) {
  const fs::path file = folder_ / "report.txt";
  const fs::path source = folder_ / "volume.txt";
  WriteFile(file, "the previous report\r\n");
  WriteFile(source, "the volume's report\r\n");
  const int status =
      SaveInChild([&] { SaveReportFile(file, "км"); },
                  [&] {
                    return ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                           ::mount(source.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
                  });
  if (status == 4) GTEST_SKIP() << "no mount namespace of its own here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(source), "\xEA\xEC");  // what the mount showed at the path
  EXPECT_EQ(ReadFile(file), "the previous report\r\n");
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"report.txt", "volume.txt"}));
}

// An extended attribute that cannot be given to a new file is kept by writing the file in place,
// as an access control list is.
TEST_F(ReportFileTest, AttributeThatCannotBeCopiedIsKeptInPlace) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "old");
  if (!SetAttribute(file, "user.kmscale.sheet", "62186")) {
    GTEST_SKIP() << "the file system here keeps no extended attributes";
  }
  const ino_t inode = StatusOf(file).inode;
  EXPECT_EQ(SaveWithFault([&] { SaveReportFile(file, "км"); }, [] { failUserAttributes = true; }),
            0);
  EXPECT_EQ(ReadFile(file), "\xEA\xEC");
  EXPECT_EQ(Attribute(file, "user.kmscale.sheet"), "62186");
  EXPECT_EQ(StatusOf(file).inode, inode);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"report.txt"});
}

// Sets or clears the append-only flag of a folder (chattr +a), or says why it cannot.
bool SetAppendOnly(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

// A folder that keeps every name (chattr +a) lets no file be renamed over and no name be removed:
// a file there is written in place, and nothing else is ever added. Three saves, one name.
TEST_F(ReportFileTest, AppendOnlyFolderIsWrittenInPlace) {
  const fs::path folder = folder_ / "append-only";
  fs::create_directory(folder);
  const fs::path file = folder / "report.txt";
  WriteFile(file, "the previous report\r\n");
  const ino_t inode = StatusOf(file).inode;
  if (!SetAppendOnly(folder, true)) {
    GTEST_SKIP() << "no append-only folders here (the superuser on ext4, XFS, btrfs or tmpfs)";
  }
  for (const std::string text : {"км", "Вычислил:", "D"}) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(SaveReportFile(file, text));
  }
  // A new file takes its name once complete; saved again, it is written in place.
  EXPECT_NO_THROW(SaveReportFile(folder / "new.txt", "км"));
  EXPECT_NO_THROW(SaveReportFile(folder / "new.txt", "D"));
  const std::vector<std::string> entries = Entries(folder);
  ASSERT_TRUE(SetAppendOnly(folder, false));
  EXPECT_EQ(ReadFile(file), "D");
  EXPECT_EQ(StatusOf(file).inode, inode);
  EXPECT_EQ(entries, (std::vector<std::string>{"new.txt", "report.txt"}));
}

// Another program writing the file in place holds a lock on it: the save waits for the lock
// rather than writing the file at the same time, so that two saves leave one whole report.
TEST_F(ReportFileTest, SaveInPlaceWaitsForAnotherWritersLock) {
  const fs::path file = folder_ / "report.txt";
  WriteFile(file, "the previous report\r\n");
  fs::create_hard_link(file, folder_ / "copy.txt");
  const int holder = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(holder);  // the lock is the parent's open file description's, which this shares
    try {
      SaveReportFile(file, "км");
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::usleep(300000);
  EXPECT_EQ(ReadFile(file), "the previous report\r\n");  // not touched while the lock is held
  ::close(holder);
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(folder_ / "copy.txt"), "\xEA\xEC");
}

// ---- Links in /proc -----------------------------------------------------------------------------

// The kernel shows a deleted working folder as "/path/gone (deleted)": read as text, the link
// would lead into a folder of that name. Followed as the kernel follows it, it leads into the
// deleted folder, where no file can be made.
TEST_F(ReportFileTest, DeletedWorkingFolderThroughProcIsNoOtherFolder) {
  const fs::path gone = folder_ / "gone";
  const fs::path decoy = folder_ / "gone (deleted)";
  fs::create_directory(gone);
  fs::create_directory(decoy);
  const int status =
      SaveInChild([] { SaveReportFile("/proc/self/cwd/report.txt", "км"); },
                  [&] { return ::chdir(gone.c_str()) == 0 && ::rmdir(gone.c_str()) == 0; });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(fs::is_empty(decoy));
}

// /proc/PID/root of a process in another mount namespace leads to that namespace's files, which
// the link's text ("/") does not name: the report lands where the process sees the path.
TEST_F(ReportFileTest, RootOfAnotherMountNamespaceThroughProc) {
  const fs::path shared = folder_ / "shared";
  fs::create_directory(shared);
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // In its own mount namespace, with a file system of its own on `shared`.
    const bool set = ::unshare(CLONE_NEWNS) == 0 &&
                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     ::mount("kmscale-test", shared.c_str(), "tmpfs", 0, nullptr) == 0;
    const char answer = set ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(3);
    char go = 0;
    if (::read(done[0], &go, 1) != 1 || !set) ::_exit(set ? 3 : 4);
    ::_exit(ReadFile(shared / "report.txt") == "\xEA\xEC" ? 0 : 1);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  int status = -1;
  if (answer != 'y') {
    EXPECT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(other, &status, 0);
    GTEST_SKIP() << "no mount namespace of its own here";
  }
  const std::string path =
      "/proc/" + std::to_string(other) + "/root" + (shared / "report.txt").string();
  EXPECT_NO_THROW(SaveReportFile(path, "км"));
  EXPECT_EQ(::write(done[1], "x", 1), 1);
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not in the other namespace";
  EXPECT_TRUE(fs::is_empty(shared)) << "written in this namespace";
  for (const int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace kmscale
