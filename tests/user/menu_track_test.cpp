// Pop-up menus tracked on the headless screen: keys, pointer, mnemonics, the messages the
// owner receives and their order, and how a menu ends.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/user/menu_test_support.h"

namespace usertest {
namespace {

// Fixture that names the test menu's root "root" and its submenu "sub", so Trace lines read as in
// the expectations below.
class TrackedMenu : public MenuTest {
 protected:
  TrackedMenu() {
    Name(menu_.root, "root");
    Name(menu_.recent, "sub");
  }
  // Only root is destroyed here; tests that make their own menus destroy those themselves.
  ~TrackedMenu() override { DestroyMenu(menu_.root); }

  // Without TPM_RETURNCMD in flags the call returns TRUE or FALSE, and a chosen command is posted
  // to owner_ as WM_COMMAND, as the first test checks.
  BOOL Track(UINT flags = 0, POINT at = {150, 150}) {
    return TrackPopupMenu(menu_.root, flags, at.x, at.y, 0, owner_, nullptr);
  }

  // Initialised before the constructor body runs, so Name receives real handles.
  FileMenu menu_ = MakeFileMenu();
};

using Lines = std::vector<std::string>;

// The first Down selects Open (101), and the second skips the separator and grey Print to reach
// Recent at position 3. Right opens the submenu on First (201), Down reaches the checked Second,
// Left closes the submenu, Down lands on Exit (104) and Enter chooses it.
TEST_F(TrackedMenu, KeysSkipTheLineAndTheGreyItemGoIntoTheSubmenuAndBackAndChoose) {
  HWND focus_during = nullptr, active_during = nullptr;
  std::size_t popups_during = 0;
  // The Do step runs at the first idle pass with the menu shown, so it samples focus, activation
  // and popup count during tracking.
  Script({Do([&] {
            focus_during = GetFocus();
            active_during = GetActiveWindow();
            popups_during = PopupWindows().size();
          }),
          Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_LEFT), Key(VK_DOWN),
          Key(VK_RETURN, U'\r')});
  EXPECT_EQ(Track(), TRUE);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(focus_during, owner_);
  EXPECT_EQ(active_during, owner_);
  EXPECT_EQ(popups_during, 1u);
  EXPECT_TRUE(PopupWindows().empty());
  EXPECT_EQ(Trace(owner_), (Lines{"enter 1", "init root", "popup root 0", "select root 101", "select root 3 p",
                                  "popup sub 3", "select sub 201", "select sub 202 c", "uninit sub",
                                  "select root 104", "uninit root", "select end", "exit 1"}));
  // The choice is posted: it arrives once the loop runs again, and Enter typed nothing.
  TheLog().Clear();
  // Pumping delivers the posted WM_COMMAND that Track's return value did not carry.
  user::PumpMessages();
  EXPECT_EQ(Trace(owner_), (Lines{"command 104"}));
  EXPECT_EQ(TheLog().Count(owner_, WM_CHAR), 0);
}

// The Do step right after the pointer reaches Recent records whether the submenu is already open.
// WaitOpen then keeps retrying until the hover delay has opened it.
TEST_F(TrackedMenu, PointerHighlightsOpensTheSubmenuAfterTheDelayAndAClickChooses) {
  bool open_at_once = true;
  Script({MoveTo(menu_.root, 0), MoveTo(menu_.root, 3), Do([&] {
            RECT r;
            open_at_once = GetMenuItemRect(nullptr, menu_.recent, 0, &r) != FALSE;
          }),
          WaitOpen(menu_.recent), MoveTo(menu_.recent, 1), ClickAt(menu_.recent, 1)});
  // With TPM_RETURNCMD the chosen id 202 comes back as the result; the m flag in the select lines
  // marks mouse selection.
  EXPECT_EQ(Track(TPM_RETURNCMD), 202);
  EXPECT_FALSE(open_at_once);
  EXPECT_EQ(Trace(owner_), (Lines{"enter 1", "init root", "popup root 0", "select root 101 m", "select root 3 pm",
                                  "popup sub 3", "select sub 202 mc", "uninit sub", "uninit root", "select end",
                                  "exit 1"}));
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_TRUE(Trace(owner_).empty());  // returned, not posted
}

// A press on Recent opens the submenu without the hover delay. The two Escapes close the submenu
// and then the root, so nothing is chosen.
TEST_F(TrackedMenu, APressOnASubmenuItemOpensItAtOnce) {
  bool open = false;
  Script({ClickAt(menu_.root, 3), Do([&] {
            RECT r;
            open = GetMenuItemRect(nullptr, menu_.recent, 0, &r) != FALSE;
          }),
          Key(VK_ESCAPE), Key(VK_ESCAPE)});
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);
  EXPECT_TRUE(open);
}

