// Painting windowless children through one buffer, and rendering control trees into bitmaps.
#include "skin/controls/common/child_paint.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/canvas.h"
#include "platform/framework/edit.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "platform/gdi/gdi.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/engine_messages.h"
#include "skin/paint/cache_info.h"
#include "tests/framework_core/framework_test_support.h"

namespace {

using fwtest::Bgr;
using skincontrols::PaintControls;
using skincontrols::SkinPaintTo;

// The command code travels in the high word of WParam, e.g. WParam 0x00070001 gives 7.
WORD Code(const TMessage& m) { return WORD(m.WParam >> 16); }

// A container that answers the background question the way a skinned one does.
class BackgroundBox : public TCustomControl {
 public:
  // Bounds are set before the parent. The colour is clBtnFace, which the unanswered cases expect
  // to see resolved.
  BackgroundBox(TComponent* owner, TWinControl* parent, RECT bounds) : TCustomControl(owner) {
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    SetColor(clBtnFace);
    SetParent(parent);
  }
  // When true, AC_GETBG is answered by copying answer into the caller's structure.
  bool answers = false;
  paint::TacBGInfo answer;
  // Every SM_ALPHACMD code received, in order, answered or not.
  std::vector<WORD> commands;

 protected:
  // Each SM_ALPHACMD is swallowed here and never reaches the base class. Only AC_GETBG with
  // answers set and a non-null LParam writes the answer and returns 1; other commands keep
  // whatever Result they came with.
  void Dispatch(TMessage& m) override {
    if (m.Msg == skindata::SM_ALPHACMD) {
      commands.push_back(Code(m));
      if (Code(m) == skindata::AC_GETBG && answers && m.LParam) {
        *reinterpret_cast<paint::TacBGInfo*>(m.LParam) = answer;
        m.Result = 1;
      }
      return;
    }
    TCustomControl::Dispatch(m);
  }
};

// A windowless child that paints its left `paint_width` columns, or runs `on_paint`.
class Spot : public TGraphicControl {
 public:
  Spot(TComponent* owner, TWinControl* parent, RECT bounds, TColor colour, int paint_width)
      : TGraphicControl(owner), colour_(colour), paint_width_(paint_width) {
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
  int paints = 0;
  int half_visible = 0;
  std::function<void()> on_paint;

 protected:
  // on_paint runs before the fill, so a throwing hook stops painting. A width of 0 or less paints
  // nothing and leaves the buffer as PaintControls prepared it.
  void Paint() override {
    ++paints;
    if (on_paint) on_paint();
    if (paint_width_ <= 0) return;
    Canvas().Brush().SetColor(colour_);
    Canvas().FillRect(RECT{0, 0, paint_width_, Height()});
  }
  // Counts AC_SETHALFVISIBLE notices, then passes every message on, including that one.
  void Dispatch(TMessage& m) override {
    if (m.Msg == skindata::SM_ALPHACMD && Code(m) == skindata::AC_SETHALFVISIBLE) ++half_visible;
    TGraphicControl::Dispatch(m);
  }

 private:
  TColor colour_;
  int paint_width_;
};

// A surface and a DC on it, for a target of PaintControls.
struct Target {
  // The DC is clipped to the whole surface and released in the destructor body, while the surface
  // it draws on still exists.
  explicit Target(int w, int h, base::Bgra fill) : surface(w, h) {
    surface.Fill(fill);
    dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h}));
  }
  ~Target() { gdi::ReleaseSurfaceDC(dc); }
  base::Surface32 surface;
  HDC dc = nullptr;
};

// Each pixel encodes its position, e.g. (10, 3) is {30, 15, 77, 255}. Since 3 and 5 are odd, the
// wrapped byte values stay distinct for x and y below 256, so a wrong offset reads a different
// colour.
base::Surface32 Pattern(int w, int h) {
  base::Surface32 s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, base::Bgra{std::uint8_t(x * 3), std::uint8_t(y * 5), 77, 255});
  return s;
}

constexpr base::Bgra kGreen{0, 200, 0, 255};

class ChildPaintTest : public fwtest::FrameworkTest {
 protected:
  // Every test starts with a white form holding a 200 x 150 box at (10, 10), already shown and
  // pumped.
  ChildPaintTest() {
    form = NewForm(RECT{20, 20, 420, 320}, clWhite);
    box = new BackgroundBox(form, form, RECT{10, 10, 210, 160});
    ShowAndPump(form);
  }
  TForm* form;
  BackgroundBox* box;
};

