// The single-line edit under injected input: typing, clipboard, undo, limits, read-only and
// password fields, scrolling sideways and the colours asked of the parent.
#include <algorithm>
#include <functional>

#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class EditTest : public ControlsTest {
 protected:
  // Creates a field with control id 100 in the client rectangle 10,10 to 210,34 with a client
  // edge, and always adds WS_TABSTOP. A style passed in replaces the default ES_AUTOHSCROLL rather
  // than adding to it.
  HWND Edit(const char* text = "", DWORD style = ES_AUTOHSCROLL) {
    return Create(WC_EDIT, text, style | WS_TABSTOP, RECT{10, 10, 210, 34}, 100, WS_EX_CLIENTEDGE);
  }
};

// Five letters injected at once must give five EN_CHANGE commands, each logging the text as it
// stood then. This shows the parent is notified after every character, not once at the end.
TEST_F(EditTest, TypingCyrillicSendsOneChangePerCharacterWithTheTextSoFar) {
  HWND edit = Edit();
  Focus(edit);
  // Clearing after Focus keeps commands logged before the typing out of the count.
  TheParentLog().commands.clear();
  display_.InjectText("Музей");
  Pump();
  const std::vector<Command> changes = TheParentLog().Of(EN_CHANGE);
  const std::vector<std::string> expected = {"М", "Му", "Муз", "Музе", "Музей"};
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].text_then, expected[i]);
    EXPECT_EQ(changes[i].id, 100);
    EXPECT_EQ(changes[i].control, edit);
  }
  EXPECT_EQ(TextOf(edit), "Музей");
  // The window text length is compared with the byte size of the literal, while the caret position
  // is counted in characters.
  EXPECT_EQ(GetWindowTextLength(edit), int(std::string("Музей").size()));
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(5), DWORD(5)));  // code points, not bytes
}

// The selection 1..3 covers the second and third letters, and typing X replaces them. The bytes
// 0x01 and 0x1B are control characters and must insert nothing, which leaves four letters.
TEST_F(EditTest, TypingReplacesTheSelectionAndIgnoresControlCharacters) {
  HWND edit = Edit("музей");
  Focus(edit);
  SendMessage(edit, EM_SETSEL, 1, 3);
  Type("X\x01\x1b");
  EXPECT_EQ(TextOf(edit), "мXей");
}

// Each step works on the text the previous one left, so the order matters. With the caret at 3 in
// "abc def", Backspace removes c, Delete removes the space, and the paste inserts XY at 2. The cut
// of 0..2 removes ab, the replace puts 12 at 0, and the undo takes it away.
TEST_F(EditTest, EveryKindOfChangeNotifies) {
  HWND edit = Edit("abc def");
  Focus(edit);
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text_after;
  };
  // The clipboard is filled first because the paste step reads it. The later cut then overwrites
  // it with "ab".
  SetClipboardText("XY");
  // The first step sets the very text the field already holds and still expects exactly one
  // EN_CHANGE.
  const Step steps[] = {
      {"set", [&] { SetWindowText(edit, "abc def"); }, "abc def"},
      {"backspace", [&] { SendMessage(edit, EM_SETSEL, 3, 3); Key(VK_BACK); }, "ab def"},
      {"delete", [&] { Key(VK_DELETE); }, "abdef"},
      {"paste", [&] { Chord({VK_CONTROL}, 'V'); }, "abXYdef"},
      {"cut", [&] { SendMessage(edit, EM_SETSEL, 0, 2); Chord({VK_CONTROL}, 'X'); }, "XYdef"},
      {"replace", [&] { SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("12")); }, "12XYdef"},
      {"undo", [&] { Chord({VK_CONTROL}, 'Z'); }, "XYdef"},
  };
  // The log is cleared per step, so exactly one EN_CHANGE and one EN_UPDATE must come from that
  // single action. Pump delivers anything posted before counting.
  for (const Step& step : steps) {
    TheParentLog().commands.clear();
    step.act();
    Pump();
    const std::vector<Command> changes = TheParentLog().Of(EN_CHANGE);
    ASSERT_EQ(changes.size(), 1u) << step.what;
    EXPECT_EQ(changes[0].text_then, step.text_after) << step.what;
    EXPECT_EQ(TheParentLog().Count(EN_UPDATE), 1) << step.what;
  }
}

