#pragma once
// Scope-bound owners of what a painter borrows from the window and drawing layers. Handlers
// throw by design (the default error report catches at the loop), so whatever a handler takes
// (a paint, a DC, a saved DC state, a selected object, a GDI object) goes back in a destructor
// that a throw cannot skip. Every owner is movable and not copyable; a moved-from owner and an
// owner whose acquisition failed release nothing. Releases run in reverse order of declaration,
// which is the order the drawing layer expects: declare the DC first, then its saved state and
// selections.
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/types.h"

namespace user {

// BeginPaint on construction, EndPaint on destruction. dc() is NULL when BeginPaint failed.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd_, &paint_); }
  ~ScopedPaint() { End(); }
  ScopedPaint(ScopedPaint&& other) noexcept
      : hwnd_(std::exchange(other.hwnd_, nullptr)), paint_(std::exchange(other.paint_, PAINTSTRUCT{})) {}
  ScopedPaint& operator=(ScopedPaint&& other) noexcept {
    if (this != &other) {
      End();
      hwnd_ = std::exchange(other.hwnd_, nullptr);
      paint_ = std::exchange(other.paint_, PAINTSTRUCT{});
    }
    return *this;
  }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  HDC dc() const { return paint_.hdc; }
  const PAINTSTRUCT& paint() const { return paint_; }
  const RECT& rect() const { return paint_.rcPaint; }  // the part to paint, client coordinates
  bool erase() const { return paint_.fErase != FALSE; }
  explicit operator bool() const { return paint_.hdc != nullptr; }

 private:
  void End() {
    if (hwnd_ != nullptr && paint_.hdc != nullptr) EndPaint(hwnd_, &paint_);
    hwnd_ = nullptr;
    paint_ = PAINTSTRUCT{};
  }

  HWND hwnd_;
  PAINTSTRUCT paint_{};
};

// A DC of a window given back with ReleaseDC. Make one with ForClient, ForWindow or Ex, or adopt
// a DC already taken from hwnd.
class ScopedWindowDC {
 public:
  ScopedWindowDC() = default;
  ScopedWindowDC(HWND hwnd, HDC dc) : hwnd_(hwnd), dc_(dc) {}  // adopts dc, taken from hwnd
  static ScopedWindowDC ForClient(HWND hwnd) { return {hwnd, GetDC(hwnd)}; }      // GetDC
  static ScopedWindowDC ForWindow(HWND hwnd) { return {hwnd, GetWindowDC(hwnd)}; }  // GetWindowDC
  // GetDCEx: the DC takes ownership of clip as Win32 does for DCX_INTERSECTRGN/DCX_EXCLUDERGN.
  static ScopedWindowDC Ex(HWND hwnd, HRGN clip, DWORD flags) { return {hwnd, GetDCEx(hwnd, clip, flags)}; }

