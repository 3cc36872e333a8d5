// Every native control in its plain look and in each state it shows, one sheet per control
// written as PNG (see screenshot_sheet.h for where). Each state that has a look of its own
// must differ from the plain cell, which holds the same content.
#include <cstdint>
#include <string>

#include "platform/controls/image_list.h"
#include "platform/gdi/gdi.h"
#include "tests/controls_screenshots/screenshot_sheet.h"

namespace shots {
namespace {

// Twelve entries shared by the list box and combo box tests; the indices used there (selection 2,
// top index 5, hovered row 3) all fall inside this range.
constexpr const char* kTypes[] = {"Все типы",       "Краеведческий",  "Исторический",     "Литературный",
                                  "Музей боевой славы", "Мемориальный", "Этнографический", "Художественный",
                                  "Естественнонаучный", "Археологический", "Технический",   "Школьный"};

// Test fixture built on Sheet that adds two helpers: one fills a list-like control, the other
// checks that a state's look differs from the plain cell.
class ControlScreenshots : public Sheet {
 protected:
  // The add message is passed in, so one loop serves both LB_ADDSTRING and CB_ADDSTRING. No sort
  // style is used in the tests, so item index i is kTypes[i].
  void Fill(HWND hwnd, UINT add) {
    for (const char* t : kTypes) SendMessage(hwnd, add, 0, reinterpret_cast<LPARAM>(t));
  }
  // The look of `state` must differ from the plain look.
  void ExpectDiffers(HWND plain, HWND state, const char* what) {
    // Captures both controls from the screen and compares them; the streamed text names the state
    // that failed to look different.
    EXPECT_FALSE(Same(OnScreen(plain), OnScreen(state))) << what << " looks like the plain control";
  }
};

// Eight edit cells are drawn, but only the focused and disabled ones are checked against the plain
// cell; the others appear only on the sheet.
TEST_F(ControlScreenshots, Edit) {
  const char* text = "Музей истории края";
  const SIZE size{200, 24};
  // The plain and focused cells share text, style, size and edge, so any difference between them
  // comes only from focus and selection.
  HWND plain = Place(0, "обычное", WC_EDIT, text, ES_AUTOHSCROLL, size, WS_EX_CLIENTEDGE);
  HWND focused = Place(1, "фокус, выделение", WC_EDIT, text, ES_AUTOHSCROLL, size, WS_EX_CLIENTEDGE);
  HWND disabled = Place(2, "недоступно", WC_EDIT, text, ES_AUTOHSCROLL | WS_DISABLED, size, WS_EX_CLIENTEDGE);
  Place(3, "только чтение", WC_EDIT, text, ES_AUTOHSCROLL | ES_READONLY, size, WS_EX_CLIENTEDGE);
  Place(4, "пароль", WC_EDIT, text, ES_AUTOHSCROLL | ES_PASSWORD, size, WS_EX_CLIENTEDGE);
  Place(5, "по центру", WC_EDIT, "центр", ES_CENTER, size, WS_EX_CLIENTEDGE);
  Place(6, "справа", WC_EDIT, "справа", ES_RIGHT, size, WS_EX_CLIENTEDGE);
  // Longer text than the other cells; ES_AUTOHSCROLL lets the caret move past the visible width,
  // so the view scrolls instead of stopping at the edge.
  HWND scrolled = Place(7, "прокрутка к концу", WC_EDIT, "Средняя общеобразовательная школа № 12 города", ES_AUTOHSCROLL,
                        size, WS_EX_CLIENTEDGE);
  // The scrolled cell takes focus first and the focused cell last, so only the focused cell keeps
  // the focus. Reversing the order would leave the focused cell looking plain.
  SetFocus(scrolled);
  // A start of -1 removes any selection. The next call puts the caret at 1000, past the end of the
  // text, so it lands at the end and the text scrolls to show it.
  SendMessage(scrolled, EM_SETSEL, WPARAM(-1), -1);
  SendMessage(scrolled, EM_SETSEL, 1000, 1000);
  SetFocus(focused);
  // Characters 6 to 13 of "Музей истории края" cover "истории": the end position is exclusive and
  // falls on the space after the word.
  SendMessage(focused, EM_SETSEL, 6, 13);
  Write("edit");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, disabled, "disabled");
}

TEST_F(ControlScreenshots, Memo) {
  const char* text =
      "Экспозиция «Быт крестьян»: предметы XIX века, одежда, утварь.\r\nЗал воинской славы.\r\n"
      "Зал природы края: чучела птиц и животных.\r\nФотографии выпускников разных лет.\r\n"
      "Краеведческая библиотека.\r\nКабинет истории школы.\r\nЗал ремёсел.";
  // Without WS_VSCROLL the scrolled cell could not show its offset through a scroll bar. All memo
  // cells share this style, so only the state differs between them.
  const DWORD style = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
  const SIZE size{210, 120};
  HWND plain = Place(0, "обычное", WC_EDIT, text, style, size, WS_EX_CLIENTEDGE);
  HWND focused = Place(1, "фокус, выделение", WC_EDIT, text, style, size, WS_EX_CLIENTEDGE);
  HWND disabled = Place(2, "недоступно", WC_EDIT, text, style | WS_DISABLED, size, WS_EX_CLIENTEDGE);
  HWND scrolled = Place(3, "прокручено на 3 строки", WC_EDIT, text, style, size, WS_EX_CLIENTEDGE);
  Place(4, "короткий текст", WC_EDIT, "Зал ремёсел.", style, size, WS_EX_CLIENTEDGE);
  // wParam 0 means no horizontal scroll, and lParam 3 moves the first visible line down three
  // lines.
  SendMessage(scrolled, EM_LINESCROLL, 0, 3);
  SetFocus(focused);
  // Selects positions 0 to 24 of the first line, "Экспозиция «Быт крестьян", stopping just before
  // the closing guillemet at position 24.
  SendMessage(focused, EM_SETSEL, 0, 24);
  Write("memo");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, disabled, "disabled");
  ExpectDiffers(plain, scrolled, "scrolled");
}

