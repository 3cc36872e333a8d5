// The tree view: insertion order, synchronous selection notices that come before the
// click, deletion notices, expansion, geometry and hit testing, keys, scrolling.
#include <algorithm>
#include <cstring>
#include <functional>

#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

// Fixture with a bordered tree with buttons and lines, and helpers wrapping the tree messages the
// tests send.
class Tree : public ListsTest {
 public:
  void SetUp() override {
    tree_ = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER, RECT{10, 10, 250, 210});
    // With a 19-pixel indent each level's text starts 19 pixels right of its parent's.
    SendMessage(tree_, TVM_SETINDENT, 19, 0);
  }
  // data becomes the item's lParam, which the notices hand back as itemNew or itemOld lParam and
  // custom draw as lItemlParam; after defaults to appending.
  HTREEITEM Add(HTREEITEM parent, const char* text, LPARAM data = 0, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_PARAM;
    in.item.pszText = const_cast<char*>(text);
    in.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  }
  HTREEITEM Next(HTREEITEM item, UINT how) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  }
  // A null item with TVGN_CARET asks for the selected node, null when nothing is selected.
  HTREEITEM Caret() const { return Next(nullptr, TVGN_CARET); }
  bool SelectItem(HTREEITEM item) {
    return SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
  }
  bool ExpandItem(HTREEITEM item, UINT how) {
    return SendMessage(tree_, TVM_EXPAND, how, reinterpret_cast<LPARAM>(item)) != 0;
  }
  // Reads at most 127 characters plus the terminator; a refused handle, as after deletion, gives
  // "<stale>" so a test can check text and staleness with one comparison.
  std::string TextOf(HTREEITEM item) const {
    char buffer[128] = {};
    TVITEM it;
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    if (!SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it))) return "<stale>";
    return buffer;
  }
  // The handle goes into the RECT's first bytes as TVM_GETITEMRECT expects; text_only asks for the
  // label alone, and a refused request, as for a node under a collapsed parent, gives an empty
  // RECT.
  RECT ItemRect(HTREEITEM item, bool text_only) const {
    RECT r{};
    std::memcpy(static_cast<void*>(&r), &item, sizeof item);
    if (!SendMessage(tree_, TVM_GETITEMRECT, text_only, reinterpret_cast<LPARAM>(&r))) return RECT{};
    return r;
  }
  // Position, page and range of the given bar at once.
  SCROLLINFO Info(int bar) const {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(tree_, bar, &si);
    return si;
  }
  int RowHeight() const { return int(SendMessage(tree_, TVM_GETITEMHEIGHT, 0, 0)); }
  // Districts with organisations under them.
  void Districts(int districts, int children) {
    // Root d carries data d and its child c carries d * 1000 + c, so Districts(3, 4) gives root 1
    // data 1 with children 1000 to 1003, while district 0 holds data 0 to 3 under a root with data
    // 0.
    for (int d = 0; d < districts; ++d) {
      const std::string name = "Район " + std::to_string(d);
      HTREEITEM root = Add(TVI_ROOT, name.c_str(), d);
      for (int c = 0; c < children; ++c) {
        const std::string org = "Школа " + std::to_string(d) + "." + std::to_string(c);
        Add(root, org.c_str(), d * 1000 + c);
      }
    }
  }

  HWND tree_ = nullptr;
};

TEST_F(Tree, KeepsInsertionOrderWhateverTheInsertAfterSays) {
  HTREEITEM b = Add(TVI_ROOT, "Б");
  // TVI_SORT and TVI_FIRST are both ignored: each node is appended, so the roots are b, a, c in
  // the order added, and the children of c are c2 then c1.
  HTREEITEM a = Add(TVI_ROOT, "А", 0, TVI_SORT);
  HTREEITEM c = Add(TVI_ROOT, "В", 0, TVI_FIRST);
  HTREEITEM c2 = Add(c, "я");
  HTREEITEM c1 = Add(c, "а", 0, TVI_SORT);
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
  EXPECT_EQ(Next(b, TVGN_NEXT), a);
  EXPECT_EQ(Next(a, TVGN_NEXT), c);
  EXPECT_EQ(Next(c, TVGN_NEXT), nullptr);
  EXPECT_EQ(Next(c, TVGN_CHILD), c2);
  EXPECT_EQ(Next(c2, TVGN_NEXT), c1);
  EXPECT_EQ(Next(c1, TVGN_PARENT), c);
  EXPECT_EQ(Next(a, TVGN_PREVIOUS), b);
  // Three roots and two children.
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 5);
  // Editing a text never moves the node.
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = b;
  it.pszText = const_cast<char*>("Я");
  // Renaming b to a letter that would sort last leaves it the first root.
  SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
  EXPECT_EQ(TextOf(b), "Я");
}

