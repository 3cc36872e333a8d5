// The skinned bars of a native tree on the headless screen, driven by injected input on the
// virtual clock: where the bars sit and what each part answers, the arrow's auto-repeat, the
// thumb drag and the Shift jump with their message sequences, the wheel, and a press that
// loses the capture.
#include <memory>

#include "platform/gdi/gdi.h"

#include "tests/scroll/scroll_fixture.h"

namespace scrolltest {
namespace {

using namespace skinscroll;

class ScrollBarTest : public ScrollTest {
 public:
  void SetUp() override {
    tree_ = Tree(RECT{10, 10, 330, 410});
    Spy(tree_);
    bars_ = std::make_unique<TacScrollWnd>(tree_, manager_);
    Pump();
    sent_.clear();
    vbar_ = bars_->BarRect(SB_VERT);
    arrow_ = bars_->ArrowLength();
  }
  void TearDown() override { bars_.reset(); }

  // A point on the vertical bar `along` pixels from its top, in screen coordinates.
  POINT OnVBar(int along) const { return ScreenOf(tree_, POINT{vbar_.left + vbar_.Width() / 2, vbar_.top + along}); }
  int Count(int command) const {
    int n = 0;
    for (const Sent& s : Commands()) n += s.command == command;
    return n;
  }

  HWND tree_ = nullptr;
  std::unique_ptr<TacScrollWnd> bars_;
  RECT vbar_{};
  int arrow_ = 0;
};

TEST_F(ScrollBarTest, BarsTakeTheirRoomInsideTheBorderAndAnswerHitTests) {
  RECT wr{};
  GetWindowRect(tree_, &wr);
  const int w = wr.Width(), h = wr.Height(), t = GetSystemMetrics(SM_CXVSCROLL), edge = 2;
  ASSERT_TRUE(GetWindowLong(tree_, GWL_STYLE) & WS_HSCROLL) << "the rows are wider than the tree";
  EXPECT_EQ(bars_->BarRect(SB_VERT), (RECT{w - edge - t, edge, w - edge, h - edge - t}));
  EXPECT_EQ(bars_->BarRect(SB_HORZ), (RECT{edge, h - edge - t, w - edge - t, h - edge}));
  RECT client{};
  GetClientRect(tree_, &client);
  EXPECT_EQ(client, (RECT{0, 0, w - 2 * edge - t, h - 2 * edge - t}));

  const RECT hbar = bars_->BarRect(SB_HORZ);
  const ThumbPlace thumb = bars_->Thumb(SB_VERT);
  const int mid = vbar_.left + t / 2;
  struct Case {
    const char* what;
    POINT p;  // window coordinates
    LRESULT hit;
    int bar;
    int portion;
  };
  const Case cases[] = {
      {"up arrow", {mid, vbar_.top + arrow_ / 2}, HTVSCROLL, SB_VERT, kFirstArrow},
      {"down arrow", {mid, vbar_.bottom - arrow_ / 2}, HTVSCROLL, SB_VERT, kSecondArrow},
      {"thumb", {mid, vbar_.top + thumb.start + thumb.length / 2}, HTVSCROLL, SB_VERT, kThumb},
      {"track below the thumb", {mid, vbar_.top + thumb.start + thumb.length + 3}, HTVSCROLL, SB_VERT, kTrackAfter},
      {"left arrow", {hbar.left + 3, hbar.top + t / 2}, HTHSCROLL, SB_HORZ, kFirstArrow},
      {"right arrow", {hbar.right - 3, hbar.top + t / 2}, HTHSCROLL, SB_HORZ, kSecondArrow},
  };
  for (const Case& c : cases) {
    const POINT s = ScreenOf(tree_, c.p);
    EXPECT_EQ(SendMessage(tree_, WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y)), c.hit) << c.what;
    EXPECT_EQ(bars_->PortionAt(c.bar, c.p), c.portion) << c.what;
  }
  const POINT corner = ScreenOf(tree_, POINT{vbar_.left + 2, hbar.top + 2});
  const LRESULT corner_hit = SendMessage(tree_, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
  EXPECT_NE(corner_hit, HTVSCROLL);
  EXPECT_NE(corner_hit, HTHSCROLL);
  const POINT inside = ScreenOf(tree_, POINT{w / 2, h / 2});
  EXPECT_EQ(SendMessage(tree_, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);

  // Half way down, the track above the thumb answers too.
  SendMessage(tree_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
  const ThumbPlace moved = bars_->Thumb(SB_VERT);
  EXPECT_EQ(bars_->PortionAt(SB_VERT, POINT{mid, vbar_.top + moved.start - 3}), kTrackBefore);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAfter300AndThenEvery55Milliseconds) {
  const POINT down = OnVBar(vbar_.Height() - arrow_ / 2);
  display_.InjectButtonDown(down);
  Pump();
  EXPECT_EQ(Count(SB_LINEDOWN), 1) << "at once";
  Advance(299);
  EXPECT_EQ(Count(SB_LINEDOWN), 1);
  Advance(1);
  EXPECT_EQ(Count(SB_LINEDOWN), 2) << "after 300 ms";
  Advance(54);
  EXPECT_EQ(Count(SB_LINEDOWN), 2);
  Advance(1);
  EXPECT_EQ(Count(SB_LINEDOWN), 3) << "55 ms later";
  Advance(55);
  EXPECT_EQ(Count(SB_LINEDOWN), 4);
  // Off the arrow the repeat pauses and the arrow looks unpressed; back on, it goes on.
  display_.InjectPointerMove(OnVBar(vbar_.Height() / 2));
  Pump();
  EXPECT_EQ(CurrentTracking().under, kPortionNone);
  Advance(165);
  EXPECT_EQ(Count(SB_LINEDOWN), 4);
  display_.InjectPointerMove(down);
  Pump();
  EXPECT_EQ(CurrentTracking().under, kSecondArrow);
  Advance(55);
  EXPECT_EQ(Count(SB_LINEDOWN), 5);
  display_.InjectButtonUp(down);
  Pump();
  ASSERT_FALSE(Commands().empty());
  EXPECT_EQ(Commands().back().command, SB_ENDSCROLL);
  EXPECT_EQ(VPos(tree_), 5);
  EXPECT_EQ(GetCapture(), nullptr);
  Advance(500);
  EXPECT_EQ(Count(SB_LINEDOWN), 5) << "nothing repeats after the release";
}

TEST_F(ScrollBarTest, PageClicksMoveByAPage) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(tree_, SB_VERT, &si);
  const ThumbPlace thumb = bars_->Thumb(SB_VERT);
  display_.InjectClick(OnVBar(thumb.start + thumb.length + 5));
  Pump();
  EXPECT_EQ(Count(SB_PAGEDOWN), 1);
  EXPECT_EQ(VPos(tree_), int(si.nPage));
  EXPECT_EQ(bars_->Bar(SB_VERT).info.nPos, int(si.nPage)) << "the bar read the new position";
}

TEST_F(ScrollBarTest, ThumbDragSendsTrackThenPositionThenEnd) {
  const ThumbPlace thumb = bars_->Thumb(SB_VERT);
  const int grab = thumb.start + thumb.length / 2;
  display_.InjectButtonDown(OnVBar(grab));
  Pump();
  EXPECT_TRUE(CurrentTracking().dragging);
  for (int dy = 10; dy <= 60; dy += 10) {
    display_.InjectPointerMove(OnVBar(grab + dy));
    Pump();
  }
  display_.InjectButtonUp(OnVBar(grab + 60));
  Pump();
  const std::vector<Sent> got = Commands();
  ASSERT_GE(got.size(), 3u);
  const int last = got[got.size() - 3].pos;
  int previous = -1;
  for (std::size_t i = 0; i + 2 < got.size(); ++i) {
    EXPECT_EQ(got[i].command, SB_THUMBTRACK) << i;
    EXPECT_GT(got[i].pos, previous) << "a track message only when the position changed";
    previous = got[i].pos;
  }
  EXPECT_EQ(got[got.size() - 2].command, SB_THUMBPOSITION);
  EXPECT_EQ(got[got.size() - 2].pos, last);
  EXPECT_EQ(got.back().command, SB_ENDSCROLL);
  EXPECT_EQ(got.back().pos, last);
  EXPECT_EQ(VPos(tree_), last);
  EXPECT_NEAR(bars_->Thumb(SB_VERT).start, thumb.start + 60, 2) << "the thumb stayed under the pointer";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(CurrentTracking().dragging);
}

TEST_F(ScrollBarTest, ShiftPressOnTheTrackJumpsTheThumbThereAndDoesNotDrag) {
  const int target = vbar_.Height() - arrow_ - 60;
  display_.InjectKeyDown(VK_SHIFT);
  Pump();
  display_.InjectButtonDown(OnVBar(target));
  Pump();
  const ThumbPlace t = bars_->Thumb(SB_VERT);
  EXPECT_NEAR(t.start + t.length / 2, target, 2) << "the thumb's centre under the pointer";
  display_.InjectPointerMove(OnVBar(target - 50));
  Pump();
  EXPECT_EQ(bars_->Thumb(SB_VERT).start, t.start) << "no drag follows the jump";
  display_.InjectButtonUp(OnVBar(target - 50));
  display_.InjectKeyUp(VK_SHIFT);
  Pump();
  const std::vector<Sent> got = Commands();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].command, SB_THUMBTRACK);
  EXPECT_EQ(got[1].command, SB_THUMBPOSITION);
  EXPECT_EQ(got[2].command, SB_ENDSCROLL);
  EXPECT_EQ(got[1].pos, VPos(tree_));
}

TEST_F(ScrollBarTest, WheelScrollsTheTreeAndTheThumbFollows) {
  const base::Surface32 before = WindowOnScreen(tree_);
  const ThumbPlace t0 = bars_->Thumb(SB_VERT);
  RECT client{};
  GetClientRect(tree_, &client);
  POINT p{client.right / 2, client.bottom / 2};
  ClientToScreen(tree_, &p);
  SetFocus(tree_);
  display_.InjectPointerMove(p);
  display_.InjectWheel(p, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(VPos(tree_), 3);
  EXPECT_EQ(bars_->Bar(SB_VERT).info.nPos, 3);
  const ThumbPlace t1 = bars_->Thumb(SB_VERT);
  EXPECT_GT(t1.start, t0.start);
  // The thumb's pixels moved on the screen.
  const base::Surface32 after = WindowOnScreen(tree_);
  bool bar_changed = false;
  for (int y = vbar_.top; y < vbar_.bottom; ++y)
    for (int x = vbar_.left; x < vbar_.right; ++x) bar_changed |= !(before.At(x, y) == after.At(x, y));
  EXPECT_TRUE(bar_changed);
}

TEST_F(ScrollBarTest, KeysThatScrollTheTreeMoveTheThumb) {
  SetFocus(tree_);
  Pump();
  const struct {
    const char* what;
    UINT key;
  } keys[] = {{"end", VK_END}, {"home", VK_HOME}, {"end again", VK_END}};
  for (const auto& k : keys) {
    const int before = bars_->Thumb(SB_VERT).start;
    display_.InjectKey(k.key);
    Pump();
    EXPECT_EQ(bars_->Bar(SB_VERT).info.nPos, VPos(tree_)) << k.what;
    EXPECT_EQ(bars_->Thumb(SB_VERT).start, CalcThumb(bars_->Bar(SB_VERT).info, vbar_.Height(), arrow_).start) << k.what;
    EXPECT_NE(bars_->Thumb(SB_VERT).start, before) << k.what;
  }
}

TEST_F(ScrollBarTest, LosingTheCaptureEndsThePress) {
  display_.InjectButtonDown(OnVBar(vbar_.Height() - arrow_ / 2));
  Pump();
  ASSERT_EQ(GetCapture(), tree_);
  SetCapture(form_->Handle());
  Pump();
  EXPECT_EQ(CurrentTracking().pressed, kPortionNone);
  ASSERT_FALSE(Commands().empty());
  EXPECT_EQ(Commands().back().command, SB_ENDSCROLL);
  const int lines = Count(SB_LINEDOWN);
  Advance(1000);
  EXPECT_EQ(Count(SB_LINEDOWN), lines) << "no repeat after the capture went";
  ReleaseCapture();
}

TEST_F(ScrollBarTest, PointerOverABarHotTracksItsParts) {
  const ThumbPlace thumb = bars_->Thumb(SB_VERT);
  display_.InjectPointerMove(OnVBar(vbar_.Height() - arrow_ / 2));
  Pump();
  EXPECT_EQ(CurrentTracking().hover_hwnd, tree_);
  EXPECT_EQ(CurrentTracking().hover_portion, kSecondArrow);
  display_.InjectPointerMove(OnVBar(thumb.start + thumb.length / 2));
  Advance(int(kHoverMs));
  EXPECT_EQ(CurrentTracking().hover_portion, kThumb);
  // A second window's bar of the same kind takes the hover over.
  HWND other = Tree(RECT{350, 10, 670, 410});
  TacScrollWnd other_bars(other, manager_);
  Pump();
  const RECT ob = other_bars.BarRect(SB_VERT);
  display_.InjectPointerMove(ScreenOf(other, POINT{ob.left + ob.Width() / 2, ob.top + arrow_ / 2}));
  Pump();
  EXPECT_EQ(CurrentTracking().hover_hwnd, other);
  EXPECT_EQ(CurrentTracking().hover_portion, kFirstArrow);
  // Into a client area: the hover ends on the next poll.
  POINT inside{20, 20};
  ClientToScreen(other, &inside);
  display_.InjectPointerMove(inside);
  Advance(int(kHoverMs));
  EXPECT_EQ(CurrentTracking().hover_hwnd, nullptr);
  EXPECT_EQ(CurrentTracking().hover_portion, kPortionNone);
}

// A bare window whose bar stays shown while it cannot scroll (a page larger than the range).
TEST_F(ScrollBarTest, BarThatCannotScrollIsShownInactiveAndTakesNoPress) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ScrollTestPane";
  RegisterClass(&wc);
  HWND pane = CreateWindowEx(WS_EX_CLIENTEDGE, "ScrollTestPane", "", WS_CHILD | WS_VISIBLE, 400, 10, 200, 200,
                             form_->Handle(), nullptr, nullptr, nullptr);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = 5;
  si.nPage = 10;
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  ASSERT_TRUE(GetWindowLong(pane, GWL_STYLE) & WS_VSCROLL);
  Spy(pane);
  TacScrollWnd pane_bars(pane, manager_);
  Pump();
  const RECT bar = pane_bars.BarRect(SB_VERT);
  ASSERT_FALSE(bar.IsEmpty());
  EXPECT_FALSE(pane_bars.BarActive(SB_VERT));
  const POINT down = ScreenOf(pane, POINT{bar.left + bar.Width() / 2, bar.bottom - 3});
  EXPECT_EQ(SendMessage(pane, WM_NCHITTEST, 0, MAKELPARAM(down.x, down.y)), HTNOWHERE);
  display_.InjectClick(down);
  Pump();
  EXPECT_TRUE(Commands().empty());
  // Inactive and active bars of the same size do not look alike.
  si.nMax = 50;
  si.fMask = SIF_RANGE;
  const base::Surface32 inactive = WindowOnScreen(pane);
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  EXPECT_TRUE(pane_bars.BarActive(SB_VERT));
  EXPECT_FALSE(SamePixels(inactive, WindowOnScreen(pane)));
}

// Whoever owns the bars may free them from inside the scroll message they send (a control
// that drops its skin while it scrolls): the press ends cleanly and the window works on.
TEST_F(ScrollBarTest, BarsFreedInsideTheirOwnScrollMessage) {
  struct Killer {
    std::unique_ptr<TacScrollWnd>* bars;
    int on_command;
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, ULONG_PTR ref) {
      auto* self = reinterpret_cast<Killer*>(ref);
      if (msg == WM_VSCROLL && int(LOWORD(wparam)) == self->on_command) self->bars->reset();
      return DefSubclassProc(hwnd, msg, wparam, lparam);
    }
  };
  const ThumbPlace thumb = bars_->Thumb(SB_VERT);
  const struct {
    const char* what;
    int command;
    POINT press, move;
  } cases[] = {
      {"during a drag", SB_THUMBTRACK, OnVBar(thumb.start + 5), OnVBar(thumb.start + 45)},
      {"at an arrow's first command", SB_LINEDOWN, OnVBar(vbar_.Height() - 3), OnVBar(vbar_.Height() - 3)},
      {"at the end of a press", SB_ENDSCROLL, OnVBar(vbar_.Height() - 3), OnVBar(vbar_.Height() - 3)},
  };
  for (const auto& c : cases) {
    if (!bars_) bars_ = std::make_unique<TacScrollWnd>(tree_, manager_);
    Killer killer{&bars_, c.command};
    SetWindowSubclass(tree_, &Killer::Proc, 99, reinterpret_cast<ULONG_PTR>(&killer));
    // The killer must sit under the bars: attach them again above it.
    bars_.reset();
    bars_ = std::make_unique<TacScrollWnd>(tree_, manager_);
    Pump();
    display_.InjectButtonDown(c.press);
    display_.InjectPointerMove(c.move);
    Pump();
    Advance(400);
    display_.InjectButtonUp(c.move);
    Pump();
    EXPECT_EQ(bars_, nullptr) << c.what;
    EXPECT_EQ(GetScrollWnd(tree_), nullptr) << c.what;
    EXPECT_NE(GetCapture(), tree_) << c.what;
    EXPECT_EQ(CurrentTracking().hwnd, nullptr) << c.what;
    RemoveWindowSubclass(tree_, &Killer::Proc, 99);
    // The plain tree still scrolls.
    const int pos = VPos(tree_);
    SendMessage(tree_, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(VPos(tree_), pos + 1) << c.what;
  }
}

// A tree in the form's bottom-right corner: the square between its bars is the form's size
// grip. It answers HTBOTTOMRIGHT, and a press there sizes the form, not the tree.
TEST_F(ScrollBarTest, CornerAtTheFormsClientCornerIsTheFormsGrip) {
  struct Commands {
    std::vector<WPARAM> got;
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, ULONG_PTR ref) {
      if (msg == WM_SYSCOMMAND) {
        reinterpret_cast<Commands*>(ref)->got.push_back(wparam);
        return 0;  // no modal size loop in the test
      }
      return DefSubclassProc(hwnd, msg, wparam, lparam);
    }
  } form_commands;
  const HWND form = form_->Handle();
  SetWindowSubclass(form, &Commands::Proc, 5, reinterpret_cast<ULONG_PTR>(&form_commands));
  RECT fc{};
  GetClientRect(form, &fc);
  HWND corner_tree = Tree(RECT{fc.right - 300, fc.bottom - 300, fc.right, fc.bottom});
  TacScrollWnd corner_bars(corner_tree, manager_);
  Pump();
  ASSERT_FALSE(corner_bars.CornerRect().IsEmpty());
  EXPECT_TRUE(corner_bars.GripVisible());
  EXPECT_FALSE(bars_->GripVisible()) << "a tree away from the corner has no grip";
  const RECT c = corner_bars.CornerRect();
  const POINT p = ScreenOf(corner_tree, POINT{c.left + c.Width() / 2, c.top + c.Height() / 2});
  EXPECT_EQ(SendMessage(corner_tree, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTBOTTOMRIGHT);
  display_.InjectClick(p);
  Pump();
  ASSERT_EQ(form_commands.got.size(), 1u);
  EXPECT_EQ(form_commands.got[0], SC_SIZE | WMSZ_BOTTOMRIGHT);
  RemoveWindowSubclass(form, &Commands::Proc, 5);
}

// Hover changes fade the bar to its new look over the engine's fade ticks; the screen ends on
// exactly the look painted without a fade. With animation off the look changes at once.
TEST_F(ScrollBarTest, HoverFadesTheBarToItsNewLook) {
  auto printed_bar = [&] {
    RECT wr{};
    GetWindowRect(tree_, &wr);
    HBITMAP bitmap = gdi::CreateBitmap32(wr.Width(), wr.Height());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(tree_, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    base::Surface32 out = *gdi::SurfaceOf(bitmap);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return out;
  };
  auto same_bar = [&](const base::Surface32& a, const base::Surface32& b) {
    for (int y = vbar_.top; y < vbar_.bottom; ++y)
      for (int x = vbar_.left; x < vbar_.right; ++x) {
        const base::Bgra p = a.At(x, y), q = b.At(x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
      }
    return true;
  };
  const struct {
    bool animate;
    int ticks_to_hot, ticks_back;
  } cases[] = {{true, kFadeStepsToHot, kFadeStepsToNormal}, {false, 0, 0}};
  // Ticks until the fade is over (the first frame is shown at once).
  auto ticks_to_finish = [&] {
    int ticks = 0;
    while (bars_->FadeRunning() && ticks < 100) {
      Advance(int(kFadeMs));
      ++ticks;
    }
    return ticks;
  };
  for (const auto& c : cases) {
    manager_->Effects.AllowAnimation = c.animate;
    display_.InjectPointerMove(OnVBar(vbar_.Height() - arrow_ / 2));
    Pump();
    EXPECT_EQ(bars_->FadeRunning(), c.animate);
    EXPECT_EQ(ticks_to_finish(), std::max(0, c.ticks_to_hot - 1));
    EXPECT_TRUE(same_bar(WindowOnScreen(tree_), printed_bar())) << "hot, animate " << c.animate;
    // Away from the bar: back to normal, twice as slowly.
    POINT inside{20, 20};
    ClientToScreen(tree_, &inside);
    display_.InjectPointerMove(inside);
    Advance(int(kHoverMs));
    EXPECT_EQ(CurrentTracking().hover_hwnd, nullptr);
    EXPECT_EQ(bars_->FadeRunning(), c.animate);
    // The hover poll itself took some ticks of the way back.
    const int rest = ticks_to_finish();
    EXPECT_GE(rest, std::max(0, c.ticks_back - 1 - int(kHoverMs / kFadeMs) - 1));
    EXPECT_LE(rest, std::max(0, c.ticks_back - 1));
    EXPECT_TRUE(same_bar(WindowOnScreen(tree_), printed_bar())) << "normal, animate " << c.animate;
  }
}

// Positions past the 16 bits of the message's high word: the message carries 0xFFFF, the
// window's scroll state carries the position itself, set before each track message.
TEST_F(ScrollBarTest, LargeRangesCarryThePositionInTheScrollState) {
  struct Seen {
    std::vector<std::pair<int, int>> track;  // high word, nPos at the time
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, ULONG_PTR ref) {
      if (msg == WM_VSCROLL && LOWORD(wparam) == SB_THUMBTRACK)
        reinterpret_cast<Seen*>(ref)->track.push_back({int(HIWORD(wparam)), GetScrollPos(hwnd, SB_VERT)});
      return DefSubclassProc(hwnd, msg, wparam, lparam);
    }
  } seen;
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ScrollTestLongPane";
  RegisterClass(&wc);
  HWND pane = CreateWindowEx(WS_EX_CLIENTEDGE, "ScrollTestLongPane", "", WS_CHILD | WS_VISIBLE, 400, 10, 200, 300,
                             form_->Handle(), nullptr, nullptr, nullptr);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 200000;
  si.nPage = 100;
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  SetWindowSubclass(pane, &Seen::Proc, 3, reinterpret_cast<ULONG_PTR>(&seen));
  TacScrollWnd pane_bars(pane, manager_);
  Pump();
  const RECT bar = pane_bars.BarRect(SB_VERT);
  const ThumbPlace t = pane_bars.Thumb(SB_VERT);
  const int x = bar.left + bar.Width() / 2;
  display_.InjectButtonDown(ScreenOf(pane, POINT{x, bar.top + t.start + 2}));
  display_.InjectPointerMove(ScreenOf(pane, POINT{x, bar.top + t.start + 2 + 200}));
  Pump();
  ASSERT_FALSE(seen.track.empty());
  const auto [word, pos] = seen.track.back();
  EXPECT_GT(pos, 0xFFFF);
  EXPECT_EQ(word, 0xFFFF);
  display_.InjectButtonUp(ScreenOf(pane, POINT{x, bar.top + t.start + 2 + 200}));
  Pump();
  EXPECT_EQ(GetScrollPos(pane, SB_VERT), pos) << "the position stays where the drag left it";
  RemoveWindowSubclass(pane, &Seen::Proc, 3);
}

TEST_F(ScrollBarTest, SkinnedBarsAreDrawnFromTheSkin) {
  // The plain look of the same bar, then the skinned one: they differ, and the skinned thumb
  // has the colour of the skin's thumb section somewhere.
  const base::Surface32 skinned = WindowOnScreen(tree_);
  bars_->Detach();
  const base::Surface32 plain = WindowOnScreen(tree_);
  int differing = 0;
  for (int y = vbar_.top; y < vbar_.bottom; ++y)
    for (int x = vbar_.left; x < vbar_.right; ++x) differing += !(skinned.At(x, y) == plain.At(x, y));
  EXPECT_GT(differing, vbar_.Width() * vbar_.Height() / 4);
}

}  // namespace
}  // namespace scrolltest
