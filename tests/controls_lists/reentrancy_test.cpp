// Handlers that rebuild or destroy a control from inside its own notice, as the catalogue's
// handlers rebuild the tree inside a keystroke: the control finishes the message without
// touching what went away and is usable (or gone) afterwards.
#include <cstring>
#include <functional>

#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

// Fixture that adds, to the shared list test base, a builder for a small expanded tree, an item
// inserter, the rebuild the handlers run, and a look-up from a shown row to a point on its label.
class Reentrancy : public ListsTest {
 public:
  // Builds three roots with three children each and expands every root, so twelve rows show: root
  // 0 on row 0, its children on rows 1 to 3, root 1 on row 4, its children on rows 5 to 7, and so
  // on.
  HWND Tree() {
    HWND tree = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, RECT{10, 10, 250, 210});
    for (int d = 0; d < 3; ++d) {
      HTREEITEM root = Add(tree, TVI_ROOT, "Район");
      for (int c = 0; c < 3; ++c) Add(tree, root, "Школа");
      SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    }
    Pump();
    return tree;
  }
  // Appends a text-only item as the last child of parent and returns the handle the tree answers,
  // which is null if the insert is refused.
  static HTREEITEM Add(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  }
  // Deleting TVI_ROOT empties the whole tree; the new root gets one child and is never expanded,
  // so a rebuilt tree always counts exactly two items, which the test checks afterwards.
  static void Rebuild(HWND tree) {
    SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    HTREEITEM root = Add(tree, TVI_ROOT, "Новый");
    Add(tree, root, "Новая школа");
  }
  // The centre of row `row`'s text.
  static POINT Row(HWND tree, int row) {
    // Starts at the first root and steps with TVGN_NEXTVISIBLE, so rows count only shown nodes: in
    // the tree from Tree(), row 2 is the second child of the first root and row 5 is the first
    // child of the second root.
    HTREEITEM it = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < row; ++i)
      it = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(it)));
    RECT r{};
    // TVM_GETITEMRECT takes the item handle in the first bytes of the RECT it fills, hence the
    // copy; TRUE asks for the label only, so the returned point lies five pixels into the text,
    // vertically centred.
    std::memcpy(static_cast<void*>(&r), &it, sizeof it);
    SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return POINT{r.left + 5, (r.top + r.bottom) / 2};
  }
};

// Whether a case's handler rebuilds the control or destroys it.
enum class Act { kRebuild, kDestroy };