// A dismissal case. Its tokens become steps in the loop below, and only the last lines of the
// trace are compared with trace_tail.
struct Dismissal {
  const char* name;
  std::vector<const char*> keys_or_clicks;  // "esc", "alt", "down", "right", "outside", "grey"
  Lines trace_tail;
};

TEST_F(TrackedMenu, DismissedWithoutAChoice) {
  const Dismissal cases[] = {
      {"escape", {"esc"}, {"uninit root", "select end", "exit 1"}},
      {"escape one level at a time",
       {"down", "down", "right", "esc", "esc"},
       {"popup sub 3", "select sub 201", "uninit sub", "uninit root", "select end", "exit 1"}},
      {"press outside", {"outside"}, {"popup root 0", "uninit root", "select end", "exit 1"}},
      {"grey item clicked, then escape", {"grey", "esc"}, {"popup root 0", "uninit root", "select end", "exit 1"}},
      {"alt", {"down", "alt"}, {"select root 101", "uninit root", "select end", "exit 1"}},
  };
  // Every case reuses the same owner and menu; clearing the log first keeps each trace to its own
  // menu.
  for (const Dismissal& c : cases) {
    SCOPED_TRACE(c.name);
    TheLog().Clear();
    std::vector<Step> steps;
    for (const char* k : c.keys_or_clicks) {
      const std::string s = k;
      // A token matched by none of these branches adds no step.
      if (s == "esc") steps.push_back(Key(VK_ESCAPE));
      if (s == "alt") steps.push_back(Key(VK_MENU));
      if (s == "down") steps.push_back(Key(VK_DOWN));
      if (s == "right") steps.push_back(Key(VK_RIGHT));
      if (s == "outside") steps.push_back(ClickPoint({300, 380}));
      if (s == "grey") steps.push_back(ClickAt(menu_.root, 2));
    }
    Script(std::move(steps));
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);
    EXPECT_TRUE(ScriptDone());
    const Lines trace = Trace(owner_);
    ASSERT_GE(trace.size(), c.trace_tail.size());
    EXPECT_EQ(Lines(trace.end() - std::ptrdiff_t(c.trace_tail.size()), trace.end()), c.trace_tail);
    EXPECT_EQ(TheLog().Count(owner_, WM_LBUTTONDOWN), 0);  // the dismissing press goes no further
    EXPECT_TRUE(PopupWindows().empty());
    // Leftover messages are handled before the next case starts.
    user::PumpMessages();
  }
}

