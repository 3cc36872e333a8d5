// The memo: line breaks, wrapping, the vertical scroll information and the bar that comes
// and goes with the text, keys and the wheel.
#include <algorithm>

#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

// Joins count lines with CR LF and no trailing break, so Lines(20) has 20 lines whose last index
// is 19.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("строка ") + std::to_string(i + 1);
  return text;
}

class MemoTest : public ControlsTest {
 protected:
  // Makes a multiline field 240 pixels wide with id 100 and the given height. The tests below
  // expect the vertical bar only while the text overflows, even though WS_VSCROLL is requested.
  HWND Memo(const char* text, int height = 100) {
    return Create(WC_EDIT, text, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP, RECT{10, 10, 250, 10 + height}, 100,
                  WS_EX_CLIENTEDGE);
  }
  int ClientWidth(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.Width();
  }
  int LineHeight(HWND memo) {
    return std::int16_t(HIWORD(SendMessage(memo, EM_POSFROMCHAR, SendMessage(memo, EM_LINEINDEX, 1, 0), 0))) -
           std::int16_t(HIWORD(SendMessage(memo, EM_POSFROMCHAR, 0, 0)));
  }
};

// LF alone and CR alone both come back as CR LF, giving 4 lines. Return typed at the end appends a
// CR LF.
TEST_F(MemoTest, LineBreaksComeBackAsCrLf) {
  HWND memo = Memo("раз\nдва\rтри\r\nчетыре");
  EXPECT_EQ(TextOf(memo), "раз\r\nдва\r\nтри\r\nчетыре");
  EXPECT_EQ(SendMessage(memo, EM_GETLINECOUNT, 0, 0), 4);
  Focus(memo);
  Chord({VK_CONTROL}, VK_END);
  Key(VK_RETURN);
  Type("пять");
  EXPECT_EQ(TextOf(memo), "раз\r\nдва\r\nтри\r\nчетыре\r\nпять");
}

// On each line, the last visible character must have an x within the client width; on every line
// but the last, that is the character before the trailing space. Every continuation line must
// start at x 1.
TEST_F(MemoTest, LongLinesWrapAtSpacesWithinTheClientWidth) {
  HWND memo = Memo("Муниципальное бюджетное общеобразовательное учреждение средняя общеобразовательная школа", 200);
  const LRESULT lines = SendMessage(memo, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 2);
  const int width = ClientWidth(memo);
  for (LRESULT i = 0; i < lines; ++i) {
    const LRESULT start = SendMessage(memo, EM_LINEINDEX, WPARAM(i), 0);
    // EM_LINELENGTH is given a character index, here the start of the line, not a line number.
    const LRESULT length = SendMessage(memo, EM_LINELENGTH, WPARAM(start), 0);
    // Each line but the last ends with the space it broke at; its last visible letter fits.
    const LRESULT last = start + length - (i + 1 < lines ? 1 : 0);
    EXPECT_LE(std::int16_t(LOWORD(SendMessage(memo, EM_POSFROMCHAR, WPARAM(last), 0))), width) << "line " << i;
    if (i > 0) {
      EXPECT_EQ(std::int16_t(LOWORD(SendMessage(memo, EM_POSFROMCHAR, WPARAM(start), 0))), 1) << "line " << i;
    }
  }
}

// An empty memo shows no bar. With 20 lines, nMax is 19 and the page is the whole lines that fit
// in (100 - 4 - 1) pixels: with 16-pixel lines, 95 / 16 gives 5. Showing the bar narrows the
// client area by its width, and dropping back to 2 lines restores it.
TEST_F(MemoTest, ScrollInformationAndTheBarFollowTheText) {
  HWND memo = Memo("");
  const int wide = ClientWidth(memo);
  EXPECT_FALSE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);  // nothing to scroll: no bar
  SetWindowText(memo, Lines(20).c_str());
  SCROLLINFO si = VerticalInfo(memo);
  const int visible = int(si.nPage);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 19);
  EXPECT_GT(visible, 2);
  EXPECT_LT(visible, 20);
  EXPECT_EQ(visible, (100 - 4 - 1) / LineHeight(memo));
  EXPECT_TRUE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientWidth(memo), wide - GetSystemMetrics(SM_CXVSCROLL));  // the frame was recalculated
  SetWindowText(memo, Lines(2).c_str());
  si = VerticalInfo(memo);
  EXPECT_EQ(si.nMax, 1);
  EXPECT_FALSE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientWidth(memo), wide);
}

