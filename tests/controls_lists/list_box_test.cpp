// The list box: items and selection, scroll information that follows items, size and font
// with the bar toggled through a frame recalculation, scroll commands, keys and mouse.
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

class ListBox : public ListsTest {
 public:
  // RECT holds edges, so the box is 150 by 102; the WS_BORDER line on each side leaves the
  // 100-pixel client that the scroll tests divide into 20-pixel rows.
  void SetUp() override { list_ = Control(kListBoxClass, LBS_NOTIFY | WS_BORDER, RECT{10, 10, 160, 112}); }
  void Add(int n) {
    for (int i = 0; i < n; ++i) {
      // Each new item is named after the count before it is added, so the item at index n reads
      // "Строка n" and names stay distinct across repeated calls.
      const std::string t = "Строка " + std::to_string(SendMessage(list_, LB_GETCOUNT, 0, 0));
      SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
  }
  // All fields of the vertical bar are read, so nPos and nPage can be checked against the top
  // index and the number of whole rows shown.
  SCROLLINFO Info() const {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(list_, SB_VERT, &si);
    return si;
  }
  int Height() const { return int(SendMessage(list_, LB_GETITEMHEIGHT, 0, 0)); }
  RECT Client() const {
    RECT r{};
    GetClientRect(list_, &r);
    return r;
  }
  int Top() const { return int(SendMessage(list_, LB_GETTOPINDEX, 0, 0)); }
  int Sel() const { return int(SendMessage(list_, LB_GETCURSEL, 0, 0)); }

  HWND list_ = nullptr;
};

// Six items in a five-row page bring the bar: nMax is the last index, 5, and nPage is 5, which
// leaves exactly one row to scroll.
TEST_F(ListBox, ScrollInformationFollowsItemsSizeAndFont) {
  SendMessage(list_, LB_SETITEMHEIGHT, 0, 20);  // 100 pixels of client: five rows
  ASSERT_EQ(Client().Height(), 100);
  Add(5);
  EXPECT_FALSE(GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL) << "five rows fit";
  const int wide = Client().Width();
  Add(1);
  // The bar's width comes out of the client, so the client is narrower by SM_CXVSCROLL while the
  // outer size stays the same.
  EXPECT_TRUE(GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Client().Width(), wide - GetSystemMetrics(SM_CXVSCROLL)) << "the frame was recalculated";
  SCROLLINFO si = Info();
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nPage, 5u);
  EXPECT_EQ(si.nPos, 0);

