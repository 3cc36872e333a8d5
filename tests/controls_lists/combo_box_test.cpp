// The drop-down list combo box on the headless screen with injected input: the order of
// the notifications around a close, keys while closed, the pop-up list's placement and
// manners, and painting through the colour query.
#include <algorithm>
#include <cstring>

#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

// Item order matters because the tests check by index: only items 4 and 5 begin with the letter
// the typing test injects, and item 7 is the last one that End reaches.
const char* const kTypes[] = {"Все типы", "Краеведческий", "Исторический", "Литературный", "Музей боевой славы",
                              "Мемориальный", "Этнографический", "Художественный"};

// Each test starts with a drop-down-list combo that holds the eight items with item 0 chosen, has
// the focus, and has an empty log of heard messages.
class Combo : public ListsTest {
 public:
  // Pump runs before the log is cleared, so the focus notices caused by SetFocus are dropped and
  // each test sees only the notifications it causes.
  void SetUp() override {
    combo_ = Control(kComboBoxClass, CBS_DROPDOWNLIST | WS_TABSTOP, RECT{20, 20, 220, 44});
    for (const char* t : kTypes) SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    SetFocus(combo_);
    Pump();
    TheForm().heard.clear();
  }
  // The list window exists while the combo is closed as well, so callers may take its handle
  // before opening it.
  HWND List() const {
    COMBOBOXINFO info;
    GetComboBoxInfo(combo_, &info);
    return info.hwndList;
  }
  int Selected() const { return int(SendMessage(combo_, CB_GETCURSEL, 0, 0)); }
  bool Dropped() const { return SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  // Clicks inside the 200-by-24 face made in SetUp; on a drop-down list a press anywhere on the
  // face opens or closes the list.
  void ClickFace() { Click(combo_, POINT{100, 12}); }
  // Centre of row `row` of the open list, in the list's client coordinates.
  POINT RowPoint(int row) const {
    // With rows 16 high, row 3 gives y = 3 * 16 + 8 = 56, the middle of that row.
    const int h = int(SendMessage(List(), LB_GETITEMHEIGHT, 0, 0));
    return POINT{40, row * h + h / 2};
  }
  // The WM_COMMAND notification codes the form heard, in arrival order.
  std::vector<UINT> Commands() const { return TheForm().Codes(WM_COMMAND); }

  HWND combo_ = nullptr;
};

TEST_F(Combo, CloseUpComesAfterTheChosenItemIsCommitted) {
  std::string text_at_close_up;
  // -2 is neither an index nor CB_ERR, so it shows whether the handler ran at all.
  int selection_at_close_up = -2;
  // Starts true, so if CBN_CLOSEUP never arrives the check on it fails.
  bool dropped_at_close_up = true;
  TheForm().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_COMMAND && HIWORD(wparam) == CBN_CLOSEUP) {
      text_at_close_up = Text(combo_);
      selection_at_close_up = Selected();
      dropped_at_close_up = Dropped();
    }
    // Returning nothing lets the form's default handling go on as usual.
    return std::nullopt;
  };
  ClickFace();
  ASSERT_TRUE(Dropped());
  EXPECT_TRUE(IsWindowVisible(List()));
  // Moving the pointer alone highlights row 3 in the list; the asserts that follow check that this
  // commits nothing to the combo.
  display_.InjectPointerMove(ScreenPoint(List(), RowPoint(3)));
  Pump();
  EXPECT_EQ(SendMessage(List(), LB_GETCURSEL, 0, 0), 3) << "the highlight follows the pointer";
  EXPECT_EQ(Selected(), 0) << "hovering commits nothing";
  Click(List(), RowPoint(3));
  EXPECT_FALSE(Dropped());
  EXPECT_FALSE(IsWindowVisible(List()));
  EXPECT_EQ(text_at_close_up, kTypes[3]);
  EXPECT_EQ(selection_at_close_up, 3);
  EXPECT_FALSE(dropped_at_close_up);
  // The choice is committed before CBN_CLOSEUP is sent, so a close-up handler already reads the
  // new text and selection.
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_EQ(Text(combo_), kTypes[3]);
}