TEST_F(Tree, SelectionNoticesRunBeforeTheSetterReturnsAndOnlyOnAChange) {
  HTREEITEM first = Add(TVI_ROOT, "Первый", 11);
  HTREEITEM second = Add(TVI_ROOT, "Второй", 22);
  std::vector<std::string> seen;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lparam);
    // itemNew.lParam is the data given to Add: 11 for the first node, 22 for the second.
    if (nm->hdr.code == TVN_SELCHANGING) seen.push_back("changing to " + std::to_string(nm->itemNew.lParam));
    if (nm->hdr.code == TVN_SELCHANGED) {
      // The handler reads the tree's current selection, as the card does.
      seen.push_back("changed, caret " + TextOf(Caret()) + ", old " + std::to_string(nm->itemOld.lParam));
    }
    return std::nullopt;
  };
  EXPECT_TRUE(SelectItem(first));
  // The first selection reports old data 0 because nothing was selected before.
  EXPECT_EQ(seen, (std::vector<std::string>{"changing to 11", "changed, caret Первый, old 0"}));
  seen.clear();
  // Selecting the node that already has the caret succeeds without any notice.
  EXPECT_TRUE(SelectItem(first));
  EXPECT_TRUE(seen.empty()) << "the same node again sends nothing";
  EXPECT_TRUE(SelectItem(second));
  EXPECT_EQ(seen, (std::vector<std::string>{"changing to 22", "changed, caret Второй, old 11"}));

  // A non-zero answer to TVN_SELCHANGING keeps the old node.
  seen.clear();
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    // A non-zero answer to TVN_SELCHANGING vetoes the change.
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == TVN_SELCHANGING) return 1;
    return std::nullopt;
  };
  EXPECT_FALSE(SelectItem(first));
  EXPECT_EQ(Caret(), second);
  // The handler list was never cleared, so the count covers the whole test: only the two accepted
  // changes sent TVN_SELCHANGED, and the vetoed one stopped after TVN_SELCHANGING.
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, TVN_SELCHANGED), 2);
  // A stale handle is refused without a notice.
  TheForm().handler = nullptr;
  HTREEITEM gone = Add(TVI_ROOT, "Временный");
  SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone));
  // Snapshot of everything the form has heard, so refusing the deleted handle can be shown to add
  // nothing.
  const int notices = int(TheForm().heard.size());
  EXPECT_FALSE(SelectItem(gone));
  EXPECT_EQ(int(TheForm().heard.size()), notices);
  EXPECT_EQ(Caret(), second);
}

TEST_F(Tree, APressSelectsAtOnceAndTheReleaseClicksAfterwards) {
  Districts(3, 2);
  SetFocus(tree_);
  Pump();
  // Clears what focusing and painting sent, so the counts below start at the press.
  TheForm().heard.clear();
  HTREEITEM second = Next(Next(nullptr, TVGN_ROOT), TVGN_NEXT);
  const RECT label = ItemRect(second, true);
  const POINT p{label.left + 5, (label.top + label.bottom) / 2};
  HTREEITEM caret_at_press = nullptr;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The code comes from the last entry of heard, so the current notice has to be recorded before
    // the handler runs; the caret is captured while TVN_SELCHANGED is being sent, which is during
    // the press.
    if (msg == WM_NOTIFY && TheForm().heard.back().code == TVN_SELCHANGED) caret_at_press = Caret();
    return std::nullopt;
  };
  display_.InjectButtonDown(ScreenPoint(tree_, p));
  Pump();
  EXPECT_EQ(caret_at_press, second);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, NM_CLICK), 0) << "no click before the release";
  display_.InjectButtonUp(ScreenPoint(tree_, p));
  Pump();
  std::vector<UINT> codes = TheForm().Codes(WM_NOTIFY);
  // Custom draw notices are dropped because repaints between press and release can add any number
  // of them.
  codes.erase(std::remove(codes.begin(), codes.end(), NM_CUSTOMDRAW), codes.end());
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, NM_CLICK}));
  // Clicking the selected node again only clicks.
  TheForm().heard.clear();
  // Moving the clock on keeps this press from pairing with the earlier release as a double click.
  display_.AdvanceClock(1000);
  Click(tree_, p);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, TVN_SELCHANGED), 0);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, NM_CLICK), 1);
  // Selecting a root never expands it.
  EXPECT_EQ(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(second), TVIS_EXPANDED), 0);
}