// Positions are in characters: "один" is 0..3 and the space is 4, so 5..8 is the middle word.
// Ctrl+C and Ctrl+Insert copy, Shift+Delete cuts and Shift+Insert pastes.
TEST_F(EditTest, CutAndCopyFillTheClipboardAndPasteTakesIt) {
  HWND edit = Edit("один два три");
  Focus(edit);
  SendMessage(edit, EM_SETSEL, 5, 8);
  Chord({VK_CONTROL}, 'C');
  EXPECT_EQ(display_.ClipboardText().value_or(""), "два");
  EXPECT_EQ(TextOf(edit), "один два три");
  Chord({VK_SHIFT}, VK_DELETE);  // cut
  // The cut takes only the word, so the spaces on both sides remain.
  EXPECT_EQ(TextOf(edit), "один  три");
  EXPECT_EQ(display_.ClipboardText().value_or(""), "два");
  // End moves the caret after the last word, so the paste appends.
  Key(VK_END);
  Chord({VK_SHIFT}, VK_INSERT);  // paste
  EXPECT_EQ(TextOf(edit), "один  тридва");
  SendMessage(edit, EM_SETSEL, 0, 4);
  Chord({VK_CONTROL}, VK_INSERT);  // copy
  EXPECT_EQ(display_.ClipboardText().value_or(""), "один");
}

TEST_F(EditTest, PasteIntoASingleLineStopsAtTheFirstLineBreak) {
  HWND edit = Edit("");
  Focus(edit);
  SetClipboardText("первая\r\nвторая");
  Chord({VK_CONTROL}, 'V');
  EXPECT_EQ(TextOf(edit), "первая");
}

// The typed letter and the paste are separate changes, so undo removes only the paste and leaves
// the caret at 4, the end of "залы". A second EM_UNDO reapplies the paste. Once the buffer is
// emptied, EM_UNDO returns false and changes nothing.
TEST_F(EditTest, UndoRestoresTheTextBeforeTheLastChangeAndRedoesOnSecondUndo) {
  HWND edit = Edit("зал");
  Focus(edit);
  Key(VK_END);
  Type("ы");
  SetClipboardText(" музея");
  Chord({VK_CONTROL}, 'V');
  ASSERT_EQ(TextOf(edit), "залы музея");
  EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOf(edit), "залы");
  EXPECT_EQ(SelectionOf(edit), std::make_pair(DWORD(4), DWORD(4)));
  EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(edit), "залы музея");
  SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(edit), "залы музея");
}

// "история " is 8 characters and "края " 5 more, so 13 is the start of the last word.
// Ctrl+Backspace deletes back to the start of the preceding word, which leaves the caret at 8.
// Ctrl+Delete then removes the last word, which here runs to the end of the text.
TEST_F(EditTest, WordDeletionWithControlBackspaceAndDelete) {
  HWND edit = Edit("история края района");
  Focus(edit);
  SendMessage(edit, EM_SETSEL, 13, 13);  // the start of "района"
  Chord({VK_CONTROL}, VK_BACK);
  EXPECT_EQ(TextOf(edit), "история района");
  Chord({VK_CONTROL}, VK_DELETE);
  EXPECT_EQ(TextOf(edit), "история ");
}

// With a limit of 3 characters the fourth letter is refused, and the parent receives EN_MAXTEXT
// once.
TEST_F(EditTest, TheLimitStopsTypingAndReportsMaxText) {
  HWND edit = Edit("");
  Focus(edit);
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  Type("абвг");
  EXPECT_EQ(TextOf(edit), "абв");
  EXPECT_EQ(TheParentLog().Count(EN_MAXTEXT), 1);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
}

