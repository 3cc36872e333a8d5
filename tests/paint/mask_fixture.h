#pragma once
// Small element pictures for the mask and item painting tests.
#include <cstdint>
#include <memory>

#include "platform/base/surface.h"
#include "skin/data/mask_data.h"

namespace paint_test {

inline constexpr base::Bgra kKey{0xFF, 0x00, 0xFF, 0x00};       // the key colour as loaded
inline constexpr base::Bgra kSentinel{1, 2, 3, 4};               // "not painted"

// A pixel that names its source: red = x, green = y, blue = 100 + frame.
inline base::Bgra Named(int x, int y, int frame = 0) {
  return base::Bgra{std::uint8_t(100 + frame), std::uint8_t(y), std::uint8_t(x), 0xFF};
}

// `frames` frames of w x h side by side, every pixel named by its place inside its frame.
inline base::Surface32 NamedFrames(int w, int h, int frames) {
  base::Surface32 s(w * frames, h);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.Set(f * w + x, y, Named(x, y, f));
  return s;
}

inline base::Surface32 Filled(int w, int h, base::Bgra c) {
  base::Surface32 s(w, h);
  s.Fill(c);
  return s;
}

inline skindata::TsMaskData Frame(int w, int h, int frames, int l, int t, int r, int b, int draw_mode,
                                  int mask_type = 0) {
  skindata::TsMaskData m;
  m.R = RECT{0, 0, w * frames, h * (mask_type >= 1 ? 2 : 1)};
  m.ImageCount = std::int16_t(frames);
  m.Width = w;
  m.Height = h;
  m.WL = std::int16_t(l);
  m.WT = std::int16_t(t);
  m.WR = std::int16_t(r);
  m.WB = std::int16_t(b);
  m.DrawMode = std::int16_t(draw_mode);
  m.MaskType = std::int16_t(mask_type);
  return m;
}

}  // namespace paint_test
