// The glow list and its windows.
#include "skin/effects/glow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/effects/fade.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/mask_draw.h"

namespace effects {
namespace {

constexpr const char* kGlowClass = "TacGlowForm";

// One glow: its window, the control to reset when it goes, the picture kept for re-blending at new
// opacities, and the opacity last applied.
struct GlowEntry {
  HWND window = nullptr;  // nullptr: the entry is free
  FadeTarget* data = nullptr;
  user::ScopedBitmap picture;  // premultiplied, the window's size
  std::uint8_t alpha = 0;
};

// Indices into this list are the GlowIDs that controls keep. Freed entries stay in place with a
// null window and are reused, so other indices never shift; only ClearGlows shrinks the list.
std::vector<GlowEntry>& Glows() {
  static std::vector<GlowEntry> glows;
  return glows;
}

// Gives nullptr for an index outside the list or on a freed entry, so every caller ignores a stale
// ID.
GlowEntry* EntryOf(int index) {
  std::vector<GlowEntry>& glows = Glows();
  if (index < 0 || std::size_t(index) >= glows.size() || glows[std::size_t(index)].window == nullptr) return nullptr;
  return &glows[std::size_t(index)];
}

// HTTRANSPARENT passes mouse hits to the window underneath, and MA_NOACTIVATE keeps a click from
// activating the glow.
LRESULT GlowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void RegisterGlowClass() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = GlowProc;
    wc.lpszClassName = kGlowClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
}

// No destination point is passed, so the window keeps its place. The constant alpha `entry.alpha`
// scales the picture's per-pixel alpha. Returns false when the bitmap has no pixels or the update
// fails.
bool Blend(GlowEntry& entry) {
  base::Surface32* pixels = gdi::SurfaceOf(entry.picture.get());
  if (pixels == nullptr) return false;
  user::ScopedMemoryDC mem(nullptr);
  user::ScopedSelectObject select(mem.get(), entry.picture.get());
  SIZE size{pixels->width(), pixels->height()};
  POINT src{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, entry.alpha, AC_SRC_ALPHA};
  return UpdateLayeredWindow(entry.window, nullptr, nullptr, &size, mem.get(), &src, 0, &blend, ULW_ALPHA) != FALSE;
}

void FreeEntry(GlowEntry& entry, bool destroy_window) {
  if (destroy_window && entry.window != nullptr) DestroyWindow(entry.window);
  entry = GlowEntry{};
}

}  // namespace

