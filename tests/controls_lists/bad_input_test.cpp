// Messages with missing buffers, stale handles and indexes out of range: each is refused with
// the message's failure value and leaves the control as it was.
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/controls_lists/lists_test_support.h"
#include "platform/controls/controls.h"

namespace liststest {
namespace {

class BadInput : public ListsTest {};

// what labels the trace; expected is the exact result SendMessage must return for msg with wparam
// and lparam.
struct Case {
  const char* what;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  LRESULT expected;
};

// Each message is sent, and its result compared, in order. The window must still exist afterwards,
// so a bad message may fail but must not destroy the control.
void Refused(HWND hwnd, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessage(hwnd, c.msg, c.wparam, c.lparam), c.expected);
    EXPECT_TRUE(IsWindow(hwnd));
  }
}

TEST_F(BadInput, ListBox) {
  HWND list = Control(kListBoxClass, LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 200, 150});
  // Two items come first so that indexes 0 and 1 are valid and 7 or 99 are not.
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("первый"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("второй"));
  // Not every case is a failure. Adding without text still adds, at index 2. Inserting at 100
  // appends at index 3. A null text buffer returns the length of "первый", 12: two bytes for each
  // of its six letters.
  Refused(list, {
                {"add without text", LB_ADDSTRING, 0, 0, 2},
                {"insert far past the end goes to the end", LB_INSERTSTRING, 100, reinterpret_cast<LPARAM>("x"), 3},
                {"text of a bad index", LB_GETTEXT, 7, reinterpret_cast<LPARAM>(nullptr), LB_ERR},
                {"text without a buffer gives the length only", LB_GETTEXT, 0, 0, 12},
                {"text length of a bad index", LB_GETTEXTLEN, WPARAM(-5), 0, LB_ERR},
                {"select past the end", LB_SETCURSEL, 99, 0, LB_ERR},
                {"delete past the end", LB_DELETESTRING, 99, 0, LB_ERR},
                {"data of a bad index", LB_GETITEMDATA, 99, 0, LB_ERR},
                {"item rectangle without a rectangle", LB_GETITEMRECT, 0, 0, LB_ERR},
                {"find without text looks for the empty prefix", LB_FINDSTRING, WPARAM(-1), 0, 0},
                {"top index past the end", LB_SETTOPINDEX, 99, 0, LB_ERR},
            });
  // 2 items + the textless add + the insert = 4. None of the refused messages removed anything.
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
}

TEST_F(BadInput, ComboBox) {
  HWND combo = Control(kComboBoxClass, CBS_DROPDOWNLIST, RECT{10, 10, 200, 34});
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("первый"));
  // As with the list box, a null buffer returns the item's length, 12. The window-text request
  // without a buffer copies nothing and returns 0.
  Refused(combo, {
                 {"text of a bad index", CB_GETLBTEXT, 5, 0, CB_ERR},
                 {"text without a buffer gives the length only", CB_GETLBTEXT, 0, 0, 12},
                 {"text length of a bad index", CB_GETLBTEXTLEN, WPARAM(-2), 0, CB_ERR},
                 {"select past the end", CB_SETCURSEL, 9, 0, CB_ERR},
                 {"delete past the end", CB_DELETESTRING, 9, 0, CB_ERR},
                 {"dropped rectangle without a rectangle", CB_GETDROPPEDCONTROLRECT, 0, 0, FALSE},
                 {"info without a record", CB_GETCOMBOBOXINFO, 0, 0, FALSE},
                 {"window text without a buffer", WM_GETTEXT, 10, 0, 0},
             });
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 1);
}