// A child that leaves its top-left pixel fuchsia is not copied; one that paints it is.
TEST_F(ChildPaintTest, KeyColouredChildIsLeftOut) {
  // A fill answer of fuchsia makes the key colour the child's starting background. The blank child
  // spans 5..25, so target (10, 10) stays green, while the painted child's red 20 columns land at
  // (45, 10).
  box->answers = true;
  box->answer.BgType = paint::TacBGType::btFill;
  box->answer.Color = clFuchsia;
  auto* blank = new Spot(form, box, RECT{5, 5, 25, 25}, clRed, 0);
  auto* painted = new Spot(form, box, RECT{40, 5, 60, 25}, clRed, 20);
  Target t(200, 150, kGreen);
  PaintControls(t.dc, box, true, POINT{0, 0});
  EXPECT_EQ(blank->paints, 1);
  EXPECT_EQ(painted->paints, 1);
  EXPECT_EQ(t.surface.At(10, 10), kGreen);  // the target kept what it had
  EXPECT_EQ(t.surface.At(45, 10), Bgr(RGB(255, 0, 0)));
}

// What shows beside a child that paints only its left half: the container's answer.
TEST_F(ChildPaintTest, BackgroundUnderChildComesFromTheContainer) {
  const base::Surface32 cache = Pattern(220, 170);
  struct Case {
    const char* name;
    bool answers;
    paint::TacBGType type;
    paint::TColor colour;
    bool opaque;
  };
  const Case cases[] = {
      {"cache", true, paint::TacBGType::btCache, clFuchsia, false},
      {"fill", true, paint::TacBGType::btFill, RGB(10, 20, 30), false},
      {"fill with a system colour: resolved", true, paint::TacBGType::btFill, paint::TColor(clWindow), false},
      {"unanswered: the container's system colour resolved", false, paint::TacBGType::btUnknown, 0, false},
      {"opaque child: its own colour", true, paint::TacBGType::btCache, clFuchsia, true},
  };
  const POINT offset{7, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->answers = c.answers;
    box->answer = {};
    box->answer.BgType = c.type;
    box->answer.Color = c.colour;
    box->answer.Bmp = c.type == paint::TacBGType::btCache ? &cache : nullptr;
    box->answer.Offset = offset;
    // The child has no owner, so the unique_ptr destroys it at the end of each iteration and every
    // case paints exactly one 40 x 20 child at (30, 40) that fills its left 20 columns.
    auto spot = std::make_unique<Spot>(nullptr, box, RECT{30, 40, 70, 60}, clRed, 20);
    if (c.opaque) {
      spot->ControlStyle().Include(csOpaque);
      spot->SetColor(clInfoBk);
    }
    Target t(200, 150, kGreen);
    PaintControls(t.dc, box, true, POINT{3, 2});
    // Child pixel (30, 5) lies at target (3 + 30 + 30, 2 + 40 + 5).
    const base::Bgra got = t.surface.At(63, 47);
    // An opaque child shows its own colour. A cache shows the cache at box point (30 + 30, 40 + 5)
    // plus the answer's offset. A fill is resolved through ColorToRGB, so clWindow becomes the
    // system colour. No answer gives the box's clBtnFace.
    base::Bgra want;
    if (c.opaque) want = Bgr(GetSysColor(COLOR_INFOBK));
    else if (c.type == paint::TacBGType::btCache) want = cache.At(60 + offset.x, 45 + offset.y);
    else if (c.answers) want = Bgr(ColorToRGB(TColor(c.colour)));
    else want = Bgr(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(got, want);
    // Target (38, 47) is origin (3, 2) plus child (30, 40) plus (5, 5), inside the painted
    // columns, so it is red in every case.
    EXPECT_EQ(t.surface.At(33 + 5, 42 + 5), Bgr(RGB(255, 0, 0)));
  }
}

// The border margins of a plain-coloured container come from its cache.
TEST_F(ChildPaintTest, BorderMarginsComeFromTheCache) {
  const base::Surface32 cache = Pattern(200, 150);
  box->answers = true;
  box->answer.BgType = paint::TacBGType::btFill;
  box->answer.Color = RGB(10, 20, 30);
  box->answer.Bmp = &cache;
  // The right and bottom widths match the left and top, 4 and 6.
  box->answer.FillRect = RECT{4, 6, 4, 6};  // left, top, right, bottom widths
  // Paints nothing: its top-left pixel lies in the top margin, so it is copied.
  new Spot(form, box, RECT{0, 0, 20, 20}, clRed, 0);
  Target t(200, 150, kGreen);
  PaintControls(t.dc, box, true, POINT{0, 0});
  EXPECT_EQ(t.surface.At(10, 3), cache.At(10, 3));    // within the top margin
  EXPECT_EQ(t.surface.At(2, 12), cache.At(2, 12));    // within the left margin
  // (10, 12) is past the 4-wide left margin and the 6-high top margin, so it takes the fill colour
  // rather than the cache.
  EXPECT_EQ(t.surface.At(10, 12), Bgr(RGB(10, 20, 30)));  // inside: the colour
}

TEST_F(ChildPaintTest, EmptyClipBoxMarksTheContainerHalfVisibleAndPaintsNothing) {
  auto* spot = new Spot(form, box, RECT{5, 5, 25, 25}, clRed, 20);
  Target t(200, 150, kGreen);
  IntersectClipRect(t.dc, 0, 0, 0, 0);
  // Showing the form may already have sent commands, so the log is cleared to count only this
  // call's notices.
  box->commands.clear();
  PaintControls(t.dc, box, true, POINT{0, 0});
  EXPECT_EQ(spot->paints, 0);
  EXPECT_EQ(std::count(box->commands.begin(), box->commands.end(), skindata::AC_SETHALFVISIBLE), 1);
  EXPECT_EQ(t.surface.At(10, 10), kGreen);
}

TEST_F(ChildPaintTest, ChildCutByTheClipIsToldItIsHalfVisible) {
  auto* cut = new Spot(form, box, RECT{5, 5, 25, 25}, clRed, 20);
  auto* whole = new Spot(form, box, RECT{40, 5, 60, 25}, clRed, 20);
  Target t(200, 150, kGreen);
  // The clip starts at x = 10, cutting the child that spans 5..25 but not the one at 40..60;
  // column 7 stays green and column 12 turns red.
  IntersectClipRect(t.dc, 10, 0, 200, 150);
  PaintControls(t.dc, box, true, POINT{0, 0});
  EXPECT_EQ(cut->half_visible, 1);
  EXPECT_EQ(whole->half_visible, 0);
  EXPECT_EQ(t.surface.At(7, 10), kGreen);  // clipped away
  EXPECT_EQ(t.surface.At(12, 10), Bgr(RGB(255, 0, 0)));
}

// A call made from inside a child's painting paints nothing; the flag is gone afterwards, also
// when a child's painting throws.
TEST_F(ChildPaintTest, NestedCallPaintsNothingAndTheBusyFlagAlwaysClears) {
  // A second container with its own child, painted by a nested call from the outer child's
  // painting, which must draw nothing into t2.
  auto* other = new BackgroundBox(form, form, RECT{220, 10, 320, 110});
  auto* inner = new Spot(form, other, RECT{5, 5, 25, 25}, clBlue, 20);
  auto* outer = new Spot(form, box, RECT{5, 5, 25, 25}, clRed, 20);
  Target t(200, 150, kGreen);
  Target t2(100, 100, kGreen);
  bool busy_inside = false;
  outer->on_paint = [&] {
    busy_inside = skincontrols::PaintControlsBusy();
    PaintControls(t2.dc, other, true, POINT{0, 0});
  };
  PaintControls(t.dc, box, true, POINT{0, 0});
  EXPECT_TRUE(busy_inside);
  EXPECT_EQ(inner->paints, 0);
  EXPECT_EQ(t2.surface.At(10, 10), kGreen);
  EXPECT_FALSE(skincontrols::PaintControlsBusy());

  // The exception passes out of PaintControls, yet the busy flag is cleared, so the next call
  // paints inner once and (10, 10) turns blue.
  outer->on_paint = [] { throw std::runtime_error("child failed"); };
  EXPECT_THROW(PaintControls(t.dc, box, true, POINT{0, 0}), std::runtime_error);
  EXPECT_FALSE(skincontrols::PaintControlsBusy());
  PaintControls(t2.dc, other, true, POINT{0, 0});
  EXPECT_EQ(inner->paints, 1);
  EXPECT_EQ(t2.surface.At(10, 10), Bgr(RGB(0, 0, 255)));
}

// A window that paints its own children when printed (answer -2), recording what it hears.
class PrintingBox : public TCustomControl {
 public:
  // AC_CTRLHANDLED is answered with 1, and AC_PRINTING is logged as start or end by whether LParam
  // is non-null. WM_PRINT fills the whole client blue and returns the answer set at construction.
  PrintingBox(TComponent* owner, TWinControl* parent, RECT bounds, LRESULT print_answer)
      : TCustomControl(owner), print_answer_(print_answer) {
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
  std::vector<std::string> log;

 protected:
  void Dispatch(TMessage& m) override {
    if (m.Msg == skindata::SM_ALPHACMD) {
      if (Code(m) == skindata::AC_CTRLHANDLED) m.Result = 1;
      if (Code(m) == skindata::AC_PRINTING) log.push_back(m.LParam ? "printing" : "printing end");
      return;
    }
    if (m.Msg == WM_PRINT) {
      log.push_back("print");
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
      const RECT r{0, 0, Width(), Height()};
      FillRect(dc, &r, b);
      DeleteObject(b);
      m.Result = print_answer_;
      return;
    }
    TCustomControl::Dispatch(m);
  }

 private:
  LRESULT print_answer_;
};

TEST_F(ChildPaintTest, PrintAnswerMinusTwoKeepsTheChildrenToTheWindow) {
  // With -2 the red child at 10..40 is not painted over the window's print, so (20, 20) stays
  // blue; with 0 it is painted red on top. The log is the same for both answers.
  for (const LRESULT answer : {LRESULT(-2), LRESULT(0)}) {
    SCOPED_TRACE(answer);
    // No owner, so the box and the SolidBox it owns are destroyed at the end of each iteration.
    auto printing = std::make_unique<PrintingBox>(nullptr, form, RECT{220, 10, 320, 110}, answer);
    new fwtest::SolidBox(printing.get(), printing.get(), RECT{10, 10, 40, 40}, clRed);
    Pump();
    base::Surface32 bmp(100, 100);
    SkinPaintTo(bmp, printing.get(), 0, 0);
    EXPECT_EQ(printing->log, (std::vector<std::string>{"printing", "print", "printing end"}));
    EXPECT_EQ(bmp.At(50, 50), Bgr(RGB(0, 0, 255)));
    EXPECT_EQ(bmp.At(20, 20), answer == -2 ? Bgr(RGB(0, 0, 255)) : Bgr(RGB(255, 0, 0)));
  }
}

// A hidden control shows its parent's background: the parent's cache at its place, or the
// parent's colour.
TEST_F(ChildPaintTest, HiddenControlShowsItsParentsBackground) {
  const base::Surface32 cache = Pattern(220, 170);
  auto* hidden = new fwtest::SolidBox(form, box, RECT{30, 40, 70, 60}, clRed);
  hidden->Hide();
  Pump();
  for (const bool skinned_parent : {true, false}) {
    SCOPED_TRACE(skinned_parent);
    box->answers = skinned_parent;
    box->answer.BgType = paint::TacBGType::btCache;
    box->answer.Bmp = &cache;
    box->answer.Offset = POINT{2, 3};
    base::Surface32 bmp(60, 40);
    bmp.Fill(kGreen);
    SkinPaintTo(bmp, hidden, 5, 6);
    for (const POINT p : {POINT{0, 0}, POINT{39, 19}, POINT{17, 9}}) {
      // A skinned parent gives the parent's cache at the control's place (30, 40) plus the cache
      // offset (2, 3); otherwise the parent's clBtnFace.
      const base::Bgra want = skinned_parent ? cache.At(30 + 2 + p.x, 40 + 3 + p.y) : Bgr(GetSysColor(COLOR_BTNFACE));
      EXPECT_EQ(bmp.At(5 + p.x, 6 + p.y), want);
    }
    // Column 4 lies just left of the control drawn at 5, and column 45 = 5 + 40 lies just past its
    // right edge.
    EXPECT_EQ(bmp.At(4, 6), kGreen);   // nothing outside the control
    EXPECT_EQ(bmp.At(45, 6), kGreen);
  }
}

// A plain form rendered into a bitmap is what the screen shows of it.
TEST_F(ChildPaintTest, PlainFormEqualsTheScreen) {
  auto* panel = new TPanel(form);
  panel->SetBounds(220, 10, 170, 140);
  panel->SetCaption("Панель");
  panel->SetParent(form);
  auto* label = new TLabel(form);
  label->SetBounds(10, 170, 120, 20);
  label->SetCaption("Надпись");
  label->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetBounds(10, 10, 150, 24);
  edit->SetText("текст");
  edit->SetParent(panel);
  auto* button = new TButton(form);
  button->SetBounds(10, 60, 100, 30);
  button->SetCaption("Кнопка");
  button->SetParent(panel);
  auto* inner_label = new TLabel(form);
  inner_label->SetBounds(10, 100, 120, 20);
  inner_label->SetCaption("В панели");
  inner_label->SetParent(panel);
  box->SetColor(clYellow);
  // Invalidating and pumping makes the screen show the yellow box and the new children before it
  // is captured.
  form->Invalidate();
  Pump();
  base::Surface32 screen;
  ASSERT_TRUE(user::CaptureWindow(form->Handle(), &screen));
  base::Surface32 bmp(form->Width(), form->Height());
  SkinPaintTo(bmp, form, 0, 0);
  ASSERT_EQ(screen.width(), bmp.width());
  ASSERT_EQ(screen.height(), bmp.height());
  int differing = 0;
  for (int y = 0; y < bmp.height(); ++y)
    for (int x = 0; x < bmp.width(); ++x) differing += screen.At(x, y) != bmp.At(x, y);
  // Every pixel of the capture must match the rendering exactly, borders and captions included.
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(bmp.At(15, 15), Bgr(RGB(255, 255, 0)));  // the box, so the picture is not blank
}

}  // namespace