TEST_F(Tree, ButtonsAndDoubleClicksToggleTheNode) {
  Districts(2, 3);
  HTREEITEM root = Next(nullptr, TVGN_ROOT);
  const RECT label = ItemRect(root, true);
  const int cy = (label.top + label.bottom) / 2;
  TVHITTESTINFO hit;
  // With the 19-pixel indent, nine pixels left of the root's text lies in its indent column, where
  // the expand button is.
  hit.pt = POINT{label.left - 9, cy};
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), root);
  EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
  // A click on the button expands the root without selecting it and sends one expanding and one
  // expanded notice.
  Click(tree_, hit.pt);
  EXPECT_TRUE(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED));
  EXPECT_EQ(Caret(), nullptr) << "the button does not select";
  EXPECT_EQ(TheForm().Codes(WM_NOTIFY).size() > 0, true);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, TVN_ITEMEXPANDING), 1);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, TVN_ITEMEXPANDED), 1);
  // A double click on the label toggles it back, after NM_DBLCLK.
  display_.AdvanceClock(1000);
  const POINT on_label{label.left + 4, cy};
  Click(tree_, on_label);
  Click(tree_, on_label);
  EXPECT_EQ(TheForm().Count(WM_NOTIFY, NM_DBLCLK), 1);
  // The double click collapsed the root the button had expanded.
  EXPECT_FALSE(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED));
}

TEST_F(Tree, HitTestNamesEveryPartOfARow) {
  Districts(2, 2);
  HTREEITEM root = Next(nullptr, TVGN_ROOT);
  ExpandItem(root, TVE_EXPAND);
  HTREEITEM child = Next(root, TVGN_CHILD);
  const RECT root_text = ItemRect(root, true);
  const RECT child_text = ItemRect(child, true);
  const int h = RowHeight();
  // The label rectangle spans the full row height.
  EXPECT_EQ(root_text.Height(), h);
  EXPECT_EQ(child_text.left - root_text.left, 19) << "one indent per level";
  SIZE extent{};
  {
    HDC dc = GetDC(tree_);
    // Measures with the control's font when it answers one, otherwise with the stock GUI font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(tree_, WM_GETFONT, 0, 0)) ? reinterpret_cast<HGDIOBJ>(SendMessage(tree_, WM_GETFONT, 0, 0)) : GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32(dc, "Район 0", int(std::strlen("Район 0")), &extent);
    SelectObject(dc, old);
    ReleaseDC(tree_, dc);
  }
  // The label is at least three pixels wider than the measured text.
  EXPECT_GE(root_text.Width(), extent.cx + 3) << "room for the skin's narrowed text";
  struct Case {
    POINT p;
    HTREEITEM item;
    UINT flags;
  };
  // The vertical middle of the root's row.
  const int cy = root_text.top + h / 2;
  // Shown rows are root 0, its two children and root 1, so 6 * h + 2 lies below the last row yet
  // inside the client; x -5 is left of the client and y 5000 far below it; the childless child has
  // no button, so its button column reads as indent.
  const Case cases[] = {
      {{root_text.left + 3, cy}, root, TVHT_ONITEMLABEL},
      {{root_text.left - 9, cy}, root, TVHT_ONITEMBUTTON},
      {{root_text.left - 13, cy - 4}, root, TVHT_ONITEMBUTTON},
      {{root_text.left - 2, cy}, root, TVHT_ONITEMINDENT},
      {{root_text.right + 5, cy}, root, TVHT_ONITEMRIGHT},
      {{child_text.left - 9, child_text.top + h / 2}, child, TVHT_ONITEMINDENT},  // no children: no button
      {{5, 6 * h + 2}, nullptr, TVHT_NOWHERE},
      {{-5, 5}, nullptr, TVHT_TOLEFT},
      {{5, 5000}, nullptr, TVHT_BELOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    TVHITTESTINFO hit;
    hit.pt = c.p;
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), c.item);
    EXPECT_EQ(hit.flags, c.flags);
  }
  // A hidden node has no rectangle.
  ExpandItem(root, TVE_COLLAPSE);
  RECT hidden = ItemRect(child, true);
  EXPECT_TRUE(hidden.IsEmpty());
}

