// A folder held open by the command that writes into it: its files go to it whatever becomes of
// its path meanwhile.
#include "platform/output_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixtures/test_files.h"
#include "platform/absolute_path.h"
#include "platform/file_identity.h"
#include "platform/file_removal.h"
#include "platform/file_writer.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::ReadFile;
using test_files::WriteFile;

class OutputFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kmscale-output-folder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "a");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

// The folder renamed and another made at its path, or its link switched to another: the files
// are made, compared and removed in the folder that was opened.
TEST_F(OutputFolderTest, ItsFilesGoToTheFolderItOpened) {
  fs::create_directory_symlink(root_ / "a", root_ / "link");
  struct Case {
    const char* name;
    const char* path;   // the folder's path as the command is given it
    const char* moved;  // where the folder opened is then
  };
  const Case cases[] = {
      {"renamed, another folder in its place", "a", "a-renamed"},
      {"its link switched to another folder", "link", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (root_ / c.path).string();
    const OutputFolder folder(path);
    ASSERT_TRUE(folder.valid());
    WriteFileSafely(folder, "before.txt", "1");
    if (c.moved != std::string("a")) {
      fs::rename(root_ / "a", root_ / c.moved);
      fs::create_directory(root_ / "a");
    } else {
      fs::create_directory(root_ / "b");
      fs::create_directory_symlink(root_ / "b", root_ / "next");
      fs::rename(root_ / "next", root_ / "link");
    }
    WriteFileSafely(folder, "after.txt", "2");
    EXPECT_EQ(folder.Shown("after.txt"), AbsolutePath(path + "/after.txt"));
    const fs::path opened = root_ / c.moved;
    EXPECT_EQ(ReadFile(opened / "after.txt"), "2");
    EXPECT_TRUE(Entries(root_ / c.path).empty());
    WriteFile(root_ / "table.csv", "x");
    fs::create_hard_link(root_ / "table.csv", opened / "table.csv");
    EXPECT_TRUE(SameOutputFile((root_ / "table.csv").string(), folder, "table.csv"));
    EXPECT_FALSE(SameOutputFile((root_ / "table.csv").string(), folder, "before.txt"));
    EXPECT_EQ(RemoveFile(folder, "before.txt"), Removal::kRemoved);
    EXPECT_EQ(RemoveFile(folder, "before.txt"), Removal::kNothing);
    EXPECT_EQ(Entries(opened), (std::vector<std::string>{"after.txt", "table.csv"}));
    fs::remove_all(root_ / "a");
    fs::remove_all(root_ / "a-renamed");
    fs::remove_all(root_ / "b");
    fs::remove(root_ / "table.csv");
    fs::remove(root_ / "link");
    fs::create_directory(root_ / "a");
    fs::create_directory_symlink(root_ / "a", root_ / "link");
  }
}

TEST_F(OutputFolderTest, NoFolderThere) {
  WriteFile(root_ / "file", "x");
  for (const char* path : {"missing", "file", "a/missing"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(OutputFolder((root_ / path).string()).valid());
  }
  EXPECT_TRUE(OutputFolder("").valid());
}

}  // namespace
}  // namespace kmscale