// Keys and the paste leave the text unchanged, but EM_REPLACESEL from code over the whole
// selection (0, -1) replaces it. EM_SETREADONLY FALSE clears the style bit, after which typing is
// accepted again.
TEST_F(EditTest, ReadOnlyRefusesTheUserButNotTheProgram) {
  HWND edit = Edit("текст", ES_READONLY);
  Focus(edit);
  Type("x");
  Key(VK_BACK);
  SetClipboardText("y");
  Chord({VK_CONTROL}, 'V');
  EXPECT_EQ(TextOf(edit), "текст");
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("новый"));
  EXPECT_EQ(TextOf(edit), "новый");
  SendMessage(edit, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLong(edit, GWL_STYLE) & ES_READONLY);
  Type("!");
  EXPECT_EQ(TextOf(edit), "новый!");
}

// Both copy and cut are refused, so the clipboard keeps its earlier text and the field keeps all
// six letters.
TEST_F(EditTest, APasswordIsNeitherCopiedNorCutAndIsShownMasked) {
  HWND edit = Edit("секрет", ES_PASSWORD);
  Focus(edit);
  SetClipboardText("before");
  SendMessage(edit, EM_SETSEL, 0, -1);
  Chord({VK_CONTROL}, 'C');
  Chord({VK_CONTROL}, 'X');
  EXPECT_EQ(display_.ClipboardText().value_or(""), "before");
  EXPECT_EQ(TextOf(edit), "секрет");
  EXPECT_EQ(SendMessage(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
  // Six equal mask characters: equal steps between the caret positions.
  const int x1 = LOWORD(SendMessage(edit, EM_POSFROMCHAR, 1, 0)), x0 = LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0));
  // Position 6 is the end of the six-character text. If x1 - x0 is 7 pixels, the end must be 42
  // pixels right of x0.
  const int x6 = LOWORD(SendMessage(edit, EM_POSFROMCHAR, 6, 0));
  EXPECT_EQ(x6 - x0, 6 * (x1 - x0));
}

// The typed text is far wider than the 200-pixel field. The caret's x must lie inside the client
// area, while character 0 has scrolled to a negative x.
TEST_F(EditTest, LongTextScrollsSidewaysToKeepTheCaretVisible) {
  HWND edit = Edit("");
  Focus(edit);
  Type("Муниципальное бюджетное общеобразовательное учреждение");
  RECT client{};
  GetClientRect(edit, &client);
  const DWORD caret = SelectionOf(edit).second;
  const LRESULT at_caret = SendMessage(edit, EM_POSFROMCHAR, caret, 0);
  // EM_POSFROMCHAR packs x into an unsigned low word. The int16_t cast turns scrolled-off
  // positions into negative numbers instead of values near 65535.
  const int caret_x = std::int16_t(LOWORD(at_caret));
  EXPECT_GE(caret_x, 0);
  EXPECT_LT(caret_x, client.right);
  EXPECT_LT(std::int16_t(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))), 0);  // the start is scrolled off
  Key(VK_HOME);
  // Home scrolls fully back, and the first character then sits at x 1, the same offset the ES_LEFT
  // alignment case expects.
  EXPECT_EQ(std::int16_t(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))), 1);
}

// The fields have no client edge and are 200 pixels wide. ES_LEFT must put the first character
// exactly at x 1, and the wider ranges for centred and right-aligned text allow for font width.
// Each field is destroyed before the next is created at the same spot.
TEST_F(EditTest, AlignmentStylesPlaceShortText) {
  struct Case {
    DWORD style;
    int min_x, max_x;
  };
  const Case cases[] = {{ES_LEFT, 1, 1}, {ES_CENTER, 60, 140}, {ES_RIGHT, 150, 200}};
  for (const Case& c : cases) {
    HWND edit = Create(WC_EDIT, "ab", c.style, RECT{10, 40, 210, 64});
    const int x = std::int16_t(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0)));
    EXPECT_GE(x, c.min_x) << c.style;
    EXPECT_LE(x, c.max_x) << c.style;
    DestroyWindow(edit);
  }
}