TEST_F(Reentrancy, TreeSurvivesHandlersThatRebuildOrDestroyIt) {
  struct Case {
    const char* what;
    UINT code;  // the notice whose handler acts
    Act act;
    // Drives the fresh tree until the notice named by code is sent; it gets the fixture so it can
    // click and press keys.
    std::function<void(Reentrancy&, HWND)> trigger;
  };
  const Case cases[] = {
      {"rebuild on a selection by click", TVN_SELCHANGED, Act::kRebuild,
       [](Reentrancy& t, HWND tree) { t.Click(tree, Row(tree, 2)); }},
      {"destroy on a selection by click", TVN_SELCHANGED, Act::kDestroy,
       [](Reentrancy& t, HWND tree) { t.Click(tree, Row(tree, 2)); }},
      {"rebuild on the click", NM_CLICK, Act::kRebuild, [](Reentrancy& t, HWND tree) { t.Click(tree, Row(tree, 5)); }},
      {"destroy on the click", NM_CLICK, Act::kDestroy, [](Reentrancy& t, HWND tree) { t.Click(tree, Row(tree, 5)); }},
      {"rebuild while selecting by key", TVN_SELCHANGING, Act::kRebuild,
       [](Reentrancy& t, HWND tree) {
         // Focus first so the key reaches the tree; Tree() leaves no caret, and the down arrow
         // from an empty caret selects the first row, which is where TVN_SELCHANGING comes from.
         SetFocus(tree);
         t.Key(VK_DOWN);
       }},
      {"destroy on a key notice", TVN_KEYDOWN, Act::kDestroy,
       [](Reentrancy& t, HWND tree) {
         SetFocus(tree);
         t.Key(VK_END);
       }},
      {"rebuild while expanding", TVN_ITEMEXPANDING, Act::kRebuild,
       [](Reentrancy& t, HWND tree) {
         // TVM_EXPAND sends the expansion notices, so the collapse of the first root may already
         // send TVN_ITEMEXPANDING; the keys that follow then run against whatever tree the handler
         // left.
         HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
         SetFocus(tree);
         t.Key(VK_HOME);
         t.Key(VK_MULTIPLY);
       }},
      {"destroy after expanding", TVN_ITEMEXPANDED, Act::kDestroy,
       [](Reentrancy&, HWND tree) {
         // Every root was expanded by Tree(), so the toggle collapses the first root and
         // TVN_ITEMEXPANDED arrives after the tree has changed its state.
         HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         SendMessage(tree, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(root));
       }},
      {"rebuild while painting a row", NM_CUSTOMDRAW, Act::kRebuild,
       [](Reentrancy& t, HWND tree) {
         // Invalidating everything makes the next paint send NM_CUSTOMDRAW; the handler acts on
         // the first item pre-paint, in the middle of painting the rows.
         InvalidateRect(tree, nullptr, TRUE);
         t.Pump();
       }},
      {"destroy while painting", NM_CUSTOMDRAW, Act::kDestroy,
       [](Reentrancy& t, HWND tree) {
         InvalidateRect(tree, nullptr, TRUE);
         t.Pump();
       }},
      {"rebuild on each deletion notice", TVN_DELETEITEM, Act::kRebuild,
       [](Reentrancy&, HWND tree) { SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }},
      {"destroy on a deletion notice", TVN_DELETEITEM, Act::kDestroy,
       [](Reentrancy&, HWND tree) { SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }},
  };
  // Each case builds its own tree and installs its own handler, so what one case rebuilt or
  // destroyed never carries into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND tree = Tree();
    int acted = 0;
    TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
      // acted is tested before the code, so only the first matching notice acts; the notices that
      // Rebuild or DestroyWindow send back into this same handler, such as a TVN_DELETEITEM for
      // every removed node, fall through to the default answer.
      if (msg != WM_NOTIFY || acted || reinterpret_cast<const NMHDR*>(lparam)->code != c.code) return std::nullopt;
      // The whole-control pre-paint has to ask for item notices, or the tree never sends
      // CDDS_ITEMPREPAINT and a painting case would never act; other stages pass through
      // untouched.
      if (c.code == NM_CUSTOMDRAW) {
        const auto* cd = reinterpret_cast<const NMCUSTOMDRAW*>(lparam);
        if (cd->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd->dwDrawStage != CDDS_ITEMPREPAINT) return std::nullopt;
      }
      // Counted before acting, so the reentrant notices sent while acting already find acted set
      // and are ignored.
      ++acted;
      if (c.act == Act::kRebuild) Rebuild(tree);
      else DestroyWindow(tree);
      return 0;
    };
    c.trigger(*this, tree);
    Pump();
    // Cleared before the checks so the selection and DestroyWindow below do not reach a handler
    // that captures this iteration's tree and case.
    TheForm().handler = nullptr;
    // Exactly one act; zero means the trigger never produced the notice, so the case proved
    // nothing.
    EXPECT_EQ(acted, 1);
    if (c.act == Act::kDestroy) {
      EXPECT_FALSE(IsWindow(tree));
      // A control destroyed in the middle of a click must not be left holding the mouse capture.
      EXPECT_NE(GetCapture(), tree);
      continue;
    }
    ASSERT_TRUE(IsWindow(tree));
    // What the handler built is what the tree holds, and the tree still works.
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 2);
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root)));
    EXPECT_EQ(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(root));
    // Printing the client must give the same pixels as the screen, so the control repainted to
    // match the contents the handler left.
    EXPECT_TRUE(SamePixels(Printed(tree), ClientOnScreen(tree)));
    DestroyWindow(tree);
  }
}