// Mnemonics match the typed character, not the key code, so the Cyrillic cases pair keys 'D' and
// 'A' with в and Ф. In "Fish &&&Chips" the doubled ampersand is a literal one and the following &C
// marks C, so c chooses 403.
TEST_F(TrackedMenu, MnemonicsChooseOpenAndCycle) {
  const HMENU cyrillic = CreatePopupMenu();
  AppendMenu(cyrillic, MF_STRING, 301, "&Файл");
  AppendMenu(cyrillic, MF_STRING, 302, "&Вид");
  const HMENU shared = CreatePopupMenu();
  AppendMenu(shared, MF_STRING, 401, "&Alpha");
  AppendMenu(shared, MF_STRING, 402, "&Another");
  AppendMenu(shared, MF_STRING | MFT_RADIOCHECK | MF_CHECKED, 403, "Fish &&&Chips");
  struct Case {
    const char* name;
    HMENU menu;
    std::vector<std::pair<unsigned, char32_t>> keys;
    BOOL result;
  };
  // In "shared", presses of a move Alpha → Another → Alpha because both items start with A: two
  // presses then Enter give 402, and three give 401. On root, r opens Recent and s then chooses
  // Second (202).
  const Case cases[] = {
      {"letter", menu_.root, {{'X', U'x'}}, 104},
      {"capital", menu_.root, {{'X', U'X'}}, 104},
      {"submenu letter opens it, then its own", menu_.root, {{'R', U'r'}, {'S', U's'}}, 202},
      {"grey item's letter does nothing", menu_.root, {{'P', U'p'}, {VK_ESCAPE, 0}}, 0},
      {"Cyrillic", cyrillic, {{'D', U'в'}}, 302},
      {"Cyrillic capital", cyrillic, {{'A', U'Ф'}}, 301},
      {"shared letter moves between its items", shared, {{'A', U'a'}, {'A', U'a'}, {VK_RETURN, 0}}, 402},
      {"shared letter wraps", shared, {{'A', U'a'}, {'A', U'a'}, {'A', U'a'}, {VK_RETURN, 0}}, 401},
      {"a doubled ampersand is no mnemonic", shared, {{'C', U'c'}}, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Step> steps;
    // Each pair is a key code and the character it types.
    for (auto [vk, ch] : c.keys) steps.push_back(Key(vk, ch));
    Script(std::move(steps));
    // Each case runs its own script and tracks its own menu at (150,150) with TPM_RETURNCMD, so
    // the result is the chosen id or 0.
    EXPECT_EQ(TrackPopupMenu(c.menu, TPM_RETURNCMD, 150, 150, 0, owner_, nullptr), c.result);
    EXPECT_TRUE(ScriptDone());
  }
  DestroyMenu(cyrillic);
  DestroyMenu(shared);
}

// The handler answers WM_MENUCHAR only for q, with MAKELPARAM(4, MNC_EXECUTE), which executes the
// item at position 4, Exit (104). The z gets no answer and changes nothing.
TEST_F(TrackedMenu, ALetterNoItemHasAsksTheOwner) {
  TheLog().handler = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_MENUCHAR && LOWORD(w) == 'q') return LRESULT(MAKELPARAM(4, MNC_EXECUTE));
    return std::nullopt;
  };
  Script({Key('Z', U'z'), Key('Q', U'q')});
  EXPECT_EQ(Track(TPM_RETURNCMD), 104);
  const Lines trace = Trace(owner_);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "menuchar 122"), 1);  // z: ignored
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "menuchar 113"), 1);  // q: executes item 4
}