TEST_F(BadInput, TreeView) {
  HWND tree = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES, RECT{10, 10, 200, 150});
  TVINSERTSTRUCT in;
  in.hParent = TVI_ROOT;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>("узел");
  const auto node = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  // The second node is inserted and then deleted, so gone is a handle the control once issued but
  // no longer knows.
  const auto gone = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone));
  // made_up was never returned by the control, unlike gone.
  const auto made_up = reinterpret_cast<HTREEITEM>(std::uintptr_t(0x7777777777));
  TVINSERTSTRUCT under_gone = in;
  under_gone.hParent = gone;
  TVITEM stale;
  stale.mask = TVIF_TEXT;
  stale.hItem = gone;
  char buffer[16];
  stale.pszText = buffer;
  stale.cchTextMax = sizeof buffer;
  TVITEM no_buffer;
  no_buffer.mask = TVIF_TEXT;
  no_buffer.hItem = node;
  no_buffer.pszText = nullptr;
  no_buffer.cchTextMax = 100;
  RECT stale_rect{};
  // TVM_GETITEMRECT takes the item handle in the first bytes of the RECT it is given, so copying
  // gone there asks for a deleted node's rectangle.
  std::memcpy(static_cast<void*>(&stale_rect), &gone, sizeof gone);
  // Asking for text with a null buffer still succeeds (TRUE). Insert, hit test and next-item
  // requests signal failure with 0 instead of FALSE.
  Refused(tree, {
                {"insert without a record", TVM_INSERTITEM, 0, 0, 0},
                {"insert under a deleted node", TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&under_gone), 0},
                {"get without a record", TVM_GETITEM, 0, 0, FALSE},
                {"get a deleted node", TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&stale), FALSE},
                {"get text without a buffer", TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&no_buffer), TRUE},
                {"set without a record", TVM_SETITEM, 0, 0, FALSE},
                {"select a deleted node", TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(gone), FALSE},
                {"select a made-up node", TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(made_up), FALSE},
                {"expand a made-up node", TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(made_up), FALSE},
                {"delete a deleted node", TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone), FALSE},
                {"next of a deleted node", TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(gone), 0},
                {"rectangle without a rectangle", TVM_GETITEMRECT, TRUE, 0, FALSE},
                {"rectangle of a deleted node", TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&stale_rect), FALSE},
                {"hit test without a record", TVM_HITTEST, 0, 0, 0},
                {"ensure a deleted node visible", TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(gone), FALSE},
                {"state of a deleted node", TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(gone), TVIS_EXPANDED, 0},
            });
  // Only node remains after all the refused messages.
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
}

TEST_F(BadInput, EditAndStatusBar) {
  HWND edit = Control(WC_EDIT, ES_MULTILINE, RECT{10, 10, 200, 80});
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("строка"));
  // WM_SETTEXT with no text returns TRUE. EM_LINEINDEX past the last line returns -1.
  Refused(edit, {
                {"set text without text", WM_SETTEXT, 0, 0, TRUE},
                {"get text without a buffer", WM_GETTEXT, 10, 0, 0},
                {"replace without text", EM_REPLACESEL, 0, 0, 0},
                {"line index far past the end", EM_LINEINDEX, 1000, 0, -1},
                {"line copy without a buffer", EM_GETLINE, 0, 0, 0},
                {"rectangle without a rectangle", EM_GETRECT, 0, 0, 0},
            });
  HWND bar = Control(STATUSCLASSNAME, 0, RECT{0, 0, 10, 10});
  // The first panel ends at x 50; -1 stretches the second panel to the bar's right edge.
  const int edges[] = {50, -1};
  // Zero panels, 100000 panels and panel 300 are all refused with FALSE.
  Refused(bar, {
               {"parts without edges", SB_SETPARTS, 2, 0, FALSE},
               {"no parts", SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges), FALSE},
               {"too many parts", SB_SETPARTS, 100000, reinterpret_cast<LPARAM>(edges), FALSE},
               {"text of a panel that does not exist", SB_SETTEXT, 300, reinterpret_cast<LPARAM>("x"), FALSE},
               {"rectangle without a rectangle", SB_GETRECT, 0, 0, FALSE},
               {"rectangle of a panel that does not exist", SB_GETRECT, 300, 0, FALSE},
               {"borders without an array", SB_GETBORDERS, 0, 0, FALSE},
           });
}