TEST_F(Combo, CloseUpIsSentEvenWhenNothingChanged) {
  struct Case {
    const char* how;
    std::function<void(Combo&)> close;
    UINT end_code;
  };
  // The SELENDOK cases confirm item 0, the item already chosen. The SELENDCANCEL cases dismiss the
  // list. Either way the selection stays put and CBN_CLOSEUP still arrives.
  const Case cases[] = {
      {"Escape", [](Combo& t) { t.Key(VK_ESCAPE); }, CBN_SELENDCANCEL},
      {"click outside", [](Combo& t) { t.Click(t.form_, POINT{500, 400}); }, CBN_SELENDCANCEL},
      {"click on the face again", [](Combo& t) { t.ClickFace(); }, CBN_SELENDCANCEL},
      {"click on the current item", [](Combo& t) { t.Click(t.List(), t.RowPoint(0)); }, CBN_SELENDOK},
      {"Enter on the current item", [](Combo& t) { t.Key(VK_RETURN); }, CBN_SELENDOK},
      {"F4", [](Combo& t) { t.Key(VK_F4); }, CBN_SELENDOK},
      {"WM_CANCELMODE", [](Combo& t) { SendMessage(t.combo_, WM_CANCELMODE, 0, 0); }, CBN_SELENDCANCEL},
      {"focus moves away", [](Combo& t) { SetFocus(t.form_); }, CBN_SELENDCANCEL},
      {"CB_SHOWDROPDOWN FALSE", [](Combo& t) { SendMessage(t.combo_, CB_SHOWDROPDOWN, FALSE, 0); }, CBN_SELENDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The focus is restored on every pass because some cases, such as the outside click and the
    // focus move, leave it on the form.
    SetFocus(combo_);
    Pump();
    TheForm().heard.clear();
    ClickFace();
    ASSERT_TRUE(Dropped());
    c.close(*this);
    EXPECT_FALSE(Dropped());
    EXPECT_FALSE(IsWindowVisible(List()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Text(combo_), kTypes[0]);
    std::vector<UINT> after_drop = Commands();
    // Focus notices are removed because only some ways of closing move the focus; the drop and
    // close codes must match in every case.
    after_drop.erase(std::remove_if(after_drop.begin(), after_drop.end(),
                                    [](UINT code) { return code == CBN_SETFOCUS || code == CBN_KILLFOCUS; }),
                     after_drop.end());
    EXPECT_EQ(after_drop, (std::vector<UINT>{CBN_DROPDOWN, c.end_code, CBN_CLOSEUP}));
  }
}

TEST_F(Combo, KeysWhileClosedChangeTheSelectionWithoutClosingUp) {
  SendMessage(combo_, CB_SETMINVISIBLE, 4, 0);  // a page is three rows
  struct Step {
    UINT key;
    int expected;
  };
  // Trace with three-row pages: Right and Left step like Down and Up, End goes to 7, Down at 7
  // stays at 7, Up at 0 stays at 0, and Page Down from 0 goes to 3 and then to 6.
  const Step steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_RIGHT, 3}, {VK_UP, 2}, {VK_LEFT, 1}, {VK_END, 7},
                        {VK_DOWN, 7}, {VK_HOME, 0}, {VK_UP, 0},   {VK_NEXT, 3}, {VK_NEXT, 6}, {VK_PRIOR, 3}};
  std::string text_at_change;
  TheForm().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    // The text is read inside the notice, so the face must already show the new item when
    // CBN_SELCHANGE arrives.
    if (msg == WM_COMMAND && HIWORD(wparam) == CBN_SELCHANGE) text_at_change = Text(combo_);
    return std::nullopt;
  };
  int previous = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    TheForm().heard.clear();
    text_at_change.clear();
    Key(step.key);
    EXPECT_EQ(Selected(), step.expected);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_CLOSEUP), 0);
    EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_DROPDOWN), 0);
    // A key that leaves the index where it was, such as Down at the end, must send no
    // CBN_SELCHANGE.
    EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), step.expected != previous ? 1 : 0);
    if (step.expected != previous) {
      EXPECT_EQ(text_at_change, kTypes[step.expected]);
    }
    previous = step.expected;
  }
}

TEST_F(Combo, TypedLetterJumpsToTheNextItemBeginningWithItCyrillicIncluded) {
  display_.InjectChar(U'м');  // lower case finds "Музей боевой славы" after the selection
  Pump();
  EXPECT_EQ(Selected(), 4);
  // The capital letter matches the same items and searches on from item 4, so it reaches item 5.
  display_.InjectChar(U'М');
  Pump();
  EXPECT_EQ(Selected(), 5);
  display_.InjectChar(U'м');  // wraps round
  Pump();
  EXPECT_EQ(Selected(), 4);
  display_.InjectChar(U'я');  // nothing begins with it: no change, no notice
  Pump();
  EXPECT_EQ(Selected(), 4);
  // Three moves (0 to 4, to 5, back to 4) give three notices; the letter that matched nothing adds
  // none.
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), 3);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_CLOSEUP), 0);
}