TEST_F(TrackedMenu, TheReleaseOfTheOpeningPressChoosesOnlyAfterThePointerMoved) {
  // The owner opens the menu on a right press, centred on the pointer, which thus rests on
  // "Two" when the button comes up.
  const HMENU three = CreatePopupMenu();
  AppendMenu(three, MF_STRING, 1, "&One");
  AppendMenu(three, MF_STRING, 2, "&Two");
  AppendMenu(three, MF_STRING, 3, "T&hree");
  // Screen point of the right press in both cases.
  const POINT press{300, 250};
  struct Case {
    const char* name;
    bool move_first;
    BOOL result;
  };
  const Case cases[] = {{"released where pressed", false, 0}, {"moved, then released", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BOOL result = -1;
    bool press_on_two = false;
    // The menu is tracked from inside the owner's WM_RBUTTONDOWN, so TrackPopupMenu runs nested in
    // the dispatch done by PumpMessages. Its result is written back through the reference capture.
    TheLog().handler = [&](HWND h, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m != WM_RBUTTONDOWN) return std::nullopt;
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(h, &p);
      result = TrackPopupMenu(three, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_CENTERALIGN | TPM_VCENTERALIGN, p.x, p.y, 0,
                              h, nullptr);
      return 0;
    };
    // The step first checks that the centred menu put Two under the press. It then releases the
    // right button either at the press point or, after moving, over Three at position 2.
    Script({[&, c] {
              const RECT two = ItemRect(three, 1);
              press_on_two = PtInRect(&two, press) != FALSE;
              const POINT up = c.move_first ? Centre(ItemRect(three, 2)) : press;
              if (c.move_first) display_.InjectPointerMove(up);
              display_.InjectButtonUp(up, display::MouseButton::kRight);
              return true;
            },
            Key(VK_ESCAPE)});
    display_.AdvanceClock(1000);  // no double click with the case before
    display_.InjectPointerMove(press);
    display_.InjectButtonDown(press, display::MouseButton::kRight);
    // Dispatching the press runs the handler's nested menu and its script, so result is set by the
    // time the expectations below run.
    user::PumpMessages();
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(press_on_two);
    TheLog().handler = nullptr;
    // The hook and the handler capture this iteration's locals by reference, so both are cleared
    // before the next iteration.
    user::SetIdleHook(nullptr);
    user::PumpMessages();
  }
  DestroyMenu(three);
}

// The bounding box of the highlight colour's pixels inside `area` of the screen.
RECT HighlightBox(const base::Surface32& shot, const RECT& area) {
  // Only r, g and b are compared below, so the highlight colour's alpha plays no part.
  const base::Bgra h = Bgr(GetSysColor(COLOR_HIGHLIGHT));
  // The box starts inside out, so the first matching pixel sets all four sides. With no match it
  // stays inverted; for example, area {0,0,10,10} returns {10,10,0,0}.
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const base::Bgra p = shot.At(x, y);
      if (p.r != h.r || p.g != h.g || p.b != h.b) continue;
      box.left = std::min(box.left, LONG(x));
      box.top = std::min(box.top, LONG(y));
      // Right and bottom are exclusive, hence x + 1 and y + 1.
      box.right = std::max(box.right, LONG(x + 1));
      box.bottom = std::max(box.bottom, LONG(y + 1));
    }
  return box;
}

// The highlight drawn on the selected item must cover exactly the rectangle GetMenuItemRect
// reports. That is Recent in the root after two Downs, and Second in the submenu after Right and
// Down.
TEST_F(TrackedMenu, ItemRectanglesAreWhereTheItemsAreDrawn) {
  RECT root_drawn{}, root_item{}, sub_drawn{}, sub_item{};
  Script({Key(VK_DOWN), Key(VK_DOWN), Do([&] {
            RECT window;
            GetWindowRect(PopupWindows().at(0), &window);
            root_drawn = HighlightBox(display_.Screenshot(), window);
            root_item = ItemRect(menu_.root, 3);
          }),
          Key(VK_RIGHT), Key(VK_DOWN), Do([&] {
            sub_item = ItemRect(menu_.recent, 1);
            const std::vector<HWND> popups = PopupWindows();
            for (HWND p : popups) {
              RECT window;
              GetWindowRect(p, &window);
              // The submenu's window is the one spanning the item horizontally and starting at or
              // above it.
              if (window.left < sub_item.left && window.right > sub_item.right && window.top <= sub_item.top)
                sub_drawn = HighlightBox(display_.Screenshot(), window);
            }
          }),
          Key(VK_ESCAPE), Key(VK_ESCAPE)});
  Track();
  EXPECT_EQ(root_drawn, root_item);
  EXPECT_EQ(sub_drawn, sub_item);
  EXPECT_GT(root_item.Width(), 0);
  EXPECT_EQ(sub_item.Height(), root_item.Height());
  // The submenu opens beside its item: its first item level with it, to the right.
  RECT none;
  EXPECT_FALSE(GetMenuItemRect(nullptr, menu_.root, 0, &none));  // closed now
}