  // Taller: everything fits again and the bar goes.
  SetWindowPos(list_, nullptr, 0, 0, 150, 162, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // An outer height of 162 less the two border pixels gives 160, room for eight rows of 20 against
  // six items.
  EXPECT_FALSE(GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Client().Width(), wide);
  EXPECT_EQ(Info().nPage, 6u) << "eight rows fit, the page is no more than the six items";

  // A font sets the item height from its cell, and the page with it.
  HFONT big = CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  SendMessage(list_, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  // A height of -40 asks for a 40-pixel character; the cell is taller than that, so six rows no
  // longer fit in 160 pixels. With a cell of, say, 47, the page is 160 / 47 = 3.
  EXPECT_GT(Height(), 40);
  EXPECT_TRUE(GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Info().nPage, UINT(Client().Height() / Height()));
  EXPECT_EQ(SendMessage(list_, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
  // A null font with no redraw goes back to the default before the created font is deleted, so the
  // control is left holding no deleted handle.
  SendMessage(list_, WM_SETFONT, 0, FALSE);
  DeleteObject(big);

  // Deleting down to what fits hides the bar again.
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  // With no items the range closes to nMax 0 and the bar is hidden.
  EXPECT_FALSE(GetWindowLong(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Info().nMax, 0);
}

TEST_F(ListBox, ScrollCommandsMoveTheTopIndexAndTheScrollPosition) {
  SendMessage(list_, LB_SETITEMHEIGHT, 0, 20);
  Add(20);
  // With 20 rows and five showing, last_top is 15: the highest top index, where item 19 sits on
  // the bottom row.
  const int page = int(Info().nPage);
  const int last_top = 20 - page;
  struct Case {
    WORD code;
    int pos;
    int from;
    int expected;
  };
  // Only the thumb codes read pos. A thumb at 999 and page down from last_top clamp to last_top,
  // line up from 0 stays at 0, and SB_ENDSCROLL leaves the position alone.
  const Case cases[] = {
      {SB_LINEDOWN, 0, 0, 1},          {SB_LINEUP, 0, 1, 0},           {SB_LINEUP, 0, 0, 0},
      {SB_PAGEDOWN, 0, 0, page},       {SB_PAGEUP, 0, page + 2, 2},    {SB_THUMBTRACK, 7, 0, 7},
      {SB_THUMBPOSITION, 9, 0, 9},     {SB_THUMBTRACK, 999, 0, last_top}, {SB_BOTTOM, 0, 0, last_top},
      {SB_TOP, 0, 5, 0},               {SB_ENDSCROLL, 0, 4, 4},        {SB_PAGEDOWN, 0, last_top, last_top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.from);
    // Setting the top index first makes each case independent of the ones before it.
    SendMessage(list_, LB_SETTOPINDEX, WPARAM(c.from), 0);
    SendMessage(list_, WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(Top(), c.expected);
    EXPECT_EQ(Info().nPos, c.expected) << "the scroll information changed within the message";
  }
}

TEST_F(ListBox, KeysAndClicksSelectWithNotices) {
  SendMessage(list_, LB_SETITEMHEIGHT, 0, 20);
  Add(12);
  SetFocus(list_);
  Pump();
  // Notices sent while the focus was set are dropped so only the click's notices are counted.
  TheForm().heard.clear();
  // y 45 with 20-pixel rows falls in row 45 / 20 = 2.
  Click(list_, POINT{20, 45});  // third row
  EXPECT_EQ(Sel(), 2);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, LBN_SELCHANGE), 1);
  struct Step {
    UINT key;
    int sel;
    int top;
  };
  // Twelve items and a five-row page: End selects 11 and scrolls to 12 - 5 = 7; Up to 10 keeps top
  // 7 since 10 is visible; Page Down moves by a page less one, 0 to 4 with top 0, then 4 to 8 with
  // the top moved to 4 so 8 is the bottom row.
  const Step steps[] = {{VK_DOWN, 3, 0}, {VK_END, 11, 7}, {VK_UP, 10, 7}, {VK_HOME, 0, 0}, {VK_NEXT, 4, 0}, {VK_NEXT, 8, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    Key(s.key);
    EXPECT_EQ(Sel(), s.sel);
    EXPECT_EQ(Top(), s.top);
    EXPECT_EQ(Info().nPos, s.top);
  }
  TheForm().heard.clear();
  Key(VK_DOWN);
  Key(VK_END);
  // Down goes 8 to 9 and End 9 to 11; the second End finds 11 already selected, so only two
  // notices come.
  Key(VK_END);  // no change, no notice
  EXPECT_EQ(TheForm().Count(WM_COMMAND, LBN_SELCHANGE), 2);
  // A double click notifies after selecting.
  TheForm().heard.clear();
  // Both clicks hit row 0: the first moves the selection from 11 and notifies the change, the
  // second is read as a double click on an item already selected, so no second change notice
  // comes.
  Click(list_, POINT{20, 5});
  Click(list_, POINT{20, 5});
  EXPECT_EQ(TheForm().Codes(WM_COMMAND), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
  // The wheel scrolls three rows a notch.
  SendMessage(list_, LB_SETTOPINDEX, 0, 0);
  // A negative delta is one notch toward the user, which scrolls down; the point is turned into
  // screen coordinates for the display's input.
  display_.InjectWheel(ScreenPoint(list_, POINT{20, 20}), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Top(), 3);
  EXPECT_EQ(Info().nPos, 3);
}

TEST_F(ListBox, TypedLetterFindsTheNextItemCaseBlindCyrillicIncluded) {
  for (const char* t : {"Архив", "музей", "Мастерская", "Библиотека", "МУЗЕЙ-квартира"})
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SetFocus(list_);
  Pump();
  const char32_t typed[] = {U'М', U'м', U'М', U'м', U'б'};
  // Each letter searches from the item after the selection and wraps: М finds музей (1), м finds
  // Мастерская (2), М finds МУЗЕЙ-квартира (4), м wraps to музей (1), б finds Библиотека (3).
  const int expected[] = {1, 2, 4, 1, 3};
  for (std::size_t i = 0; i < std::size(typed); ++i) {
    display_.InjectChar(typed[i]);
    Pump();
    EXPECT_EQ(Sel(), expected[i]) << i;
  }
  // From -1 the search starts at item 0 and matches a prefix case-blind; from 1 it starts after
  // item 1. The exact search skips МУЗЕЙ-квартира, which only begins with the text.
  EXPECT_EQ(SendMessage(list_, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("МУЗ")), 1);
  EXPECT_EQ(SendMessage(list_, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("МУЗ")), 4);
  EXPECT_EQ(SendMessage(list_, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("МУЗЕЙ")), 1);
  EXPECT_EQ(SendMessage(list_, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("Zoo")), LB_ERR);
}

TEST_F(ListBox, ItemMessagesAnswerLikeTheirNamesAndRefuseBadIndexes) {
  SendMessage(list_, LB_SETITEMHEIGHT, 0, 20);
  Add(3);
  // Items become Строка 0, вставка, Строка 1, Строка 2; index 2 is Строка 1, selected and given
  // data 77.
  SendMessage(list_, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("вставка"));
  SendMessage(list_, LB_SETCURSEL, 2, 0);
  SendMessage(list_, LB_SETITEMDATA, 2, 77);
  EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 2, 0), 77);
  // Deleting item 0 shifts Строка 1 to index 1, and its selection and data move with it.
  SendMessage(list_, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(Sel(), 1) << "the selection stays on its item";
  EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 1, 0), 77);
  char buffer[32];
  // The length counts the string's UTF-8 bytes, not its seven letters.
  EXPECT_EQ(SendMessage(list_, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), LRESULT(std::string("вставка").size()));
  EXPECT_STREQ(buffer, "вставка");
  // Three items remain, so 3 is one past the end.
  for (WPARAM bad : {WPARAM(3), WPARAM(-1), WPARAM(1000)}) {
    EXPECT_EQ(SendMessage(list_, LB_GETTEXTLEN, bad, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list_, LB_GETTEXT, bad, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(list_, LB_DELETESTRING, bad, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list_, LB_SETITEMDATA, bad, 1), LB_ERR);
  }
  // A refused index also clears the selection.
  EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 9, 0), LB_ERR);
  EXPECT_EQ(Sel(), -1);
  RECT r{};
  // Top index 0, so item 1 spans y 20 to 40 across the client width.
  SendMessage(list_, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{0, 20, Client().right, 40}));
  // The low word is the nearest item and the high word is 1 for a point outside the client, as y
  // 500 is.
  EXPECT_EQ(SendMessage(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45)), MAKELPARAM(2, 0));
  EXPECT_EQ(HIWORD(SendMessage(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 500))), 1);
  EXPECT_EQ(SendMessage(list_, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, 0), 3) << "a null string adds an empty item";
}

