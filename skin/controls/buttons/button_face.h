#pragma once
// TacButtonFace: the skinned look of a push button, attached to a framework TButton through
// its skin data's hook. The native button keeps doing what a button does (pushed look under
// the mouse and Space, capture, focus, clicks); the face takes over painting: it composes the
// button in its current state into the skin data's cache (section background and border,
// caption, glyph, disabled look) and copies the cache to the window.
//
// Flags, not calls, drive repainting: the cache remembers the state, focus and enablement it
// was made for and is made again when any of them differs at paint time, so every change the
// native button invalidates for shows the right look.
//
// Fades: state changes from the pointer (enter, leave, press, release) go through FadeTo; a
// face without a fader just repaints. A fader (SetFader) cross-fades through the effects'
// machinery.
//
// The glyph and the layout parameters differ between the bit button, the push button with
// images and a plain button skinned from outside: those parts are virtual.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/bitmap.h"
#include "platform/framework/button.h"
#include "platform/framework/panel.h"
#include "skin/controls/buttons/button_layout.h"
#include "skin/controls/buttons/button_state.h"
#include "skin/controls/common/common_data.h"
#include "skin/effects/fade.h"
#include "skin/paint/item_background.h"

namespace skinbuttons {

// The state changes that may fade: the effects' events.
using effects::TacAnimatEvent;
using effects::aeGlobalDef;
using effects::aeMouseDown;
using effects::aeMouseEnter;
using effects::aeMouseLeave;
using effects::aeMouseUp;
enum TacDisabledGlyphKind : unsigned { dgBlended = 1, dgGrayed = 2 };

// What a skinned button adds to its platform button's look, with the defaults the controls set.
struct ButtonLook {
  TAlignment Alignment = taCenter;       // the glyph-and-caption block
  TAlignment TextAlignment = taCenter;   // the caption's lines inside the caption rectangle
  TVerticalAlignment VerticalAlignment = taVerticalCenter;
  bool WordWrap = true;
  bool ShowCaption = true;
  bool ShowFocus = true;
  int FocusMargin = 1;
  int TextOffset = 0;  // along the layout axis
  int Blend = 0;       // glyph opacity reduction in percent (normal state only)
  bool Grayed = false;
  TColor GlyphColorTone = clNone;
  bool Reflected = false;  // glyph raised by a sixth of its width
  bool Down = false;
  unsigned DisabledKind = paint::dkBlended;
  unsigned DisabledGlyphKind = 0;
  bool DrawOverBorder = true;  // border before the content (true) or over it
  unsigned AnimatEvents = aeGlobalDef;
};

// How a glyph is to be drawn in the current paint.
struct GlyphPaint {
  int State = 0;          // the button's current state (0..3)
  bool Enabled = true;
  bool Grayed = false;
  int Blend = 0;          // opacity reduction in percent
  TColor Tone = clNone;   // tint of a grayed glyph
};

// Starts a fade of the face's button to `state` (0 normal, 1 hot, 2 pressed); `half` for the
// short fades of press and release, `glow` to show the section's glow.
class ButtonFader {
 public:
  virtual ~ButtonFader() = default;
  virtual void FadeTo(int state, bool glow, bool half) = 0;
  virtual bool Running() const = 0;
  virtual void Stop() = 0;
  // The frame last shown by a running fade (nullptr when none): painted instead of the cache
  // while the fade runs, so a repaint in the middle does not jump to its end.
  virtual const base::Surface32* Frame() const = 0;
};

class TacButtonFace {
 public:
  TacButtonFace(TButton& button, skincontrols::TsCommonData& data);
  virtual ~TacButtonFace();
  TacButtonFace(const TacButtonFace&) = delete;
  TacButtonFace& operator=(const TacButtonFace&) = delete;

  // Puts the face's handler on the skin data's hook of the button.
  void Attach();

  ButtonLook Look;
  // Called after glyph and caption are drawn into the cache.
  std::function<void(TBitmap& cache)> OnPaint;

  void SetFader(std::unique_ptr<ButtonFader> fader) { fader_ = std::move(fader); }
  ButtonFader* Fader() const { return fader_.get(); }

  // The state as the button, pointer, focus and Default say now.
  ButtonState CurrentState() const;
  // The state last composed into the cache (-1 before the first).
  int CachedState() const { return cached_.state; }
  // Composes the cache for the current state; false when nothing was composed (unskinned, no
  // size, or the parent's background not ready: the skin data then waits for its parent).
  bool PrepareCache();
  // The glyph and caption places of the last composition.
  POINT GlyphPos() const { return glyph_pos_; }
  RECT CaptionRect() const { return caption_rect_; }
  // The caption's size as measured for the layout.
  SIZE CaptionSize();
  // The look changed: cache stale, button repainted.
  void Changed();

 protected:
  virtual TButtonLayout Layout() const { return blGlyphLeft; }
  virtual int Margin() const { return -1; }
  virtual int Spacing() const { return 4; }
  virtual SIZE GlyphSize() const { return SIZE{0, 0}; }
  // What else of the control the composition depends on (layout parameters, glyph size ...):
  // a change of it makes the cache stale as a change of state does.
  virtual std::uint64_t ContentKey() const { return 0; }
  // Draws the glyph with its top-left at `at` into the cache; nothing by default.
  virtual void DrawGlyph(TBitmap& /*cache*/, POINT /*at*/, const GlyphPaint& /*how*/) {}

  TButton& button_;
  skincontrols::TsCommonData& data_;

 private:
  struct CacheKey {
    int state = -1;
    bool focused = false;
    bool enabled = true;
    int width = 0, height = 0;
    std::uint64_t content = 0;
    bool operator==(const CacheKey&) const = default;
  };
  void OnMessage(TMessage& m, const TNextWindowProc& next);
  bool OnAlphaCmd(TMessage& m, const TNextWindowProc& next);
  void OnPaintMessage(TMessage& m, const TNextWindowProc& next);
  void PaintTo(HDC dc);
  void PointerChange(int state, TacAnimatEvent event, bool glow, bool half);
  bool EventEnabled(TacAnimatEvent event) const;
  bool Skinned() const;
  CacheKey KeyNow() const;
  bool Focused() const;
  void DrawCaption(TBitmap& cache, int paint_state, bool shift);

  std::unique_ptr<ButtonFader> fader_;
  CacheKey cached_;
  POINT glyph_pos_{};
  RECT caption_rect_{};
  bool mouse_clicked_ = false;
  bool force_pressed_ = false;
  bool pressing_ = false;  // inside the native handling of a press
  // Expires with the face: a click handler that frees the button is noticed.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace skinbuttons