TEST_F(Tree, DeletingSendsANoticePerNodeAndClearsTheSelectionWithNotices) {
  // Three districts of one root and four children: 15 nodes.
  Districts(3, 4);
  HTREEITEM root = Next(nullptr, TVGN_ROOT);
  HTREEITEM child = Next(root, TVGN_CHILD);
  // The caret sits on a child of the root about to be deleted.
  SelectItem(child);
  std::vector<LPARAM> deleted;
  std::vector<std::string> order;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lparam);
    if (nm->hdr.code == TVN_DELETEITEM) {
      deleted.push_back(nm->itemOld.lParam);
      order.push_back("delete");
    }
    if (nm->hdr.code == TVN_SELCHANGED) {
      order.push_back(nm->itemNew.hItem ? "select node" : "select nothing");
      // By the time TVN_SELCHANGED arrives the caret is already null.
      EXPECT_EQ(Caret(), nullptr);
    }
    return std::nullopt;
  };
  SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(root));
  // District 0's children carry data 0 to 3 and go last first, then the root with its own data 0.
  EXPECT_EQ(deleted, (std::vector<LPARAM>{3, 2, 1, 0, 0})) << "children before their parent";
  EXPECT_EQ(order.front(), "select nothing") << "the caret leaves before the node goes";
  EXPECT_EQ(TextOf(child), "<stale>");
  // 15 nodes less the five removed.
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 10);

  deleted.clear();
  order.clear();
  // The caret was cleared by the first deletion, so deleting everything sends no selection notice.
  SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(deleted.size(), 10u);
  EXPECT_TRUE(std::find(order.begin(), order.end(), "select nothing") == order.end()) << "nothing was selected";
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), nullptr);
  // With no rows left the vertical range collapses to 0.
  EXPECT_EQ(Info(SB_VERT).nMax, 0);
}

TEST_F(Tree, ExpansionNoticesAndTheCaretOfACollapsedBranch) {
  Districts(2, 3);
  HTREEITEM root = Next(nullptr, TVGN_ROOT);
  HTREEITEM leaf = Next(root, TVGN_CHILD);
  std::vector<std::pair<UINT, UINT>> notices;  // code, action
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lparam);
    if (nm->hdr.code == TVN_ITEMEXPANDING || nm->hdr.code == TVN_ITEMEXPANDED) notices.emplace_back(nm->hdr.code, nm->action);
    return std::nullopt;
  };
  EXPECT_TRUE(ExpandItem(root, TVE_EXPAND));
  // Expanding what is already expanded, or a leaf with nothing to expand, answers FALSE and sends
  // no notices, as the comparison below shows.
  EXPECT_FALSE(ExpandItem(root, TVE_EXPAND)) << "already expanded";
  EXPECT_FALSE(ExpandItem(leaf, TVE_EXPAND)) << "nothing to expand";
  EXPECT_EQ(notices, (std::vector<std::pair<UINT, UINT>>{{TVN_ITEMEXPANDING, TVE_EXPAND}, {TVN_ITEMEXPANDED, TVE_EXPAND}}));
  SelectItem(leaf);
  notices.clear();
  // A toggle on an expanded node reports its action as TVE_COLLAPSE.
  EXPECT_TRUE(ExpandItem(root, TVE_TOGGLE));
  EXPECT_EQ(notices, (std::vector<std::pair<UINT, UINT>>{{TVN_ITEMEXPANDING, TVE_COLLAPSE}, {TVN_ITEMEXPANDED, TVE_COLLAPSE}}));
  EXPECT_EQ(Caret(), root) << "a collapse that hides the caret moves it to the branch";
  // A refused expansion changes nothing.
  TheForm().handler = [](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == TVN_ITEMEXPANDING) return 1;
    return std::nullopt;
  };
  // A veto from TVN_ITEMEXPANDING makes the expansion fail and leaves the state flag clear.
  EXPECT_FALSE(ExpandItem(root, TVE_EXPAND));
  EXPECT_FALSE(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED));
}

TEST_F(Tree, NextItemWalksTheShownRows) {
  Districts(3, 2);
  HTREEITEM r0 = Next(nullptr, TVGN_ROOT);
  HTREEITEM r1 = Next(r0, TVGN_NEXT);
  HTREEITEM r2 = Next(r1, TVGN_NEXT);
  ExpandItem(r1, TVE_EXPAND);
  HTREEITEM c10 = Next(r1, TVGN_CHILD);
  HTREEITEM c11 = Next(c10, TVGN_NEXT);
  // r0 and r2 stay collapsed and r1 is expanded: five shown rows.
  const std::vector<HTREEITEM> shown{r0, r1, c10, c11, r2};
  HTREEITEM walk = Next(nullptr, TVGN_FIRSTVISIBLE);
  for (HTREEITEM expected : shown) {
    EXPECT_EQ(walk, expected);
    walk = Next(walk, TVGN_NEXTVISIBLE);
  }
  EXPECT_EQ(walk, nullptr);
  walk = Next(nullptr, TVGN_LASTVISIBLE);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    EXPECT_EQ(walk, *it);
    walk = Next(walk, TVGN_PREVIOUSVISIBLE);
  }
  EXPECT_EQ(walk, nullptr);
  EXPECT_EQ(Next(Next(r0, TVGN_CHILD), TVGN_NEXTVISIBLE), nullptr) << "a hidden node has no shown neighbour";
  EXPECT_EQ(Next(nullptr, TVGN_CHILD), r0);
  // A made-up handle the tree never issued yields null rather than a node.
  EXPECT_EQ(Next(reinterpret_cast<HTREEITEM>(std::intptr_t(0x123456789)), TVGN_NEXT), nullptr);
}

