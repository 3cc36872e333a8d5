// The status bar: panels, texts and their alignment, simple mode, placement and the grip.
#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class StatusBarTest : public ControlsTest {
 protected:
  // Defaults to a bar with a size grip and control id 9; the placement test shows the bar lays
  // itself out along the parent's bottom.
  HWND Bar(DWORD style = SBARS_SIZEGRIP) { return Create(STATUSCLASSNAME, "", style, RECT{0, 0, 10, 10}, 9); }
  // On an index the bar refuses, records a failed expectation and returns an all-zero rectangle.
  RECT PanelRect(HWND bar, int index) {
    RECT r{};
    EXPECT_TRUE(SendMessage(bar, SB_GETRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
    return r;
  }
};

TEST_F(StatusBarTest, SitsAlongTheBottomOfItsParentAndFollowsItsSize) {
  HWND bar = Bar();
  RECT parent{}, r{};
  GetClientRect(parent_, &parent);
  GetWindowRect(bar, &r);
  POINT origin{0, 0};
  ClientToScreen(parent_, &origin);
  // Compares against the parent's client origin in screen coordinates, so the bar's left edge sits
  // at client x 0 and its bottom on the client bottom.
  EXPECT_EQ(r.left - origin.x, 0);
  EXPECT_EQ(r.bottom - origin.y, parent.bottom);
  EXPECT_EQ(r.Width(), parent.Width());
  EXPECT_GT(r.Height(), 12);
  SetWindowPos(parent_, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
  // The bar is resized by sending it WM_SIZE directly, as a parent would forward it; only after
  // that does it follow the parent's new size.
  SendMessage(bar, WM_SIZE, 0, 0);
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.Width(), 500);
  EXPECT_EQ(r.bottom - origin.y, 200);
}

TEST_F(StatusBarTest, PartsEndAtTheirRightEdgesAndMinusOneReachesTheEdge) {
  // Style 0 has no grip, so the last panel can reach the client's right edge.
  HWND bar = Bar(0);
  const int edges[] = {100, 250, -1};
  ASSERT_TRUE(SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
  RECT client{};
  GetClientRect(bar, &client);
  EXPECT_EQ(PanelRect(bar, 0).right, 100);
  // Part 1 begins two pixels past part 0's right edge: 100 gives 102.
  EXPECT_EQ(PanelRect(bar, 1).left, 102);
  EXPECT_EQ(PanelRect(bar, 1).right, 250);
  EXPECT_EQ(PanelRect(bar, 2).right, client.right);
  int back[3] = {};
  // SB_GETPARTS returns the part count and copies the stored right edges back.
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(back)), 3);
  EXPECT_EQ(back[1], 250);
  RECT none{};
  // Only parts 0 to 2 exist, so index 3 gets no rectangle.
  EXPECT_FALSE(SendMessage(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&none)));
  EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges)));
  // Zero parts and 300 parts are both refused.
  EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 300, reinterpret_cast<LPARAM>(edges)));
}

TEST_F(StatusBarTest, TextsKeepTheirFlagsAndLengths) {
  HWND bar = Bar(0);
  const int edges[] = {150, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>("Музеев: 12")));
  EXPECT_FALSE(SendMessage(bar, SB_SETTEXT, 5, reinterpret_cast<LPARAM>("nowhere")));
  // LOWORD is the text's length in bytes: six Cyrillic letters at two bytes each plus ": 12" gives
  // 16. HIWORD carries the drawing flags given with SB_SETTEXT.
  const LRESULT length = SendMessage(bar, SB_GETTEXTLENGTH, 1, 0);
  EXPECT_EQ(LOWORD(length), std::string("Музеев: 12").size());
  EXPECT_EQ(HIWORD(length), SBT_POPOUT);
  // One byte longer than the text and filled with 'x', so a missing terminator would make the
  // string comparison fail.
  std::string buffer(LOWORD(length) + 1, 'x');
  SendMessage(bar, SB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer.data()));
  EXPECT_STREQ(buffer.c_str(), "Музеев: 12");
  // Window text maps to panel 0, which TextOf reads back.
  SetWindowText(bar, "первая");
  EXPECT_EQ(TextOf(bar), "первая");
}

TEST_F(StatusBarTest, TabsAlignThePiecesOfAPanelText) {
  HWND bar = Bar(0);
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("\t\tRIGHT"));
  const base::Surface32 right = ClientPixels(bar);
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("RIGHT"));
  const base::Surface32 left = ClientPixels(bar);
  // The ink of the first text lies in the right half, of the second in the left.
  const auto ink_x = [](const base::Surface32& s) {
    // Background colour, sampled at row 3 in the middle, above the text.
    const base::Bgra face = s.At(s.width() / 2, 3);
    int min_x = s.width(), max_x = -1;
    // Rows from 4 and columns 4 to width-4 skip the panel border, so only text pixels differ from
    // the face colour.
    for (int y = 4; y < s.height() - 2; ++y)
      for (int x = 4; x < s.width() - 4; ++x)
        if (s.At(x, y) != face) min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    return std::make_pair(min_x, max_x);
  };
  EXPECT_GT(ink_x(right).first, right.width() / 2);
  EXPECT_LT(ink_x(left).second, left.width() / 2);
}

TEST_F(StatusBarTest, SimpleModeShowsOnePanelAndKeepsThePanelTexts) {
  HWND bar = Bar(0);
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("panel"));
  SendMessage(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
  SendMessage(bar, SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("simple"));
  RECT client{};
  GetClientRect(bar, &client);
  // In simple mode panel 0 spans the whole client width.
  EXPECT_EQ(PanelRect(bar, 0).right, client.right);
  SendMessage(bar, SB_SIMPLE, FALSE, 0);
  // Leaving simple mode restores panel 0's own text, so the simple text was stored apart from it.
  EXPECT_EQ(TextOf(bar), "panel");
}

TEST_F(StatusBarTest, TheGripResizesOnlyAWindowThatCanBeResized) {
  HWND fixed_bar = Bar();
  RECT r{};
  GetWindowRect(fixed_bar, &r);
  // A point three pixels inside the bar's bottom-right corner, in screen coordinates as
  // WM_NCHITTEST expects.
  const LPARAM corner = MAKELPARAM(r.right - 3, r.bottom - 3);
  // While the parent cannot be resized, the grip corner is plain client area.
  EXPECT_EQ(SendMessage(fixed_bar, WM_NCHITTEST, 0, corner), HTCLIENT);
  std::vector<WPARAM> commands;
  // Records every WM_SYSCOMMAND the parent receives.
  TheParentLog().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_SYSCOMMAND) commands.push_back(wparam);
    return std::nullopt;
  };
  // Pressing the corner of a fixed parent sends the parent no command.
  SendMessage(fixed_bar, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, corner);
  EXPECT_TRUE(commands.empty());
  SetWindowLong(parent_, GWL_STYLE, GetWindowLong(parent_, GWL_STYLE) | LONG(WS_THICKFRAME));
  EXPECT_EQ(SendMessage(fixed_bar, WM_NCHITTEST, 0, corner), HTBOTTOMRIGHT);
  SendMessage(fixed_bar, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, corner);
  ASSERT_EQ(commands.size(), 1u);
  // The four low bits of a WM_SYSCOMMAND wParam are reserved by the system, so the command is
  // compared after masking them off.
  EXPECT_EQ(commands[0] & 0xFFF0, SC_SIZE);
  // The handler captures the local vector by reference, so it must be cleared before the vector
  // goes out of scope.
  TheParentLog().handler = nullptr;
}

}  // namespace
}  // namespace controlstest
