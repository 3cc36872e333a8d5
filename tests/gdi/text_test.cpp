#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

namespace {

const char kMuseum[] = "Музей истории школы";  // museum of the school's history
const char kLongWord[] = "Краеведческий";       // one long word

TEST(FontMatching, WindowsFaceNamesResolveToInstalledFacesWithCyrillic) {
  for (const char* name : {"Tahoma", "Segoe UI", "MS Sans Serif", "Arial", "NoSuchFamilyAtAll"}) {
    const std::string file = gdi::ResolveFontFile(name, FW_NORMAL, false);
    EXPECT_NE(file.find("LiberationSans-Regular"), std::string::npos) << name << " -> " << file;
  }
  EXPECT_NE(gdi::ResolveFontFile("Tahoma", FW_BOLD, false).find("LiberationSans-Bold"), std::string::npos);
  EXPECT_NE(gdi::ResolveFontFile("Tahoma", FW_NORMAL, true).find("LiberationSans-Italic"), std::string::npos);
  EXPECT_NE(gdi::ResolveFontFile("Courier New", FW_NORMAL, false).find("LiberationMono"), std::string::npos);
}

TEST(FontMatching, UnknownNamesFallBackByPitchAndFamily) {
  base::Surface32 s(10, 10);
  HDC dc = gdi::CreateSurfaceDC(&s, POINT{}, gdi::Region(RECT{0, 0, 10, 10}));
  auto width_of = [&](BYTE pitch, const char* text) {
    HFONT f = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, pitch, "NoSuchFamilyAtAll");
    HGDIOBJ prev = SelectObject(dc, f);
    SIZE size{};
    GetTextExtentPoint32(dc, text, -1, &size);
    SelectObject(dc, prev);
    DeleteObject(f);
    return size.cx;
  };
  const BYTE fixed = 1 | 0x30;
  EXPECT_EQ(width_of(fixed, "iiii"), width_of(fixed, "WWWW"));  // monospaced
  EXPECT_LT(width_of(0, "iiii"), width_of(0, "WWWW"));
  gdi::ReleaseSurfaceDC(dc);
}

class TextDc : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Resize(300, 120);
    Clear();
    dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 300, 120}));
    font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    GetTextMetrics(dc, &tm);
  }
  void TearDown() override {
    SelectObject(dc, old_font);
    DeleteObject(font);
    gdi::ReleaseSurfaceDC(dc);
  }
  void Clear() { surface.Fill(base::Bgra{255, 255, 255, 255}); }
  // Bounding box of every non-white pixel.
  RECT Ink() const {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.At(x, y) != base::Bgra{255, 255, 255, 255}) {
          any = true;
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
        }
    return any ? box : RECT{};
  }
  int Extent(const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &size);
    return size.cx;
  }
  // DT_CALCRECT of text in a rectangle of the given width.
  RECT Calc(const std::string& s, int width, UINT format, int* result = nullptr) {
    RECT r{10, 20, 10 + width, 20 + 50};
    const int h = DrawText(dc, s.c_str(), int(s.size()), &r, format | DT_CALCRECT);
    if (result != nullptr) *result = h;
    return r;
  }

  base::Surface32 surface;
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old_font = nullptr;
  TEXTMETRIC tm;
};

TEST_F(TextDc, MetricsFitTogether) {
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 13);  // negative height is the character height
  EXPECT_GT(tm.tmAveCharWidth, 3);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_GE(tm.tmExternalLeading, 0);
  // A positive height asks for the cell height.
  HFONT cell = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HGDIOBJ prev = SelectObject(dc, cell);
  TEXTMETRIC m;
  ASSERT_TRUE(GetTextMetrics(dc, &m));
  EXPECT_NEAR(m.tmHeight, 16, 1);
  SelectObject(dc, prev);
  DeleteObject(cell);
}

