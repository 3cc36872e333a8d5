// The frame handlers on native windows: a tree gets its frame and colours from the skin's
// "EDIT" section and gives them back on detach, a memo's skinned bar scrolls its lines, and a
// combo box's drop-down list scrolls from its skinned bar and stays open.
#include <memory>
#include <string>

#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/framework/memo.h"
#include "platform/gdi/gdi.h"
#include "skin/scroll/window_handlers.h"
#include "tests/scroll/scroll_fixture.h"
#include "tests/skindata/skin_fixture.h"

namespace scrolltest {
namespace {

using namespace skinscroll;

// Fixture for the frame handlers: it adds a parameter helper, a lookup of the skin's "EDIT"
// section and a pixel counter to the scroll fixture.
class HandlersTest : public ScrollTest {
 public:
  // Sets only the skin manager and leaves every other HandlerParams field at its default, so the
  // handler has no skin data of its own to go by.
  HandlerParams Params() const {
    HandlerParams p;
    p.manager = manager_;
    return p;
  }
  // Finds the section's index by name in the current skin and reads that entry of gd; the tests
  // compare control colours with its state 0, and with state 1 once the control has focus.
  const skindata::TsGeneralData& Edit() const {
    const skindata::Skin* skin = manager_->CurrentSkin();
    return skin->gd[std::size_t(skin->GetSkinIndex("EDIT"))];
  }
  // Pixels where two pictures of one size differ.
  static int Differing(const base::Surface32& a, const base::Surface32& b, const RECT& r) {
    // Counts over the rectangle r, which must lie inside both surfaces; a pair of pixels counts
    // once whenever their values are not equal.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
  }
};

TEST_F(HandlersTest, TreeTakesTheSkinsFrameAndColoursAndGivesThemBack) {
  HWND skinned = Tree(RECT{10, 10, 330, 410});
  HWND plain = Tree(RECT{350, 10, 670, 410});
  // Read before the attach so the detach at the end can be checked against the tree's own
  // background.
  const LRESULT own_bk = SendMessage(skinned, TVM_GETBKCOLOR, 0, 0);
  auto handler = AttachScrollHandler(skinned, HandlerKind::kTreeView, Params());
  ASSERT_NE(handler, nullptr);
  // A window takes one handler: a second attach on the same window gives back null and leaves the
  // first one in place.
  EXPECT_EQ(AttachScrollHandler(skinned, HandlerKind::kTreeView, Params()), nullptr) << "one handler a window";
  Pump();
  // Only the low 24 bits of the skin colour are compared, since the tree answers with the colour
  // and no top byte.
  EXPECT_EQ(SendMessage(skinned, TVM_GETBKCOLOR, 0, 0), LRESULT(Edit().State(0).Color & 0xFFFFFF));
  EXPECT_EQ(SendMessage(skinned, TVM_GETTEXTCOLOR, 0, 0), LRESULT(Edit().State(0).FontColor.Color & 0xFFFFFF));
  // The focused look is checked only when the section defines a second state.
  if (Edit().States > 1) {
    SetFocus(skinned);
    Pump();
    EXPECT_EQ(SendMessage(skinned, TVM_GETBKCOLOR, 0, 0), LRESULT(Edit().State(1).Color & 0xFFFFFF));
    // Focus is taken away again so the screenshots below show the unfocused look.
    SetFocus(nullptr);
    Pump();
  }
  // The frame is the section's: the border band differs from the plain tree's.
  const base::Surface32 a = WindowOnScreen(skinned), b = WindowOnScreen(plain);
  EXPECT_FALSE(SamePixels(a, b));

  // A page down before the detach, so the detach can be shown to keep the scroll position and not
  // reset it.
  SendMessage(skinned, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  Pump();
  const int v = VPos(skinned);
  // The position must have moved off 0, or the position check after the detach would prove
  // nothing.
  ASSERT_GT(v, 0);
  // Destroying the handler is what detaches it from the tree.
  handler.reset();
  Pump();
  EXPECT_EQ(SendMessage(skinned, TVM_GETBKCOLOR, 0, 0), own_bk);
  EXPECT_EQ(VPos(skinned), v);
  // The plain tree is moved to the same position, so the two trees, now both unskinned, should
  // match pixel for pixel.
  ScrollPlainTo(plain, SB_VERT, v);
  EXPECT_TRUE(SamePixels(WindowOnScreen(skinned), WindowOnScreen(plain)));
}

TEST_F(HandlersTest, ControlsSkinDataGivesManagerAndKeepsItsCustomColour) {
  HWND tree = Tree(RECT{10, 10, 330, 410});
  const LRESULT own_bk = SendMessage(tree, TVM_GETBKCOLOR, 0, 0);
  skincontrols::TsScrollWndData data(tree, false);
  data.SetSkinManager(manager_);
  // With a custom colour the handler leaves the tree's background alone but still sets the text
  // colour from the section.
  data.SetCustomColor(true);
  HandlerParams params;
  params.skin_data = &data;
  // The manager and the section are both filled in from skin_data: the section comes out as "EDIT"
  // though none was set on the data.
  const HandlerParams resolved = ResolveParams(params);
  EXPECT_EQ(resolved.manager, manager_);
  EXPECT_EQ(resolved.section, "EDIT");
  // The attach gets the unresolved params, with only skin_data set.
  auto handler = AttachScrollHandler(tree, HandlerKind::kTreeView, params);
  ASSERT_NE(handler, nullptr);
  Pump();
  EXPECT_EQ(SendMessage(tree, TVM_GETBKCOLOR, 0, 0), own_bk) << "a custom colour stays";
  EXPECT_EQ(SendMessage(tree, TVM_GETTEXTCOLOR, 0, 0), LRESULT(Edit().State(0).FontColor.Color & 0xFFFFFF));
}

TEST_F(HandlersTest, RefreshKeepsOneHandlerWhileSkinnedAndFollowsANewWindow) {
  HWND first = Tree(RECT{10, 10, 330, 410});
  skincontrols::TsScrollWndData data(first, false);
  data.SetSkinManager(manager_);
  data.SetSkinSection("EDIT");
  // The data counts as skinned once it has a manager and a section that the current skin has.
  ASSERT_TRUE(data.Skinned());
  std::unique_ptr<TacScrollWnd> handler;
  // With no handler yet, the refresh makes one for the data's window.
  RefreshScrollHandler(data, handler, HandlerKind::kTreeView);
  ASSERT_NE(handler, nullptr);
  TacScrollWnd* const made = handler.get();
  // A second refresh while the window and the skin are unchanged must keep the same object.
  RefreshScrollHandler(data, handler, HandlerKind::kTreeView);
  EXPECT_EQ(handler.get(), made) << "a refresh keeps a working handler";
  // The window goes and another takes its place: the refresh attaches to the new one.
  DestroyWindow(first);
  HWND second = Tree(RECT{10, 10, 330, 410});
  // FSWHandle is pointed at the replacement window by hand, and the next refresh follows it there.
  data.FSWHandle = second;
  RefreshScrollHandler(data, handler, HandlerKind::kTreeView);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Handle(), second);
  // GetScrollWnd finds the handler from the window, so both directions of the link are checked.
  EXPECT_EQ(GetScrollWnd(second), handler.get());
  // Without a skin the handler goes and the window is plain again.
  data.SetSkinSection("NO SUCH SECTION");
  // A section the skin does not have makes the data unskinned, so the refresh drops the handler
  // and clears the window's link to it.
  RefreshScrollHandler(data, handler, HandlerKind::kTreeView);
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(GetScrollWnd(second), nullptr);
}

// The way a skinned memo of the framework uses the handler: its own skin data, its window made
// by the framework, and a window made again when a property needs it.
TEST_F(HandlersTest, FrameworkMemoFollowsItsSkinnedBarAndItsNewWindow) {
  auto* memo = new TMemo(form_);
  memo->SetBounds(10, 10, 300, 200);
  memo->SetScrollBars(ssVertical);
  memo->SetParent(form_);
  std::string text;
  // Sixty lines are more than a 200-pixel memo shows, which gives the memo a vertical range to
  // scroll.
  for (int i = 0; i < 60; ++i) text += "Раздел экспозиции " + std::to_string(i) + "\r\n";
  memo->Lines().SetText(text);
  skincontrols::TsScrollWndData data(memo, false);
  data.SetSkinManager(manager_);
  data.SetSkinSection("EDIT");
  std::unique_ptr<TacScrollWnd> handler;
  RefreshScrollHandler(data, handler, HandlerKind::kEdit);
  ASSERT_NE(handler, nullptr);
  Pump();
  const HWND first = memo->Handle();
  const RECT bar = handler->BarRect(SB_VERT);
  ASSERT_FALSE(bar.IsEmpty());
  // Three pixels above the bar's bottom lands on the down arrow, so one click scrolls by one line.
  display_.InjectClick(ScreenOf(first, POINT{bar.left + bar.Width() / 2, bar.bottom - 3}));
  Pump();
  EXPECT_EQ(SendMessage(first, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  // A new window (word wrap is a window style): the old handler is left without a window and
  // the refresh attaches a new one.
  memo->SetWordWrap(false);
  Pump();
  // The old handler must either be detached or still point at a window that is no longer the
  // memo's.
  EXPECT_FALSE(handler->Attached() && handler->Handle() == memo->Handle());
  RefreshScrollHandler(data, handler, HandlerKind::kEdit);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Handle(), memo->Handle());
  EXPECT_EQ(GetScrollWnd(memo->Handle()), handler.get());
  handler.reset();
}

TEST_F(HandlersTest, MemoScrollsItsLinesFromTheSkinnedBar) {
  HWND memo = CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 10,
                             300, 200, form_->Handle(), nullptr, nullptr, nullptr);
  std::string text;
  for (int i = 0; i < 80; ++i) text += "Строка " + std::to_string(i) + "\r\n";
  SetWindowText(memo, text.c_str());
  Pump();
  auto handler = AttachScrollHandler(memo, HandlerKind::kEdit, Params());
  ASSERT_NE(handler, nullptr);
  Pump();
  const RECT bar = handler->BarRect(SB_VERT);
  ASSERT_FALSE(bar.IsEmpty());
  const POINT down = ScreenOf(memo, POINT{bar.left + bar.Width() / 2, bar.bottom - 3});
  display_.InjectClick(down);
  Pump();
  EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  // The window's own scroll state must move along with the text, not just the skinned bar.
  EXPECT_EQ(GetScrollPos(memo, SB_VERT), 1);
  handler.reset();
  Pump();
  EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 1) << "detaching keeps the position";
}

TEST_F(HandlersTest, DropDownListScrollsFromItsSkinnedBarAndStaysOpen) {
  HWND combo = CreateWindowEx(0, kComboBoxClass, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 20, 200, 24,
                              form_->Handle(), nullptr, nullptr, nullptr);
  for (int i = 0; i < 30; ++i) {
    const std::string item = "Тип " + std::to_string(i);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  // Eight visible rows out of thirty items give the drop-down list a vertical bar to press.
  SendMessage(combo, CB_SETMINVISIBLE, 8, 0);
  COMBOBOXINFO info;
  GetComboBoxInfo(combo, &info);
  // The handler goes on the combo's list window, not on the combo box itself.
  auto handler = AttachScrollHandler(info.hwndList, HandlerKind::kComboList, Params());
  ASSERT_NE(handler, nullptr);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  const RECT bar = handler->BarRect(SB_VERT);
  ASSERT_FALSE(bar.IsEmpty());
  const POINT down = ScreenOf(info.hwndList, POINT{bar.left + bar.Width() / 2, bar.bottom - 3});
  // Press and release are injected apart so the list sees a real button down and then a button up
  // at the arrow.
  display_.InjectButtonDown(down);
  Pump();
  display_.InjectButtonUp(down);
  Pump();
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the press on the bar closed the list";
  // The open list still holds the capture after the release, so it goes on tracking the pointer.
  EXPECT_EQ(GetCapture(), info.hwndList) << "the list keeps tracking";
  // The frame is one pixel of the skin's border colour.
  const base::Surface32 shot = WindowOnScreen(info.hwndList);
  const paint::TColor border = paint::TColor(manager_->CurrentSkin()->palette[skindata::pcBorder]);
  const base::Bgra corner = shot.At(0, 0);
  // The pixel is packed with blue in bits 16–23 and red in the low byte, to match the palette
  // colour's layout: b=0x30, g=0x20, r=0x10 gives 0x302010.
  EXPECT_EQ((paint::TColor(corner.b) << 16) | (paint::TColor(corner.g) << 8) | corner.r, border & 0xFFFFFF);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  Pump();
}

TEST_F(HandlersTest, PrintedWindowShowsTheSkinnedFrameAndBarsAsTheScreenDoes) {
  HWND tree = Tree(RECT{10, 10, 330, 410});
  auto handler = AttachScrollHandler(tree, HandlerKind::kTreeView, Params());
  ASSERT_NE(handler, nullptr);
  // The tree is scrolled first so the comparison covers a thumb that has moved away from the top.
  SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
  const base::Surface32 screen = WindowOnScreen(tree);
  RECT wr{};
  GetWindowRect(tree, &wr);
  // The bitmap spans the whole window rectangle because PRF_NONCLIENT draws the frame and the bars
  // too.
  HBITMAP bitmap = gdi::CreateBitmap32(wr.Width(), wr.Height());
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessage(tree, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  // The pixels are copied out before the bitmap is deselected and deleted.
  const base::Surface32 printed = *gdi::SurfaceOf(bitmap);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_TRUE(SamePixels(printed, screen));
}

// A skin whose edit frame is one pixel wide (or has no frame) gives the client the rest of the
// window's two-pixel border; the window's own border comes back on detach.
TEST_F(HandlersTest, ThinSkinFrameGivesTheClientTheRestOfTheBorder) {
  using namespace skindata::testing_support;
  const std::string head = "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n";
  const struct {
    const char* name;
    std::string edit;
    // grow is how many pixels the client gains on each side: 2 minus the skin's frame width, with
    // no frame counting as 0 and a 2-pixel frame giving 0.
    int grow;
  } skins[] = {
      {"Thin", "[EDIT]\nSTATES=1\nCOLOR=16777215\nBORDERSMASK=^0000^0000^0012^0012^0001^0001^0001^0001^1^0^0^0\n", 1},
      {"Bare", "[EDIT]\nSTATES=1\nCOLOR=16777215\n", 2},
      {"Thick", "[EDIT]\nSTATES=1\nCOLOR=16777215\nBORDERSMASK=^0000^0000^0012^0012^0002^0002^0002^0002^1^0^0^0\n", 0},
  };
  skindata::TsStoredSkins stored;
  for (const auto& s : skins) {
    skindata::TsStoredSkin skin;
    skin.Name = s.name;
    skin.Data = MakePackage(head + s.edit, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
    stored.Items.push_back(std::move(skin));
  }
  // The three skins replace the manager's internal list, so SetSkinName below can pick each one by
  // name.
  manager_->InternalSkins() = std::move(stored);
  HWND tree = Tree(RECT{10, 10, 330, 410});
  RECT before{};
  // Read once before any skin is applied; each pass must give this exact rectangle back after its
  // detach.
  GetClientRect(tree, &before);
  for (const auto& s : skins) {
    manager_->SetSkinName(s.name);
    ASSERT_NE(manager_->CurrentSkin(), nullptr) << s.name;
    auto handler = AttachScrollHandler(tree, HandlerKind::kTreeView, Params());
    ASSERT_NE(handler, nullptr);
    RECT after{};
    GetClientRect(tree, &after);
    // For example, Thin grows the client by 1 pixel on each side, so right ends up at before.right
    // + 2.
    EXPECT_EQ(after.right, before.right + 2 * s.grow) << s.name;
    EXPECT_EQ(after.bottom, before.bottom + 2 * s.grow) << s.name;
    // Each handler is dropped before the next skin's attach, because a window takes only one
    // handler at a time.
    handler.reset();
    GetClientRect(tree, &after);
    EXPECT_EQ(after, before) << s.name;
  }
}

}  // namespace
}  // namespace scrolltest
