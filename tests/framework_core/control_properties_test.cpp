// The properties a painter of the controls reads, each with the effect it has on the control:
// borders and bevels of windowed controls, Ctl3D, the edit's mask, cue and alignment, the
// panel's caption placement, owner-drawn status panels, label ellipses and the bit button's
// glyph strip, kind and result.
#include <functional>
#include <string>

#include "platform/framework/bitmap.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/label.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tree_view.h"
#include "platform/controls/list_box.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// One shared form per test, made and shown on first use: 500 x 400 at (30, 30) in clBtnFace. Tests
// add their controls to it, and most delete them again.
class ControlPropertiesTest : public FrameworkTest {
 protected:
  TForm* Form() {
    if (!form_) {
      form_ = NewForm(RECT{30, 30, 530, 430}, clBtnFace);
      ShowAndPump(form_);
    }
    return form_;
  }
  // The control's whole window as its window holds it (no caret: that is the screen's).
  base::Surface32 WindowPixels(TWinControl* control) {
    Pump();
    base::Surface32 out;
    EXPECT_TRUE(user::CaptureWindow(control->Handle(), &out));
    return out;
  }
  // Renders the control through WM_PRINT into a 32-bit memory bitmap the size of its window,
  // asking for frame, client and background. The surface is copied out before the bitmap is
  // deselected and freed.
  base::Surface32 Printed(TWinControl* control) {
    RECT wr{};
    GetWindowRect(control->Handle(), &wr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = gdi::CreateBitmap32(wr.Width(), wr.Height());
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(control->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    base::Surface32 out = *gdi::SurfaceOf(bitmap);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return out;
  }
  // The client area's offsets from the window's edges: left, top, right, bottom.
  RECT Insets(TWinControl* control) {
    RECT wr{}, cr{};
    GetWindowRect(control->Handle(), &wr);
    GetClientRect(control->Handle(), &cr);
    POINT o{0, 0};
    ClientToScreen(control->Handle(), &o);
    return RECT{o.x - wr.left, o.y - wr.top, wr.right - (o.x + cr.right), wr.bottom - (o.y + cr.bottom)};
  }
  // Rows of a client area holding pixels other than `background`: first and last (-1 when none).
  std::pair<int, int> InkRows(TWinControl* control, RECT area, TColor background) {
    Pump();
    POINT o{0, 0};
    ClientToScreen(control->Handle(), &o);
    const base::Surface32 shot = display_.Screenshot();
    int first = -1, last = -1;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (shot.At(o.x + x, o.y + y) != Bgr(ColorToRGB(background))) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }

  TForm* form_ = nullptr;
};

// Pictures of different sizes are never the same; otherwise every pixel must match.
bool Same(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// ---- TWinControl: BorderWidth, bevels, Ctl3D ---------------------------------------------

TEST_F(ControlPropertiesTest, BordersAndBevelsTakeTheirPixelsFromTheFrame) {
  struct Case {
    const char* what;
    int border_width;
    TBevelKind kind;
    TBevelCut inner, outer;
    int bevel_width;
    TBevelEdges edges;
    RECT insets;  // on top of the 2-pixel client edge
  };
  const TBevelEdges all{beLeft, beTop, beRight, beBottom};
  // A bevel counts only when the kind is not bkNone. Then each of inner and outer that is not
  // bvNone adds bevel_width, so tile with lowered inside raised at width 2 adds 4 per side. The
  // last case adds border 2 all round and bevel 1 on left and bottom only, giving {3, 2, 2, 3}.
  const Case cases[] = {
      {"nothing", 0, bkNone, bvLowered, bvRaised, 1, all, RECT{0, 0, 0, 0}},
      {"bevels without a kind draw nothing", 0, bkNone, bvRaised, bvRaised, 3, all, RECT{0, 0, 0, 0}},
      {"border width", 3, bkNone, bvNone, bvNone, 1, all, RECT{3, 3, 3, 3}},
      {"soft raised outer bevel (the memo)", 0, bkSoft, bvNone, bvRaised, 1, all, RECT{1, 1, 1, 1}},
      {"two tile bevels two wide", 0, bkTile, bvLowered, bvRaised, 2, all, RECT{4, 4, 4, 4}},
      {"flat bevel at the top only", 0, bkFlat, bvNone, bvLowered, 1, TBevelEdges{beTop}, RECT{0, 1, 0, 0}},
      {"border and bevel", 2, bkTile, bvNone, bvLowered, 1, TBevelEdges{beLeft, beBottom}, RECT{3, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    auto* edit = new TEdit(Form());
    edit->SetBounds(20, 20, 200, 40);
    edit->SetBorderWidth(c.border_width);
    edit->SetBevelKind(c.kind);
    edit->SetBevelInner(c.inner);
    edit->SetBevelOuter(c.outer);
    edit->SetBevelWidth(c.bevel_width);
    edit->SetBevelEdges(c.edges);
    edit->SetParent(Form());
    const RECT got = Insets(edit);
    EXPECT_EQ(got, (RECT{2 + c.insets.left, 2 + c.insets.top, 2 + c.insets.right, 2 + c.insets.bottom})) << c.what;
    // BevelSize reports the same per-side total, and zero for an edge outside BevelEdges.
    const int per_edge = c.kind == bkNone ? 0
                                          : (c.inner != bvNone ? c.bevel_width : 0) + (c.outer != bvNone ? c.bevel_width : 0);
    EXPECT_EQ(edit->BevelSize(beTop), c.edges.Contains(beTop) ? per_edge : 0) << c.what;
    // Changed on a live window, the frame follows at once.
    edit->SetBorderWidth(c.border_width + 1);
    EXPECT_EQ(Insets(edit).left, got.left + 1) << c.what;
    // Each edit is deleted so the next case starts alone on the form.
    delete edit;
  }
}

TEST_F(ControlPropertiesTest, BevelsAndBorderArePaintedAroundTheClientAndItsBar) {
  auto* memo = new TMemo(Form());
  memo->SetBounds(20, 20, 200, 100);
  memo->SetScrollBars(ssVertical);
  memo->SetColor(clYellow);
  memo->SetBevelKind(bkTile);
  memo->SetBevelInner(bvNone);
  memo->SetBevelOuter(bvRaised);
  memo->SetBevelWidth(1);
  memo->SetBorderWidth(2);
  memo->SetParent(Form());
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "строка\r\n";
  memo->SetText(lines);  // enough for the bar
  ASSERT_TRUE(GetWindowLong(memo->Handle(), GWL_STYLE) & WS_VSCROLL);
  const base::Surface32 shown = WindowPixels(memo);
  // Inside the 2-pixel client edge: the raised bevel, then two pixels of Color.
  EXPECT_EQ(shown.At(50, 2), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT))) << "top of the bevel";
  EXPECT_EQ(shown.At(2, 50), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT))) << "left of the bevel";
  EXPECT_EQ(shown.At(50, shown.height() - 3), Bgr(GetSysColor(COLOR_BTNSHADOW))) << "bottom of the bevel";
  EXPECT_EQ(shown.At(shown.width() - 3, 50), Bgr(GetSysColor(COLOR_BTNSHADOW))) << "right of the bevel, past the bar";
  EXPECT_EQ(shown.At(50, 3), Bgr(ColorToRGB(clYellow))) << "border";
  EXPECT_EQ(shown.At(4, 50), Bgr(ColorToRGB(clYellow))) << "border";
  // The bar lies inside the bevel and the border.
  const RECT insets = Insets(memo);
  // Left inset: client edge 2, bevel 1, border 2. The right inset adds the system's scroll-bar
  // width.
  EXPECT_EQ(insets.left, 2 + 1 + 2);
  EXPECT_EQ(insets.right, 2 + 1 + 2 + GetSystemMetrics(SM_CXVSCROLL));
  // A print shows the same frame.
  const base::Surface32 printed = Printed(memo);
  for (POINT p : {POINT{50, 2}, POINT{2, 50}, POINT{50, 3}, POINT{shown.width() - 3, 50}})
    EXPECT_EQ(printed.At(p.x, p.y), shown.At(p.x, p.y)) << p.x << "," << p.y;
}

// A panel's border and bevels are not window frame: its client stays 200 wide with zero insets.
// Only AdjustClientRect narrows it, by the default raised outer bevel 1, border 4 and inner bevel
// 1, 6 per side.
TEST_F(ControlPropertiesTest, APanelKeepsItsBordersInside) {
  auto* panel = new TPanel(Form());
  panel->SetBounds(20, 20, 200, 100);
  panel->SetBorderWidth(4);
  panel->SetBevelInner(bvLowered);
  panel->SetParent(Form());
  EXPECT_EQ(panel->ClientWidth(), 200);
  EXPECT_EQ(Insets(panel), (RECT{0, 0, 0, 0}));
  RECT r = panel->ClientRect();
  panel->AdjustClientRect(r);
  EXPECT_EQ(r, (RECT{6, 6, 194, 94}));  // outer bevel, border, inner bevel
  EXPECT_EQ(panel->BevelOuter(), bvRaised);
}

// Each factory builds a fresh control. With Ctl3D, the default, the window has a client edge and a
// 2-pixel inset. Switching it off on the live window swaps that for WS_BORDER and a 1-pixel inset.
TEST_F(ControlPropertiesTest, Ctl3DPicksASunkenEdgeOrAFlatLine) {
  struct Case {
    const char* what;
    std::function<TWinControl*()> make;
  };
  const Case cases[] = {
      {"edit", [&] { return static_cast<TWinControl*>(new TEdit(Form())); }},
      {"memo", [&] { return static_cast<TWinControl*>(new TMemo(Form())); }},
      {"tree", [&] { return static_cast<TWinControl*>(new TTreeView(Form())); }},
  };
  for (const Case& c : cases) {
    TWinControl* control = c.make();
    control->SetBounds(20, 20, 150, 60);
    control->SetParent(Form());
    EXPECT_TRUE(control->Ctl3D()) << c.what;
    EXPECT_TRUE(GetWindowLong(control->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << c.what;
    EXPECT_EQ(Insets(control).left, 2) << c.what;
    control->SetCtl3D(false);
    EXPECT_FALSE(GetWindowLong(control->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << c.what;
    EXPECT_TRUE(GetWindowLong(control->Handle(), GWL_STYLE) & WS_BORDER) << c.what;
    EXPECT_EQ(Insets(control).left, 1) << c.what;
    delete control;
  }
}

// ---- TEdit: PasswordChar, TextHint, Alignment --------------------------------------------

TEST_F(ControlPropertiesTest, EditPropertiesShowInItsPicture) {
  const auto make = [&](const std::string& text, int top) {
    auto* e = new TEdit(Form());
    e->SetBounds(20, top, 200, 24);
    e->SetParent(Form());
    e->SetText(text);
    return e;
  };
  // PasswordChar: the field looks exactly like one holding the mask characters.
  TEdit* masked = make("секрет", 20);
  // The mask character is handed to the window, which reports its code, while Text keeps the real
  // letters. dots holds one mask character per letter of the masked text, so the two pictures must
  // match.
  masked->SetPasswordChar(U'\u25CF');
  EXPECT_EQ(SendMessage(masked->Handle(), EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
  EXPECT_EQ(masked->Text(), "секрет");
  TEdit* dots = make("\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF", 60);
  EXPECT_TRUE(Same(WindowPixels(masked), WindowPixels(dots)));
  // A zero mask character shows the letters again.
  masked->SetPasswordChar(0);
  EXPECT_FALSE(Same(WindowPixels(masked), WindowPixels(dots)));
  delete masked;
  delete dots;

  // TextHint: shown while empty and unfocused; gone with focus or text.
  TEdit* plain = make("", 100);
  // plain never has a hint and stays unfocused; other takes focus so that hinted starts unfocused.
  // WindowPixels leaves out the caret, so a focused field can still match an unfocused one.
  TEdit* hinted = make("", 140);
  TEdit* other = make("", 180);
  hinted->SetTextHint("Поиск");
  other->SetFocus();
  Pump();
  EXPECT_FALSE(Same(WindowPixels(hinted), WindowPixels(plain))) << "the hint shows";
  hinted->SetFocus();
  Pump();
  EXPECT_TRUE(Same(WindowPixels(hinted), WindowPixels(plain))) << "focus hides it";
  // Focus moves away before the text is set, so here only the text can be hiding the hint.
  other->SetFocus();
  hinted->SetText("х");
  plain->SetText("х");
  EXPECT_TRUE(Same(WindowPixels(hinted), WindowPixels(plain))) << "text hides it";
  delete plain;
  delete hinted;
  delete other;

  // Alignment: the text moves across at once, without a new window.
  TEdit* aligned = make("abc", 20);
  const HWND window = aligned->Handle();
  // EM_POSFROMCHAR packs the character's client x into the low word. The cast through int16 keeps
  // a negative x negative.
  const auto text_left = [&] { return int(std::int16_t(LOWORD(SendMessage(aligned->Handle(), EM_POSFROMCHAR, 0, 0)))); };
  const int left = text_left();
  aligned->SetAlignment(taCenter);
  const int centre = text_left();
  aligned->SetAlignment(taRightJustify);
  const int right = text_left();
  EXPECT_LT(left, centre);
  EXPECT_LT(centre, right);
  // The handle is the same, so the alignment changed the style of the existing window instead of
  // making a new one.
  EXPECT_EQ(aligned->Handle(), window);
  EXPECT_TRUE(GetWindowLong(window, GWL_STYLE) & ES_RIGHT);
  delete aligned;
}

// ---- TPanel: VerticalAlignment, ShowCaption ----------------------------------------------

TEST_F(ControlPropertiesTest, PanelCaptionGoesWhereItsAlignmentsSay) {
  // With no outer bevel, the only ink in the 200 x 90 panel is the caption. Each case gives the
  // band of rows where its first ink row must fall.
  auto* panel = new TPanel(Form());
  panel->SetBounds(20, 20, 200, 90);
  panel->SetBevelOuter(bvNone);
  panel->SetCaption("Фонды");
  panel->SetParent(Form());
  const RECT area{0, 0, 200, 90};
  struct Case {
    TVerticalAlignment alignment;
    int first_min, first_max;  // where the first row of ink may be
  };
  const Case cases[] = {{taAlignTop, 0, 8}, {taVerticalCenter, 30, 45}, {taAlignBottom, 60, 89}};
  for (const Case& c : cases) {
    panel->SetVerticalAlignment(c.alignment);
    const auto [first, last] = InkRows(panel, area, clBtnFace);
    EXPECT_GE(first, c.first_min) << int(c.alignment);
    EXPECT_LE(first, c.first_max) << int(c.alignment);
    EXPECT_GT(last, first);
  }
  // The loop ends on taAlignBottom, so the flags hold DT_BOTTOM and not DT_VCENTER.
  EXPECT_EQ(panel->CaptionFlags() & (DT_VCENTER | DT_BOTTOM), UINT(DT_BOTTOM));
  panel->SetShowCaption(false);
  EXPECT_EQ(InkRows(panel, area, clBtnFace).first, -1) << "no caption drawn";
  EXPECT_EQ(panel->Caption(), "Фонды") << "but kept";
}

// ---- TStatusBar: panel Style and OnDrawPanel ---------------------------------------------

TEST_F(ControlPropertiesTest, OwnerDrawnStatusPanelsAreDrawnByTheHandler) {
  // The first panel is 120 wide and drawn as text. The second switches to owner drawing after the
  // handler is in place. The handler fills its rect with fuchsia so the test can find it on
  // screen, and the bar's canvas must be released once drawing ends.
  auto* bar = new TStatusBar(Form());
  bar->SetParent(Form());
  TStatusPanel& first = bar->Panels().Add();
  first.SetWidth(120);
  first.SetText("Музеев: 7");
  TStatusPanel& second = bar->Panels().Add();
  second.SetText("владелец");
  std::vector<std::pair<TStatusPanel*, RECT>> drawn;
  bar->OnDrawPanel = [&](TStatusBar* sender, TStatusPanel* panel, const RECT& rect) {
    EXPECT_EQ(sender, bar);
    drawn.emplace_back(panel, rect);
    sender->Canvas().Brush().SetColor(clFuchsia);
    sender->Canvas().FillRect(rect);
  };
  second.SetStyle(psOwnerDraw);
  Pump();
  ASSERT_FALSE(drawn.empty());
  // Only the owner-drawn panel reaches the handler, and its rect starts at or after the first
  // panel's 120 pixels.
  for (const auto& [panel, rect] : drawn) EXPECT_EQ(panel, &second);
  const RECT r = drawn.back().second;
  EXPECT_GE(r.left, 120);
  POINT o{0, 0};
  ClientToScreen(bar->Handle(), &o);
  EXPECT_EQ(Pixel(o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2), Bgr(ColorToRGB(clFuchsia)));
  EXPECT_EQ(second.Text(), "владелец");
  EXPECT_FALSE(bar->Canvas().HandleAllocated());
  // Back to text: the handler is no longer asked.
  second.SetStyle(psText);
  drawn.clear();
  bar->Invalidate();
  Pump();
  EXPECT_TRUE(drawn.empty());
}

// ---- TLabel: EllipsisPosition -----------------------------------------------------------

class FittingLabel : public TLabel {
 public:
  using TLabel::TLabel;
  // Lends the label's canvas the caller's DC, with the label's font, while the protected
  // FittedWrappedText runs. It then detaches the DC so the canvas does not keep one the caller
  // releases.
  std::string Fitted(HDC dc, const RECT& r) {
    Canvas().SetHandle(dc);
    Canvas().Font().Assign(Font());
    std::string s = FittedWrappedText(dc, r, DrawTextFlags());
    Canvas().SetHandle(nullptr);
    return s;
  }
};

// One 90 x 17 line. Captions that fit, a single unbreakable word and the empty caption come back
// unchanged. Every other caption must end in three dots.
TEST_F(ControlPropertiesTest, WrappedLabelsDropWholeWordsUntilTheTextFits) {
  auto* label = new FittingLabel(Form());
  label->SetParent(Form());
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetEllipsisPosition(epEndEllipsis);
  label->SetBounds(10, 10, 90, 17);
  HDC dc = GetDC(nullptr);
  const RECT one_line{0, 0, 90, 17};
  struct Case {
    const char* caption;
    bool expect_cut;
  };
  const Case cases[] = {
      {"Музей", false},
      {"Музей истории края и его людей", true},
      {"Краеведческиймузейистории", false},  // one word: nothing to drop, drawn clipped
      {"строка\r\nещё\r\nи ещё", true},
      {"", false},
  };
  for (const Case& c : cases) {
    label->SetCaption(c.caption);
    const std::string fitted = label->Fitted(dc, one_line);
    if (!c.expect_cut) {
      EXPECT_EQ(fitted, c.caption);
      continue;
    }
    ASSERT_GE(fitted.size(), 3u) << c.caption;
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...") << c.caption;
    // What is left fits one line.
    RECT calc = one_line;
    label->Canvas().SetHandle(dc);
    label->Canvas().Font().Assign(label->Font());
    label->Canvas().TextRect(calc, fitted, label->DrawTextFlags() | DT_CALCRECT);
    label->Canvas().SetHandle(nullptr);
    EXPECT_LE(calc.Height(), one_line.Height()) << c.caption;
    // And it is the caption's beginning.
    const std::string kept = fitted.substr(0, fitted.size() - 3);
    // rfind starting at position 0 can only match at 0, so this checks that kept is a prefix of
    // the caption.
    EXPECT_EQ(std::string(c.caption).rfind(kept, 0), 0u) << c.caption;
  }
  ReleaseDC(nullptr, dc);
}

TEST_F(ControlPropertiesTest, OneLineLabelsCutWithTheEllipsisTheyAskFor) {
  const std::string caption = "C:\\Музеи\\Краеведческий\\фотографии\\экспозиция.jpg";
  // AutoSize is off while caption and ellipsis are set; then it is set as asked and the bounds are
  // applied again. The 120 x 17 area is copied from the screen at (40, 230), the form's left and
  // top plus the label's. The label is deleted and pumped away so the next picture starts on a
  // bare form.
  const auto picture = [&](TEllipsisPosition position, bool auto_size) {
    auto* label = new TLabel(Form());
    label->SetParent(Form());
    label->SetAutoSize(false);
    label->SetBounds(10, 200, 120, 17);
    label->SetCaption(caption);
    label->SetEllipsisPosition(position);
    label->SetAutoSize(auto_size);
    label->SetBounds(10, 200, 120, 17);
    Pump();
    POINT o{30 + 10, 30 + 200};
    const base::Surface32 shot = display_.Screenshot();
    base::Surface32 out(120, 17);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 120; ++x) out.row(y)[x] = shot.At(o.x + x, o.y + y);
    delete label;
    Pump();
    return out;
  };
  // Makes and shows the shared form before the first picture.
  Form();
  const base::Surface32 none = picture(epNone, false);
  const base::Surface32 end = picture(epEndEllipsis, false);
  const base::Surface32 path = picture(epPathEllipsis, false);
  const base::Surface32 word = picture(epWordEllipsis, false);
  EXPECT_FALSE(Same(none, end));
  EXPECT_FALSE(Same(end, path));
  EXPECT_FALSE(Same(none, word));
  // The left of an end ellipsis is the text's own beginning, as without one.
  base::Surface32 none_left(30, 17), end_left(30, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 30; ++x) {
      none_left.row(y)[x] = none.At(x, y);
      end_left.row(y)[x] = end.At(x, y);
    }
  EXPECT_TRUE(Same(none_left, end_left));
}

// ---- TBitBtn: NumGlyphs, Kind, ModalResult -----------------------------------------------

class ResultForm : public TForm {
 public:
  using TForm::TForm;
  // Each CM_MODALRESULT that reaches the form, with its result, in order of arrival. The message
  // is then dispatched as usual.
  std::vector<int> results;

 protected:
  void Dispatch(TMessage& message) override {
    if (message.Msg == CM_MODALRESULT) results.push_back(int(message.WParam));
    TForm::Dispatch(message);
  }
};

TEST_F(ControlPropertiesTest, BitButtonKindsSetTheirCaptionResultAndRole) {
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool is_default, is_cancel;
  };
  // Per the table, OK and Yes are default buttons, Cancel and No are cancel buttons, and Close and
  // Help carry no modal result.
  const Case cases[] = {
      {bkOK, "OK", mrOk, true, false},         {bkCancel, "Cancel", mrCancel, false, true},
      {bkYes, "&Yes", mrYes, true, false},     {bkNo, "&No", mrNo, false, true},
      {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
      {bkClose, "&Close", mrNone, false, false}, {bkHelp, "&Help", mrNone, false, false},
  };
  for (const Case& c : cases) {
    auto* button = new TBitBtn(Form());
    button->SetParent(Form());
    button->SetKind(c.kind);
    EXPECT_EQ(button->Kind(), c.kind) << c.caption;
    EXPECT_EQ(button->Caption(), c.caption);
    EXPECT_EQ(button->ModalResult(), c.result) << c.caption;
    EXPECT_EQ(button->Default(), c.is_default) << c.caption;
    EXPECT_EQ(button->Cancel(), c.is_cancel) << c.caption;
    // Changed away from the kind's own, it is a custom button again.
    button->SetCaption("Другое");
    EXPECT_EQ(button->Kind(), bkCustom) << c.caption;
    delete button;
  }
}

// A separate borderless form at (600, 30), clear of the shared one. Clicks are injected at control
// centres, with the display's clock moved on between them. Only the button whose kind set mrOk
// sends a result, its OnClick still runs, and the bkClose button hides the form.
TEST_F(ControlPropertiesTest, AButtonsResultGoesToItsFormOnAClickAndCloseCloses) {
  auto* form = new ResultForm(app_.get());
  form->SetBorderStyle(bsNone);
  form->SetBounds(600, 30, 300, 200);
  form->EndLayout();
  auto* ok = new TBitBtn(form);
  ok->SetParent(form);
  ok->SetBounds(10, 10, 90, 30);
  ok->SetKind(bkOK);
  auto* plain = new TButton(form);
  plain->SetParent(form);
  plain->SetBounds(110, 10, 90, 30);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  ShowAndPump(form);
  display_.InjectClick(CenterOf(ok));
  Pump();
  display_.AdvanceClock(1000);
  display_.InjectClick(CenterOf(plain));
  Pump();
  EXPECT_EQ(form->results, std::vector<int>{int(mrOk)}) << "only a button with a result hands one on";
  EXPECT_EQ(clicks, 1);
  auto* close = new TBitBtn(form);
  close->SetParent(form);
  close->SetBounds(10, 60, 90, 30);
  close->SetKind(bkClose);
  Pump();
  display_.AdvanceClock(1000);
  display_.InjectClick(CenterOf(close));
  Pump();
  EXPECT_FALSE(form->Visible());
}

TEST_F(ControlPropertiesTest, TheGlyphStripShowsTheImageOfTheState) {
  auto* button = new TBitBtn(Form());
  button->SetBounds(20, 20, 100, 40);
  button->SetParent(Form());
  // Three 16 x 16 images: red (up), green (disabled), blue (pressed).
  TBitmap strip(48, 16);
  strip.SetPixelFormat(pf32bit);
  const base::Bgra colours[] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) strip.Surface().row(y)[x] = colours[x / 16];
  // Assigning a 48 x 16 strip makes NumGlyphs 3, one image per 16-pixel square.
  button->Glyph().Assign(strip);
  EXPECT_EQ(button->NumGlyphs(), 3) << "a strip of square images counts them";
  struct Case {
    bool enabled, pressed;
    int index_with_3, index_with_1;
  };
  // With three images, enabled and up is image 0, any disabled state is 1, and enabled and pressed
  // is 2. With one image every state uses image 0.
  const Case cases[] = {{true, false, 0, 0}, {false, false, 1, 0}, {true, true, 2, 0}, {false, true, 1, 0}};
  for (const Case& c : cases) {
    button->SetNumGlyphs(3);
    EXPECT_EQ(button->GlyphIndex(c.enabled, c.pressed), c.index_with_3);
    button->SetNumGlyphs(1);
    EXPECT_EQ(button->GlyphIndex(c.enabled, c.pressed), c.index_with_1);
  }
  button->SetNumGlyphs(0);
  EXPECT_EQ(button->NumGlyphs(), 1) << "never zero";
  button->SetNumGlyphs(3);
  // On the face: the glyph is one image wide, in the up image's colour; disabled, the green one.
  const auto glyph_pixels = [&](base::Bgra colour) {
    const base::Surface32 shown = WindowPixels(button);
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.At(x, y) == colour;
    return n;
  };
  EXPECT_EQ(glyph_pixels(colours[0]), 16 * 16);
  EXPECT_EQ(glyph_pixels(colours[1]), 0);
  button->SetEnabled(false);
  EXPECT_EQ(glyph_pixels(colours[1]), 16 * 16);
  EXPECT_EQ(glyph_pixels(colours[0]), 0);
}

// ---- TComboBox: Style, ItemHeight, OnDrawItem, OnMeasureItem ------------------------------

TEST_F(ControlPropertiesTest, ComboStylesMakeTheirKindOfWindow) {
  // Each style gets its own window kind in the low two style bits, plus its owner-draw bits.
  // Styles with a text field have a child with id 1001, the combo's edit. Items and the selected
  // second item survive each change of style.
  struct Case {
    TComboBoxStyle style;
    DWORD kind;        // the low bits: simple, drop-down, drop-down list
    DWORD owner_draw;  // CBS_OWNERDRAW* bits
    bool field;
  };
  const Case cases[] = {
      {csDropDown, CBS_DROPDOWN, 0, true},
      {csSimple, CBS_SIMPLE, 0, true},
      {csDropDownList, CBS_DROPDOWNLIST, 0, false},
      {csOwnerDrawFixed, CBS_DROPDOWNLIST, CBS_OWNERDRAWFIXED, false},
      {csOwnerDrawVariable, CBS_DROPDOWNLIST, CBS_OWNERDRAWVARIABLE, false},
  };
  auto* combo = new TComboBox(Form());
  combo->SetBounds(20, 20, 200, 24);
  combo->SetParent(Form());
  for (const char* t : {"один", "два", "три"}) combo->Items().Add(t);
  for (const Case& c : cases) {
    combo->SetStyle(c.style);
    combo->SetItemIndex(1);
    const DWORD style = DWORD(GetWindowLong(combo->Handle(), GWL_STYLE));
    EXPECT_EQ(style & 3, c.kind) << int(c.style);
    EXPECT_EQ(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE), c.owner_draw) << int(c.style);
    EXPECT_EQ(GetDlgItem(combo->Handle(), 1001) != nullptr, c.field) << int(c.style);
    EXPECT_EQ(combo->Items().Count(), 3) << "the items survive the new window";
    EXPECT_EQ(combo->Text(), "два") << int(c.style);
  }
  delete combo;
}

// Typing replaces the selected item's text. OnChange fires once per typed letter with the text so
// far, and ItemIndex drops to -1. SetText takes any text, whether or not it is among the items.
TEST_F(ControlPropertiesTest, ADropDownComboTakesTypedTextAsItsText) {
  auto* combo = new TComboBox(Form());
  combo->SetBounds(20, 20, 200, 24);
  combo->SetParent(Form());
  combo->Items().Add("Исторический");
  combo->SetItemIndex(0);
  std::vector<std::string> changes;
  combo->OnChange = [&](TObject*) { changes.push_back(combo->Text()); };
  combo->SetFocus();
  Pump();
  display_.InjectText("Сад");
  Pump();
  EXPECT_EQ(combo->Text(), "Сад");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes, (std::vector<std::string>{"С", "Са", "Сад"}));
  combo->SetText("произвольный текст");
  EXPECT_EQ(combo->Text(), "произвольный текст");
  delete combo;
}

// Fixed owner draw with item height 24: the window reports 24 both for the items (wparam 0) and
// for the selection field (wparam -1). With item 2 selected, the draw handler is asked for that
// item in the edit part, flagged odComboBoxEdit. Its fuchsia fill then shows at the centre of that
// part.
TEST_F(ControlPropertiesTest, OwnerDrawnCombosDrawAndMeasureThroughTheirEvents) {
  auto* combo = new TComboBox(Form());
  combo->SetBounds(20, 20, 200, 24);
  combo->SetStyle(csOwnerDrawFixed);
  combo->SetItemHeight(24);
  combo->SetParent(Form());
  for (const char* t : {"один", "два", "три"}) combo->Items().Add(t);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->ItemHeight(), 24);
  EXPECT_EQ(SendMessage(combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 24);
  EXPECT_EQ(SendMessage(combo->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0), 24);
  std::vector<std::pair<int, TOwnerDrawState>> drawn;
  combo->OnDrawItem = [&](TWinControl* control, int index, const RECT& rect, TOwnerDrawState state) {
    EXPECT_EQ(control, combo);
    drawn.emplace_back(index, state);
    combo->Canvas().Brush().SetColor(clFuchsia);
    combo->Canvas().FillRect(rect);
  };
  combo->Invalidate();
  Pump();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().first, 2);
  EXPECT_TRUE(drawn.back().second.Contains(odComboBoxEdit));
  COMBOBOXINFO info;
  GetComboBoxInfo(combo->Handle(), &info);
  POINT centre{(info.rcItem.left + info.rcItem.right) / 2, (info.rcItem.top + info.rcItem.bottom) / 2};
  ClientToScreen(combo->Handle(), &centre);
  EXPECT_EQ(Pixel(centre.x, centre.y), Bgr(ColorToRGB(clFuchsia)));
  EXPECT_FALSE(combo->Canvas().HandleAllocated());
  // Variable: each item as high as OnMeasureItem says.
  combo->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 18 + 6 * index; };
  combo->SetStyle(csOwnerDrawVariable);
  GetComboBoxInfo(combo->Handle(), &info);
  // The heights are 18, 24 and 30 for items 0 to 2, read from the drop-down list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessage(info.hwndList, LB_GETITEMHEIGHT, WPARAM(i), 0), 18 + 6 * i) << i;
  // Without OnDrawItem an item is its text on its colours.
  combo->OnDrawItem = nullptr;
  combo->SetStyle(csOwnerDrawFixed);
  // With nothing selected, the picture is the empty one that the item's text is compared against.
  combo->SetItemIndex(-1);
  const base::Surface32 empty = WindowPixels(combo);
  combo->SetItemIndex(0);
  EXPECT_FALSE(Same(empty, WindowPixels(combo))) << "the text shows";
  delete combo;
}

}  // namespace
}  // namespace fwtest
