#pragma once
// Scope-bound DC state for painting code that may be left by a throw: a saved DC state,
// a measuring DC with a font selected, and the font a control paints with.
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"

namespace controls {

class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDC() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// The screen's measuring DC with `font` selected, released on scope exit.
class MeasuringDC {
 public:
  explicit MeasuringDC(HFONT font) : dc_(GetDC(nullptr)) {
    if (dc_ && font) old_ = SelectObject(dc_, font);
  }
  ~MeasuringDC() {
    if (!dc_) return;
    if (old_) SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// A control's font: the one set with WM_SETFONT while it is still a live font, else the
// default GUI font.
inline HFONT EffectiveFont(HFONT set) {
  if (set && GetObjectType(set) == OBJ_FONT) return set;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace controls