TEST_F(Combo, F4AndAltArrowsToggleTheList) {
  Key(VK_F4);
  EXPECT_TRUE(Dropped());
  Key(VK_F4);
  EXPECT_FALSE(Dropped());
  // Alt stays held across both arrow presses, so Alt+Down opens the list and Alt+Up closes it.
  display_.InjectKeyDown(VK_MENU);
  display_.InjectKeyDown(VK_DOWN);
  display_.InjectKeyUp(VK_DOWN);
  Pump();
  EXPECT_TRUE(Dropped());
  display_.InjectKeyDown(VK_UP);
  display_.InjectKeyUp(VK_UP);
  display_.InjectKeyUp(VK_MENU);
  Pump();
  EXPECT_FALSE(Dropped());
  // One close-up for the F4 close and one for the Alt+Up close; neither commits a new item, so
  // item 0 stays chosen.
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_CLOSEUP), 2);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(Combo, ArrowsMoveTheHighlightWhileOpenAndEnterCommitsIt) {
  ClickFace();
  // While the list is open, the arrows move only the list's highlight; the combo's selection and
  // notices wait for Enter.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(List(), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), 0);
  Key(VK_RETURN);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // Escape drops what the arrows did.
  TheForm().heard.clear();
  ClickFace();
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(Combo, WheelWhileClosedStepsTheSelection) {
  const POINT face = ScreenPoint(combo_, POINT{100, 12});
  // A negative delta steps forward, one item per notch: -1 notch goes from 0 to 1, -2 notches from
  // 1 to 3, and +5 notches from 3 would reach -2, which stops at 0.
  display_.InjectWheel(face, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Selected(), 1);
  display_.InjectWheel(face, -2 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Selected(), 3);
  display_.InjectWheel(face, 5 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Selected(), 0);
  // One notice for each injected wheel event, not for each notch.
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), 3);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_CLOSEUP), 0);
}

TEST_F(Combo, ListIsANeverActivatedPopUpBelowTheComboOrAboveWithoutRoom) {
  SendMessage(combo_, CB_SETMINVISIBLE, 16, 0);
  // 8 + 8 = 16 items, exactly the minimum asked for, so every row fits and no scroll bar is
  // needed.
  for (int i = 0; i < 8; ++i) SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ещё"));
  ClickFace();
  const HWND list = List();
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);
  // The pop-up never takes the focus or activation from the form, yet the list holds the capture
  // to follow the pointer.
  EXPECT_EQ(GetFocus(), combo_);
  EXPECT_EQ(GetActiveWindow(), form_);
  EXPECT_EQ(GetCapture(), list);
  RECT face{}, drop{}, reported{};
  GetWindowRect(combo_, &face);
  GetWindowRect(list, &drop);
  SendMessage(combo_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&reported));
  EXPECT_EQ(drop, reported);
  EXPECT_EQ(drop.left, face.left);
  EXPECT_EQ(drop.top, face.bottom);
  EXPECT_EQ(drop.Width(), face.Width());
  const int h = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(client.Height(), 16 * h) << "sixteen rows, all of them shown";
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  Key(VK_ESCAPE);

  // Near the bottom of the screen the list opens above the face, and scrolls past its rows.
  SendMessage(combo_, CB_SETMINVISIBLE, 5, 0);
  // SWP_NOACTIVATE keeps the move from changing which window is active; the form is moved down so
  // that the face lies near the bottom of the screen, where the list is then expected above it.
  SetWindowPos(form_, nullptr, 0, 560, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ClickFace();
  GetWindowRect(combo_, &face);
  GetWindowRect(list, &drop);
  EXPECT_EQ(drop.bottom, face.top);
  GetClientRect(list, &client);
  EXPECT_EQ(client.Height() / h, 5);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &si);
  // The range runs from 0 to the count minus one, so 16 items give nMax 15, with a page of the 5
  // rows shown.
  EXPECT_EQ(si.nMax, 15);
  EXPECT_EQ(si.nPage, 5u);
  Key(VK_ESCAPE);
}

