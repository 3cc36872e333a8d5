// The default scroll bars of the non-client area: thumb arithmetic, the plain look, and a
// memo-like window scrolled by arrow clicks, held arrows on the virtual clock, page clicks
// and a thumb drag.
#include <cstdlib>

#include "platform/user/nonclient_scrollbar.h"
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using ScrollBars = UserTest;

// The window a memo would be: it moves its position as its bar asks and redraws the bar.
// nTrackPos is read while the thumb is dragged, as programs do.
std::vector<int>& TrackPositionsSeen() {
  static std::vector<int> seen;
  return seen;
}

std::optional<LRESULT> ScrollLikeAMemo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM) {
  if (msg != WM_VSCROLL && msg != WM_HSCROLL) return std::nullopt;
  const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd, bar, &si);
  int pos = si.nPos;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= int(si.nPage); break;
    case SB_PAGEDOWN: pos += int(si.nPage); break;
    case SB_THUMBTRACK: TrackPositionsSeen().push_back(si.nTrackPos); pos = si.nTrackPos; break;
    case SB_THUMBPOSITION: pos = HIWORD(wparam); break;
    default: return 0;
  }
  SetScrollPos(hwnd, bar, pos, TRUE);
  return 0;
}

void SetRange(HWND hwnd, int bar, int min, int max, UINT page, int pos, UINT extra = 0) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | extra;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, TRUE);
}

using Command = std::pair<WORD, int>;  // SB_ code, position word

std::vector<Command> Commands(HWND hwnd, UINT msg = WM_VSCROLL) {
  std::vector<Command> out;
  for (const Logged& e : TheLog().Of(msg)) {
    EXPECT_EQ(e.hwnd, hwnd);
    EXPECT_EQ(e.lparam, 0);
    out.emplace_back(LOWORD(e.wparam), int(HIWORD(e.wparam)));
  }
  return out;
}

