// Selection in the edit by keys and by the mouse.
#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class EditSelectionTest : public ControlsTest {
 protected:
  // Field 300 wide and 24 tall at (10,10), ID 100, with a client edge.
  HWND Edit(const char* text) {
    return Create(WC_EDIT, text, ES_AUTOHSCROLL | WS_TABSTOP, RECT{10, 10, 310, 34}, 100, WS_EX_CLIENTEDGE);
  }
  // EM_POSFROMCHAR packs x and y as signed 16-bit halves; y plus 4 lands inside the line instead
  // of on its top edge.
  POINT PointOfChar(HWND edit, int pos) {
    const LRESULT r = SendMessage(edit, EM_POSFROMCHAR, WPARAM(pos), 0);
    return POINT{std::int16_t(LOWORD(r)), std::int16_t(HIWORD(r)) + 4};
  }
};

TEST_F(EditSelectionTest, ShiftExtendsWithEveryMovementKey) {
  struct Case {
    const char* what;
    DWORD caret;
    std::vector<std::pair<std::vector<unsigned>, unsigned>> keys;
    DWORD sel_start, sel_end;
  };
  // "музей истории края": words at 0, 6 and 14; 18 characters.
  const Case cases[] = {
      {"shift right twice", 6, {{{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_RIGHT}}, 6, 8},
      {"shift left", 6, {{{VK_SHIFT}, VK_LEFT}}, 5, 6},
      {"shift home", 8, {{{VK_SHIFT}, VK_HOME}}, 0, 8},
      {"shift end", 8, {{{VK_SHIFT}, VK_END}}, 8, 18},
      {"ctrl shift right", 0, {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}, {{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, 0, 14},
      {"ctrl shift left", 18, {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}}, 14, 18},
      {"extend then shrink", 6, {{{VK_SHIFT}, VK_END}, {{VK_SHIFT}, VK_LEFT}}, 6, 17},
      {"across the anchor", 6, {{{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_LEFT}, {{VK_SHIFT}, VK_LEFT}}, 5, 6},
      {"left collapses to the start", 6, {{{VK_SHIFT}, VK_END}, {{}, VK_LEFT}}, 6, 6},
      {"right collapses to the end", 6, {{{VK_SHIFT}, VK_END}, {{}, VK_RIGHT}}, 18, 18},
      {"ctrl right moves by word", 0, {{{VK_CONTROL}, VK_RIGHT}}, 6, 6},
  };
  HWND edit = Edit("музей истории края");
  Focus(edit);
  for (const Case& c : cases) {
    // Each case starts from a collapsed selection at `caret`, whatever the previous case left.
    SendMessage(edit, EM_SETSEL, c.caret, c.caret);
    // Traces: "extend then shrink" goes 6 -> Shift+End 6..18 -> Shift+Left 6..17. "Across the
    // anchor" goes 6..7, then 6..6, then 5..6.
    for (const auto& [mods, key] : c.keys) Chord(mods, key);
    EXPECT_EQ(SelectionOf(edit), std::make_pair(c.sel_start, c.sel_end)) << c.what;
  }
}

TEST_F(EditSelectionTest, ControlASelectsEverything) {
  HWND edit = Edit("всё сразу");
  Focus(edit);
  Chord({VK_CONTROL}, 'A');
  // 9 counts characters; the same text is 17 bytes in UTF-8.
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(0), DWORD(9)));
}

TEST_F(EditSelectionTest, SetSelAcceptsMinusOneAndReversedBounds) {
  HWND edit = Edit("abcdef");
  // An end of -1 means the end of the text, here 6.
  SendMessage(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(0), DWORD(6)));
  // Reversed bounds read back smallest first.
  SendMessage(edit, EM_SETSEL, 5, 2);
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(2), DWORD(5)));
  SendMessage(edit, EM_SETSEL, WPARAM(-1), 0);  // removes the selection
  const auto [start, end] = SelectionOf(edit);
  EXPECT_EQ(start, end);
  // Bounds past the end are clamped to the length, 6.
  SendMessage(edit, EM_SETSEL, 100, 200);
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(6), DWORD(6)));
}

TEST_F(EditSelectionTest, DoubleClickSelectsTheWordUnderThePointer) {
  HWND edit = Edit("музей истории края");
  // Character 9 lies inside "истории", which spans 6..13; the selection stops before the following
  // space.
  const POINT inside_second = PointOfChar(edit, 9);
  DoubleClick(edit, inside_second);
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(6), DWORD(13)));
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(EditSelectionTest, PressAndDragSelectsUnderCaptureEvenOutsideTheField) {
  HWND edit = Edit("музей истории края");
  const POINT from = PointOfChar(edit, 6);
  display_.InjectButtonDown(ScreenPoint(edit, from));
  Pump();
  EXPECT_EQ(GetCapture(), edit);
  display_.InjectPointerMove(ScreenPoint(edit, PointOfChar(edit, 13)));
  Pump();
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(6), DWORD(13)));
  // Far to the left of the field: the selection runs to the start.
  display_.InjectPointerMove(ScreenPoint(edit, POINT{-40, from.y}));
  Pump();
  // The anchor stays at 6, and the far-left point maps to position 0, so the selection is 0..6.
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(0), DWORD(6)));
  display_.InjectButtonUp(ScreenPoint(edit, POINT{-40, from.y}));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  display_.InjectPointerMove(ScreenPoint(edit, PointOfChar(edit, 18)));
  Pump();
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(0), DWORD(6)));  // released: no more selecting
}

TEST_F(EditSelectionTest, ShiftClickExtendsFromTheCaret) {
  HWND edit = Edit("музей истории края");
  Click(edit, PointOfChar(edit, 6));
  display_.InjectKeyDown(VK_SHIFT);
  // Shift is held only around this click, which extends from the caret that the earlier click left
  // at 6.
  display_.InjectClick(ScreenPoint(edit, PointOfChar(edit, 14)));
  display_.InjectKeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(6), DWORD(14)));
}

}  // namespace
}  // namespace controlstest