TEST_F(Tree, KeysMoveTheCaretAndExpandOrCollapse) {
  Districts(3, 2);
  SetFocus(tree_);
  Pump();
  HTREEITEM r0 = Next(nullptr, TVGN_ROOT);
  HTREEITEM r1 = Next(r0, TVGN_NEXT);
  HTREEITEM r2 = Next(r1, TVGN_NEXT);
  HTREEITEM c00 = Next(r0, TVGN_CHILD);
  HTREEITEM c01 = Next(c00, TVGN_NEXT);
  struct Step {
    UINT key;
    HTREEITEM caret;
    bool r0_expanded;
  };
  // From no caret: down selects r0, right expands it, right again steps into c00, down to c01 and
  // r1, up back to c01, left goes to the parent r0, left again collapses it, End and Home reach r2
  // and r0, plus, minus and star expand, collapse and expand r0, and Page Down and Page Up reach
  // the last and first rows because all five shown rows fit.
  const Step steps[] = {
      {VK_DOWN, r0, false},  {VK_RIGHT, r0, true},   {VK_RIGHT, c00, true}, {VK_DOWN, c01, true},
      {VK_DOWN, r1, true},   {VK_UP, c01, true},     {VK_LEFT, r0, true},   {VK_LEFT, r0, false},
      {VK_END, r2, false},   {VK_HOME, r0, false},   {VK_ADD, r0, true},    {VK_SUBTRACT, r0, false},
      {VK_MULTIPLY, r0, true}, {VK_NEXT, r2, true},  {VK_PRIOR, r0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    const int changes = TheForm().Count(WM_NOTIFY, TVN_SELCHANGED);
    const HTREEITEM before = Caret();
    Key(s.key);
    EXPECT_EQ(Caret(), s.caret);
    EXPECT_EQ(SendMessage(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(r0), TVIS_EXPANDED) != 0, s.r0_expanded);
    // Exactly one TVN_SELCHANGED when the caret moved and none when a key only expanded or
    // collapsed.
    EXPECT_EQ(TheForm().Count(WM_NOTIFY, TVN_SELCHANGED) - changes, before != s.caret ? 1 : 0);
  }
}

TEST_F(Tree, TypingSearchesIncrementallyCyrillicIncluded) {
  for (const char* t : {"Октябрьский", "Ленинский", "Кировский", "Ломоносовский", "лесной"}) Add(TVI_ROOT, t);
  SetFocus(tree_);
  Pump();
  struct Step {
    char32_t typed;
    int advance_ms;
    const char* caret;
  };
  // Letters typed within the pause extend one search: "л" finds the first match, "ло" and "лом"
  // narrow to the same row; matching ignores case, so "Л" after a pause also finds a row starting
  // with the lower-case letter.
  const Step steps[] = {
      {U'л', 0, "Ленинский"},   {U'о', 10, "Ломоносовский"}, {U'м', 10, "Ломоносовский"},
      // After a pause the first letter looks past the caret; repeating it steps through the
      // rows that begin with it and wraps round to the top.
      {U'к', 2000, "Кировский"}, {U'Л', 2000, "Ломоносовский"}, {U'л', 10, "лесной"},
      {U'л', 10, "Ленинский"},
  };
  for (const Step& s : steps) {
    display_.AdvanceClock(s.advance_ms);
    display_.InjectChar(s.typed);
    Pump();
    EXPECT_EQ(TextOf(Caret()), s.caret);
  }
}

TEST_F(Tree, ScrollInformationFollowsRowsSizeAndFont) {
  // 44 nodes, but collapsed only the four roots show, and they fit without a bar.
  Districts(4, 10);  // four rows shown at first
  const int h = RowHeight();
  RECT client{};
  GetClientRect(tree_, &client);
  EXPECT_FALSE(GetWindowLong(tree_, GWL_STYLE) & WS_VSCROLL);
  const int wide = client.right;
  for (HTREEITEM r = Next(nullptr, TVGN_ROOT); r; r = Next(r, TVGN_NEXT)) ExpandItem(r, TVE_EXPAND);
  EXPECT_TRUE(GetWindowLong(tree_, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(tree_, &client);
  // The vertical bar takes its width out of the client area.
  EXPECT_EQ(client.right, wide - GetSystemMetrics(SM_CXVSCROLL)) << "frame recalculated";
  SCROLLINFO v = Info(SB_VERT);
  // All 44 rows shown, so the range is 0 to 43.
  EXPECT_EQ(v.nMax, 43);
  // The page counts whole rows only: a 196-pixel client with 18-pixel rows gives 10.
  EXPECT_EQ(int(v.nPage), client.bottom / h);
  EXPECT_EQ(SendMessage(tree_, TVM_GETVISIBLECOUNT, 0, 0), client.bottom / h);

  // The wheel goes to the focused window and scrolls three rows a notch; the commands
  // follow the table of codes.
  SetFocus(tree_);
  display_.InjectWheel(ScreenPoint(tree_, POINT{20, 20}), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Info(SB_VERT).nPos, 3);
  // One notch scrolls three rows, so row 3 is on top: the first root's third child, after root 0
  // and its first two children.
  EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), Next(Next(Next(Next(nullptr, TVGN_ROOT), TVGN_CHILD), TVGN_NEXT), TVGN_NEXT));
  const int page = int(v.nPage);
  // The highest top row that still fills the page: with a page of 10, 34.
  const int last = 44 - page;
  struct Case {
    WORD code;
    int pos;
    int expected;
  };
  // Cases run in order from position 3: line down 4, line up 3, page down 3 + page, page up 3,
  // thumb moves to 20 and 5, bottom goes to last, end-scroll leaves it there, top goes to 0, and a
  // thumb at 999 is clamped to last.
  const Case cases[] = {{SB_LINEDOWN, 0, 4}, {SB_LINEUP, 0, 3}, {SB_PAGEDOWN, 0, 3 + page}, {SB_PAGEUP, 0, 3},
                        {SB_THUMBTRACK, 20, 20}, {SB_THUMBPOSITION, 5, 5}, {SB_BOTTOM, 0, last}, {SB_ENDSCROLL, 0, last},
                        {SB_TOP, 0, 0}, {SB_THUMBTRACK, 999, last}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The thumb position travels in the high word of wparam.
    SendMessage(tree_, WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(Info(SB_VERT).nPos, c.expected);
  }

  // A taller window shows more rows; a bigger font makes rows taller and the page smaller.
  SetWindowPos(tree_, nullptr, 0, 0, 240, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(tree_, &client);
  // The page follows the new client height.
  EXPECT_EQ(int(Info(SB_VERT).nPage), client.bottom / h);
  HFONT big = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  SendMessage(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_GT(RowHeight(), h);
  EXPECT_EQ(RowHeight() % 2, 0) << "even heights unless TVS_NONEVENHEIGHT";
  GetClientRect(tree_, &client);
  EXPECT_EQ(int(Info(SB_VERT).nPage), client.bottom / RowHeight());
  // The tree goes back to its default font before the big one is deleted.
  SendMessage(tree_, WM_SETFONT, 0, FALSE);
  DeleteObject(big);

  // A long text in a narrow window brings the horizontal bar, in pixels.
  SetWindowPos(tree_, nullptr, 0, 0, 120, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Scrolled back to the top so only the short texts are in view before one is lengthened.
  SendMessage(tree_, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_FALSE(GetWindowLong(tree_, GWL_STYLE) & WS_HSCROLL) << "every row in view still fits";
  TVITEM rename;
  rename.mask = TVIF_TEXT;
  rename.hItem = Next(nullptr, TVGN_ROOT);
  rename.pszText = const_cast<char*>("Муниципальный район имени первых строителей города");
  SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&rename));
  EXPECT_TRUE(GetWindowLong(tree_, GWL_STYLE) & WS_HSCROLL);
  GetClientRect(tree_, &client);
  SCROLLINFO hs = Info(SB_HORZ);
  // The horizontal bar counts pixels: its page is the client width and its range runs beyond it.
  EXPECT_EQ(int(hs.nPage), client.right);
  EXPECT_GT(hs.nMax, client.right);
  const int left_before = ItemRect(Next(nullptr, TVGN_ROOT), true).left;
  SendMessage(tree_, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // One horizontal line step moves the text 19 pixels left, the same as the indent set in SetUp.
  EXPECT_EQ(ItemRect(Next(nullptr, TVGN_ROOT), true).left, left_before - 19);
  // Deleting everything hides both bars.
  SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_FALSE(GetWindowLong(tree_, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(Tree, RedrawOffDefersLayoutAndPaintUntilBackOn) {
  // Two roots without children give a range of 0 to 1.
  Districts(2, 0);
  Pump();
  int paints = 0;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == NM_CUSTOMDRAW) ++paints;
    return std::nullopt;
  };
  SendMessage(tree_, WM_SETREDRAW, FALSE, 0);
  Districts(40, 0);
  Pump();
  // The 40 roots added with redraw off leave the range at 1 and bring no bar.
  EXPECT_EQ(Info(SB_VERT).nMax, 1) << "no layout while redraw is off";
  EXPECT_FALSE(GetWindowLong(tree_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(paints, 0);
  SendMessage(tree_, WM_SETREDRAW, TRUE, 0);
  // 42 rows, range 0 to 41, as soon as redraw is turned back on, before anything is pumped.
  EXPECT_EQ(Info(SB_VERT).nMax, 41);
  EXPECT_TRUE(GetWindowLong(tree_, GWL_STYLE) & WS_VSCROLL);
  Pump();
  // All the deferred changes come out in a single paint.
  EXPECT_EQ(paints, 1) << "one paint when redraw comes back";
}

TEST_F(Tree, CustomDrawOffersEveryRowInViewAndHonoursSkipDefault) {
  // 300 districts of one root and 30 children: 9300 nodes, all expanded below.
  Districts(300, 30);
  for (HTREEITEM r = Next(nullptr, TVGN_ROOT); r; r = Next(r, TVGN_NEXT)) ExpandItem(r, TVE_EXPAND);
  // Puts row 500 on top, well inside the tree.
  SendMessage(tree_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);
  Pump();
  RECT client{};
  GetClientRect(tree_, &client);
  // Rounds a partly shown row up: a 196-pixel client with 18-pixel rows gives 11.
  const int rows_in_view = (client.bottom + RowHeight() - 1) / RowHeight();
  std::vector<HTREEITEM> pre, post;
  std::vector<DWORD> stages;
  HDC dc_seen = nullptr;
  HTREEITEM skipped = nullptr;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lparam);
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    stages.push_back(cd->nmcd.dwDrawStage);
    dc_seen = cd->nmcd.hdc;
    switch (cd->nmcd.dwDrawStage) {
      // Asks for item notices and for the control's own post-paint.
      case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT: {
        const auto item = reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec);
        pre.push_back(item);
        // The second row asked about is skipped; every other row asks for its own post-paint.
        if (pre.size() == 2) {
          skipped = item;
          return CDRF_SKIPDEFAULT;
        }
        return CDRF_NOTIFYPOSTPAINT;
      }
      case CDDS_ITEMPOSTPAINT: post.push_back(reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec)); return 0;
      default: return 0;
    }
  };
  InvalidateRect(tree_, nullptr, TRUE);
  UpdateWindow(tree_);
  EXPECT_NE(dc_seen, nullptr);
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages.front(), CDDS_PREPAINT);
  EXPECT_EQ(stages.back(), CDDS_POSTPAINT);
  // One row either way allows for a partly shown row at top or bottom.
  EXPECT_LE(int(pre.size()), rows_in_view + 1) << "only the rows in view, of 9300";
  EXPECT_GE(int(pre.size()), rows_in_view - 1);
  EXPECT_EQ(pre.front(), Next(nullptr, TVGN_FIRSTVISIBLE));
  for (std::size_t i = 1; i < pre.size(); ++i) EXPECT_EQ(pre[i], Next(pre[i - 1], TVGN_NEXTVISIBLE));
  // A post-paint for every pre-paint except the skipped row's.
  EXPECT_EQ(post.size(), pre.size() - 1) << "no post-paint for the skipped row";
  EXPECT_TRUE(std::find(post.begin(), post.end(), skipped) == post.end());
  // The skipped row has no text: its label area is all background.
  const RECT label = ItemRect(skipped, true);
  const base::Surface32 shot = ClientOnScreen(tree_);
  const base::Bgra white{255, 255, 255, 255};
  int foreground = 0;
  // Loops are clamped to the screenshot so a label partly outside the client is still read safely.
  for (int y = std::max(0, int(label.top)); y < std::min(int(label.bottom), shot.height()); ++y)
    for (int x = std::max(0, int(label.left)); x < std::min(int(label.right), shot.width()); ++x) foreground += !(shot.row(y)[x] == white);
  EXPECT_EQ(foreground, 0);
  // The first row in view was not skipped and so has its text.
  const RECT neighbour = ItemRect(pre[0], true);
  int painted = 0;
  for (int y = std::max(0, int(neighbour.top)); y < std::min(int(neighbour.bottom), shot.height()); ++y)
    for (int x = std::max(0, int(neighbour.left)); x < std::min(int(neighbour.right), shot.width()); ++x) painted += !(shot.row(y)[x] == white);
  EXPECT_GT(painted, 0) << "rows not skipped have their text";
  TheForm().handler = nullptr;
}

TEST_F(Tree, CustomDrawGivesEachRowItsStateDataAndTakesNewColours) {
  HTREEITEM a = Add(TVI_ROOT, "Первый", 101);
  HTREEITEM b = Add(TVI_ROOT, "Второй", 202);
  // b holds the caret and a does not.
  SelectItem(b);
  std::vector<std::pair<LPARAM, UINT>> items;  // (node data, item state) per row painted
  COLORREF recolour = CLR_INVALID;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lparam);
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      items.emplace_back(cd->nmcd.lItemlParam, cd->nmcd.uItemState);
      // Only once recolour is set, and only for a's row.
      if (recolour != CLR_INVALID && cd->nmcd.lItemlParam == 101) {
        cd->clrText = recolour;
        cd->clrTextBk = RGB(255, 255, 255);
      }
    }
    return CDRF_DODEFAULT;
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    UINT selected_state;
  };
  // Cases build on each other: the focus set in the second stays, and the third moves focus to the
  // form before disabling the tree.
  const Case cases[] = {
      {"unfocused", [] {}, CDIS_SELECTED},
      {"focused", [&] { SetFocus(tree_); }, CDIS_SELECTED | CDIS_FOCUS},
      {"disabled", [&] { SetFocus(form_); EnableWindow(tree_, FALSE); }, CDIS_SELECTED | CDIS_DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setup();
    items.clear();
    InvalidateRect(tree_, nullptr, TRUE);
    UpdateWindow(tree_);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, 101);
    // a is not selected, so it carries only the disabled flag: none, none, then CDIS_DISABLED.
    EXPECT_EQ(items[0].second, c.selected_state & CDIS_DISABLED);
    EXPECT_EQ(items[1].first, 202);
    EXPECT_EQ(items[1].second, c.selected_state);
  }
  // Enabled again so the colour check paints a normal tree.
  EnableWindow(tree_, TRUE);

  // Colours the handler writes into the notice paint that row's text.
  recolour = RGB(255, 0, 0);
  InvalidateRect(tree_, nullptr, TRUE);
  const base::Surface32 shot = ClientOnScreen(tree_);
  const auto reddish = [&](HTREEITEM item) {
    const RECT r = ItemRect(item, true);
    int n = 0;
    for (int y = std::max(0, int(r.top)); y < std::min(int(r.bottom), shot.height()); ++y)
      for (int x = std::max(0, int(r.left)); x < std::min(int(r.right), shot.width()); ++x) {
        const base::Bgra p = shot.row(y)[x];
        // A pixel counts as red when its red is above 200 and both other channels below 120.
        n += p.r > 200 && p.g < 120 && p.b < 120;
      }
    return n;
  };
  EXPECT_GT(reddish(a), 0);
  // b keeps the default colours, so none of its pixels is red.
  EXPECT_EQ(reddish(b), 0);
  TheForm().handler = nullptr;
}

