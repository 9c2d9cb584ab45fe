// Save on every backend: the dialog's name and entry carried from one save to the next, the
// file's bytes, and a file that cannot be made shown in the error box.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/test_files.h"
#include "text/windows1251.h"
#include "ui/tests/forms/forms_fixture.h"

namespace kmscale::forms_test {
namespace {

namespace fs = std::filesystem;
using test_files::Path;
using test_files::Utf8;

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "(no file)";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class SaveTest : public FormsTest {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kmscale-save-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    ASSERT_TRUE(fs::create_directories(folder_));
    FormsTest::SetUp();
  }
  void TearDown() override {
    FormsTest::TearDown();
    // The dialog may have made the folder of the chosen file the current one (Windows' dialog
    // does), and a current folder cannot be removed there.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder_);
  }

  std::string InFolder(const std::string& name) { return Utf8(folder_ / Path(name)); }
  void Choose(const std::string& path, int entry = 1) { choice_ = {{path, entry}}; }
  std::vector<std::string> FilesInFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(Utf8(entry.path().filename()));
    }
    return names;
  }

  fs::path folder_;
};

TEST_F(SaveTest, ComputedReportSavedAsWindows1251) {
  Main().Button1.Click();
  const std::string path = InFolder("Километр.txt");
  Choose(path);
  Main().N2.Click();
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(dialogs_.size(), 1u);
  // The designed name and the first entry.
  EXPECT_TRUE(dialogs_[0].FileName.ends_with("Километр.txt"));
  EXPECT_EQ(dialogs_[0].FilterIndex, 1);
  const std::string bytes = FileBytes(Path(path));
  const std::string text = Joined(ReportLines());
  EXPECT_TRUE(bytes == ToWindows1251(text));
  // One byte a character, Cyrillic in the code page, no byte-order mark, CR LF at the end.
  const auto characters = std::count_if(text.begin(), text.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
  });
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(characters));
  EXPECT_TRUE(bytes.starts_with("\xD0\xE0\xF1\xF7\xE5\xF2 "));            // "Расчет "
  EXPECT_TRUE(bytes.ends_with("\xCF\xF0\xEE\xE2\xE5\xF0\xE8\xEB:\r\n"));  // "Проверил:"
  EXPECT_EQ(Main().SaveDialog1.FileName(), path);
}

// The dialog is modal to the whole program: with the about window shown, neither form takes
// input while it is open, and both do again once it is closed, whether by OK or Cancel.
TEST_F(SaveTest, NeitherFormTakesInputWhileTheDialogIsOpen) {
  Main().N3.Click();
  hooks::ProcessEvents();
  ASSERT_TRUE(About().Visible());
  ASSERT_TRUE(hooks::ShowActive(Main()));
  Choose(InFolder("report.txt"));
  Main().N2.Click();
  choice_.reset();
  Main().N2.Click();
  ASSERT_EQ(inputWhileSaving_.size(), 2u);
  for (const auto& [main, about] : inputWhileSaving_) {
    EXPECT_FALSE(main);
    EXPECT_FALSE(about);
  }
  EXPECT_TRUE(hooks::TakesInput(Main()));
  EXPECT_TRUE(hooks::TakesInput(About()));
  EXPECT_TRUE(About().Visible());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveTest, CancelWritesNothingAndKeepsTheNameAndTheEntry) {
  Main().Memo1.AppendLine("x");
  Main().N2.Click();
  EXPECT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(FilesInFolder().empty());
  EXPECT_EQ(Main().SaveDialog1.FileName(), "Километр.txt");
  EXPECT_EQ(Main().SaveDialog1.FilterIndex(), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveTest, NextSaveOffersThePathAndTheEntry) {
  const std::string path = InFolder("first.txt");
  Choose(path, 2);
  Main().N2.Click();
  EXPECT_EQ(Main().SaveDialog1.FileName(), path);
  EXPECT_EQ(Main().SaveDialog1.FilterIndex(), 2);
  choice_.reset();
  Main().N2.Click();  // cancelled
  ASSERT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(dialogs_[1].FileName, path);
  EXPECT_EQ(dialogs_[1].FilterIndex, 2);
  EXPECT_EQ(Main().SaveDialog1.FileName(), path);
}

TEST_F(SaveTest, NameUsedAsTypedWhateverTheEntry) {
  const struct {
    const char* name;
    int entry;
  } cases[] = {{"Километр.txt", 2}, {"report", 1}, {"report", 2}, {"report", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", entry " + std::to_string(c.entry));
    Main().Memo1.Clear();
    Main().Memo1.AppendLine("x");
    Choose(InFolder(c.name), c.entry);
    Main().N2.Click();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{c.name});
    EXPECT_EQ(FileBytes(Path(InFolder(c.name))), "x\r\n");
    EXPECT_EQ(Main().SaveDialog1.FilterIndex(), c.entry);
    fs::remove(Path(InFolder(c.name)));
  }
}

// The text as the user left it: a last line typed without Enter is saved without a line break.
TEST_F(SaveTest, LastLineTypedWithoutEnter) {
  Main().Memo1.AppendLine("Вычислил:");
  Main().Memo1.SetFocus();
  hooks::TypeText("Иванов");
  Choose(InFolder("a.txt"));
  Main().N2.Click();
  EXPECT_EQ(FileBytes(Path(InFolder("a.txt"))),
            "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB:\r\n\xC8\xE2\xE0\xED\xEE\xE2");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveTest, ExistingFileReplacedWhollyAndAnEmptyReportGivesAnEmptyFile) {
  Choose(InFolder("empty.txt"));
  Main().N2.Click();
  EXPECT_EQ(FileBytes(Path(InFolder("empty.txt"))), "");
  const std::string path = InFolder("report.txt");
  std::ofstream(Path(path), std::ios::binary) << std::string(100000, 'z');
  Main().Memo1.AppendLine("one");
  Choose(path);
  Main().N2.Click();
  EXPECT_EQ(FileBytes(Path(path)), "one\r\n");
  Main().Memo1.AppendLine("two");
  Main().N2.Click();
  EXPECT_EQ(FileBytes(Path(path)), "one\r\ntwo\r\n");
  Main().Button2.Click();
  Main().N2.Click();
  EXPECT_EQ(FileBytes(Path(path)), "");
  EXPECT_TRUE(boxes_.empty());
}

// A folder that does not exist: without the option that makes it check the path, the dialog hands
// it over as typed, and the writer cannot make the file.
TEST_F(SaveTest, FileThatCannotBeMadeShowsTheErrorBox) {
  const std::string missing = Utf8(folder_ / "missing" / "a.txt");
  Main().Memo1.AppendLine("x");
  Choose(missing);
  Main().N2.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, "Cannot create file " + missing + ".");
  EXPECT_EQ(boxes_[0].Title, toolkit::Application::Instance().Title());
  EXPECT_TRUE(FilesInFolder().empty());
  EXPECT_EQ(Main().Memo1.Text(), "x\r\n");
  // The failed path is offered again.
  EXPECT_EQ(Main().SaveDialog1.FileName(), missing);
}

}  // namespace
}  // namespace kmscale::forms_test
