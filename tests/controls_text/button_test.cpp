// The push button: the pushed state under the mouse and keys, clicks, owner drawing.
#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class ButtonTest : public ControlsTest {
 protected:
  // Every button gets ID 7 and a 100x26 client area at (20,20) in the parent; the owner-draw test
  // checks both numbers.
  HWND Button(DWORD style = BS_PUSHBUTTON, const char* text = ">>") {
    return Create(WC_BUTTON, text, style | WS_TABSTOP, RECT{20, 20, 120, 46}, 7);
  }
  // Only the pushed bit of BM_GETSTATE counts.
  bool Pushed(HWND b) { return SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED; }
};

TEST_F(ButtonTest, PushedWhileHeldAndOnlyWhileThePointerIsOver) {
  HWND b = Button();
  // (50,13) is the middle of the 100x26 button.
  display_.InjectButtonDown(ScreenPoint(b, POINT{50, 13}));
  Pump();
  EXPECT_TRUE(Pushed(b));
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  // x = 150 lies past the button's right edge; capture keeps sending the moves to it.
  display_.InjectPointerMove(ScreenPoint(b, POINT{150, 13}));
  Pump();
  EXPECT_FALSE(Pushed(b));
  display_.InjectPointerMove(ScreenPoint(b, POINT{60, 10}));
  Pump();
  EXPECT_TRUE(Pushed(b));
  // Holding the button sends no click.
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 0);
  display_.InjectButtonUp(ScreenPoint(b, POINT{60, 10}));
  Pump();
  EXPECT_FALSE(Pushed(b));
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(TheParentLog().Count(BN_CLICKED), 1);
  EXPECT_EQ(TheParentLog().Of(BN_CLICKED)[0].id, 7);
}

TEST_F(ButtonTest, ReleasingOutsideDoesNotClick) {
  HWND b = Button();
  display_.InjectButtonDown(ScreenPoint(b, POINT{50, 13}));
  // y = 90 is below the 26-pixel button. All three events are queued before one pump, so their
  // order alone decides the result.
  display_.InjectPointerMove(ScreenPoint(b, POINT{50, 90}));
  display_.InjectButtonUp(ScreenPoint(b, POINT{50, 90}));
  Pump();
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 0);
  EXPECT_FALSE(Pushed(b));
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndEnterAtOnce) {
  HWND b = Button();
  Focus(b);
  display_.InjectKeyDown(VK_SPACE);
  Pump();
  EXPECT_TRUE(Pushed(b));
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 0);
  display_.InjectKeyUp(VK_SPACE);
  Pump();
  EXPECT_FALSE(Pushed(b));
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 1);
  // Key presses and releases in one step; Enter's click is counted straight away.
  Key(VK_RETURN);
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 2);
  // Space let go after the focus moved away clicks nothing.
  HWND other = Button(BS_PUSHBUTTON, "other");
  // `b` still has the focus here, because creating `other` did not move it.
  display_.InjectKeyDown(VK_SPACE);
  Pump();
  Focus(other);
  display_.InjectKeyUp(VK_SPACE);
  Pump();
  EXPECT_FALSE(Pushed(b));
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 2);
}

TEST_F(ButtonTest, ADisabledButtonNeverClicks) {
  HWND b = Button();
  EnableWindow(b, FALSE);
  // Both the mouse and BM_CLICK must be ignored while disabled; after enabling, BM_CLICK alone
  // clicks once.
  Click(b, POINT{50, 13});
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 0);
  EnableWindow(b, TRUE);
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_EQ(TheParentLog().Count(BN_CLICKED), 1);
}

TEST_F(ButtonTest, OwnerDrawAsksTheParentWithTheState) {
  HWND b = Button(BS_OWNERDRAW);
  // The repaint makes the button send WM_DRAWITEM, and ParentProc copies each one into draw_items.
  InvalidateRect(b, nullptr, FALSE);
  UpdateWindow(b);
  ASSERT_FALSE(TheParentLog().draw_items.empty());
  DRAWITEMSTRUCT plain = TheParentLog().draw_items.back();
  EXPECT_EQ(plain.CtlType, ODT_BUTTON);
  EXPECT_EQ(plain.CtlID, 7u);
  EXPECT_EQ(plain.hwndItem, b);
  EXPECT_EQ(plain.itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(plain.rcItem, (RECT{0, 0, 100, 26}));
  display_.InjectButtonDown(ScreenPoint(b, POINT{50, 13}));
  Pump();
  UpdateWindow(b);
  const DRAWITEMSTRUCT pressed = TheParentLog().draw_items.back();
  EXPECT_TRUE(pressed.itemState & ODS_SELECTED);
  EXPECT_TRUE(pressed.itemState & ODS_FOCUS);
}

TEST_F(ButtonTest, TheFaceComesFromTheParentsBrushAndPressingShiftsTheCaption) {
  HWND b = Button(BS_PUSHBUTTON, "Кнопка");
  HBRUSH brush = CreateSolidBrush(RGB(250, 240, 10));
  // The parent answers WM_CTLCOLORBTN with the yellow brush; other messages fall through to the
  // usual logging.
  TheParentLog().handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CTLCOLORBTN) return reinterpret_cast<LRESULT>(brush);
    return std::nullopt;
  };
  InvalidateRect(b, nullptr, FALSE);
  const base::Surface32 up = ClientPixels(b);
  // Bgra lists blue, green, red, alpha, so RGB(250,240,10) reads back as {10,240,250,255}; (50,3)
  // is face above the caption.
  EXPECT_EQ(up.At(50, 3), (base::Bgra{10, 240, 250, 255}));
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(Pushed(b));
  const base::Surface32 down = ClientPixels(b);
  int differing = 0;
  for (int y = 0; y < up.height(); ++y)
    for (int x = 0; x < up.width(); ++x) differing += up.At(x, y) != down.At(x, y);
  // More than 20 pixels must change between the up and down pictures.
  EXPECT_GT(differing, 20);
  // The handler holds `brush` by reference, so it is cleared before the brush is deleted.
  TheParentLog().handler = nullptr;
  DeleteObject(brush);
}

}  // namespace
}  // namespace controlstest
