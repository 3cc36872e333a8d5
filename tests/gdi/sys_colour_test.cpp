// The override of system colours, brushes and pen colours, and its removal.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colour_override.h"

namespace {

COLORREF BrushColour(HBRUSH brush) {
  LOGBRUSH lb{};
  if (GetObject(brush, sizeof lb, &lb) != int(sizeof lb)) return CLR_INVALID;
  return lb.lbColor;
}

COLORREF PenColourOf(HPEN pen) {
  LOGPEN lp{};
  if (GetObject(pen, sizeof lp, &lp) != int(sizeof lp)) return CLR_INVALID;
  return lp.lopnColor;
}

// Replaces the window colour and the highlight brush; pens of value 15 become green.
class Overridden : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::SysColourOverride o;
    o.colour = [this](int index) -> std::optional<COLORREF> {
      if (index == COLOR_WINDOW) return window;
      return std::nullopt;
    };
    o.brush = [this](int index) -> std::optional<COLORREF> {
      if (index == COLOR_HIGHLIGHT) return highlight;
      return std::nullopt;
    };
    o.pen = [](COLORREF value) { return value == 15 ? RGB(0, 255, 0) : value; };
    gdi::SetSysColourOverride(std::move(o));
  }
  void TearDown() override { gdi::SetSysColourOverride({}); }
  COLORREF window = RGB(1, 2, 3);
  COLORREF highlight = RGB(200, 100, 50);
};

TEST(SysColour, WithoutOverrideTheFixedTableAnswers) {
  for (int index : {COLOR_WINDOW, COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_INACTIVEBORDER}) {
    EXPECT_EQ(GetSysColor(index), gdi::FixedSysColor(index)) << index;
    EXPECT_EQ(BrushColour(GetSysColorBrush(index)), gdi::FixedSysColor(index)) << index;
  }
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(31), 0u);
  EXPECT_EQ(GetSysColorBrush(31), nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, 15);
  EXPECT_EQ(PenColourOf(pen), 15u);
  DeleteObject(pen);
}

TEST_F(Overridden, ReplacedIndexesFollowOthersKeepTheTable) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
  EXPECT_EQ(gdi::FixedSysColor(COLOR_WINDOW), RGB(255, 255, 255));  // the table itself untouched
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), gdi::FixedSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColor(99), 0u);  // an unknown index is never handed to the override

  // Only the brush function decides brushes: the window brush stays the table's.
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_WINDOW)), gdi::FixedSysColor(COLOR_WINDOW));
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_HIGHLIGHT)), RGB(200, 100, 50));

  HPEN replaced = CreatePen(PS_SOLID, 1, 15);
  HPEN kept = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  EXPECT_EQ(PenColourOf(replaced), RGB(0, 255, 0));
  EXPECT_EQ(PenColourOf(kept), RGB(9, 9, 9));
  DeleteObject(replaced);
  DeleteObject(kept);
}

TEST_F(Overridden, OneKeptBrushPerColourThatCallersCannotDelete) {
  HBRUSH first = GetSysColorBrush(COLOR_HIGHLIGHT);
  EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), first);  // not a new brush per call
  DeleteObject(first);                                   // refused: the brush is kept
  EXPECT_EQ(BrushColour(first), RGB(200, 100, 50));

  highlight = RGB(10, 20, 30);  // the skin changed
  HBRUSH second = GetSysColorBrush(COLOR_HIGHLIGHT);
  EXPECT_NE(second, first);
  EXPECT_EQ(BrushColour(second), RGB(10, 20, 30));
  EXPECT_EQ(BrushColour(first), RGB(200, 100, 50));  // a handle someone still holds stays valid

  highlight = RGB(200, 100, 50);  // and back: the first brush again
  EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), first);
}

TEST_F(Overridden, RemovingTheOverrideRestoresTheTable) {
  gdi::SetSysColourOverride({});
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), gdi::FixedSysColor(COLOR_WINDOW));
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_HIGHLIGHT)), gdi::FixedSysColor(COLOR_HIGHLIGHT));
  HPEN pen = CreatePen(PS_SOLID, 1, 15);
  EXPECT_EQ(PenColourOf(pen), 15u);
  DeleteObject(pen);
}

// A skin's colour may carry bits above the low 24 (a palette flag, alpha, CLR_INVALID): the
// colour and its brush are answered with the red, green and blue bytes only, and colours
// equal in those bytes share one brush.
TEST_F(Overridden, BitsAboveTheColourAreMasked) {
  const struct {
    COLORREF given;
    COLORREF answered;
  } cases[] = {
      {0x00332211, 0x00332211},
      {0x01332211, 0x00332211},  // a palette-relative value
      {0x02332211, 0x00332211},
      {0xFF332211, 0x00332211},
      {0x80000000, 0x00000000},
      {0xFFFFFFFF, 0x00FFFFFF},  // CLR_INVALID
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    window = c.given;
    highlight = c.given;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), c.answered);
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    EXPECT_EQ(BrushColour(brush), c.answered);
    highlight = c.answered;
    EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), brush);
  }
}

}  // namespace