// The enabled field asks WM_CTLCOLOREDIT and the disabled one WM_CTLCOLORSTATIC, and the handler
// answers each control with its own brush. The handler is installed after both fields exist, so
// the colours must be asked while painting.
TEST_F(EditTest, PaintUsesTheParentsColoursAskedAtPaintTime) {
  HWND edit = Edit("");
  HWND disabled = Create(WC_EDIT, "", WS_DISABLED, RECT{10, 50, 210, 74}, 101);
  const COLORREF field = RGB(10, 200, 30), plain = RGB(200, 20, 90);
  HBRUSH field_brush = CreateSolidBrush(field), plain_brush = CreateSolidBrush(plain);
  std::vector<UINT> asked;
  TheParentLog().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
      asked.push_back(msg);
      const bool is_field = reinterpret_cast<HWND>(lparam) == edit;
      return reinterpret_cast<LRESULT>(is_field ? field_brush : plain_brush);
    }
    return std::nullopt;
  };
  InvalidateRect(edit, nullptr, FALSE);
  InvalidateRect(disabled, nullptr, FALSE);
  const base::Surface32 a = ClientPixels(edit);
  const base::Surface32 b = ClientPixels(disabled);
  // Bgra lists blue first, so RGB(10, 200, 30) reads back as {30, 200, 10}.
  EXPECT_EQ(a.At(5, 5), (base::Bgra{30, 200, 10, 255}));
  EXPECT_EQ(b.At(5, 5), (base::Bgra{90, 20, 200, 255}));
  EXPECT_NE(std::find(asked.begin(), asked.end(), WM_CTLCOLOREDIT), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), WM_CTLCOLORSTATIC), asked.end());
  // The handler captures locals by reference, so it is removed before the brushes it returns are
  // deleted.
  TheParentLog().handler = nullptr;
  DeleteObject(field_brush);
  DeleteObject(plain_brush);
}

// The parent answers WM_CTLCOLORSTATIC with black ink on white for both fields. The read-only
// field draws in that ink, but the disabled one must draw in COLOR_GRAYTEXT whatever the answer
// says.
TEST_F(EditTest, DisabledTextIsGreyWhateverTheParentAnswers) {
  HWND read_only = Create(WC_EDIT, "Музей", ES_READONLY, RECT{10, 10, 210, 34}, 101);
  HWND disabled = Create(WC_EDIT, "Музей", WS_DISABLED, RECT{10, 50, 210, 74}, 102);
  TheParentLog().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_CTLCOLORSTATIC) return std::nullopt;
    SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  };
  // The darkest pixel of the text: black ink for the read-only field, grey for the disabled one.
  const auto darkest = [&](HWND hwnd) {
    // Erasing with TRUE repaints the white background, so stale pixels cannot lower the minimum.
    InvalidateRect(hwnd, nullptr, TRUE);
    const base::Surface32 shot = ClientPixels(hwnd);
    // Only the green channel is scanned. The white background gives 255, so the minimum comes from
    // the text ink.
    int least = 255;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) least = std::min(least, int(shot.At(x, y).g));
    return least;
  };
  EXPECT_LT(darkest(read_only), 40);
  EXPECT_EQ(darkest(disabled), int(GetGValue(GetSysColor(COLOR_GRAYTEXT))));
  TheParentLog().handler = nullptr;
}

