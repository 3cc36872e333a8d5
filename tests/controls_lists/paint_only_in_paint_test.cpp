// A control shows its changes only through the paint that follows them: the message that
// changes it (text, selection, items, scroll position, a key) invalidates and draws nothing,
// so what the engine paints over a control is never overdrawn behind its back.
#include <cstring>
#include <functional>

#include "platform/controls/controls.h"
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

class PaintOnlyInPaint : public ListsTest {
 public:
  // The form's pixels as they are now, read through its window DC without painting anything.
  base::Surface32 Pixels() {
    RECT r{};
    GetWindowRect(form_, &r);
    // GetWindowDC covers the whole window, frame included; BitBlt copies what is on the surface
    // now and sends no WM_PAINT, so a control's unprompted drawing would show here.
    HDC window = GetWindowDC(form_);
    HBITMAP bitmap = gdi::CreateBitmap32(r.Width(), r.Height());
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.Width(), r.Height(), window, 0, 0, SRCCOPY);
    // The surface is copied out before the bitmap is deleted.
    base::Surface32 out = *gdi::SurfaceOf(bitmap);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(form_, window);
    return out;
  }
};

// All four channels are compared byte for byte, alpha included, unlike SamePixels.
bool Identical(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * sizeof(base::Bgra)) != 0) return false;
  return true;
}

HTREEITEM AddNode(HWND tree, HTREEITEM parent, const char* text) {
  TVINSERTSTRUCT in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  // Only the text is set in the mask, so the cast away from const only lends the string for
  // insertion.
  in.item.pszText = const_cast<char*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

TEST_F(PaintOnlyInPaint, ChangesDrawNothingUntilThePaint) {
  struct Case {
    const char* what;
    std::function<HWND(PaintOnlyInPaint&)> make;
    std::function<void(HWND)> change;
  };
  const auto edit = [](PaintOnlyInPaint& t) {
    HWND h = t.Control(WC_EDIT, ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, WS_EX_CLIENTEDGE);
    SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("музей"));
    SetFocus(h);
    return h;
  };
  const auto memo = [](PaintOnlyInPaint& t) {
    return t.Control(WC_EDIT, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, RECT{10, 10, 210, 80}, WS_EX_CLIENTEDGE);
  };
  const auto list = [](PaintOnlyInPaint& t) {
    HWND h = t.Control(kListBoxClass, LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 210, 80}, WS_EX_CLIENTEDGE);
    for (const char* s : {"один", "два", "три"}) SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return h;
  };
  const auto combo = [](PaintOnlyInPaint& t) {
    HWND h = t.Control(kComboBoxClass, CBS_DROPDOWNLIST, RECT{10, 10, 210, 34});
    for (const char* s : {"один", "два", "три"}) SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(h, CB_SETCURSEL, 0, 0);
    SetFocus(h);
    return h;
  };
  const auto tree = [](PaintOnlyInPaint& t) {
    HWND h = t.Control(kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, RECT{10, 10, 210, 80},
                       WS_EX_CLIENTEDGE);
    for (const char* d : {"Октябрьский", "Ленинский"}) {
      HTREEITEM root = AddNode(h, TVI_ROOT, d);
      for (const char* o : {"Школа", "Гимназия", "Лицей"}) AddNode(h, root, o);
    }
    SetFocus(h);
    return h;
  };
  // The first root item, passed as lParam to expand or select it.
  const auto root = [](HWND h) {
    return reinterpret_cast<LPARAM>(SendMessage(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  };
  const Case cases[] = {
      {"edit text", edit, [](HWND h) { SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("история")); }},
      {"edit replace", edit, [](HWND h) { SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("края")); }},
      {"edit selection", edit, [](HWND h) { SendMessage(h, EM_SETSEL, 0, 3); }},
      {"edit typed letter", edit, [](HWND h) { SendMessage(h, WM_CHAR, U'ж', 0); }},
      // A key that changes the text: a caret move alone shows only in the screen's caret
      // overlay, never in the window's own pixels.
      {"edit key", edit,
       [](HWND h) {
         // Home then Delete removes the first letter, so the text itself changes.
         SendMessage(h, WM_KEYDOWN, VK_HOME, 0);
         SendMessage(h, WM_KEYDOWN, VK_DELETE, 0);
       }},
      {"memo text that brings the bar", memo,
       [](HWND h) {
         SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9"));
       }},
      {"list items that bring the bar", list,
       [](HWND h) {
         for (int i = 0; i < 6; ++i) SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ещё"));
       }},
      {"list selection", list, [](HWND h) { SendMessage(h, LB_SETCURSEL, 2, 0); }},
      {"combo selection", combo, [](HWND h) { SendMessage(h, CB_SETCURSEL, 2, 0); }},
      {"combo key", combo, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_DOWN, 0); }},
      {"tree expansion that brings the bar", tree,
       [&](HWND h) { SendMessage(h, TVM_EXPAND, TVE_EXPAND, root(h)); }},
      {"tree selection", tree, [&](HWND h) { SendMessage(h, TVM_SELECTITEM, TVGN_CARET, root(h)); }},
      {"tree insertion", tree, [](HWND h) { AddNode(h, TVI_ROOT, "Кировский"); }},
      {"tree key", tree, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_END, 0); }},
      {"button state", [](PaintOnlyInPaint& t) { return t.Control(WC_BUTTON, BS_PUSHBUTTON, RECT{10, 10, 110, 36}); },
       [](HWND h) { SendMessage(h, BM_SETSTATE, TRUE, 0); }},
      {"status text", [](PaintOnlyInPaint& t) { return t.Control(STATUSCLASSNAME, 0, RECT{0, 0, 10, 10}); },
       [](HWND h) { SendMessage(h, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Музеев: 7")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = c.make(*this);
    // Pumping and UpdateWindow let the creation paint finish, so the snapshot holds a settled
    // form.
    Pump();
    UpdateWindow(form_);
    const base::Surface32 before = Pixels();
    c.change(h);
    // The change message alone must leave the window's pixels untouched.
    EXPECT_TRUE(Identical(before, Pixels())) << "drawn outside the paint";
    // Pumping delivers the paint that the change invalidated.
    Pump();
    EXPECT_FALSE(Identical(before, Pixels())) << "the paint shows the change";
    // Destroying and pumping repaints the bare form, so the next case starts from it.
    DestroyWindow(h);
    Pump();
  }
}

}  // namespace
}  // namespace liststest