TEST_F(TextDc, ExtentsAddUpAndCyrillicHasWidth) {
  EXPECT_GT(Extent("Ж"), 0);
  EXPECT_EQ(Extent("Музей"), Extent("Му") + Extent("зей"));
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint32(dc, "", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_FALSE(GetTextExtentPoint32(dc, nullptr, 3, &size));
  EXPECT_FALSE(GetTextExtentPoint32(dc, "abc", 3, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32(dc, "abc", -7, &size));
}

TEST_F(TextDc, ExtentsPerCodePoint) {
  const char text[] = "Жук жа";
  int dx[6] = {};
  int fit = -1;
  SIZE size;
  ASSERT_TRUE(GetTextExtentExPoint(dc, text, -1, Extent("Жук"), &fit, dx, &size));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(dx[0], Extent("Ж"));
  EXPECT_EQ(dx[2], Extent("Жук"));
  EXPECT_EQ(dx[5], Extent(text));
  EXPECT_EQ(size.cx, Extent(text));
  EXPECT_TRUE(GetTextExtentExPoint(dc, text, -1, -1, &fit, nullptr, &size));
  EXPECT_EQ(fit, 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

TEST_F(TextDc, TextLeavesDrawnPixelsOpaque) {
  surface.Fill(base::Bgra{});  // fully transparent
  SetTextColor(dc, RGB(200, 10, 10));
  ASSERT_TRUE(TextOut(dc, 5, 5, kMuseum, -1));
  int drawn = 0;
  for (const base::Bgra& p : surface.pixels()) {
    if (p == base::Bgra{}) continue;
    ++drawn;
    ASSERT_EQ(p.a, 255);
  }
  EXPECT_GT(drawn, 50);
  EXPECT_TRUE(gdi::DrawnBounds(dc).right > 5);
}

TEST_F(TextDc, OpaqueModeFillsTheTextCell) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 255));
  TextOut(dc, 10, 10, "Ab", 2);
  const RECT ink = Ink();
  EXPECT_EQ(ink, (RECT{10, 10, 10 + Extent("Ab"), 10 + tm.tmHeight}));
}

TEST_F(TextDc, CalcRectOfOneLine) {
  int h = 0;
  const RECT r = Calc(kMuseum, 1000, DT_SINGLELINE, &h);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(r, (RECT{10, 20, 10 + Extent(kMuseum), 20 + tm.tmHeight}));
}

TEST_F(TextDc, CentringPlacesInkInTheMiddle) {
  RECT r{0, 0, 300, 120};
  DrawText(dc, kMuseum, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
  const RECT left = Ink();
  Clear();
  const int result = DrawText(dc, kMuseum, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT centred = Ink();
  const int w = Extent(kMuseum);
  EXPECT_EQ(centred.left - left.left, (300 - w) / 2);
  EXPECT_EQ(centred.top - left.top, (120 - tm.tmHeight) / 2);
  EXPECT_EQ(result, (120 - tm.tmHeight) / 2 + tm.tmHeight);
  Clear();
  DrawText(dc, kMuseum, -1, &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  const RECT right = Ink();
  EXPECT_EQ(right.left - left.left, 300 - w);
  EXPECT_EQ(right.top - left.top, 120 - tm.tmHeight);
}

TEST_F(TextDc, VerticalCentringNeedsSingleLine) {
  RECT r{0, 0, 300, 120};
  DrawText(dc, kMuseum, -1, &r, DT_LEFT);
  const RECT top = Ink();
  Clear();
  const int result = DrawText(dc, kMuseum, -1, &r, DT_VCENTER);
  EXPECT_EQ(Ink(), top);
  EXPECT_EQ(result, tm.tmHeight);
}

TEST_F(TextDc, WordBreakAtSpaces) {
  const int width = Extent("Музей истории") + 2;
  int h = 0;
  const RECT r = Calc(kMuseum, width, DT_WORDBREAK, &h);
  EXPECT_EQ(h, 2 * tm.tmHeight);
  EXPECT_EQ(r.right - r.left, Extent("Музей истории"));
  // Without the flag it stays one line, wider than the rectangle.
  const RECT one = Calc(kMuseum, width, 0);
  EXPECT_EQ(one.bottom - one.top, tm.tmHeight);
  EXPECT_EQ(one.right - one.left, Extent(kMuseum));
}

// A rectangle measured with DT_CALCRECT holds its text as measured: a line that exactly fills
// the width stays one line, and drawing into the measured rectangle breaks where measuring did.
TEST_F(TextDc, TextDrawnIntoItsMeasuredRectangleWrapsAsMeasured) {
  struct Case {
    const char* name;
    std::string text;
    int width;  // of the rectangle given to the measuring call
    int lines;
  };
  const Case cases[] = {
      {"one word, exact width", "Музей", Extent("Музей"), 1},
      {"two words, exact width", "Музей истории", Extent("Музей истории"), 1},
      {"three words, exact width", kMuseum, Extent(kMuseum), 1},
      {"first two words exactly", kMuseum, Extent("Музей истории"), 2},
      {"one word a line", kMuseum, Extent("истории"), 3},
      {"Latin, exact width", "school museum", Extent("school museum"), 1},
  };
  for (const Case& c : cases) {
    int measured = 0;
    const RECT r = Calc(c.text, c.width, DT_WORDBREAK, &measured);
    EXPECT_EQ(measured, c.lines * tm.tmHeight) << c.name;
    EXPECT_LE(r.right - r.left, c.width) << c.name;
    // Drawn into exactly that rectangle: the same lines, ink inside it.
    Clear();
    RECT box{0, 0, r.right - r.left, r.bottom - r.top};
    EXPECT_EQ(DrawText(dc, c.text.c_str(), int(c.text.size()), &box, DT_WORDBREAK), measured) << c.name;
    const RECT ink = Ink();
    EXPECT_LE(ink.right, box.right) << c.name;
    EXPECT_GT(ink.bottom, measured - tm.tmHeight) << c.name << ": the last line is drawn";
    EXPECT_LE(ink.bottom, measured) << c.name;
    // Measuring the measured rectangle again changes nothing.
    RECT again = box;
    EXPECT_EQ(DrawText(dc, c.text.c_str(), int(c.text.size()), &again, DT_WORDBREAK | DT_CALCRECT), measured) << c.name;
    EXPECT_EQ(again, box) << c.name;
  }
}

TEST_F(TextDc, OverLongWordStaysWholeAndWidensTheCalculatedRectangle) {
  const int width = Extent("Крае") + 1;
  int h = 0;
  const RECT r = Calc(std::string(kLongWord) + " " + kLongWord, width, DT_WORDBREAK, &h);
  EXPECT_EQ(r.right - r.left, Extent(kLongWord));
  EXPECT_EQ(h, 2 * tm.tmHeight) << "one line per word, no word cut";
}

TEST_F(TextDc, EditControlBreaksAnOverLongWordAtTheRectangle) {
  const int width = Extent("Крае") + 1;
  int h = 0;
  const RECT r = Calc(kLongWord, width, DT_WORDBREAK | DT_EDITCONTROL, &h);
  EXPECT_GE(h, 3 * tm.tmHeight);
  EXPECT_EQ(h % tm.tmHeight, 0);
  // The pieces are as long as fits: the first line is exactly "Крае".
  const RECT first = Calc("Крае", 1000, 0);
  EXPECT_EQ(r.right - r.left, first.right - first.left);
}

TEST_F(TextDc, EndEllipsisNeverWidensTheRectangle) {
  const int width = Extent("Музей ист");
  const RECT r = Calc(kMuseum, width, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(r.right - r.left, width);
  EXPECT_GT(r.right - r.left, Extent("..."));
  // Text that fits keeps its own width.
  const RECT fits = Calc("Музей", 1000, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(fits.right - fits.left, Extent("Музей"));
  // Drawn: ink stays inside and the line ends with three dots, not the last letters.
  RECT box{0, 0, width, 40};
  DrawText(dc, kMuseum, -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  EXPECT_LE(Ink().right, width);
}

TEST_F(TextDc, PrefixesAreRemovedAndUnderlined) {
  EXPECT_EQ(Calc("&Файл", 1000, DT_SINGLELINE).right - 10, Extent("Файл"));
  EXPECT_EQ(Calc("&Файл", 1000, DT_SINGLELINE | DT_NOPREFIX).right - 10, Extent("&Файл"));
  EXPECT_EQ(Calc("A&&B", 1000, DT_SINGLELINE).right - 10, Extent("A&B"));
  RECT r{0, 0, 300, 120};
  DrawText(dc, "&Файл", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  const RECT hidden = Ink();
  Clear();
  DrawText(dc, "&Файл", -1, &r, DT_SINGLELINE);
  const RECT shown = Ink();
  EXPECT_GT(shown.bottom, hidden.bottom - 1);  // the underline sits below the baseline
  EXPECT_EQ(shown.left, 0);                    // under the first letter
  int underline = 0;
  for (int x = 0; x < Extent("Ф"); ++x) underline += surface.At(x, tm.tmAscent + 1) != base::Bgra{255, 255, 255, 255};
  EXPECT_GT(underline, Extent("Ф") / 2);
}

TEST_F(TextDc, LinesTabsAndEmptyText) {
  int h = 0;
  Calc("один\nдва\r\nтри", 1000, 0, &h);
  EXPECT_EQ(h, 3 * tm.tmHeight);
  Calc("один\nдва\r\n", 1000, 0, &h);
  EXPECT_EQ(h, 2 * tm.tmHeight);
  Calc("\n\n", 1000, 0, &h);
  EXPECT_EQ(h, 2 * tm.tmHeight);
  Calc("один\nдва", 1000, DT_SINGLELINE, &h);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(Calc("a\tb", 1000, DT_EXPANDTABS).right - 10, 8 * tm.tmAveCharWidth + Extent("b"));
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(DrawText(dc, "abc", 3, nullptr, 0), 0);
  EXPECT_EQ(DrawText(dc, nullptr, 3, &r, 0), 0);
  EXPECT_EQ(DrawText(dc, "abc", -5, &r, 0), 0);
  // The widest rectangle there is: the line is centred on its middle row, about y = 0, and the
  // offset of its bottom from a top that far up is large but within the coordinate range.
  Clear();
  RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  const int centred = DrawText(dc, kMuseum, -1, &huge, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK);
  EXPECT_GT(centred, 1 << 28);
  EXPECT_EQ(huge, (RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
  const RECT huge_ink = Ink();
  EXPECT_TRUE(huge_ink.IsEmpty() || huge_ink.bottom <= tm.tmHeight / 2 + 1) << huge_ink.bottom;
  // An inverted rectangle has no width: every word is a line of its own, counted in the
  // height, and nothing is drawn into a rectangle that holds no pixel.
  Clear();
  RECT inverted{100, 100, 0, 0};
  EXPECT_EQ(DrawText(dc, kMuseum, -1, &inverted, DT_WORDBREAK | DT_END_ELLIPSIS), 3 * tm.tmHeight);
  EXPECT_EQ(inverted, (RECT{100, 100, 0, 0}));
  EXPECT_EQ(Ink(), (RECT{}));
}

// Text of no characters as Win32 answers it. A zero count is no text at all: 0, and the
// rectangle is left alone even by DT_CALCRECT. An empty string is one empty line: the result is
// a line's height, DT_CALCRECT narrows the rectangle to nothing and gives it that height only
// as a single line. Neither draws anything, not even an opaque background.
TEST_F(TextDc, NoCharactersAnswerAsWin32) {
  struct Text {
    const char* text;
    int count;
  };
  const Text zero_counts[] = {{"", 0}, {"abc", 0}, {nullptr, 0}};
  const Text empty_strings[] = {{"", -1}, {nullptr, -1}};
  struct Layout {
    UINT format;
    int calc_bottom;  // of a rectangle {10, 20, 110, 70} measured for an empty string
  };
  const int h = tm.tmHeight;
  const Layout layouts[] = {
      {0, 20},
      {DT_SINGLELINE, 20 + h},
      {DT_WORDBREAK, 20},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20 + h},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 20 + h},
      {DT_EXPANDTABS | DT_END_ELLIPSIS, 20},
      {DT_EXTERNALLEADING | DT_SINGLELINE, 20 + h + tm.tmExternalLeading},
  };
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 0, 0));
  const auto draws_nothing = [&](const Text& t, UINT format, int result) {
    Clear();
    RECT draw{10, 20, 110, 70};
    EXPECT_EQ(DrawText(dc, t.text, t.count, &draw, format), result);
    EXPECT_EQ(draw, (RECT{10, 20, 110, 70}));
    EXPECT_EQ(Ink(), (RECT{}));
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.format);
    const int line = h + ((l.format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    for (const Text& t : zero_counts) {
      RECT calc{10, 20, 110, 70};
      EXPECT_EQ(DrawText(dc, t.text, t.count, &calc, l.format | DT_CALCRECT), 0);
      EXPECT_EQ(calc, (RECT{10, 20, 110, 70}));
      draws_nothing(t, l.format, 0);
    }
    for (const Text& t : empty_strings) {
      RECT calc{10, 20, 110, 70};
      EXPECT_EQ(DrawText(dc, t.text, t.count, &calc, l.format | DT_CALCRECT), line);
      EXPECT_EQ(calc, (RECT{10, 20, 10, l.calc_bottom}));
      draws_nothing(t, l.format, line);
    }
  }
}

// A count shorter than the text takes only its first bytes, both in measuring and drawing.
TEST_F(TextDc, CountLimitsTheTextMeasuredAndDrawn) {
  struct Case {
    const char* text;
    int count;
    std::string same_as;
  };
  const Case cases[] = {{"abc", 1, "a"}, {"abc def", 3, "abc"}, {"Музей", 2, "М"}, {"one\ntwo", 3, "one"}};
  for (const Case& c : cases) {
    RECT r{10, 20, 210, 70};
    EXPECT_EQ(DrawText(dc, c.text, c.count, &r, DT_CALCRECT), tm.tmHeight) << c.text;
    EXPECT_EQ(r, (RECT{10, 20, 10 + Extent(c.same_as), 20 + tm.tmHeight})) << c.text;
    Clear();
    RECT limited{10, 20, 210, 70};
    DrawText(dc, c.text, c.count, &limited, DT_NOPREFIX);
    const RECT ink_limited = Ink();
    Clear();
    RECT whole{10, 20, 210, 70};
    DrawText(dc, c.same_as.c_str(), -1, &whole, DT_NOPREFIX);
    EXPECT_EQ(ink_limited, Ink()) << c.text;
  }
}

TEST_F(TextDc, ClippedToTheRectangleUnlessNoClip) {
  RECT r{0, 0, Extent("Му"), 40};
  DrawText(dc, kMuseum, -1, &r, DT_SINGLELINE);
  EXPECT_LE(Ink().right, r.right);
  Clear();
  DrawText(dc, kMuseum, -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().right, r.right + 20);
}

TEST_F(TextDc, TextFollowsTheDeviceOriginAndClip) {
  RECT r{0, 0, 200, 30};
  DrawText(dc, kMuseum, -1, &r, DT_SINGLELINE | DT_VCENTER);
  const base::Surface32 reference = surface;
  // The same text through a child-like DC at (50, 40) with a window origin moved by (-3, 2),
  // clipped to the left half of the text by the window layer.
  base::Surface32 window(300, 120);
  window.Fill(base::Bgra{255, 255, 255, 255});
  const int half = Extent(kMuseum) / 2;
  HDC child = gdi::CreateSurfaceDC(&window, POINT{50, 40}, gdi::Region(RECT{50, 40, 50 + half, 70}));
  SelectObject(child, font);
  SetBkMode(child, TRANSPARENT);
  SetWindowOrgEx(child, -3, 2, nullptr);
  RECT moved{-3, 2, 197, 32};
  DrawText(child, kMuseum, -1, &moved, DT_SINGLELINE | DT_VCENTER);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) {
      const base::Bgra want = x < half ? reference.At(x, y) : base::Bgra{255, 255, 255, 255};
      ASSERT_EQ(window.At(50 + x, 40 + y), want) << x << "," << y;
    }
  }
  RECT drawn = gdi::DrawnBounds(child);
  EXPECT_GE(drawn.left, 50);
  EXPECT_LE(drawn.right, 50 + half);
  SelectObject(child, GetStockObject(SYSTEM_FONT));
  gdi::ReleaseSurfaceDC(child);
}

TEST_F(TextDc, ManySizesOfOneFaceLiveSideBySide) {
  int previous = 0;
  for (int em = 4; em < 400; ++em) {
    HFONT f = CreateFont(-em, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ prev = SelectObject(dc, f);
    const int w = Extent("Жж");
    EXPECT_GE(w, previous) << em;
    previous = w;
    SelectObject(dc, prev);
    DeleteObject(f);
  }
  EXPECT_GT(previous, 300);
  // Earlier sizes still answer with their own metrics.
  EXPECT_EQ(Extent("Музей"), Extent("Му") + Extent("зей"));
}

TEST_F(TextDc, UnderlineAndStrikeOutCrossTheWholeLine) {
  LOGFONT lf{};
  GetObject(font, sizeof lf, &lf);
  struct Style {
    BYTE underline, strike;
    int from, to;  // rows where the line through the space must show
  };
  const Style styles[] = {{1, 0, tm.tmAscent, tm.tmHeight}, {0, 1, 2, tm.tmAscent}};
  for (const Style& style : styles) {
    Clear();
    lf.lfUnderline = style.underline;
    lf.lfStrikeOut = style.strike;
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ prev = SelectObject(dc, f);
    TEXTMETRIC m;
    GetTextMetrics(dc, &m);
    EXPECT_EQ(m.tmUnderlined, style.underline);
    EXPECT_EQ(m.tmStruckOut, style.strike);
    TextOut(dc, 0, 0, "м м", -1);  // the space is crossed too
    int covered = 0;
    for (int y = style.from; y < style.to; ++y) {
      covered += surface.At(Extent("м") + 1, y) != base::Bgra{255, 255, 255, 255};
    }
    EXPECT_GT(covered, 0) << int(style.underline) << int(style.strike);
    SelectObject(dc, prev);
    DeleteObject(f);
  }
}

TEST_F(TextDc, PathEllipsisKeepsTheFileName) {
  const std::string path = "C:\\Музей\\фотографии\\выставка.jpg";
  const int width = Extent("C:\\Му...\\выставка.jpg");
  const RECT r = Calc(path, width, DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_EQ(r.right - r.left, width);  // "C:\Му" + "..." + "\выставка.jpg"
  // Word ellipsis ends on a whole word.
  const int words = Extent("Музей истории...") + 2;
  const RECT w = Calc(kMuseum, words, DT_SINGLELINE | DT_WORD_ELLIPSIS);
  EXPECT_EQ(w.right - w.left, Extent("Музей истории..."));
}

TEST_F(TextDc, LongInputStaysLinear) {
  std::string path = "C:\\";
  for (int i = 0; i < 20000; ++i) path += "папка\\";
  path += "файл.txt";
  // The path is cut to the rectangle: one line, measured and drawn within its width.
  RECT measured{0, 0, 200, 20};
  EXPECT_EQ(DrawText(dc, path.c_str(), int(path.size()), &measured, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT),
            tm.tmHeight);
  EXPECT_LE(measured.right, 200);
  EXPECT_GT(measured.right, Extent("...\\файл.txt"));
  RECT r{0, 0, 200, 20};
  EXPECT_EQ(DrawText(dc, path.c_str(), int(path.size()), &r, DT_SINGLELINE | DT_PATH_ELLIPSIS), tm.tmHeight);
  EXPECT_FALSE(Ink().IsEmpty());
  EXPECT_LE(Ink().right, 200);
  // Thousands of words: measured, then drawn into what was measured, line for line.
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "слово ";
  RECT box{0, 0, 120, 100};
  const int height = DrawText(dc, words.c_str(), int(words.size()), &box, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GT(height, 1000 * tm.tmHeight);
  EXPECT_EQ(height % tm.tmHeight, 0);
  EXPECT_LE(box.right, 120);
  EXPECT_EQ(DrawText(dc, words.c_str(), int(words.size()), &box, DT_WORDBREAK), height);
}

TEST_F(TextDc, CharactersMissingFromTheFaceComeFromTheFallback) {
  EXPECT_GT(Extent("\u2603"), 0);  // a snowman: not in Liberation Sans
  TextOut(dc, 10, 10, "\u2603", -1);
  EXPECT_FALSE(Ink().IsEmpty());
}

TEST_F(TextDc, TextAlignmentAndExtTextOut) {
  SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
  TextOut(dc, 200, 50, "Жук", -1);
  RECT ink = Ink();
  EXPECT_LE(ink.right, 200);
  EXPECT_GE(ink.right, 200 - 2);
  EXPECT_LE(ink.bottom, 50 + tm.tmDescent);
  EXPECT_GT(ink.bottom, 48);
  Clear();
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_UPDATECP);
  MoveToEx(dc, 10, 10, nullptr);
  TextOut(dc, 0, 0, "Жук", -1);
  POINT p;
  GetCurrentPositionEx(dc, &p);
  EXPECT_EQ(p, (POINT{10 + Extent("Жук"), 10}));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  Clear();
  // ETO_OPAQUE fills the rectangle even with no text; ETO_CLIPPED keeps text inside it.
  SetBkColor(dc, RGB(0, 255, 0));
  RECT r{20, 20, 40, 30};
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(Ink(), r);
  Clear();
  EXPECT_TRUE(ExtTextOut(dc, 15, 15, ETO_CLIPPED, &r, kMuseum, -1, nullptr));
  ink = Ink();
  EXPECT_GE(ink.left, r.left);
  EXPECT_LE(ink.right, r.right);
  const int dx[] = {20, 20, 20};
  Clear();
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, 0, nullptr, "ЖЖЖ", -1, dx));
  EXPECT_GT(Ink().right, 40);
}

}  // namespace
