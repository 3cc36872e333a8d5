// The combo box's other styles: a typing field (CBS_DROPDOWN), a list always shown
// (CBS_SIMPLE), and items the parent draws and measures (CBS_OWNERDRAWFIXED/VARIABLE).
#include <algorithm>
#include <map>

#include "platform/controls/edit.h"
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

const char* const kTypes[] = {"Исторический", "Краеведческий", "Литературный", "Мемориальный"};

class ComboStyles : public ListsTest {
 public:
  HWND Make(DWORD style, RECT r = RECT{20, 20, 220, 44}) {
    HWND combo = Control(kComboBoxClass, style | WS_TABSTOP, r);
    for (const char* t : kTypes) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    Pump();
    TheForm().heard.clear();
    return combo;
  }
  static COMBOBOXINFO Info(HWND combo) {
    COMBOBOXINFO info;
    GetComboBoxInfo(combo, &info);
    return info;
  }
  static HWND Field(HWND combo) { return GetDlgItem(combo, 1001); }
  void Type(const char* utf8) {
    display_.InjectText(utf8);
    Pump();
  }
  std::vector<UINT> Commands() const { return TheForm().Codes(WM_COMMAND); }
};

TEST_F(ComboStyles, ADropDownComboHasAFieldToTypeIn) {
  HWND combo = Make(CBS_DROPDOWN);
  HWND field = Field(combo);
  ASSERT_TRUE(field);
  EXPECT_EQ(GetParent(field), combo);
  // The field lies in the face's item area.
  RECT fr{};
  GetWindowRect(field, &fr);
  RECT cr{};
  GetWindowRect(combo, &cr);
  EXPECT_GT(fr.left, cr.left);
  EXPECT_LT(fr.right, cr.right - GetSystemMetrics(SM_CXVSCROLL) + 1);

  SetFocus(combo);
  Pump();
  EXPECT_EQ(GetFocus(), field) << "the field takes the combo box's focus";
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_SETFOCUS}));

  // An item chosen by key shows in the field, all of it selected.
  TheForm().heard.clear();
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Text(combo), kTypes[0]);
  DWORD start = 0, end = 0;
  SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 12u);
  EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_SELCHANGE})) << "no edit notices for the combo box's own write";

  // Typing replaces it: any text, each change told, and no item selected any more.
  TheForm().heard.clear();
  Type("Музей");
  EXPECT_EQ(Text(combo), "Музей");
  EXPECT_EQ(GetWindowTextLength(combo), GetWindowTextLength(field));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_EDITCHANGE), 5);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_EDITUPDATE), 5);

  // Opened on text that names an item, the list highlights it; a choice fills the field.
  SetWindowText(combo, kTypes[2]);
  EXPECT_EQ(Text(field), kTypes[2]);
  Key(VK_F4);
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(Info(combo).hwndList, LB_GETCURSEL, 0, 0), 2);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Text(combo), kTypes[3]);
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(ComboStyles, OnlyTheButtonOpensADropDownComboBox) {
  HWND combo = Make(CBS_DROPDOWN);
  const COMBOBOXINFO info = Info(combo);
  Click(combo, POINT{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2});
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_ESCAPE);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Click(combo, POINT{30, 12});  // on the field
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetFocus(), Field(combo));
}

TEST_F(ComboStyles, ASimpleComboShowsItsListBelowTheField) {
  HWND combo = Make(CBS_SIMPLE, RECT{20, 20, 220, 160});
  const COMBOBOXINFO info = Info(combo);
  ASSERT_TRUE(info.hwndList);
  EXPECT_EQ(GetParent(info.hwndList), combo);
  EXPECT_TRUE(IsWindowVisible(info.hwndList));
  EXPECT_TRUE(info.rcButton.IsEmpty()) << "no drop button";
  RECT field{}, list{};
  GetWindowRect(Field(combo), &field);
  GetWindowRect(info.hwndList, &list);
  EXPECT_GE(list.top, field.bottom);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(TheForm().heard.empty()) << "nothing drops down";

  // A click on a row of the list selects it at once.
  const int h = int(SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  Click(info.hwndList, POINT{30, 2 * h + h / 2});
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo), kTypes[2]);
  EXPECT_EQ(TheForm().Count(WM_COMMAND, CBN_SELCHANGE), 1);
  // Keys in the field move through the list.
  SetFocus(combo);
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Text(combo), kTypes[3]);
}