TEST_F(TrackedMenu, AMenuBreakStartsANewColumnThatTheKeysReach) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Alpha");
  AppendMenu(menu, MF_STRING, 2, "&Beta");
  AppendMenu(menu, MF_STRING, 3, "&Gamma\tCtrl+G");
  AppendMenu(menu, MF_STRING | MF_MENUBREAK, 4, "&Delta");
  AppendMenu(menu, MF_STRING, 5, "&Epsilon");
  std::vector<RECT> items(5);
  RECT window{}, drawn{};
  // The first Down selects Alpha, so the fourth reaches Delta, the first item of the second
  // column.
  Script({Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Do([&] {
            GetWindowRect(PopupWindows().at(0), &window);
            for (int i = 0; i < 5; ++i) items[std::size_t(i)] = ItemRect(menu, i);
            drawn = HighlightBox(display_.Screenshot(), window);
          }),
          Key(VK_RETURN)});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner_, nullptr), 4);
  DestroyMenu(menu);
  // Delta and Epsilon stand in a second column, as wide as the first, from the top.
  EXPECT_EQ(items[3].top, items[0].top);
  EXPECT_EQ(items[3].left, items[0].right);
  EXPECT_EQ(items[3].Width(), items[0].Width());
  EXPECT_EQ(items[4].top, items[3].bottom);
  // The pop-up holds both columns and is as high as the higher one.
  EXPECT_EQ(window.right - items[3].right, items[0].left - window.left);
  // The first column holds three items and is the higher one, so Gamma's bottom sets the lower
  // margin.
  EXPECT_EQ(window.bottom - items[2].bottom, items[0].top - window.top);
  // Down went on from the first column's end into the second: Delta is drawn selected.
  EXPECT_EQ(drawn, items[3]);
}

TEST_F(TrackedMenu, ASubmenuOpensBesideItsItem) {
  RECT parent_window{}, parent_item{}, first{};
  Script({Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Do([&] {
            parent_item = ItemRect(menu_.root, 3);
            for (HWND p : PopupWindows()) {
              RECT window;
              GetWindowRect(p, &window);
              // The parent popup is the one whose window holds the centre of the Recent item.
              if (PtInRect(&window, Centre(parent_item))) parent_window = window;
            }
            first = ItemRect(menu_.recent, 0);
          }),
          Key(VK_ESCAPE), Key(VK_ESCAPE)});
  Track();
  EXPECT_EQ(first.top, parent_item.top);
  // Up to 3 pixels of overlap with the parent's right edge are allowed.
  EXPECT_GE(first.left, parent_window.right - 3);
  // Near the right edge of the screen it opens to the left instead.
  Script({Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Do([&] {
            parent_item = ItemRect(menu_.root, 3);
            first = ItemRect(menu_.recent, 0);
          }),
          Key(VK_ESCAPE), Key(VK_ESCAPE)});
  Track(0, {790, 100});
  EXPECT_LT(first.right, parent_item.left);
  EXPECT_EQ(first.top, parent_item.top);
}

