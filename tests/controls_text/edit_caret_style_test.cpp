// What a painter working around the edit relies on: the modified flag after a programmatic
// set, a caret that lives only on the screen (never in a print or a picture read back from
// the window, no repaint per blink), and style changes that touch only the edit's own bits.
#include <functional>

#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

// Counts what reaches a subclassed control before its own procedure runs.
struct Seen {
  static inline WNDPROC next = nullptr;
  static inline int paints = 0;
  static inline int frame_calcs = 0;
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) ++paints;
    if (msg == WM_NCCALCSIZE) ++frame_calcs;
    return CallWindowProc(next, hwnd, msg, wparam, lparam);
  }
  static void Attach(HWND hwnd) {
    paints = frame_calcs = 0;
    next = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
};

class EditCaretStyleTest : public ControlsTest {
 protected:
  HWND Edit(const char* text, DWORD style = ES_AUTOHSCROLL) {
    return Create(WC_EDIT, text, style | WS_TABSTOP, RECT{10, 10, 210, 34}, 100, WS_EX_CLIENTEDGE);
  }
  HWND Memo(const char* text) {
    return Create(WC_EDIT, text, ES_MULTILINE | WS_VSCROLL, RECT{10, 40, 210, 120}, 101, WS_EX_CLIENTEDGE);
  }
  // The screen pixel at a client point of the control, as the display shows it.
  base::Bgra OnScreen(HWND hwnd, POINT client) {
    UpdateWindow(parent_);
    Pump();
    const POINT p = ScreenPoint(hwnd, client);
    return display_.Screenshot().At(p.x, p.y);
  }
  POINT CaretPoint() {
    POINT p{-1, -1};
    EXPECT_TRUE(GetCaretPos(&p));
    return POINT{p.x, p.y + 3};
  }
  void Blink() {
    display_.AdvanceClock(GetCaretBlinkTime() + 1);
    Pump();
  }
  base::Surface32 PrintedWindow(HWND hwnd) {
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, wr.Width(), wr.Height());
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    base::Surface32 out = *gdi::SurfaceOf(bitmap);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
  }
};

bool SamePixels(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

TEST_F(EditCaretStyleTest, ProgrammaticTextLeavesTheFieldUnmodified) {
  HWND edit = Edit("начало");
  Focus(edit);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool modified_after;
  };
  const Step steps[] = {
      {"created with text", [] {}, false},
      {"typed", [&] { Type("x"); }, true},
      {"set by the program after typing", [&] { SetWindowText(edit, "новый"); }, false},
      {"set to the same text", [&] { SetWindowText(edit, "новый"); }, false},
      {"replaced by the program", [&] { SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!")); }, true},
      {"flag cleared", [&] { SendMessage(edit, EM_SETMODIFY, FALSE, 0); }, false},
      {"deleted by a key", [&] { Key(VK_BACK); }, true},
      {"emptied by the program", [&] { SetWindowText(edit, ""); }, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0) != 0, step.modified_after) << step.what;
  }
}

TEST_F(EditCaretStyleTest, AChangeHandlerCannotLeaveASetTextModified) {
  HWND edit = Edit("");
  // A parent that types into the field while it hears of the set still sees a programmatic
  // set end unmodified: the set is the last word.
  TheParentLog().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_COMMAND && HIWORD(wparam) == EN_CHANGE) SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    return std::nullopt;
  };
  SetWindowText(edit, "каталог");
  EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), 0);
}

TEST_F(EditCaretStyleTest, TheCaretFollowsThePositionWhileFocusedAndGoesWithTheFocus) {
  HWND edit = Edit("Музей истории");
  POINT p{};
  EXPECT_FALSE(GetCaretPos(&p));  // no focus, no caret
  Focus(edit);
  const auto expect_at_caret = [&](const char* what) {
    const DWORD caret = SelectionOf(edit).second;
    const LRESULT at = SendMessage(edit, EM_POSFROMCHAR, caret, 0);
    POINT got{};
    ASSERT_TRUE(GetCaretPos(&got)) << what;
    EXPECT_EQ(got.x, std::int16_t(LOWORD(at))) << what;
    EXPECT_EQ(got.y, std::int16_t(HIWORD(at))) << what;
  };
  expect_at_caret("focused");
  Key(VK_END);
  expect_at_caret("end");
  Type("ский край и его люди");  // scrolls sideways
  expect_at_caret("typed past the edge");
  Key(VK_HOME);
  expect_at_caret("home");
  SendMessage(edit, EM_SETSEL, 3, 3);
  expect_at_caret("set by the program");
  HWND other = Edit("");
  Focus(other);
  EXPECT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.y, std::int16_t(HIWORD(SendMessage(other, EM_POSFROMCHAR, 0, 0))));
  DestroyWindow(other);
  Pump();
  EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(EditCaretStyleTest, AMemoCaretMovesWithTheView) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "строка " + std::to_string(i) + "\r\n";
  HWND memo = Memo(text.c_str());
  Focus(memo);
  SendMessage(memo, EM_SETSEL, 0, 0);
  POINT before{};
  ASSERT_TRUE(GetCaretPos(&before));
  SendMessage(memo, EM_LINESCROLL, 0, 2);
  POINT after{};
  ASSERT_TRUE(GetCaretPos(&after));
  const int line_height = std::int16_t(HIWORD(SendMessage(memo, EM_POSFROMCHAR, 0, 0)));
  EXPECT_EQ(after.y, line_height);  // the caret's line is now two rows above the top
  EXPECT_LT(after.y, before.y);
}