TEST_F(ControlScreenshots, Button) {
  const SIZE size{120, 30};
  HWND plain = Place(0, "обычная", WC_BUTTON, "Развернуть", BS_PUSHBUTTON, size);
  HWND pressed = Place(1, "нажата", WC_BUTTON, "Развернуть", BS_PUSHBUTTON, size);
  HWND focused = Place(2, "фокус", WC_BUTTON, "Развернуть", BS_PUSHBUTTON, size);
  HWND defaulted = Place(3, "по умолчанию", WC_BUTTON, "Развернуть", BS_DEFPUSHBUTTON, size);
  HWND disabled = Place(4, "недоступна", WC_BUTTON, "Развернуть", BS_PUSHBUTTON | WS_DISABLED, size);
  HWND held = Place(5, "удерживается мышью", WC_BUTTON, "Развернуть", BS_PUSHBUTTON, size);
  // Its handle is not kept and no check is made for it: the caption itself says there is no
  // separate hover look.
  Place(6, "под мышью (без отдельного вида)", WC_BUTTON, ">>", BS_PUSHBUTTON, size);
  // Sets the pushed look directly, without a mouse press.
  SendMessage(pressed, BM_SETSTATE, TRUE, 0);
  SetFocus(focused);
  Write("button");
  ExpectDiffers(plain, pressed, "pressed");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, defaulted, "default");
  ExpectDiffers(plain, disabled, "disabled");

  // Held down by the pointer: pushed and focused while the mouse button stays down.
  POINT centre{60, 15};
  ClientToScreen(held, &centre);
  display_.InjectButtonDown(centre);
  // The press is handled before the pushed state and the focus are read.
  Pump();
  EXPECT_TRUE(SendMessage(held, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(GetFocus(), held);
  Write("button_held");
  ExpectDiffers(plain, held, "held");
  // Releasing at the same point ends the press begun above, so the button is not left held down
  // once the test ends.
  display_.InjectButtonUp(centre);
  Pump();
}

TEST_F(ControlScreenshots, ListBox) {
  const DWORD style = LBS_NOTIFY | WS_VSCROLL;
  const SIZE size{200, 130};
  HWND plain = Place(0, "обычный, выбран 2", kListBoxClass, "", style, size, WS_EX_CLIENTEDGE);
  HWND focused = Place(1, "фокус", kListBoxClass, "", style, size, WS_EX_CLIENTEDGE);
  HWND disabled = Place(2, "недоступен", kListBoxClass, "", style | WS_DISABLED, size, WS_EX_CLIENTEDGE);
  HWND scrolled = Place(3, "прокручен", kListBoxClass, "", style, size, WS_EX_CLIENTEDGE);
  // Every cell gets the same items and selection 2, so focus, the disabled style and scrolling are
  // the only things that differ.
  for (HWND h : {plain, focused, disabled, scrolled}) {
    Fill(h, LB_ADDSTRING);
    SendMessage(h, LB_SETCURSEL, 2, 0);
  }
  // With the top index at 5, rows 0 to 4 sit above the view, so the selected row 2 is scrolled out
  // of sight.
  SendMessage(scrolled, LB_SETTOPINDEX, 5, 0);
  SetFocus(focused);
  Write("list_box");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, disabled, "disabled");
  ExpectDiffers(plain, scrolled, "scrolled");
}

