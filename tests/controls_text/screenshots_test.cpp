// Pictures of every control of this folder in its states, written as PNG files into the
// directory named by CONTROLS_SCREENSHOTS (nothing is written without it).
#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class ScreenshotsTest : public ControlsTest {};

TEST_F(ScreenshotsTest, WritesEveryControlInItsStates) {
  // Gives the parent a resizable frame, which the grip test shows is what makes the status bar's
  // grip answer as a sizing corner, so the pictures capture that state.
  SetWindowLong(parent_, GWL_STYLE, GetWindowLong(parent_, GWL_STYLE) | LONG(WS_THICKFRAME));
  HWND edit = Create(WC_EDIT, "Музей истории края", ES_AUTOHSCROLL, RECT{10, 10, 200, 32}, 1, WS_EX_CLIENTEDGE);
  HWND focused = Create(WC_EDIT, "фрагмент", ES_AUTOHSCROLL, RECT{10, 40, 200, 62}, 2, WS_EX_CLIENTEDGE);
  // The disabled, read-only and password edits are never touched again; they exist only to appear
  // in the pictures.
  Create(WC_EDIT, "недоступно", WS_DISABLED, RECT{10, 70, 200, 92}, 3, WS_EX_CLIENTEDGE);
  Create(WC_EDIT, "только чтение", ES_READONLY, RECT{10, 100, 200, 122}, 4, WS_EX_CLIENTEDGE);
  Create(WC_EDIT, "пароль", ES_PASSWORD, RECT{10, 130, 200, 152}, 5, WS_EX_CLIENTEDGE);
  // Seven CRLF-separated lines and a vertical scroll bar give EM_LINESCROLL below lines to move.
  HWND memo = Create(WC_EDIT,
                     "Экспозиция «Быт крестьян»: предметы XIX века, одежда, утварь.\r\n"
                     "Зал воинской славы.\r\nЗал природы края: чучела птиц и животных.\r\n"
                     "Фотографии выпускников разных лет.\r\nКраеведческая библиотека.\r\n"
                     "Кабинет истории школы.\r\nЗал ремёсел.",
                     ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, RECT{210, 10, 410, 110}, 6, WS_EX_CLIENTEDGE);
  HWND plain = Create(WC_BUTTON, "Развернуть", BS_PUSHBUTTON, RECT{210, 120, 300, 146}, 7);
  // Default push button; BM_SETSTATE below draws it held down for the first picture.
  HWND pressed = Create(WC_BUTTON, ">>", BS_DEFPUSHBUTTON, RECT{310, 120, 400, 146}, 8);
  Create(WC_BUTTON, "Недоступна", WS_DISABLED, RECT{210, 154, 300, 180}, 9);
  HWND focused_button = Create(WC_BUTTON, "Фокус", BS_PUSHBUTTON, RECT{310, 154, 400, 180}, 10);
  HWND bar = Create(STATUSCLASSNAME, "", SBARS_SIZEGRIP, RECT{0, 0, 10, 10}, 11);
  // Right edges of the three panels; -1 stretches the last panel to the bar's right edge.
  const int edges[] = {140, 280, -1};
  SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Музеев: 42"));
  // One leading tab centres the text in its panel and two right-align it, so the three panels show
  // all three alignments.
  SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("\tпо центру"));
  // SBT_POPOUT is ORed into the panel index to give panel 2 a raised border.
  SendMessage(bar, SB_SETTEXT, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>("\t\tсправа"));
  (void)plain;
  (void)edit;

  Focus(focused);
  // Selects characters 2 to 6, so the focused edit is pictured with a visible selection.
  SendMessage(focused, EM_SETSEL, 2, 6);
  SendMessage(pressed, BM_SETSTATE, TRUE, 0);
  WriteScreenshot("controls_text_states");

  Focus(memo);
  SendMessage(memo, EM_SETSEL, 0, 10);
  // wParam 0 scrolls no columns and lParam 2 scrolls two lines, on top of the selection of the
  // first ten characters.
  SendMessage(memo, EM_LINESCROLL, 0, 2);
  WriteScreenshot("controls_text_memo_focused_scrolled");
  Focus(focused_button);
  WriteScreenshot("controls_text_button_focused");
  // In simple mode one text spanning the bar replaces the panels; the panel texts stay stored.
  SendMessage(bar, SB_SIMPLE, TRUE, 0);
  SendMessage(bar, SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("Простой режим строки состояния"));
  WriteScreenshot("controls_text_status_simple");
  // The pictures are the output; this only checks that the bar survived every step.
  EXPECT_TRUE(IsWindow(bar));
}

}  // namespace
}  // namespace controlstest