TEST_F(EditCaretStyleTest, TheCaretIsOnTheScreenButNeverInAPrintOrACapture) {
  HWND edit = Edit("музей");
  Focus(edit);
  Key(VK_HOME);
  const POINT caret = CaretPoint();
  // The screen shows the caret blinking.
  const base::Bgra on = OnScreen(edit, caret);
  Blink();
  const base::Bgra off = OnScreen(edit, caret);
  EXPECT_NE(on, off);
  // Whatever phase the blink is in, the pictures taken of the window are the same.
  struct Picture {
    const char* what;
    std::function<base::Surface32()> take;
  };
  const Picture pictures[] = {
      {"WM_PRINTCLIENT", [&] { return PrintedClient(edit); }},
      {"WM_PRINT", [&] { return PrintedWindow(edit); }},
      {"window capture", [&] {
         base::Surface32 s;
         user::CaptureWindow(edit, &s);
         return s;
       }},
  };
  for (const Picture& picture : pictures) {
    std::vector<base::Surface32> phases;
    for (int i = 0; i < 2; ++i) {
      phases.push_back(picture.take());
      Blink();
    }
    EXPECT_TRUE(SamePixels(phases[0], phases[1])) << picture.what;
  }
  // And the field's own picture at the caret is the background, not the caret.
  const base::Surface32 printed = PrintedClient(edit);
  EXPECT_EQ(printed.At(caret.x, caret.y), (base::Bgra{255, 255, 255, 255}));
}

TEST_F(EditCaretStyleTest, BlinkingRepaintsNothing) {
  HWND edit = Edit("текст");
  Focus(edit);
  Pump();
  Seen::Attach(edit);
  for (int i = 0; i < 6; ++i) Blink();
  EXPECT_EQ(Seen::paints, 0);
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Seen::next));
}

TEST_F(EditCaretStyleTest, StyleChangesTouchOnlyTheEditsOwnBits) {
  std::string long_text;
  for (int i = 0; i < 30; ++i) long_text += "строка " + std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    const char* text;
    DWORD clear;
    DWORD set;
    bool bar_after;
  };
  const Case cases[] = {
      {"bar cleared around a frame calculation", long_text.c_str(), WS_VSCROLL, 0, false},
      {"bar set on a memo that fits", "коротко", 0, WS_VSCROLL, true},
      {"a window bit beside the bar", long_text.c_str(), 0, WS_BORDER, true},
  };
  for (const Case& c : cases) {
    HWND memo = Memo(c.text);
    Seen::Attach(memo);
    const LONG style = GetWindowLong(memo, GWL_STYLE);
    SetWindowLong(memo, GWL_STYLE, (style & ~LONG(c.clear)) | LONG(c.set));
    Pump();
    EXPECT_EQ((GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL) != 0, c.bar_after) << c.what;
    EXPECT_EQ(Seen::frame_calcs, 0) << c.what;  // no frame recalculation of its own
    SetWindowLongPtr(memo, GWL_STYLE, style);
    SetWindowLongPtr(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Seen::next));
    DestroyWindow(memo);
  }
}

TEST_F(EditCaretStyleTest, AlignmentBitsTakeEffectAtOnce) {
  HWND edit = Edit("abc", 0);
  const auto left_of_text = [&] { return int(std::int16_t(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0)))); };
  const int left = left_of_text();
  const LONG style = GetWindowLong(edit, GWL_STYLE);
  SetWindowLong(edit, GWL_STYLE, style | LONG(ES_CENTER));
  const int centred = left_of_text();
  SetWindowLong(edit, GWL_STYLE, style | LONG(ES_RIGHT));
  const int right = left_of_text();
  EXPECT_LT(left, centred);
  EXPECT_LT(centred, right);
  // The picture follows without any other nudge.
  const base::Surface32 shown = ClientPixels(edit);
  const base::Surface32 printed = PrintedClient(edit);
  EXPECT_TRUE(SamePixels(shown, printed));
}

}  // namespace
}  // namespace controlstest
