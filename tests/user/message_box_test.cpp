// The message box: captured through the reporter, and the platform's own box shown and
// dismissed by injected input while its modal loop runs.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

// Tests here may install an idle hook or a reporter; the destructor clears both so neither
// outlives its test.
class MessageBoxes : public UserTest {
 protected:
  ~MessageBoxes() override {
    user::SetIdleHook(nullptr);
    user::SetMessageBoxReporter(nullptr);
  }
  // The box window and the centre of its OK button on the screen.
  static HWND Box() { return FindWindow(user::kMessageBoxClass, nullptr); }
  // The point is centred horizontally and 12 + 23/2 = 23 pixels above the client bottom in integer
  // arithmetic, before conversion to screen coordinates. For example, bottom 120 gives y 97.
  static POINT OkButtonCentre(HWND box) {
    RECT client;
    GetClientRect(box, &client);
    POINT p{client.right / 2, client.bottom - 12 - 23 / 2};
    ClientToScreen(box, &p);
    return p;
  }
};

// With a reporter set, MessageBox returns the reporter's IDOK. A null caption is reported as
// "Error" and null text as an empty string.
TEST_F(MessageBoxes, ReporterReceivesTheRequest) {
  std::vector<user::MessageBoxRequest> seen;
  user::SetMessageBoxReporter([&](const user::MessageBoxRequest& r) {
    seen.push_back(r);
    return IDOK;
  });
  HWND owner = TopLevel({0, 0, 100, 100});
  EXPECT_EQ(MessageBox(owner, "Skin does not exists.", nullptr, MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Skin does not exists.");
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(seen[0].owner, owner);
  EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(seen[1].text, "");
}

TEST_F(MessageBoxes, ShownWithIconAndTextAndDismissedByClickingOk) {
  HWND owner = TopLevel({0, 0, 800, 600});
  user::PumpMessages();
  bool checked = false;
  int idle_rounds = 0;
  base::Surface32 shot;
  // The hook runs on each idle pass of the box's modal loop. The checked flag makes its checks and
  // injections happen once, at the first pass where the box exists.
  user::SetIdleHook([&] {
    ++idle_rounds;
    HWND box = Box();
    if (!box || checked) return;
    checked = true;
    shot = display_.Screenshot();
    EXPECT_FALSE(IsWindowEnabled(owner));  // modal: the owner is disabled meanwhile
    EXPECT_EQ(GetActiveWindow(), box);
    const POINT ok = OkButtonCentre(box);
    display_.InjectClick({5, 300});           // on the disabled owner: nothing reaches it
    display_.InjectClick({ok.x + 30, ok.y});  // beside the button: nothing happens
    display_.InjectButtonDown(ok);
    display_.InjectButtonUp(ok);
  });
  const int result = MessageBox(owner, "Ошибка загрузки скина: файл повреждён и не может быть прочитан.", "Ошибка",
                                MB_OK | MB_ICONERROR);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(TheLog().Count(owner, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Box(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // The picture had the red error disc and some dark text pixels.
  int red = 0, dark = 0;
  // Counts bright red pixels (r above 180, g and b below 60) and dark pixels (all three below 60)
  // across the whole screenshot.
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const base::Bgra p = shot.At(x, y);
      red += p.r > 180 && p.g < 60 && p.b < 60;
      dark += p.r < 60 && p.g < 60 && p.b < 60;
    }
  EXPECT_GT(red, 300);
  EXPECT_GT(dark, 50);
}

TEST_F(MessageBoxes, EnterEscapeAndSpaceDismissTheBox) {
  for (UINT key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
    bool pressed = false;
    // pressed resets each round and the hook is replaced, so each key is injected once into its
    // own box.
    user::SetIdleHook([&] {
      if (Box() && !pressed) {
        pressed = true;
        display_.InjectKey(key);
      }
    });
    EXPECT_EQ(MessageBox(nullptr, "Directory does not exists.", "Error", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_TRUE(pressed) << key;
    EXPECT_EQ(Box(), nullptr);
  }
}

TEST_F(MessageBoxes, WithNoInputEverArrivingTheBoxDoesNotHang) {
  // No hook is installed, so no input ever arrives, and the box must still end with IDOK.
  EXPECT_EQ(MessageBox(nullptr, "Loaded data is not a packed Tessera file", "Error", MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_EQ(Box(), nullptr);
}

TEST_F(MessageBoxes, AQuitPostedDuringTheBoxEndsItAndIsKeptForTheMainLoop) {
  // The quit is posted on every idle pass while the box exists. GetMessage then returns FALSE for
  // WM_QUIT and leaves its exit code 4 in wParam.
  user::SetIdleHook([&] {
    if (Box()) PostQuitMessage(4);
  });
  MessageBox(nullptr, "text", "caption", MB_OK | MB_ICONINFORMATION);
  user::SetIdleHook(nullptr);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
}  // namespace usertest
