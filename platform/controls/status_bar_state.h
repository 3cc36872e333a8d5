#pragma once
// What a status bar keeps between messages, and the geometry its messages and painting
// share. Internal to the status bar's sources.
#include <string>
#include <vector>

#include "platform/controls/status_bar.h"
#include "platform/user/user.h"

namespace controls::status_bar {

struct Panel {
  std::string text;
  WPARAM flags = 0;  // SBT_* bits
  LPARAM data = 0;   // the owner-draw value
};

constexpr int kBorderHorizontal = 0;
constexpr int kBorderVertical = 2;
constexpr int kBorderBetween = 2;
constexpr int kMaxPanels = 256;

struct State {
  std::vector<int> right_edges{-1};
  std::vector<Panel> panels{Panel{}};
  Panel simple_panel;
  bool simple = false;
  HFONT font = nullptr;
  COLORREF background = CLR_DEFAULT;
  int min_height = 0;
  bool aligning = false;
};

State* Find(HWND hwnd);

// Panel rectangles in client coordinates; index SB_SIMPLEID (or any index in simple mode)
// is the one simple panel.
bool PanelRect(HWND hwnd, const State& s, std::size_t index, RECT* out);
// The grip square, or an empty rectangle when the bar shows no grip: without SBARS_SIZEGRIP,
// or when the window it would resize cannot be resized.
RECT GripRect(HWND hwnd);
void Paint(HWND hwnd, HDC dc);

}  // namespace controls::status_bar
