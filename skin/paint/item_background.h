#pragma once
// The question every child asks its parent, what lies behind it, and the uses of the answer:
// the corners of a control's cache that show the parent, and the disabled look.
#include <cstdint>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/mask_data.h"
#include "skin/paint/cache_info.h"
#include "skin/paint/pixel.h"

namespace paint {

// The parent side of the question. The skin manager's windows and controls implement it over
// their engine message; tests implement it directly.
class BackgroundParent {
 public:
  virtual ~BackgroundParent() = default;
  // The parent's answer to the background request. A parent that is not skinned leaves
  // BgType at btUnknown.
  virtual void AnswerBackground(TacBGInfo& info) = 0;
  // Paints the parent's background and content into `target`: parent pixel (x, y) lands on
  // target pixel (x + origin.x, y + origin.y), and only parent pixels inside `clip` are
  // painted. False when the parent cannot paint itself.
  virtual bool PaintBackground(base::Surface32& target, POINT origin, const RECT& clip) = 0;
  // The colour that stands for the parent when it does not answer (0x00BBGGRR, resolved).
  virtual TColor FallbackColor() = 0;
};

// The colour of an unskinned face when there is no parent at all (button face, 0x00BBGGRR).
inline constexpr TColor kNoParentColor = 0xF0F0F0;

// Fills `info` from the parent's answer: the answer when the parent gives one; with
// please-draw, the parent painting itself into DrawDC (origin moved by -Offset, clipped to R
// moved by Offset); otherwise btFill with the parent's fallback colour, painted into R of
// DrawDC with please-draw. The colour is clFuchsia until somebody answers.
void GetBGInfo(TacBGInfo& info, BackgroundParent* parent, bool please_draw);

enum TsCorner : unsigned {
  scLeftTop = 1,
  scLeftBottom = 2,
  scRightBottom = 4,
  scRightTop = 8,
  scAllCorners = 15,
};

// Refills the key-coloured corner pixels of a control's cache with what lies behind: the
// parent's cache pixel (btCache: at the pixel plus Offset plus the control's position, when
// inside) or the parent's colour. Corners come from the state's frame of the border mask, sized
// by the border widths DrawSkinRect uses for the cache's size. Nothing unless the mask's
// CornerType is above 0. A mask with no frames but its own picture counts as three frames of
// picture and mask.
void UpdateCorners(base::Surface32& cache, const skindata::TsMaskData& mask, const base::Surface32& image, int state,
                   unsigned corners, const TacBGInfo& parent, POINT control_pos);

// The disabled look's constants: the weight (out of 256) a disabled control keeps of its own
// pixels, and the saturation change in percent (-100 grey).
struct DisabledLook {
  int Blend = 100;
  int Saturation = -90;
};
enum TsDisabledKind : unsigned { dkBlended = 1, dkGrayed = 2 };

// dkGrayed: grey (Saturation -100) or every non-key pixel desaturated by Saturation * 255 / 100.
// dkBlended: the parent's pixels (ready cache info: at X, Y plus `offset`) mixed in, the control
// keeping Blend / 256; otherwise FillColor (or `control_color` when FillColor is not known).
void BmpDisabledKind(base::Surface32& bmp, unsigned kinds, const TCacheInfo& ci, POINT offset, TColor control_color,
                     const DisabledLook& look = {});

}  // namespace paint