TEST_F(Combo, AListTallerThanTheScreenTakesTheRoomierSideInWholeRows) {
  // Forty rows asked for on a 600-pixel screen: neither side holds them.
  SendMessage(combo_, CB_SETMINVISIBLE, 40, 0);
  // 8 + 32 = 40 items, the same as the minimum asked for, so nMax is 39.
  for (int i = 0; i < 32; ++i) SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ещё"));
  struct Case {
    const char* where;
    int form_top;
    bool below;
  };
  const Case cases[] = {{"near the top", 0, true}, {"near the bottom", 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SetWindowPos(form_, nullptr, 0, c.form_top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ClickFace();
    ASSERT_TRUE(Dropped());
    RECT face{}, drop{}, client{};
    GetWindowRect(combo_, &face);
    GetWindowRect(List(), &drop);
    GetClientRect(List(), &client);
    EXPECT_GE(drop.top, 0);
    EXPECT_LE(drop.bottom, GetSystemMetrics(SM_CYSCREEN));
    // With the form at the top the list must start at the face's bottom edge; with the form at 500
    // it must end at the face's top edge.
    EXPECT_EQ(c.below ? drop.top : drop.bottom, c.below ? face.bottom : face.top);
    const int h = int(SendMessage(List(), LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(client.Height() % h, 0) << "whole rows";
    EXPECT_TRUE(GetWindowLong(List(), GWL_STYLE) & WS_VSCROLL) << "the rest is reached by scrolling";
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(List(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 39);
    EXPECT_EQ(int(si.nPage), client.Height() / h);
    Key(VK_ESCAPE);
  }
}

TEST_F(Combo, AWideListNearTheRightEdgeMovesLeftToStayOnTheScreen) {
  SendMessage(combo_, CB_SETDROPPEDWIDTH, 400, 0);
  // At x 560 a 400-wide list below the face would run past the right edge of the screen, so the
  // test expects it shifted left.
  SetWindowPos(form_, nullptr, 560, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ClickFace();
  RECT face{}, drop{};
  GetWindowRect(combo_, &face);
  GetWindowRect(List(), &drop);
  EXPECT_EQ(drop.Width(), 400);
  EXPECT_EQ(drop.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LT(drop.left, face.left);
  EXPECT_EQ(drop.top, face.bottom);
  Key(VK_ESCAPE);
  // A width beyond any screen is held to the screen's.
  SendMessage(combo_, CB_SETDROPPEDWIDTH, 0x7FFFFFFF, 0);
  ClickFace();
  GetWindowRect(List(), &drop);
  EXPECT_EQ(drop.left, 0);
  EXPECT_EQ(drop.Width(), GetSystemMetrics(SM_CXSCREEN));
  Key(VK_ESCAPE);
}

TEST_F(Combo, ListAsksTheComboForColoursAndTheComboAsksItsParent) {
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  std::vector<std::pair<HWND, HWND>> asked;  // (receiver's child argument, lParam)
  TheForm().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_CTLCOLORLISTBOX) return std::nullopt;
    // lParam names the window being painted; the test expects the list first, even though it is
    // the combo that relays the query to the form.
    asked.emplace_back(nullptr, reinterpret_cast<HWND>(lparam));
    SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 255));
    SetBkColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 0));
    return reinterpret_cast<LRESULT>(yellow);
  };
  SendMessage(combo_, CB_SETMINVISIBLE, 16, 0);
  ClickFace();
  Pump();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().second, List());
  // A row that is not highlighted is painted with the answered brush.
  const base::Surface32 shot = ClientOnScreen(List());
  const int h = int(SendMessage(List(), LB_GETITEMHEIGHT, 0, 0));
  // Row 5 is not highlighted, because the highlight is on row 0. The pixel near the right edge
  // expects blue 0, green 255 and red 255 in Bgra order, the colour of the brush answered.
  const base::Bgra p = shot.row(5 * h + 1)[shot.width() - 3];
  EXPECT_EQ(p, (base::Bgra{0, 255, 255, 255}));
  Key(VK_ESCAPE);
  // The brush is deleted only after the list has closed, so it is no longer in use for painting.
  DeleteObject(yellow);
}

TEST_F(Combo, PrintClientMatchesTheScreenClosedAndFocused) {
  EXPECT_TRUE(SamePixels(Printed(combo_), ClientOnScreen(combo_)));
  SetFocus(form_);
  EXPECT_TRUE(SamePixels(Printed(combo_), ClientOnScreen(combo_)));
  ClickFace();
  EXPECT_TRUE(SamePixels(Printed(List()), ClientOnScreen(List())));
  Key(VK_ESCAPE);
}