// Same check for a notifying list box and a drop-down list combo, where the handler empties the
// control with a reset in place of a rebuild.
TEST_F(Reentrancy, ListAndComboSurviveHandlersThatEmptyOrDestroyThem) {
  struct Case {
    const char* what;
    bool combo;
    UINT code;
    Act act;
  };
  const Case cases[] = {
      {"list emptied on a selection change", false, LBN_SELCHANGE, Act::kRebuild},
      {"list destroyed on a selection change", false, LBN_SELCHANGE, Act::kDestroy},
      {"combo emptied as it drops down", true, CBN_DROPDOWN, Act::kRebuild},
      {"combo destroyed as it drops down", true, CBN_DROPDOWN, Act::kDestroy},
      {"combo emptied on the selection change of a click", true, CBN_SELCHANGE, Act::kRebuild},
      {"combo destroyed on the selection change of a click", true, CBN_SELCHANGE, Act::kDestroy},
      {"combo emptied on close-up", true, CBN_CLOSEUP, Act::kRebuild},
      {"combo destroyed on close-up", true, CBN_CLOSEUP, Act::kDestroy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = c.combo ? Control(kComboBoxClass, CBS_DROPDOWNLIST, RECT{20, 20, 220, 44})
                     : Control(kListBoxClass, LBS_NOTIFY, RECT{20, 20, 220, 200});
    const UINT add = c.combo ? CB_ADDSTRING : LB_ADDSTRING;
    // Four strings give indexes 0 to 3; the clicks below aim at index 2.
    for (const char* t : {"один", "два", "три", "четыре"}) SendMessage(h, add, 0, reinterpret_cast<LPARAM>(t));
    int acted = 0;
    TheForm().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
      // WM_COMMAND carries the notification code in the high word of wparam; the same acted guard
      // keeps the reset's or the destruction's own notices from acting again.
      if (msg != WM_COMMAND || acted || HIWORD(wparam) != c.code) return std::nullopt;
      ++acted;
      if (c.act == Act::kRebuild) SendMessage(h, c.combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
      else DestroyWindow(h);
      return 0;
    };
    if (c.combo) {
      // The combo is 24 pixels tall, so y 12 is the middle of its face and the click opens the
      // drop-down.
      Click(h, POINT{100, 12});  // opens
      COMBOBOXINFO info;
      // The list may not be showing: a CBN_DROPDOWN handler can have destroyed or emptied the
      // control, so the third row is clicked only when the combo lives and its list is visible.
      if (IsWindow(h) && GetComboBoxInfo(h, &info) && IsWindowVisible(info.hwndList)) {
        const int row = int(SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
        // 2 * row + row / 2 is the middle of index 2; with 16-pixel rows that is y 40.
        Click(info.hwndList, POINT{40, 2 * row + row / 2});
      } else if (IsWindow(h)) {
        // If the combo still exists but no list shows, it is told to close its drop-down so no
        // case leaves it open.
        SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
      }
    } else {
      const int row = int(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
      Click(h, POINT{40, 2 * row + row / 2});
    }
    Pump();
    TheForm().handler = nullptr;
    EXPECT_EQ(acted, 1);
    // Neither a click on the control nor one in its drop-down may leave the mouse captured,
    // whatever the handler did.
    EXPECT_EQ(GetCapture(), nullptr);
    if (c.act == Act::kDestroy) {
      EXPECT_FALSE(IsWindow(h));
      continue;
    }
    ASSERT_TRUE(IsWindow(h));
    // After the reset the control holds nothing, and the selection is -1 rather than an index into
    // the emptied list.
    EXPECT_EQ(SendMessage(h, c.combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(h, c.combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), -1);
    if (c.combo) {
      EXPECT_FALSE(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
    }
    EXPECT_TRUE(SamePixels(Printed(h), ClientOnScreen(h)));
    DestroyWindow(h);
  }
}

}  // namespace
}  // namespace liststest