TEST_F(ControlScreenshots, ComboBox) {
  // A drop-down list: the face shows the selected item and cannot be edited.
  const DWORD style = CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL;
  const SIZE size{200, 24};
  HWND plain = Place(0, "обычный", kComboBoxClass, "", style, size);
  HWND focused = Place(1, "фокус", kComboBoxClass, "", style, size);
  HWND disabled = Place(2, "недоступен", kComboBoxClass, "", style | WS_DISABLED, size);
  HWND dropped = Place(3, "раскрыт, мышь над строкой 3", kComboBoxClass, "", style, size);
  for (HWND h : {plain, focused, disabled, dropped}) {
    Fill(h, CB_ADDSTRING);
    SendMessage(h, CB_SETCURSEL, 0, 0);
    SendMessage(h, CB_SETMINVISIBLE, 8, 0);
  }
  SetFocus(focused);
  Write("combo_box");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, disabled, "disabled");

  // Dropped down: the list is a pop-up below the face, its highlight under the pointer.
  RECT face{};
  GetWindowRect(dropped, &face);
  const RECT below{face.left, face.bottom, face.right, face.bottom + 100};
  const base::Surface32 closed = OnScreen(below);
  SetFocus(dropped);
  SendMessage(dropped, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info;
  GetComboBoxInfo(dropped, &info);
  ASSERT_TRUE(IsWindowVisible(info.hwndList));
  // The hover point is the middle of row 3: with a row height of 16, y = 48 + 8 = 56.
  const int row = int(SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  Hover(info.hwndList, POINT{40, 3 * row + row / 2});
  // The pop-up's own selection follows the pointer, while the combo box still holds 0 until a
  // choice is made.
  EXPECT_EQ(SendMessage(info.hwndList, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(dropped, CB_GETCURSEL, 0, 0), 0) << "hovering commits nothing";
  Write("combo_box_dropped");
  EXPECT_FALSE(Same(closed, OnScreen(below))) << "the open list shows below the face";
  // Closes the pop-up so it does not stay open over the sheet.
  SendMessage(dropped, CB_SHOWDROPDOWN, FALSE, 0);
}

// All six trees get the same items, indent and caret. They differ only by style, focus, hover, or,
// for the small tree, by its size and by how many nodes are expanded.
TEST_F(ControlScreenshots, TreeView) {
  const DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
  const SIZE size{210, 200};
  HWND plain = Place(0, "обычное, выбран узел", kTreeViewClass, "", style, size, WS_EX_CLIENTEDGE);
  HWND focused = Place(1, "фокус", kTreeViewClass, "", style, size, WS_EX_CLIENTEDGE);
  HWND disabled = Place(2, "недоступно", kTreeViewClass, "", style | WS_DISABLED, size, WS_EX_CLIENTEDGE);
  HWND hot = Place(3, "под мышью (TVS_TRACKSELECT)", kTreeViewClass, "", style | TVS_TRACKSELECT, size, WS_EX_CLIENTEDGE);
  HWND many = Place(4, "полосы прокрутки", kTreeViewClass, "", style, SIZE{150, 160}, WS_EX_CLIENTEDGE);
  HWND no_lines = Place(5, "без линий и кнопок", kTreeViewClass, "", 0, size, WS_EX_CLIENTEDGE);
  const char* districts[] = {"Октябрьский район", "Ленинский район", "Кировский район"};
  const char* schools[] = {"Школа № 1", "Гимназия № 5", "Лицей «Эрудит»"};
  for (HWND h : {plain, focused, disabled, hot, many, no_lines}) {
    SendMessage(h, TVM_SETINDENT, 19, 0);
    HTREEITEM second_child = nullptr;
    for (int d = 0; d < 3; ++d) {
      // The struct is reused: the mask and the insert-after value stay set, and only the parent
      // and text change. TVI_LAST keeps items in array order.
      TVINSERTSTRUCT in;
      in.hParent = TVI_ROOT;
      in.hInsertAfter = TVI_LAST;
      in.item.mask = TVIF_TEXT;
      in.item.pszText = const_cast<char*>(districts[d]);
      const auto root = reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
      for (const char* s : schools) {
        in.hParent = root;
        in.item.pszText = const_cast<char*>(s);
        const auto child = reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
        // This compares pointers, which works because s walks the array's own elements. It picks
        // "Гимназия № 5" under the first district.
        if (d == 0 && s == schools[1]) second_child = child;
      }
      if (d != 1 || h == many) SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    }
    SendMessage(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second_child));
  }
  SetFocus(focused);
  // Captured before the hover, because only this tree has TVS_TRACKSELECT and can show a hot row.
  const base::Surface32 cold = OnScreen(hot);
  Hover(hot, POINT{70, 5});  // over the first root's text
  Write("tree_view");
  ExpectDiffers(plain, focused, "focused");
  ExpectDiffers(plain, disabled, "disabled");
  EXPECT_FALSE(Same(cold, OnScreen(hot))) << "the row under the pointer is hot";
  EXPECT_TRUE(GetWindowLong(many, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ControlScreenshots, StatusBar) {
  const SIZE size{220, 60};
  HWND panels = Holder(0, "панели", size);
  HWND simple = Holder(1, "простой режим", size);
  HWND disabled = Holder(2, "недоступна", size);
  // These are the right edges of the parts: 0 to 80, 80 to 150, and, with -1, 150 to the bar's
  // right end.
  const int edges[] = {80, 150, -1};
  HWND bars[3] = {};
  HWND holders[3] = {panels, simple, disabled};
  for (int i = 0; i < 3; ++i) {
    bars[i] = CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, holders[i],
                             reinterpret_cast<HMENU>(std::intptr_t(1)), nullptr, nullptr);
    SendMessage(bars[i], SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    SendMessage(bars[i], SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Музеев: 42"));
    // One leading tab centres the text and two align it right. SBT_POPOUT in wParam gives part 2 a
    // raised border.
    SendMessage(bars[i], SB_SETTEXT, 1, reinterpret_cast<LPARAM>("\tцентр"));
    SendMessage(bars[i], SB_SETTEXT, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>("\t\tсправа"));
  }
  // In simple mode the bar shows only the SB_SIMPLEID text. The three part texts are set but not
  // drawn.
  SendMessage(bars[1], SB_SIMPLE, TRUE, 0);
  SendMessage(bars[1], SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("Одна строка на всю ширину"));
  EnableWindow(bars[2], FALSE);
  Pump();
  const base::Surface32 fixed = OnScreen(bars[0]);
  Write("status_bar");
  ExpectDiffers(bars[0], bars[1], "simple");
  // A window that can be resized gets the grip; one that cannot has none (the picture above).
  SetWindowLong(sheet_, GWL_STYLE, GetWindowLong(sheet_, GWL_STYLE) | LONG(WS_THICKFRAME));
  // SWP_FRAMECHANGED makes the new frame style take effect; the other flags leave position, size,
  // z-order and activation as they were.
  SetWindowPos(sheet_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND b : bars) InvalidateRect(b, nullptr, TRUE);
  Write("status_bar_grip");
  EXPECT_FALSE(Same(fixed, OnScreen(bars[0]))) << "the grip shows on a resizable window";
}

TEST_F(ControlScreenshots, ImageList) {
  // A 48 x 48 disc shading from blue to orange with a soft edge, and a 24-bit square.
  constexpr int kSide = 48;
  // A 32-bit list with room for 2 images that grows by 2. ImageList_Add cuts the 96-pixel-wide
  // strip into two 48 x 48 images, and the first gets index 0.
  HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR32, 2, 2);
  HBITMAP strip = gdi::CreateBitmap32(2 * kSide, kSide);
  base::Surface32& px = *gdi::SurfaceOf(strip);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Doubled offsets keep the centre between pixels: x = 0 gives -47 and x = 47 gives 47. r =
      // 46 squared is 2116, a radius of 23 pixels. Alpha ramps over the last 576 below r, so d =
      // 1828 gives 255 * 288 / 576 = 127.
      const int dx = 2 * x - kSide + 1, dy = 2 * y - kSide + 1;
      const int d = dx * dx + dy * dy, r = (kSide - 2) * (kSide - 2);
      const int a = d >= r ? 0 : d > r - 12 * kSide ? 255 * (r - d) / (12 * kSide) : 255;
      // Blue falls from 230 to 42 and red rises from 20 to 208 across the disc, and green rises
      // with y. No channel goes past 255.
      px.row(y)[x] = base::Bgra{std::uint8_t(230 - 4 * x), std::uint8_t(80 + 2 * y), std::uint8_t(20 + 4 * x),
                                std::uint8_t(a)};
      px.row(y)[kSide + x] = base::Bgra{40, std::uint8_t(120 + x), 200, 0};  // no alpha anywhere: opaque
    }
  ASSERT_EQ(ImageList_Add(list, strip, nullptr), 0);
  ASSERT_EQ(ImageList_GetImageCount(list), 2);
  const struct {
    const char* caption;
    UINT style;
  } looks[] = {{"обычный", ILD_NORMAL}, {"ILD_BLEND25 (фокус)", ILD_BLEND25}, {"ILD_BLEND50 (выбран)", ILD_BLEND50},
               {"недоступный (серый)", ILD_GRAYED}};
  for (int i = 0; i < 4; ++i) Caption(i, looks[i].caption);
  PaintAlso([&](HDC dc) {
    for (int i = 0; i < 4; ++i) {
      const POINT o = CellOrigin(i);
      // Over white, over a dark field and over a checker board, then the opaque square.
      RECT white{o.x, o.y, o.x + 60, o.y + 60};
      FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      RECT dark{o.x + 64, o.y, o.x + 124, o.y + 60};
      FillRect(dc, &dark, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
      for (int cy = 0; cy < 6; ++cy)
        for (int cx = 0; cx < 6; ++cx) {
          RECT cell{o.x + 128 + cx * 10, o.y + cy * 10, o.x + 138 + cx * 10, o.y + 10 + cy * 10};
          FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject((cx + cy) % 2 ? LTGRAY_BRUSH : WHITE_BRUSH)));
        }
      // Each image sits 6 pixels inside its 60-pixel field, so the 48-pixel disc ends at 54 on
      // white, dark and checker alike. The opaque square goes below the white field.
      for (int k = 0; k < 3; ++k) ImageList_Draw(list, 0, dc, o.x + 6 + 64 * k, o.y + 6, looks[i].style);
      ImageList_Draw(list, 1, dc, o.x + 6, o.y + 70, looks[i].style);
    }
  });
  Write("image_list");
  const POINT a = CellOrigin(0), b = CellOrigin(3);
  // The 190 x 120 area covers all three fields (up to x = 188) and the square (up to y = 118), in
  // the plain cell and the grey cell.
  EXPECT_FALSE(Same(OnScreen(RECT{a.x, a.y, a.x + 190, a.y + 120}), OnScreen(RECT{b.x, b.y, b.x + 190, b.y + 120})))
      << "the grey look differs from the plain one";
  PaintAlso(nullptr);
  ImageList_Destroy(list);
  DeleteObject(strip);
}

}  // namespace
}  // namespace shots