// The parent's side of owner drawing: heights it gives, items it was asked to draw.
struct OwnerDrawing {
  std::map<int, int> heights;  // itemID -> height answered (-1: the face)
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<int> measured;
  void Install() {
    TheForm().handler = [this](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
      if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        EXPECT_EQ(mis->CtlType, UINT(ODT_COMBOBOX));
        measured.push_back(int(mis->itemID));
        const auto it = heights.find(int(mis->itemID));
        if (it != heights.end()) mis->itemHeight = UINT(it->second);
        return TRUE;
      }
      if (msg == WM_DRAWITEM) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        drawn.push_back(*dis);
        // Each row in its own unmistakable colour.
        SetDCBrushColor(dis->hDC, RGB(0, 40 * (int(dis->itemID) + 1), 200));
        FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return TRUE;
      }
      return std::nullopt;
    };
  }
};

TEST_F(ComboStyles, OwnerDrawnFixedItemsAreMeasuredOnceAndDrawnByTheParent) {
  OwnerDrawing parent;
  parent.heights = {{-1, 22}, {0, 26}};
  parent.Install();
  HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  EXPECT_EQ(parent.measured, (std::vector<int>{0, -1})) << "the rows, then the face";
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 22);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 26);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  parent.drawn.clear();
  UpdateWindow(combo);
  Pump();
  ASSERT_FALSE(parent.drawn.empty());
  const DRAWITEMSTRUCT face = parent.drawn.back();
  EXPECT_EQ(face.CtlType, UINT(ODT_COMBOBOX));
  EXPECT_EQ(face.CtlID, 100u);
  EXPECT_EQ(face.hwndItem, combo);
  EXPECT_EQ(int(face.itemID), 1);
  EXPECT_TRUE(face.itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(face.rcItem, Info(combo).rcItem);
  // The open list: every row by the parent, the highlighted one marked, rows 26 high.
  parent.drawn.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  const HWND list = Info(combo).hwndList;
  std::vector<int> rows;
  for (const DRAWITEMSTRUCT& d : parent.drawn)
    if (!(d.itemState & ODS_COMBOBOXEDIT)) {
      rows.push_back(int(d.itemID));
      EXPECT_EQ(d.hwndItem, combo);
      EXPECT_EQ(d.rcItem.Height(), 26);
      EXPECT_EQ((d.itemState & ODS_SELECTED) != 0, d.itemID == 1u);
    }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3}));
  const base::Surface32 shown = ClientOnScreen(list);
  EXPECT_EQ(shown.At(20, 26 * 2 + 13), (base::Bgra{200, 120, 0, 255})) << "row 2 as the parent drew it";
  TheForm().handler = nullptr;
}

TEST_F(ComboStyles, OwnerDrawnVariableItemsEachHaveTheirHeight) {
  OwnerDrawing parent;
  parent.heights = {{0, 20}, {1, 40}, {2, 30}, {3, 16}};
  parent.Install();
  HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE);
  EXPECT_EQ(parent.measured, (std::vector<int>{-1, 0, 1, 2, 3})) << "the face, then each item as it came";
  const HWND list = Info(combo).hwndList;
  for (const auto& [item, height] : parent.heights)
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, WPARAM(item), 0), height) << item;
  // The open list is as tall as its rows, and a point hits the row it lies in.
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  RECT lr{};
  GetClientRect(list, &lr);
  EXPECT_EQ(lr.Height(), 20 + 40 + 30 + 16);
  RECT row2{};
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row2));
  EXPECT_EQ(row2, (RECT{0, 60, lr.right, 90}));
  Click(list, POINT{20, 59});
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  TheForm().handler = nullptr;
}

}  // namespace
}  // namespace liststest