// A 200 x 150 pop-up at (100, 100) with a vertical bar over 0..99, page 10: the bar is
// x 283..299 on the screen, arrows 17 px, track 116 px, thumb 12 px moving over 104 px.
class Memo : public ScrollBars {
 protected:
  Memo() {
    TheLog().handler = ScrollLikeAMemo;
    TrackPositionsSeen().clear();
    memo_ = TopLevel({100, 100, 300, 250}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SetRange(memo_, SB_VERT, 0, 99, 10, 0);
    user::PumpMessages();
    TheLog().Clear();
  }
  static constexpr int kBarX = 291;
  static POINT AtBar(int y_in_bar) { return POINT{kBarX, 100 + y_in_bar}; }
  int Pos() const { return GetScrollPos(memo_, SB_VERT); }

  HWND memo_;
};

TEST_F(ScrollBars, ThumbGeometryFollowsWin32Arithmetic) {
  struct Case {
    int height, min, max;
    UINT page;
    int pos;
    UINT extra;
    int arrow, thumb_top, thumb_bottom;
  };
  const Case cases[] = {
      {150, 0, 99, 10, 0, 0, 17, 17, 29},          // thumb = 116 * 10 / 100 rounded
      {150, 0, 99, 10, 90, 0, 17, 121, 133},       // last position: thumb against the arrow
      {150, 0, 99, 10, 45, 0, 17, 69, 81},         // 104 * 45 / 90
      {150, 0, 999, 1, 500, 0, 17, 71, 79},        // tiny page: the minimum thumb of 8
      {150, 0, 100, 0, 50, 0, 17, 67, 84},         // no page: a square thumb, 99 * 50 / 100 rounded up
      {150, -50, 49, 10, -50, 0, 17, 17, 29},      // a range below zero
      {50, 0, 99, 10, 90, 0, 17, 25, 33},          // short track: the minimum thumb still moves
      {40, 0, 99, 10, 0, 0, 17, 0, 0},             // no room for the minimum thumb
      {36, 0, 99, 10, 0, 0, 16, 0, 0},             // shorter than two arrows and 4: squeezed arrows
      {150, 0, 9, 10, 0, SIF_DISABLENOSCROLL, 17, 0, 0},  // the range fits: disabled, no thumb
  };
  for (const Case& c : cases) {
    HWND w = TopLevel({0, 0, 100, c.height}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SetRange(w, SB_VERT, c.min, c.max, c.page, c.pos, c.extra);
    SCROLLBARINFO info;
    ASSERT_TRUE(GetScrollBarInfo(w, OBJID_VSCROLL, &info));
    EXPECT_EQ(info.rcScrollBar, (RECT{83, 0, 100, c.height})) << c.height;
    EXPECT_EQ(info.dxyLineButton, c.arrow) << c.height << " " << c.max << " " << c.pos;
    EXPECT_EQ(info.xyThumbTop, c.thumb_top) << c.height << " " << c.max << " " << c.pos;
    EXPECT_EQ(info.xyThumbBottom, c.thumb_bottom) << c.height << " " << c.max << " " << c.pos;
    DestroyWindow(w);
  }
}

TEST_F(ScrollBars, ThumbPositionAndValueAreInverseWhereverPixelsSuffice) {
  using namespace user::internal;
  struct Range { int min, max; UINT page; int length; };
  const Range ranges[] = {{0, 99, 10, 150}, {-50, 49, 10, 400}, {0, 40, 0, 300}, {5, 25, 3, 117}, {0, 1000, 100, 1200}};
  for (const Range& r : ranges) {
    ScrollBar info;
    info.min = r.min;
    info.max = r.max;
    info.page = r.page;
    int last_thumb = -1;
    for (int pos = r.min; pos <= ScrollMaxPos(info); ++pos) {
      info.pos = pos;
      int arrow = 0, thumb = 0, size = 0;
      ThumbGeometry(info, r.length, 17, false, &arrow, &thumb, &size);
      ASSERT_GT(size, 0);
      EXPECT_GT(thumb, last_thumb) << "thumb must advance with the position";
      last_thumb = thumb;
      EXPECT_EQ(ThumbValue(info, r.length, 17, thumb), pos) << r.max << " at " << pos;
    }
    // Past either end of the track the value stays within the range.
    EXPECT_EQ(ThumbValue(info, r.length, 17, -1000), r.min);
    EXPECT_EQ(ThumbValue(info, r.length, 17, 100000), ScrollMaxPos(info));
  }
}

TEST_F(Memo, ArrowClicksScrollByALineAndEndTheScroll) {
  display_.InjectClick(AtBar(141));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(Pos(), 1);
  TheLog().Clear();
  display_.InjectClick(AtBar(8));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(Pos(), 0);
  // The press and release belong to the bar: the window's own mouse handling sees neither.
  EXPECT_EQ(TheLog().Count(memo_, WM_LBUTTONUP), 0);
  EXPECT_EQ(TheLog().Count(memo_, WM_NCLBUTTONUP), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Memo, AHeldArrowRepeatsAfterTheFirstDelayWhileThePointerStaysOnIt) {
  auto lines = [&] { return TheLog().Count(memo_, WM_VSCROLL); };
  display_.InjectButtonDown(AtBar(141));
  user::PumpMessages();
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(GetCapture(), memo_);
  const struct { DWORD sleep; int total; } steps[] = {{199, 1}, {1, 2}, {49, 2}, {1, 3}, {50, 4}, {50, 5}};
  for (const auto& step : steps) {
    Sleep(step.sleep);
    user::PumpMessages();
    EXPECT_EQ(lines(), step.total) << "after sleeping " << step.sleep;
  }
  // Off the arrow the repeat pauses; back on it, it goes on.
  display_.InjectPointerMove(AtBar(100));
  for (int i = 0; i < 3; ++i) {
    Sleep(50);
    user::PumpMessages();
  }
  EXPECT_EQ(lines(), 5);
  display_.InjectPointerMove(AtBar(140));
  Sleep(50);
  user::PumpMessages();
  EXPECT_EQ(lines(), 6);
  display_.InjectButtonUp(AtBar(140));
  Sleep(500);
  user::PumpMessages();
  EXPECT_EQ(Pos(), 6);
  std::vector<Command> expected(6, Command{SB_LINEDOWN, 0});
  expected.emplace_back(SB_ENDSCROLL, 0);
  EXPECT_EQ(Commands(memo_), expected);
  EXPECT_EQ(TheLog().Count(memo_, WM_TIMER), 0);  // the repeat timer is the bar's own
}

TEST_F(Memo, APageClickRepeatsUntilTheThumbReachesThePointer) {
  // Thumb 17..29 at 0, 29..41 at 10, 40..52 at 20, 52..64 at 30: the pointer at 60 is
  // reached after three pages.
  display_.InjectButtonDown(AtBar(60));
  user::PumpMessages();
  for (int i = 0; i < 6; ++i) {
    Sleep(i == 0 ? 200 : 50);
    user::PumpMessages();
  }
  display_.InjectButtonUp(AtBar(60));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(Pos(), 30);
  TheLog().Clear();
  display_.InjectClick(AtBar(20));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(Pos(), 20);
}

TEST_F(Memo, AThumbDragTracksThenSetsThePosition) {
  display_.InjectButtonDown(AtBar(20));  // 3 px into the thumb
  display_.InjectPointerMove(AtBar(72));  // thumb at 69: 52 of 104 px, position 45
  display_.InjectPointerMove(POINT{500, 100 + 72});  // sideways: the same position
  display_.InjectPointerMove(AtBar(400));  // far below: the last position
  user::PumpMessages();
  SCROLLINFO si;
  si.fMask = SIF_TRACKPOS | SIF_POS;
  GetScrollInfo(memo_, SB_VERT, &si);
  EXPECT_EQ(si.nTrackPos, 90);
  display_.InjectPointerMove(AtBar(72));
  display_.InjectButtonUp(AtBar(72));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_THUMBTRACK, 45},
                                                   {SB_THUMBTRACK, 90},
                                                   {SB_THUMBTRACK, 45},
                                                   {SB_THUMBPOSITION, 45},
                                                   {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(TrackPositionsSeen(), (std::vector<int>{45, 90, 45}));
  EXPECT_EQ(Pos(), 45);
  GetScrollInfo(memo_, SB_VERT, &si);
  EXPECT_EQ(si.nTrackPos, 45);
  EXPECT_EQ(TheLog().Count(memo_, WM_MOUSEMOVE), 0);
  EXPECT_EQ(TheLog().Count(memo_, WM_LBUTTONUP), 0);
  // The pressed thumb alone sends nothing.
  TheLog().Clear();
  display_.InjectClick(AtBar(71));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_THUMBPOSITION, 45}, {SB_ENDSCROLL, 0}}));
}