int ShowGlow(const RECT& control_screen_rect, const skindata::TsMaskData& mask, const base::Surface32& image,
             FadeTarget* data, HWND control, std::uint8_t alpha, int margin, const GlowLook& look) {
  display::Display* screen = user::CurrentDisplay();
  if (screen == nullptr || !screen->LayeredWindowsAvailable() || GetCapture() != nullptr) return -1;
  if (mask.Width <= 0 || mask.Height <= 0) return -1;
  RECT r = control_screen_rect;
  // Each side grows by its mask border less 2 * margin. A rect (100, 50, 200, 80) with every
  // border 10 and margin 2 becomes (94, 44, 206, 86), which is 112x42.
  r.left -= mask.WL - 2 * margin;
  r.top -= mask.WT - 2 * margin;
  r.right += mask.WR - 2 * margin;
  r.bottom += mask.WB - 2 * margin;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return -1;

  base::Surface32 picture(width, height);
  if (picture.empty()) return -1;
  // The picture starts as opaque black, so pixels the mask leaves black carry no light and become
  // fully transparent in the alpha pass below.
  picture.Fill(base::Bgra{0, 0, 0, 255});
  paint::TCacheInfo ci;
  ci.FillColor = 0;  // key pixels of the mask stay black: no light there
  paint::DrawSkinRect(picture, RECT{0, 0, width, height}, ci, mask, image, 0, false);
  if (look.ColorTone != paint::clNone)
    paint::ChangeBitmapPixels(picture, paint::ChangeColorTone, int(paint::SwapRedBlue(look.ColorTone) & 0xFFFFFF));
  if (look.HueOffset != 0) paint::ChangeBitmapPixels(picture, paint::ChangeColorHUE, look.HueOffset);
  if (look.Saturation != 0) paint::ChangeBitmapPixels(picture, paint::ChangeColorSaturation, look.Saturation);
  // A pixel (r 200, g 40, b 0) gets alpha 200 and black gets 0; no channel then exceeds its alpha,
  // as premultiplied pixels require.
  for (base::Bgra& p : picture.pixels()) p.a = std::max({p.r, p.g, p.b});

  RegisterGlowClass();
  HWND window = CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kGlowClass, "",
                               WS_POPUP, r.left, r.top, width, height, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return -1;
  GlowEntry entry;
  entry.window = window;
  entry.data = data;
  entry.picture.reset(gdi::CreateBitmapFromSurface(std::move(picture)));
  entry.alpha = alpha;

  // The glow is first made topmost when the control's top-level window is, then placed right
  // behind that window in the z-order.
  HWND root = control != nullptr ? GetAncestor(control, GA_ROOT) : nullptr;
  constexpr UINT kPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (root != nullptr && (GetWindowLong(root, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kPlace);
  if (root != nullptr) SetWindowPos(window, root, 0, 0, 0, 0, kPlace);
  // A glow whose first blend fails is destroyed before it is shown or listed.
  if (!Blend(entry)) {
    DestroyWindow(window);
    return -1;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);

  std::vector<GlowEntry>& glows = Glows();
  auto free_slot = std::find_if(glows.begin(), glows.end(), [](const GlowEntry& e) { return e.window == nullptr; });
  if (free_slot != glows.end()) {
    *free_slot = std::move(entry);
    return int(free_slot - glows.begin());
  }
  glows.push_back(std::move(entry));
  return int(glows.size() - 1);
}

int ShowGlow(const RECT& control_screen_rect, const skindata::Skin& skin, int skin_index, std::string_view glow_name,
             std::span<const int> mask_indexes, FadeTarget* data, HWND control, std::uint8_t alpha, int margin,
             const GlowLook& look) {
  int index = -1;
  if (!glow_name.empty()) {
    // A glow_name of "GLOW" looks up the section's mask "GLOW0"; an invalid section leaves index
    // at -1.
    if (skin.IsValidSkinIndex(skin_index)) index = skin.GetMaskIndex(skin_index, std::string(glow_name) + "0");
  } else {
    for (int i : mask_indexes)
      if (skin.IsValidImgIndex(i)) {
        index = i;
        break;
      }
  }
  if (!skin.IsValidImgIndex(index)) return -1;
  const skindata::TsMaskData& mask = skin.ma[std::size_t(index)];
  return ShowGlow(control_screen_rect, mask, skin.ImageOf(mask), data, control, alpha, margin, look);
}

void HideGlow(int& index, bool animate) {
  GlowEntry* entry = EntryOf(index);
  if (entry == nullptr) {
    index = -1;
    return;
  }
  FadeTarget* data = entry->data;
  TacThreadedTimer* timer = data != nullptr ? data->Timer() : nullptr;
  const bool cross_fade = timer != nullptr && timer->Enabled() && timer->State != -1 && timer->ThreadType != 1;
  // A running cross-fade (ThreadType other than 1) owns the timer, so in that case the glow is
  // freed at once rather than faded.
  if (animate && data != nullptr && data->AllowAnimation() && !data->Destroying() && !cross_fade) {
    // GetNewTimer supplies a timer when the control has none. The glow-only run (ThreadType 1)
    // then starts at iteration 0 from the glow's current opacity instead of 255.
    GetNewTimer(data, 0);
    TacThreadedTimer& t = *data->Timer();
    t.Glow = entry->alpha;
    t.ThreadType = 1;
    t.InitData(data, 0, false, 0, UpdateGlowing_CB);
    t.Iteration = 0;
    return;
  }
  // A glow-only fade has nothing left to do; a cross-fade keeps its pictures and goes on.
  if (timer != nullptr && timer->ThreadType == 1) {
    timer->ThreadType = 0;
    timer->Stop();
  }
  FreeEntry(*entry, true);
  index = -1;
  if (data != nullptr) data->SetGlowID(-1);
}

void SetGlowAlpha(int index, std::uint8_t alpha) {
  GlowEntry* entry = EntryOf(index);
  if (entry == nullptr) return;
  entry->alpha = alpha;
  Blend(*entry);
}

void ClearGlows(bool free_windows) {
  for (GlowEntry& entry : Glows()) {
    if (entry.window == nullptr) continue;
    // Each control is reset first, so no GlowID keeps pointing at a slot that clear() removes; new
    // glows are then numbered from 0 again.
    if (entry.data != nullptr) entry.data->SetGlowID(-1);
    FreeEntry(entry, free_windows);
  }
  Glows().clear();
}

HWND GlowWindow(int index) {
  const GlowEntry* entry = EntryOf(index);
  return entry != nullptr ? entry->window : nullptr;
}

int GlowCount() {
  const std::vector<GlowEntry>& glows = Glows();
  return int(std::count_if(glows.begin(), glows.end(), [](const GlowEntry& e) { return e.window != nullptr; }));
}

}  // namespace effects
