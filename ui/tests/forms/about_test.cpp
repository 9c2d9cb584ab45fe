// The about window on every backend: hidden until About, shown modeless, hidden by its close
// button and shown again.
#include "ui/tests/forms/forms_fixture.h"

namespace kmscale::forms_test {
namespace {

using AboutTest = FormsTest;
using hooks::Key;

TEST_F(AboutTest, AboutShowsItAndItsCloseButtonHidesIt) {
  EXPECT_FALSE(About().Visible());
  Main().N3.Click();
  hooks::ProcessEvents();
  EXPECT_TRUE(About().Visible());
  EXPECT_EQ(About().Caption(), "О прогамме ");
  EXPECT_EQ(About().Label1.Caption(), "Разработчик : Зарник");
  EXPECT_EQ(About().Label2.Caption(), "Версия : 2.0");
  EXPECT_EQ(About().Label3.Caption(), "12.05.05");
  EXPECT_EQ(About().Label4.Caption(), "Тальвер");
  EXPECT_EQ(About().BitBtn1.Caption(), "&Close");
  // About again: still the one window, shown.
  Main().N3.Click();
  hooks::ProcessEvents();
  EXPECT_TRUE(About().Visible());
  About().BitBtn1.Click();
  hooks::ProcessEvents();
  EXPECT_FALSE(About().Visible());
  EXPECT_TRUE(Main().Visible());
}

TEST_F(AboutTest, KeysOnTheFocusedCloseButton) {
  const struct {
    const char* name;
    Key key;
    bool hides;
  } keys[] = {
      {"Enter", Key::Enter, true}, {"Space", Key::Space, true}, {"Escape", Key::Escape, false}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    ASSERT_TRUE(hooks::ShowActive(About()));
    EXPECT_TRUE(About().BitBtn1.Focused());
    hooks::PressKey(key.key);
    hooks::ProcessEvents();
    EXPECT_EQ(About().Visible(), !key.hides);
    About().Close();
    hooks::ProcessEvents();
  }
}

TEST_F(AboutTest, MainWindowWorksWhileItIsShown) {
  Main().N3.Click();
  hooks::ProcessEvents();
  Main().Button1.Click();
  EXPECT_TRUE(Main().Memo1.Text().ends_with("Проверил:\r\n"));
  Main().Button2.Click();
  EXPECT_EQ(Main().Memo1.Text(), "");
  EXPECT_TRUE(About().Visible());
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace kmscale::forms_test