// Each kind is built at 0 x 0, 1 x 1 and 3 x 200, then driven by keys, scroll codes, a wheel turn
// and a click. The control must survive, print what it shows, and keep its vertical scroll
// position in range.
TEST_F(BadInput, EveryControlPaintsScrollsAndTakesKeysAtZeroAndOnePixel) {
  struct Kind {
    const char* cls;
    DWORD style;
    UINT add;
  };
  const Kind kinds[] = {
      {kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0},
      {kListBoxClass, LBS_NOTIFY, LB_ADDSTRING},
      {kComboBoxClass, CBS_DROPDOWNLIST, CB_ADDSTRING},
      {WC_EDIT, ES_MULTILINE | WS_VSCROLL, 0},
      {WC_EDIT, ES_AUTOHSCROLL, 0},
      {WC_BUTTON, BS_PUSHBUTTON, 0},
      {STATUSCLASSNAME, SBARS_SIZEGRIP, 0},
  };
  for (const Kind& k : kinds) {
    for (const SIZE size : {SIZE{0, 0}, SIZE{1, 1}, SIZE{3, 200}}) {
      SCOPED_TRACE(std::string(k.cls) + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
      // WS_BORDER is added, so at these sizes the border alone can use up the client area.
      HWND h = Control(k.cls, k.style | WS_BORDER, RECT{10, 10, 10 + size.cx, 10 + size.cy});
      ASSERT_TRUE(IsWindow(h));
      // Only the list box and the combo box get the three items; their add message is stored in
      // the Kind.
      if (k.add)
        for (const char* t : {"один", "два", "три"}) SendMessage(h, k.add, 0, reinterpret_cast<LPARAM>(t));
      // The tree gets a root with one child, expanded and selected, so its keys and scrolling have
      // rows to move over.
      if (k.cls == std::string(kTreeViewClass)) {
        TVINSERTSTRUCT in;
        in.hParent = TVI_ROOT;
        in.hInsertAfter = TVI_LAST;
        in.item.mask = TVIF_TEXT;
        in.item.pszText = const_cast<char*>("узел");
        const auto root = reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
        in.hParent = root;
        SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in));
        SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        SendMessage(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
      }
      // Every kind gets the same two-line text, whether or not it shows it.
      SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("строка\r\nещё одна строка"));
      SetFocus(h);
      for (UINT key : {VK_DOWN, VK_NEXT, VK_END, VK_RIGHT, VK_PRIOR, VK_HOME, VK_UP, VK_LEFT}) Key(key);
      // Both scroll bars get every code, including controls that have no such bar.
      for (WORD code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEUP, SB_PAGEUP, SB_TOP}) {
        SendMessage(h, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        SendMessage(h, WM_HSCROLL, MAKEWPARAM(code, 0), 0);
      }
      // This is three wheel notches down at the control's top-left point.
      display_.InjectWheel(ScreenPoint(h, POINT{0, 0}), -3 * WHEEL_DELTA);
      Click(h, POINT{0, 0});
      // The combo box's list is closed after the click, before the next size is built.
      if (k.add == CB_ADDSTRING) SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
      Pump();
      ASSERT_TRUE(IsWindow(h));
      // Whatever is left of the client area prints as it shows.
      EXPECT_TRUE(SamePixels(Printed(h), ClientOnScreen(h)));
      SCROLLINFO si;
      si.fMask = SIF_ALL;
      if (GetScrollInfo(h, SB_VERT, &si)) {
        EXPECT_GE(si.nPos, si.nMin);
        // std::max keeps the check meaningful when nMax lies below nMin.
        EXPECT_LE(si.nPos, std::max(si.nMin, si.nMax));
      }
      // Each control is destroyed and its messages pumped before the next size is built.
      DestroyWindow(h);
      Pump();
    }
  }
}

TEST_F(BadInput, AChainTwentyThousandDeepExpandsPaintsAndDeletesWithoutRecursion) {
  HWND tree = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, RECT{10, 10, 250, 210});
  // Each node is the only child of the one before, giving one chain 20000 levels deep.
  constexpr int kDepth = 20000;
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM first = nullptr;
  for (int i = 0; i < kDepth; ++i) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_PARAM;
    in.item.pszText = const_cast<char*>("звено");
    in.item.lParam = i;
    parent = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
    ASSERT_NE(parent, nullptr);
    // first keeps the top of the chain; parent ends as the deepest node.
    if (!first) first = parent;
  }
  SetFocus(tree);
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  // VK_MULTIPLY expands the selected node and everything below it. All 20000 rows become visible,
  // so the vertical range ends at 19999.
  Key(VK_MULTIPLY);  // expands the whole chain
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(tree, SB_VERT, &si);
  EXPECT_EQ(si.nMax, kDepth - 1);
  Key(VK_END);
  // End selects the last visible row, which is the deepest node.
  EXPECT_EQ(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(parent));
  EXPECT_TRUE(SamePixels(Printed(tree), ClientOnScreen(tree)));
  int deleted = 0;
  // The handler counts each TVN_DELETEITEM notification that reaches the form.
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == TVN_DELETEITEM) ++deleted;
    return std::nullopt;
  };
  // Deleting TVI_ROOT removes every node, so one notification per node gives 20000.
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  // The handler captures the local deleted by reference, so it is removed before the test ends.
  TheForm().handler = nullptr;
  EXPECT_EQ(deleted, kDepth);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
}

}  // namespace
}  // namespace liststest