TEST_F(ListBox, PaintsWithTheParentsColoursAndPrintsAsOnScreen) {
  SendMessage(list_, LB_SETITEMHEIGHT, 0, 20);
  Add(8);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  int asked = 0;
  // The hook answers WM_CTLCOLORLISTBOX only for this list, returning the green brush, and counts
  // each time it is asked.
  TheForm().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_CTLCOLORLISTBOX || reinterpret_cast<HWND>(lparam) != list_) return std::nullopt;
    ++asked;
    SetTextColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(green);
  };
  InvalidateRect(list_, nullptr, TRUE);
  const base::Surface32 screen = ClientOnScreen(list_);
  EXPECT_GT(asked, 0);
  // Row 30 lies in unselected item 1, and two pixels in from the right edge lie past its text, so
  // the brush shows there.
  EXPECT_EQ(screen.row(30)[Client().right - 2], (base::Bgra{0, 128, 0, 255}));
  const int before = asked;
  EXPECT_TRUE(SamePixels(Printed(list_), screen));
  EXPECT_GT(asked, before) << "asked again at print time";
  SendMessage(list_, LB_SETCURSEL, 2, 0);
  SetFocus(list_);
  // With a selection and focus drawn, printing still matches the screen.
  EXPECT_TRUE(SamePixels(Printed(list_), ClientOnScreen(list_)));
  // The hook is dropped before the brush is deleted, so no later paint returns a deleted brush.
  TheForm().handler = nullptr;
  DeleteObject(green);
}

}  // namespace
}  // namespace liststest
