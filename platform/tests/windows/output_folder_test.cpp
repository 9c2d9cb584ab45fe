// A folder held open by the command that writes into it: it cannot be renamed, moved or removed
// meanwhile, and its files go to it.
#include "platform/output_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fixtures/test_files.h"
#include "platform/absolute_path.h"
#include "platform/file_errors.h"
#include "platform/file_identity.h"
#include "platform/file_removal.h"
#include "platform/file_writer.h"

namespace kmscale {
namespace {

namespace fs = std::filesystem;
using test_files::Entries;
using test_files::Path;
using test_files::ReadFile;
using test_files::Utf8;
using test_files::WriteFile;

TEST(OutputFolderTest, TheHeldFolderStaysWhereItIs) {
  const std::uint64_t unique = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
  const fs::path root = fs::temp_directory_path() / Path("kmscale-папка-" + std::to_string(unique));
  const fs::path held = root / "a";
  fs::create_directories(held);
  {
    const OutputFolder folder(Utf8(held));
    ASSERT_TRUE(folder.valid());
    WriteFileSafely(folder, "Километр.txt", "1");
    EXPECT_EQ(ReadFile(held / Path("Километр.txt")), "1");
    EXPECT_EQ(folder.Shown("x.txt"), AbsolutePath(Utf8(held) + "/x.txt"));
    WriteFile(root / "table.csv", "x");
    EXPECT_TRUE(SameOutputFile(Utf8(held / Path("Километр.txt")), folder, "Километр.txt"));
    EXPECT_FALSE(SameOutputFile(Utf8(root / "table.csv"), folder, "Километр.txt"));
    EXPECT_EQ(RemoveFile(folder, "Километр.txt"), Removal::kRemoved);
    EXPECT_EQ(RemoveFile(folder, "Километр.txt"), Removal::kNothing);
    EXPECT_TRUE(Entries(held).empty());
    // Windows refuses to move a folder held without the sharing that allows it; where the move
    // is made all the same (wine makes it), no file goes to another folder at its path.
    if (::MoveFileW(held.c_str(), (root / "b").c_str())) {
      fs::create_directory(held);
      EXPECT_THROW(WriteFileSafely(folder, "after.txt", "2"), EFCreateError);
      EXPECT_TRUE(Entries(held).empty());
      fs::remove(held);
      ASSERT_TRUE(::MoveFileW((root / "b").c_str(), held.c_str()));
    }
  }
  // Let go, it may be moved.
  EXPECT_TRUE(::MoveFileW(held.c_str(), (root / "b").c_str()));
  EXPECT_FALSE(OutputFolder(Utf8(held)).valid());
  EXPECT_FALSE(OutputFolder(Utf8(root / "table.csv")).valid());
  fs::remove_all(root);
}

}  // namespace
}  // namespace kmscale