// At 80 pixels, 8 lines need the bar. At 400 the page grows and the bar goes, while a 60-pixel
// font shrinks the page below 8 and brings it back. The font is deleted only after the memo, which
// returns the handle from WM_GETFONT.
TEST_F(MemoTest, ScrollInformationFollowsSizeAndFont) {
  HWND memo = Memo(Lines(8).c_str(), 80);
  ASSERT_TRUE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);
  const UINT page = VerticalInfo(memo).nPage;
  SetWindowPos(memo, nullptr, 0, 0, 240, 400, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_GT(VerticalInfo(memo).nPage, page);
  EXPECT_FALSE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);
  LOGFONT lf;
  lf.lfHeight = -60;
  HFONT big = CreateFontIndirect(&lf);
  SendMessage(memo, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_LT(VerticalInfo(memo).nPage, 8u);
  EXPECT_TRUE(GetWindowLong(memo, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(SendMessage(memo, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
  DestroyWindow(memo);
  DeleteObject(big);
}

// Each case first scrolls to the top with -1000, then down by from, then sends WM_VSCROLL. The
// thumb codes take the position from the high word, and 999 clamps to last_top = 40 - page.
// SB_ENDSCROLL moves nothing.
TEST_F(MemoTest, ScrollMessagesMoveTheFirstVisibleLine) {
  HWND memo = Memo(Lines(40).c_str());
  const int page = int(VerticalInfo(memo).nPage);
  const int last_top = 40 - page;
  struct Case {
    WORD code;
    int pos;
    int from;
    int expected;
  };
  const Case cases[] = {
      {SB_LINEDOWN, 0, 0, 1},       {SB_LINEUP, 0, 5, 4},          {SB_LINEUP, 0, 0, 0},
      {SB_PAGEDOWN, 0, 0, page},    {SB_PAGEUP, 0, 10, 10 - page}, {SB_THUMBPOSITION, 7, 0, 7},
      {SB_THUMBTRACK, 12, 0, 12},   {SB_THUMBTRACK, 999, 0, last_top}, {SB_ENDSCROLL, 0, 3, 3},
      {SB_TOP, 0, 9, 0},            {SB_BOTTOM, 0, 0, last_top},
  };
  for (const Case& c : cases) {
    SendMessage(memo, EM_LINESCROLL, 0, -1000);
    SendMessage(memo, EM_LINESCROLL, 0, c.from);
    SendMessage(memo, WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), c.expected) << "code " << c.code;
    EXPECT_EQ(VerticalInfo(memo).nPos, c.expected) << "code " << c.code;
  }
}

// One notch down scrolls 3 lines, and a two-notch message 6 more, reaching 9. Two half-notch
// messages up add up to one notch, moving back to 6.
TEST_F(MemoTest, TheWheelScrollsThreeLinesANotch) {
  HWND memo = Memo(Lines(40).c_str());
  Focus(memo);  // the wheel goes to the focus window
  display_.InjectWheel(ScreenPoint(memo, POINT{20, 20}), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(VerticalInfo(memo).nPos, 3);
  display_.InjectWheel(ScreenPoint(memo, POINT{20, 20}), -2 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(VerticalInfo(memo).nPos, 9);
  SendMessage(memo, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(VerticalInfo(memo).nPos, 9);  // half a notch waits for the other half
  SendMessage(memo, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(VerticalInfo(memo).nPos, 6);
}

TEST_F(MemoTest, KeysMoveTheCaretAndTheViewFollows) {
  HWND memo = Memo(Lines(40).c_str());
  Focus(memo);
  const int page = int(VerticalInfo(memo).nPage);
  // WPARAM(-1) asks for the line that holds the caret.
  const auto caret_line = [&] { return SendMessage(memo, EM_LINEFROMCHAR, WPARAM(-1), 0); };
  Chord({VK_CONTROL}, VK_END);
  EXPECT_EQ(caret_line(), 39);
  EXPECT_EQ(VerticalInfo(memo).nPos, 40 - page);
  Chord({VK_CONTROL}, VK_HOME);
  EXPECT_EQ(caret_line(), 0);
  EXPECT_EQ(VerticalInfo(memo).nPos, 0);
  Key(VK_NEXT);
  EXPECT_EQ(caret_line(), page);
  Key(VK_DOWN);
  EXPECT_EQ(caret_line(), page + 1);
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(caret_line(), page - 1);
  Key(VK_END);
  const LRESULT line_start = SendMessage(memo, EM_LINEINDEX, WPARAM(page - 1), 0);
  EXPECT_EQ(SelectionOf(memo).first, DWORD(line_start + SendMessage(memo, EM_LINELENGTH, WPARAM(line_start), 0)));
  Key(VK_HOME);
  EXPECT_EQ(SelectionOf(memo).first, DWORD(line_start));
  Key(VK_PRIOR);
  EXPECT_EQ(caret_line(), 0);
  Chord({VK_SHIFT}, VK_DOWN);
  EXPECT_EQ(SelectionOf(memo), std::make_pair(DWORD(0), DWORD(SendMessage(memo, EM_LINEINDEX, 1, 0))));
}

TEST_F(MemoTest, ClipboardAndSelectionKeysWorkAcrossLines) {
  HWND memo = Memo("Зал воинской славы\r\nЗал природы края\r\nЗал ремёсел");
  Focus(memo);
  const auto at = [&](int line, int column) { return DWORD(SendMessage(memo, EM_LINEINDEX, WPARAM(line), 0) + column); };
  // From the middle of the first line, Shift with each movement key extends the selection.
  struct Case {
    const char* what;
    std::vector<unsigned> modifiers;
    unsigned key;
    DWORD end;
  };
  const Case cases[] = {
      {"shift down", {VK_SHIFT}, VK_DOWN, at(1, 4)},
      {"shift end", {VK_SHIFT}, VK_END, at(1, 16)},
      {"ctrl shift right", {VK_CONTROL, VK_SHIFT}, VK_RIGHT, at(2, 0)},
      {"ctrl shift end", {VK_CONTROL, VK_SHIFT}, VK_END, at(2, 11)},
  };
  SendMessage(memo, EM_SETSEL, 4, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chord(c.modifiers, c.key);
    EXPECT_EQ(SelectionOf(memo), std::make_pair(DWORD(4), c.end));
  }
  // Copying across lines puts CR LF on the clipboard; cutting and pasting restore the text.
  SendMessage(memo, EM_SETSEL, at(0, 13), at(1, 3));
  Chord({VK_CONTROL}, 'C');
  EXPECT_EQ(display_.ClipboardText().value_or(""), "славы\r\nЗал");
  // The cut joins two lines into one, leaving 2. The paste restores them, and the undo then
  // reverses only the paste.
  Chord({VK_CONTROL}, 'X');
  EXPECT_EQ(TextOf(memo), "Зал воинской  природы края\r\nЗал ремёсел");
  EXPECT_EQ(SendMessage(memo, EM_GETLINECOUNT, 0, 0), 2);
  Chord({VK_CONTROL}, 'V');
  EXPECT_EQ(TextOf(memo), "Зал воинской славы\r\nЗал природы края\r\nЗал ремёсел");
  EXPECT_EQ(VerticalInfo(memo).nMax, 2) << "the scroll information follows the paste";
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOf(memo), "Зал воинской  природы края\r\nЗал ремёсел");
  // A double click selects the word under the pointer on any line; Ctrl+A selects all and
  // types nothing itself.
  const LRESULT pos = SendMessage(memo, EM_POSFROMCHAR, at(1, 9), 0);
  DoubleClick(memo, POINT{std::int16_t(LOWORD(pos)) + 2, std::int16_t(HIWORD(pos)) + 3});
  EXPECT_EQ(SelectionOf(memo), std::make_pair(at(1, 4), at(1, 11)));
  const std::string before = TextOf(memo);
  Chord({VK_CONTROL}, 'A');
  EXPECT_EQ(TextOf(memo), before);
  // UTF-8 continuation bytes look like 10xxxxxx, so counting the other bytes gives the number of
  // code points, the unit selection positions use.
  const auto code_points = DWORD(std::count_if(before.begin(), before.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  EXPECT_EQ(SelectionOf(memo), std::make_pair(DWORD(0), code_points));
}

TEST_F(MemoTest, ScrollCaretBringsTheCaretIntoView) {
  HWND memo = Memo(Lines(40).c_str());
  const LRESULT pos = SendMessage(memo, EM_LINEINDEX, 30, 0);
  SendMessage(memo, EM_SETSEL, WPARAM(pos), pos);
  SendMessage(memo, EM_LINESCROLL, 0, -100);
  EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SendMessage(memo, EM_SCROLLCARET, 0, 0);
  const LRESULT top = SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_LE(top, 30);
  EXPECT_GT(top + LRESULT(VerticalInfo(memo).nPage), 30);
}

// Inserting 30 lines into an empty memo must set nMax to 29 immediately. The view must follow the
// caret to the last line, so nPos is 30 - page.
TEST_F(MemoTest, ReplaceSelUpdatesTheScrollInformationAtOnce) {
  HWND memo = Memo("");
  SendMessage(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Lines(30).c_str()));
  const SCROLLINFO si = VerticalInfo(memo);
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(si.nPos, 30 - int(si.nPage));  // the caret at the end is in view
}

}  // namespace
}  // namespace controlstest