TEST_F(Combo, ItemMessagesKeepTheSelectionOnItsItem) {
  SendMessage(combo_, CB_SETCURSEL, 2, 0);
  // Inserting at 0 moves the chosen item from 2 to 3; deleting item 0 moves it back to 2.
  SendMessage(combo_, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Первый"));
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Text(combo_), kTypes[2]);
  SendMessage(combo_, CB_DELETESTRING, 0, 0);
  EXPECT_EQ(Selected(), 2);
  // Deleting the chosen item leaves no selection and an empty face.
  SendMessage(combo_, CB_DELETESTRING, 2, 0);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Text(combo_), "");
  EXPECT_EQ(SendMessage(combo_, CB_SETCURSEL, 99, 0), CB_ERR);
  // After the two deletions the items are kTypes 0, 1, 3, 4, 5, 6, 7, so index 2 is kTypes[3] and
  // index 5 is kTypes[6]. A start of -1 searches from the first item, and a prefix matches
  // regardless of case.
  EXPECT_EQ(SendMessage(combo_, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("лит")), 2);
  EXPECT_EQ(SendMessage(combo_, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("ЭТНО")), 5);
  EXPECT_EQ(Text(combo_), kTypes[6]);
  char buffer[64];
  // The length is in bytes of the UTF-8 text, as strlen counts it.
  EXPECT_EQ(SendMessage(combo_, CB_GETLBTEXTLEN, 5, 0), LRESULT(std::strlen(kTypes[6])));
  SendMessage(combo_, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(buffer));
  EXPECT_STREQ(buffer, kTypes[6]);
  EXPECT_EQ(SendMessage(combo_, CB_GETLBTEXTLEN, 50, 0), CB_ERR);
  SendMessage(combo_, CB_SETITEMDATA, 1, 0x1234);
  EXPECT_EQ(SendMessage(combo_, CB_GETITEMDATA, 1, 0), 0x1234);
  SendMessage(combo_, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo_, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Selected(), -1);
  // A short buffer gets whole characters only.
  SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Музей"));
  SendMessage(combo_, CB_SETCURSEL, 0, 0);
  char small[4] = {};
  SendMessage(combo_, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small));
  // The four-byte buffer holds three bytes and the terminator; each Cyrillic letter takes two
  // bytes in UTF-8, so only the first letter fits.
  EXPECT_STREQ(small, "М");
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), 0) << "programmatic changes are silent";
}

// What reached the combo's own procedure, seen through a raw subclass as the engine installs one.
struct SeenByCombo {
  // The procedure that was replaced; Proc forwards every message to it after recording.
  static inline WNDPROC next = nullptr;
  static inline std::vector<UINT> commands;  // WM_COMMAND codes that reached the combo
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) commands.push_back(HIWORD(wparam));
    return CallWindowProc(next, hwnd, msg, wparam, lparam);
  }
};

TEST_F(Combo, TheListNeverSendsWmCommandToTheComboWhileOpen) {
  // A subclass that reads WM_COMMAND as "the list closed" would show the face released
  // while the list is still open, so the list talks to the combo in private messages.
  SeenByCombo::commands.clear();
  // Keeps the returned procedure so Proc can chain to it and the end of the test can put it back.
  SeenByCombo::next = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(combo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SeenByCombo::Proc)));
  ClickFace();
  display_.InjectPointerMove(ScreenPoint(List(), RowPoint(2)));
  Pump();
  // After the pointer highlights row 2, Down moves the highlight to 3; the click on row 4 then
  // commits 4.
  Key(VK_DOWN);
  Click(List(), RowPoint(4));
  EXPECT_EQ(Selected(), 4);
  ClickFace();
  Key(VK_ESCAPE);
  EXPECT_TRUE(SeenByCombo::commands.empty());
  // One round that commits and one that is cancelled by Escape, all of them reaching the form but
  // none of them reaching the combo's own procedure.
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_DROPDOWN,
                                           CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // The original procedure is put back before the combo is torn down.
  SetWindowLongPtr(combo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SeenByCombo::next));
}

TEST_F(Combo, ScrollBarStylesGoToTheListNeverToTheFace) {
  // The framework creates its combo boxes with WS_VSCROLL, meaning the list's bar.
  const HWND asked = Control(kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL | WS_HSCROLL, RECT{20, 60, 220, 84});
  // The face keeps neither bar style, and its client area fills the whole window.
  EXPECT_FALSE(GetWindowLong(asked, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
  RECT window{}, client{};
  GetWindowRect(asked, &window);
  GetClientRect(asked, &client);
  EXPECT_EQ(client.Width(), window.Width()) << "no bar beside the drop button";
  EXPECT_EQ(client.Height(), window.Height());
  EXPECT_TRUE(SamePixels(Printed(asked), ClientOnScreen(asked)));
}

TEST_F(Combo, DestroyingTheComboTakesItsListAlong) {
  // The handle is taken while the list is closed; after the combo is destroyed, IsWindow must
  // report it gone.
  const HWND list = List();
  ClickFace();
  DestroyWindow(combo_);
  Pump();
  EXPECT_FALSE(IsWindow(list));
  // Destroying the combo while its list is open must also release the capture the list held.
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace liststest