  ~ScopedWindowDC() { Release(); }
  ScopedWindowDC(ScopedWindowDC&& other) noexcept
      : hwnd_(std::exchange(other.hwnd_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  ScopedWindowDC& operator=(ScopedWindowDC&& other) noexcept {
    if (this != &other) {
      Release();
      hwnd_ = std::exchange(other.hwnd_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  ScopedWindowDC(const ScopedWindowDC&) = delete;
  ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

  HDC get() const { return dc_; }
  HWND window() const { return hwnd_; }
  explicit operator bool() const { return dc_ != nullptr; }

  // Gives the DC back now; the destructor then does nothing. Returns what ReleaseDC returned
  // (0 when there was nothing to release).
  int Release() {
    int released = 0;
    if (dc_ != nullptr) released = ReleaseDC(hwnd_, dc_);
    hwnd_ = nullptr;
    dc_ = nullptr;
    return released;
  }

 private:
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
};

// A memory DC from CreateCompatibleDC, deleted with DeleteDC. Select bitmaps into it through
// ScopedSelectObject declared after it, so they are deselected before the DC goes.
class ScopedMemoryDC {
 public:
  explicit ScopedMemoryDC(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
  ~ScopedMemoryDC() { Reset(); }
  ScopedMemoryDC(ScopedMemoryDC&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  ScopedMemoryDC& operator=(ScopedMemoryDC&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  ScopedMemoryDC(const ScopedMemoryDC&) = delete;
  ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  void Reset() {
    if (dc_ != nullptr) DeleteDC(dc_);
    dc_ = nullptr;
  }
  HDC dc_ = nullptr;
};

// SaveDC on construction, RestoreDC to that state on destruction (states saved after it and
// not restored are dropped with it, as RestoreDC does).
class ScopedSaveDC {
 public:
  explicit ScopedSaveDC(HDC dc) : dc_(dc), saved_(dc != nullptr ? SaveDC(dc) : 0) {}
  ~ScopedSaveDC() { Restore(); }
  ScopedSaveDC(ScopedSaveDC&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), saved_(std::exchange(other.saved_, 0)) {}
  ScopedSaveDC& operator=(ScopedSaveDC&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      saved_ = std::exchange(other.saved_, 0);
    }
    return *this;
  }
  ScopedSaveDC(const ScopedSaveDC&) = delete;
  ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;

  int saved() const { return saved_; }  // 0 when SaveDC failed
  explicit operator bool() const { return saved_ != 0; }

  // Restores now; the destructor then does nothing.
  void Restore() {
    if (dc_ != nullptr && saved_ != 0) RestoreDC(dc_, saved_);
    dc_ = nullptr;
    saved_ = 0;
  }

 private:
  HDC dc_;
  int saved_;
};

// SelectObject on construction, the previous object selected back on destruction. For brushes,
// pens, fonts and bitmaps; a region selection has nothing to give back (use ScopedSaveDC).
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc != nullptr ? SelectObject(dc, object) : nullptr) {
    if (previous_ == nullptr) dc_ = nullptr;
  }
  ~ScopedSelectObject() { Restore(); }
  ScopedSelectObject(ScopedSelectObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  ScopedSelectObject& operator=(ScopedSelectObject&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  HGDIOBJ previous() const { return previous_; }  // NULL when the selection failed
  explicit operator bool() const { return previous_ != nullptr; }

  // Selects the previous object back now; the destructor then does nothing.
  void Restore() {
    if (dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
    dc_ = nullptr;
    previous_ = nullptr;
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The screen's DC (GetDC(NULL)) with `font` selected, for measuring text: the font is selected
// back out and the DC released on scope exit. get() is NULL when no DC could be had; a NULL font
// leaves the DC's own font selected.
class ScopedMeasuringDC {
 public:
  explicit ScopedMeasuringDC(HFONT font) : dc_(ScopedWindowDC::ForClient(nullptr)), font_(dc_.get(), font) {}

  HDC get() const { return dc_.get(); }
  explicit operator bool() const { return static_cast<bool>(dc_); }

 private:
  ScopedWindowDC dc_;  // declared first: released after the font is selected back
  ScopedSelectObject font_;
};

// Owns a brush, pen, font, bitmap or region and deletes it with DeleteObject. Stock objects
// may be held too: DeleteObject refuses them harmlessly. Delete only what is not selected into
// a live DC: declare the owner before the ScopedSelectObject that selects it.
template <typename Handle>
class ScopedGdiObject {
 public:
  ScopedGdiObject() = default;
  explicit ScopedGdiObject(Handle handle) : handle_(handle) {}
  ~ScopedGdiObject() { reset(); }
  ScopedGdiObject(ScopedGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Hands the object over to the caller (or to a window, as SetWindowRgn takes its region).
  Handle release() { return std::exchange(handle_, nullptr); }

  void reset(Handle handle = nullptr) {
    Handle old = std::exchange(handle_, handle);
    if (old != nullptr && old != handle) DeleteObject(old);
  }

 private:
  Handle handle_ = nullptr;
};

using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedRegion = ScopedGdiObject<HRGN>;

}  // namespace user