TEST_F(TrackedMenu, PlacedOnTheScreenAsTheFlagsAsk) {
  struct Case {
    const char* name;
    UINT flags;
    POINT at;
    // Which corner of the menu lands on the point: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    int corner;
  };
  // corner names the point of the window that must equal at. For example, TPM_RIGHTALIGN at
  // (400,200) puts the top-right corner there.
  const Case cases[] = {
      {"left top", 0, {200, 200}, 0},
      {"right aligned", TPM_RIGHTALIGN, {400, 200}, 1},
      {"bottom aligned", TPM_BOTTOMALIGN, {200, 400}, 2},
      {"no room right or below: flipped", 0, {790, 590}, 3},
      {"no room left: flipped back", TPM_RIGHTALIGN, {10, 200}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT window{};
    // The window rectangle is read while the menu is shown; Escape then ends the menu.
    Script({Do([&] { GetWindowRect(PopupWindows().at(0), &window); }), Key(VK_ESCAPE)});
    Track(TPM_RETURNCMD | c.flags, c.at);
    const POINT corners[] = {{window.left, window.top},
                             {window.right, window.top},
                             {window.left, window.bottom},
                             {window.right, window.bottom}};
    EXPECT_EQ(corners[c.corner].x, c.at.x);
    EXPECT_EQ(corners[c.corner].y, c.at.y);
  }
  // TrackPopupMenuEx keeps clear of the excluded rectangle.
  TPMPARAMS params;
  params.rcExclude = RECT{150, 150, 250, 170};
  RECT window{};
  Script({Do([&] { GetWindowRect(PopupWindows().at(0), &window); }), Key(VK_ESCAPE)});
  // With TPM_VERTICAL and rcExclude spanning y 150 to 170, the menu starts at y 170, just below
  // the excluded rectangle, while keeping x 150.
  TrackPopupMenuEx(menu_.root, TPM_RETURNCMD | TPM_VERTICAL, 150, 150, owner_, &params);
  EXPECT_EQ(window.top, 170);
  EXPECT_EQ(window.left, 150);
}

// The Do step reads the headless backend window behind the popup. Clicking Open then ends the menu
// with 101, and the owner must not have received any activation message in between.
TEST_F(TrackedMenu, NeverTakesTheActivation) {
  std::optional<display::WindowSpec> spec;
  Script({Do([&] {
            if (const display::HeadlessWindow* w = display_.Window(user::BackendWindow(PopupWindows().at(0))))
              spec = w->spec;
          }),
          ClickAt(menu_.root, 0)});
  EXPECT_EQ(Track(TPM_RETURNCMD), 101);
  EXPECT_EQ(TheLog().Count(owner_, WM_NCACTIVATE), 0);
  EXPECT_EQ(TheLog().Count(owner_, WM_ACTIVATE), 0);
  EXPECT_EQ(GetActiveWindow(), owner_);
  ASSERT_TRUE(spec.has_value());
  EXPECT_EQ(spec->kind, display::WindowKind::kPopup);
  EXPECT_TRUE(spec->no_activate);
  EXPECT_TRUE(spec->topmost);
}

TEST_F(TrackedMenu, TheOwnerMayChangeTheMenuBeforeItIsShown) {
  // On the root's WM_INITMENUPOPUP the handler appends Added (105) at position 5 and greys Exit,
  // before the menu is measured and drawn.
  TheLog().handler = [this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(w) == menu_.root) {
      AppendMenu(menu_.root, MF_STRING, 105, "&Added");
      EnableMenuItem(menu_.root, 104, MF_BYCOMMAND | MF_GRAYED);
    }
    return std::nullopt;
  };
  RECT added{};
  // The Do step proves that item 5 is shown by reading its rectangle.
  Script({Do([&] { added = ItemRect(menu_.root, 5); }), Key(VK_UP), Key(VK_UP), Key(VK_RETURN)});
  // Up from nothing: the last item (Added); Up again skips the now grey Exit to Recent.
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);  // Enter on Recent opens it; the script then ends
  EXPECT_GT(added.Height(), 0);
  const Lines trace = Trace(owner_);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "select root 105"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "popup sub 3"), trace.end());
}

TEST_F(TrackedMenu, ScreenshotOfAnOpenMenu) {
  base::Surface32 shot;
  RECT open_item{}, print_item{};
  Script({Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_DOWN), Do([&] {
            shot = display_.Screenshot();
            open_item = ItemRect(menu_.root, 0);
            print_item = ItemRect(menu_.root, 2);
            // The picture is also written as a PNG under the directory MENU_SCREENSHOT_DIR names,
            // which is created if missing.
            const std::string dir = MENU_SCREENSHOT_DIR;
            std::filesystem::create_directories(dir);
            display_.WriteScreenshotPng(dir + "/popup_menu.png");
          }),
          Key(VK_ESCAPE), Key(VK_ESCAPE)});
  Track();
  ASSERT_GT(shot.width(), 0);
  // Enabled captions are black; a grey one has no black pixel, only its etched greys.
  auto darkest = [&](const RECT& r) {
    int d = 255;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) d = std::min(d, int(shot.At(x, y).g));
    return d;
  };
  EXPECT_LT(darkest(open_item), 40);
  EXPECT_GE(darkest(print_item), 100);
  EXPECT_LT(darkest(print_item), 160);
}