// The EN_CHANGE handler either rewrites the text to "ab" or destroys the field while the change is
// being made. acted++ makes it act only on the first EN_CHANGE, so the one caused by its own
// SetWindowText passes through.
TEST_F(EditTest, ChangeHandlersMayRewriteOrDestroyTheField) {
  struct Case {
    const char* what;
    bool destroy;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"typing", false, [this] { Type("ж"); }},
      {"paste", false, [this] { Chord({VK_CONTROL}, 'V'); }},
      {"cut", false, [this] { Chord({VK_CONTROL}, 'X'); }},
      {"word deletion", false, [this] { Chord({VK_CONTROL}, VK_BACK); }},
      {"typing", true, [this] { Type("ж"); }},
      {"paste", true, [this] { Chord({VK_CONTROL}, 'V'); }},
      {"undo", true, [this] { Chord({VK_CONTROL}, 'Z'); }},
  };
  SetClipboardText("вставка");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.destroy ? ", destroyed" : ", rewritten"));
    HWND edit = Edit("музей истории");
    Focus(edit);
    // 6..13 is the second word, so every case starts with a nonempty selection to replace or
    // remove.
    SendMessage(edit, EM_SETSEL, 6, 13);
    int acted = 0;
    TheParentLog().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
      if (msg != WM_COMMAND || HIWORD(wparam) != EN_CHANGE || acted++) return std::nullopt;
      if (c.destroy) DestroyWindow(edit);
      else SetWindowText(edit, "ab");
      return 0;
    };
    // Undo needs an earlier change, so "x" is typed first with no handler; acted stays 0. A
    // destroying handler is then installed for the undo itself.
    if (c.what == std::string("undo")) {
      TheParentLog().handler = nullptr;
      Type("x");
      TheParentLog().handler = [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_COMMAND || HIWORD(wparam) != EN_CHANGE || acted++) return std::nullopt;
        DestroyWindow(edit);
        return 0;
      };
    }
    c.change();
    Pump();
    // The handler refers to this iteration's locals, so it is removed before the checks.
    TheParentLog().handler = nullptr;
    EXPECT_GE(acted, 1);
    if (c.destroy) {
      EXPECT_FALSE(IsWindow(edit));
      continue;
    }
    // The handler's text stands, with the caret inside it, and typing goes on from there.
    EXPECT_EQ(TextOf(edit), "ab");
    // The selection must be clamped inside the two characters of "ab".
    const auto [start, end] = SelectionOf(edit);
    EXPECT_LE(start, 2u);
    EXPECT_LE(end, 2u);
    SendMessage(edit, EM_SETSEL, 2, 2);
    Type("в");
    EXPECT_EQ(TextOf(edit), "abв");
    DestroyWindow(edit);
  }
}

// The caret pixel must change after one blink period while the field has focus. After focus moves
// to another field, it must stay the same across a period and show plain white.
TEST_F(EditTest, TheCaretBlinksOnlyWhileFocused) {
  HWND edit = Edit("");
  Focus(edit);
  // The caret is an overlay of the screen: look at what the display shows.
  const POINT at = ScreenPoint(edit, POINT{1, 5});  // the caret column at position 0
  // Each sample paints the parent and pumps before the screenshot, so the pixel shows the current
  // caret state.
  const auto shown = [&] {
    UpdateWindow(parent_);
    Pump();
    return display_.Screenshot().At(at.x, at.y);
  };
  const base::Bgra on = shown();
  // One millisecond more than the blink time guarantees at least one toggle.
  display_.AdvanceClock(GetCaretBlinkTime() + 1);
  Pump();
  const base::Bgra off = shown();
  EXPECT_NE(on, off);
  HWND other = Create(WC_EDIT, "", ES_AUTOHSCROLL | WS_TABSTOP, RECT{10, 60, 210, 84}, 101, WS_EX_CLIENTEDGE);
  Focus(other);
  const base::Bgra unfocused = shown();
  display_.AdvanceClock(GetCaretBlinkTime() + 1);
  Pump();
  EXPECT_EQ(shown(), unfocused);
  EXPECT_EQ(unfocused, (base::Bgra{255, 255, 255, 255}));
}

// A client edge costs 2 pixels a side, a 4-pixel difference in width. Replacing it with WS_BORDER
// must leave 1 pixel a side, a 2-pixel difference.
TEST_F(EditTest, NonClientBorderFollowsTheStyleBits) {
  HWND edit = Edit("");
  RECT wr{}, cr{};
  GetWindowRect(edit, &wr);
  GetClientRect(edit, &cr);
  EXPECT_EQ(wr.Width() - cr.Width(), 4);  // client edge: 2 pixels a side
  SetWindowLong(edit, GWL_EXSTYLE, 0);
  SetWindowLong(edit, GWL_STYLE, GetWindowLong(edit, GWL_STYLE) | LONG(WS_BORDER));
  // SWP_FRAMECHANGED recalculates the non-client area with the new bits. SWP_NOSIZE keeps the
  // window rectangle, so wr need not be read again.
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetClientRect(edit, &cr);
  EXPECT_EQ(wr.Width() - cr.Width(), 2);
}

}  // namespace
}  // namespace controlstest
