/*
 * Sets up the scroll tests' shared world and the helpers that read it back. The constructor gives
 * the headless display a shown form with a skin manager on an internal skin. Tree fills a tree
 * view through TVM_INSERTITEM. Spy installs a subclass that appends each WM_VSCROLL and WM_HSCROLL
 * to sent_, which Commands filters later. WindowOnScreen and ClientOnScreen force a synchronous
 * repaint and a present, then crop the display's screenshot to a window or its client area.
 * SamePixels compares those crops on colour channels only, so two captures that differ only in
 * alpha count as equal.
 */
#include "tests/scroll/scroll_fixture.h"

#include <cstring>

#include "platform/controls/controls.h"
#include "skin/data/internal_skins.h"

namespace scrolltest {
namespace {

// The ref data is the address of the fixture's sent_ vector, set in Spy. Only the two scroll
// messages are recorded, split into the low word (command) and high word (position). Every message
// still goes on to the window's own procedure.
LRESULT SpyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, ULONG_PTR ref) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    auto* sent = reinterpret_cast<std::vector<Sent>*>(ref);
    sent->push_back(Sent{msg, int(LOWORD(wparam)), int(HIWORD(wparam))});
  }
  return DefSubclassProc(hwnd, msg, wparam, lparam);
}

// Appends an item after the parent's last child and returns the new item's handle from the message
// result. text must stay alive until the send returns.
HTREEITEM Add(HWND tree, HTREEITEM parent, const std::string& text) {
  // The mask marks only the text as valid, so the item's other fields are not read.
  TVINSERTSTRUCT in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>(text.c_str());
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

}  // namespace

// Control classes are registered before the form's window is created. The skin list is filled
// before a skin name is chosen from it. Showing and pumping lets the first skinned paint settle
// before a test starts.
ScrollTest::ScrollTest() {
  RegisterControlClasses();
  form_ = Form("form", RECT{0, 0, 760, 560});
  manager_ = new skindata::TsSkinManager(form_);
  manager_->InternalSkins() = skindata::MakeInternalSkins();
  manager_->SetSkinName("Retro (внутренний)");
  form_->Show();
  Pump();
}

ScrollTest::~ScrollTest() = default;

// Every district is a root expanded as soon as its children are in. With the defaults that is 20 ×
// (1 + 15) = 320 rows. The final pump lets the tree finish laying them out before the handle is
// used.
HWND ScrollTest::Tree(RECT r, int districts, int orgs) {
  HWND tree = CreateWindowEx(WS_EX_CLIENTEDGE, kTreeViewClass, "",
                             WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, r.left, r.top,
                             r.Width(), r.Height(), form_->Handle(), nullptr, nullptr, nullptr);
  for (int d = 0; d < districts; ++d) {
    HTREEITEM root = Add(tree, TVI_ROOT, "Муниципальный район № " + std::to_string(d + 1));
    for (int o = 0; o < orgs; ++o)
      Add(tree, root, "МБОУ «Средняя общеобразовательная школа № " + std::to_string(o + 1) + "» села Большое");
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  }
  Pump();
  return tree;
}

// 77 is the subclass id, and sent_'s address travels as the ref data read back in SpyProc.
void ScrollTest::Spy(HWND hwnd) { SetWindowSubclass(hwnd, SpyProc, 77, reinterpret_cast<ULONG_PTR>(&sent_)); }

// Returns a filtered copy in arrival order, so later messages do not change a list already taken.
std::vector<Sent> ScrollTest::Commands(UINT msg) const {
  std::vector<Sent> out;
  for (const Sent& s : sent_)
    if (s.msg == msg) out.push_back(s);
  return out;
}

void ScrollTest::Pump() { user::PumpMessages(); }

// The pump after moving the clock delivers whatever the later time makes due before the test
// looks.
void ScrollTest::Advance(int ms) {
  display_.AdvanceClock(ms);
  Pump();
}

// Offsets from the outer window corner, non-client area included, not from the client origin. A
// window at (20, 30) maps (5, 5) to (25, 35).
POINT ScrollTest::ScreenOf(HWND hwnd, POINT p) const {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return POINT{wr.left + p.x, wr.top + p.y};
}

// Copies each row as width × 4 bytes of 32-bit pixels straight out of the screenshot, so the
// window rectangle must lie within the screen.
base::Surface32 ScrollTest::WindowOnScreen(HWND hwnd) {
  Pump();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  user::PresentPending();
  const base::Surface32 screen = display_.Screenshot();
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  base::Surface32 out(wr.Width(), wr.Height());
  for (int y = 0; y < wr.Height(); ++y)
    std::memcpy(out.row(y), screen.row(wr.top + y) + wr.left, std::size_t(wr.Width()) * 4);
  return out;
}

// The client origin minus the window origin locates the client inside the whole capture. A window
// at (100, 50) with client origin (102, 52) starts its rows at (2, 2). GetClientRect's right and
// bottom are the width and height.
base::Surface32 ScrollTest::ClientOnScreen(HWND hwnd) {
  const base::Surface32 whole = WindowOnScreen(hwnd);
  RECT wr{}, client{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  base::Surface32 out(client.right, client.bottom);
  for (int y = 0; y < client.bottom; ++y)
    std::memcpy(out.row(y), whole.row(origin.y - wr.top + y) + (origin.x - wr.left), std::size_t(client.right) * 4);
  return out;
}

// The position rides in the high word of wParam, as a real thumb's would, so it is limited to 16
// bits.
void ScrollTest::ScrollPlainTo(HWND tree, int bar, int pos) {
  SendMessage(tree, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
  Pump();
}

// Differently sized surfaces are never equal. Alpha is ignored in the comparison.
bool SamePixels(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const base::Bgra p = a.row(y)[x], q = b.row(y)[x];
      if (p.b != q.b || p.g != q.g || p.r != q.r) return false;
    }
  return true;
}

}  // namespace scrolltest