TEST_F(TrackedMenu, RefusedOrEndedSafely) {
  const HMENU empty = CreatePopupMenu();
  const HMENU gone = CreatePopupMenu();
  AppendMenu(gone, MF_STRING, 1, "x");
  DestroyMenu(gone);
  // These calls pass no menu, a destroyed handle, a menu without items and an owner handle that is
  // no window. Each returns FALSE before any menu message reaches the owner.
  EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, owner_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(gone, 0, 0, 0, 0, owner_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(empty, 0, 0, 0, 0, owner_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(menu_.root, 0, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
  EXPECT_TRUE(Trace(owner_).empty());
  // With no menu open, EndMenu reports FALSE.
  EXPECT_FALSE(EndMenu());
  DestroyMenu(empty);

  // Nothing can ever arrive: dismissed instead of waiting for ever.
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);

  // A second menu while one is open is refused; EndMenu ends the open one.
  BOOL nested = -1;
  // The nested Track runs from inside the outer menu's idle hook. The next step's EndMenu then
  // closes the outer menu, which returns 0.
  Script({Do([&] { nested = Track(TPM_RETURNCMD); }), Do([] { EndMenu(); })});
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);
  EXPECT_EQ(nested, FALSE);

  // WM_QUIT ends the menu and is there again for the program's loop.
  Script({Do([] { PostQuitMessage(7); })});
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);
  MSG msg;
  // The quit message is in the queue again after Track returns, with its exit code 7.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(7));

  // The menu destroyed while it is shown: keys do nothing harmful, Escape still ends it.
  FileMenu doomed = MakeFileMenu();
  Script({Key(VK_DOWN), Do([&] { DestroyMenu(doomed.root); }), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_RETURN),
          Key('X', U'x'), Key(VK_ESCAPE)});
  EXPECT_EQ(TrackPopupMenu(doomed.root, TPM_RETURNCMD, 150, 150, 0, owner_, nullptr), 0);
  EXPECT_TRUE(PopupWindows().empty());

  // A menu that contains itself opens only so deep.
  const HMENU loop = CreatePopupMenu();
  AppendMenu(loop, MF_POPUP, reinterpret_cast<UINT_PTR>(loop), "&Again");
  std::vector<Step> steps{Key(VK_DOWN)};
  // Forty Rights ask for more levels than open, and the popup count stops at 32. The 32 Escapes
  // then close one level each until the menu ends, so every step has run.
  for (int i = 0; i < 40; ++i) steps.push_back(Key(VK_RIGHT));
  std::size_t deepest = 0;
  steps.push_back(Do([&] { deepest = PopupWindows().size(); }));
  for (int i = 0; i < 32; ++i) steps.push_back(Key(VK_ESCAPE));
  Script(std::move(steps));
  EXPECT_EQ(TrackPopupMenu(loop, TPM_RETURNCMD, 10, 10, 0, owner_, nullptr), 0);
  EXPECT_EQ(deepest, 32u);
  EXPECT_TRUE(ScriptDone());
  DestroyMenu(loop);
  EXPECT_FALSE(IsMenu(loop));

  // The owner destroyed while its menu is open.
  Script({Do([this] { DestroyWindow(owner_); }), Key(VK_DOWN)});
  EXPECT_EQ(Track(TPM_RETURNCMD), 0);
  EXPECT_TRUE(PopupWindows().empty());
}

}  // namespace
}  // namespace usertest