TEST_F(Memo, DisabledBarsAndArrowsIgnoreClicks) {
  EnableScrollBar(memo_, SB_VERT, ESB_DISABLE_DOWN);
  display_.InjectClick(AtBar(141));
  display_.InjectClick(AtBar(8));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
  TheLog().Clear();
  EnableScrollBar(memo_, SB_VERT, ESB_ENABLE_BOTH);
  SetRange(memo_, SB_VERT, 0, 9, 10, 0, SIF_DISABLENOSCROLL);  // the content fits
  display_.InjectClick(AtBar(141));
  display_.InjectClick(AtBar(60));
  user::PumpMessages();
  EXPECT_TRUE(Commands(memo_).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Memo, ATrackEndsWhenTheWindowLosesTheCapture) {
  display_.InjectButtonDown(AtBar(141));
  user::PumpMessages();
  ReleaseCapture();
  Sleep(1000);
  display_.InjectButtonUp(AtBar(141));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_), (std::vector<Command>{{SB_LINEDOWN, 0}}));
  // The next press starts afresh.
  display_.InjectClick(AtBar(8));
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_).back(), (Command{SB_ENDSCROLL, 0}));
}

TEST_F(Memo, TheHorizontalBarSpeaksWmHScroll) {
  SetWindowLongPtr(memo_, GWL_STYLE, GetWindowLongPtr(memo_, GWL_STYLE) | WS_HSCROLL);
  SetWindowPos(memo_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetRange(memo_, SB_HORZ, 0, 49, 5, 0);
  // Bar along y 133..149, x 0..182 of the window; the size box takes the corner.
  EXPECT_EQ(SendMessage(memo_, WM_NCHITTEST, 0, MAKELPARAM(100 + 175, 100 + 140)), HTHSCROLL);
  display_.InjectClick(POINT{100 + 175, 100 + 140});
  user::PumpMessages();
  EXPECT_EQ(Commands(memo_, WM_HSCROLL), (std::vector<Command>{{SB_LINERIGHT, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(memo_, SB_HORZ), 1);
  EXPECT_TRUE(Commands(memo_, WM_VSCROLL).empty());
}

// The plain look, on the screen: arrows in button face with a dark glyph, a light track with
// a raised thumb, grey glyphs and no thumb when disabled, a face-coloured size box, a dark
// held page. The picture is written where SCROLL_BARS_PNG points, to be looked at.
TEST_F(ScrollBars, PlainBarsOnTheScreen) {
  const base::Bgra face = Bgr(GetSysColor(COLOR_BTNFACE)), text = Bgr(GetSysColor(COLOR_BTNTEXT));
  const base::Bgra shadow = Bgr(GetSysColor(COLOR_BTNSHADOW)), dark = Bgr(GetSysColor(COLOR_3DDKSHADOW));
  const base::Bgra track = Bgr(RGB(234, 232, 228));
  const DWORD frame = WS_POPUP | WS_VISIBLE | WS_BORDER;
  HWND vertical = TopLevel({20, 20, 140, 180}, frame | WS_VSCROLL, WS_EX_CLIENTEDGE);
  SetRange(vertical, SB_VERT, 0, 99, 20, 30);
  HWND horizontal = TopLevel({160, 20, 340, 120}, frame | WS_HSCROLL, WS_EX_CLIENTEDGE);
  SetRange(horizontal, SB_HORZ, 0, 99, 50, 50);
  HWND both = TopLevel({360, 20, 520, 180}, frame | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE);
  SetRange(both, SB_VERT, 0, 9, 2, 9);
  SetRange(both, SB_HORZ, 0, 9, 2, 0);
  HWND disabled = TopLevel({540, 20, 660, 180}, frame | WS_VSCROLL, WS_EX_CLIENTEDGE);
  SetRange(disabled, SB_VERT, 0, 9, 10, 0, SIF_DISABLENOSCROLL);
  HWND pressed = TopLevel({20, 200, 140, 360}, frame | WS_VSCROLL, WS_EX_CLIENTEDGE);
  SetRange(pressed, SB_VERT, 0, 99, 10, 0);
  user::PumpMessages();
  // Hold a page of the last one down.
  display_.InjectButtonDown(POINT{20 + 3 + 105, 200 + 3 + 100});
  user::PumpMessages();
  if (const char* path = std::getenv("SCROLL_BARS_PNG")) display_.WriteScreenshotPng(path);

  // vertical: frame 1 + edge 2, bar x 120..136, y 23..176 on the screen.
  EXPECT_EQ(ScreenPixel(120, 23), face);                // outer light edge of the up arrow
  EXPECT_EQ(ScreenPixel(121, 24), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(ScreenPixel(136, 39), dark);                // its dark outer corner
  EXPECT_EQ(ScreenPixel(120 + 3, 23 + 3), face);        // raised face
  EXPECT_EQ(ScreenPixel(120 + 8, 23 + 7), text);        // its glyph
  EXPECT_EQ(ScreenPixel(120 + 8, 177 - 8), text);       // down glyph
  EXPECT_EQ(ScreenPixel(120 + 8, 23 + 20), track);      // track above the thumb
  SCROLLBARINFO info;
  GetScrollBarInfo(vertical, OBJID_VSCROLL, &info);
  EXPECT_EQ(info.rcScrollBar, (RECT{120, 23, 137, 177}));
  EXPECT_EQ(ScreenPixel(120 + 8, 23 + (info.xyThumbTop + info.xyThumbBottom) / 2), face);  // thumb
  EXPECT_EQ(ScreenPixel(120 + 8, 23 + info.xyThumbBottom + 3), track);
  // horizontal: bar y 100..116, x 163..336.
  EXPECT_EQ(ScreenPixel(163 + 7, 100 + 8), text);
  EXPECT_EQ(ScreenPixel(336 - 8, 100 + 8), text);
  // both: the size box in the corner.
  EXPECT_EQ(ScreenPixel(517 - 8, 177 - 8), face);
  // disabled: embossed grey glyphs, no thumb.
  EXPECT_EQ(ScreenPixel(640 + 8, 23 + 7), shadow);
  EXPECT_EQ(ScreenPixel(640 + 8, 23 + 10), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT)));  // its emboss
  EXPECT_EQ(ScreenPixel(640 + 8, 100), track);
  // pressed page below the thumb goes dark.
  EXPECT_EQ(ScreenPixel(20 + 3 + 105, 200 + 3 + 100), dark);
  display_.InjectButtonUp(POINT{20 + 3 + 105, 200 + 3 + 100});
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(20 + 3 + 105, 200 + 3 + 100), track);
}

TEST_F(ScrollBars, SetScrollInfoWithRedrawMovesTheThumbOnTheScreen) {
  HWND w = TopLevel({0, 0, 100, 150}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SetRange(w, SB_VERT, 0, 99, 10, 0);
  user::PumpMessages();
  const base::Bgra face = Bgr(GetSysColor(COLOR_BTNFACE)), track = Bgr(RGB(234, 232, 228));
  EXPECT_EQ(ScreenPixel(91, 23), face);  // thumb 17..29
  SetScrollPos(w, SB_VERT, 90, FALSE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(91, 23), face);  // not asked to redraw
  SetScrollPos(w, SB_VERT, 90, TRUE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(91, 23), track);
  EXPECT_EQ(ScreenPixel(91, 127), face);  // thumb 121..133
  // A bar switched on with a frame change shows at once.
  HWND plain = TopLevel({200, 0, 300, 150}, WS_POPUP | WS_VISIBLE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(291, 8), Bgr(GetSysColor(COLOR_WINDOW)));
  SetWindowLongPtr(plain, GWL_STYLE, GetWindowLongPtr(plain, GWL_STYLE) | WS_VSCROLL);
  SetWindowPos(plain, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  user::PumpMessages();
  // No range yet: the bar shows disabled.
  EXPECT_EQ(ScreenPixel(291, 8), Bgr(GetSysColor(COLOR_BTNSHADOW)));
  SetRange(plain, SB_VERT, 0, 99, 10, 0);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(291, 8), Bgr(GetSysColor(COLOR_BTNTEXT)));
}

}  // namespace
}  // namespace usertest