TEST_F(Tree, TrackSelectMakesTheRowUnderThePointerHotWithTheHandCursor) {
  // TVS_TRACKSELECT is added after creation.
  SetWindowLong(tree_, GWL_STYLE, GetWindowLong(tree_, GWL_STYLE) | TVS_TRACKSELECT);
  HTREEITEM a = Add(TVI_ROOT, "Первый", 1);
  Add(TVI_ROOT, "Второй", 2);
  std::vector<std::pair<LPARAM, UINT>> hot;
  TheForm().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_NOTIFY) return std::nullopt;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lparam);
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (cd->nmcd.uItemState & CDIS_HOT))
      hot.emplace_back(cd->nmcd.lItemlParam, cd->nmcd.uItemState);
    return CDRF_DODEFAULT;
  };
  const RECT text = ItemRect(a, true);
  // The pointer rests on a's label.
  display_.InjectPointerMove(ScreenPoint(tree_, POINT{text.left + 3, (text.top + text.bottom) / 2}));
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
  ASSERT_FALSE(hot.empty());
  EXPECT_EQ(hot.back().first, 1);
  // Off the rows the pointer is plain and nothing is hot.
  hot.clear();
  // Below the only two rows, inside the client.
  display_.InjectPointerMove(ScreenPoint(tree_, POINT{200, 150}));
  Pump();
  // A forced repaint would report any row still hot.
  InvalidateRect(tree_, nullptr, TRUE);
  UpdateWindow(tree_);
  EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_HAND));
  EXPECT_TRUE(hot.empty());
  TheForm().handler = nullptr;
}

// The states build on each other: selected, then focused, then disabled.
TEST_F(Tree, PrintClientMatchesTheScreenInEveryState) {
  Districts(5, 3);
  HTREEITEM r0 = Next(nullptr, TVGN_ROOT);
  ExpandItem(r0, TVE_EXPAND);
  SelectItem(Next(r0, TVGN_CHILD));
  EXPECT_TRUE(SamePixels(Printed(tree_), ClientOnScreen(tree_)));
  SetFocus(tree_);
  EXPECT_TRUE(SamePixels(Printed(tree_), ClientOnScreen(tree_)));
  EnableWindow(tree_, FALSE);
  EXPECT_TRUE(SamePixels(Printed(tree_), ClientOnScreen(tree_)));
}

}  // namespace
}  // namespace liststest
