#pragma once
// What the skinned containers (panel, group box, status bar) share: the engine commands they
// answer alike, and putting their cache and windowless children on a DC.
#include <functional>
#include <string_view>

#include "platform/framework/win_control.h"
#include "skin/controls/common/common_data.h"
#include "skin/paint/item_paint.h"

namespace skincontrols {

// A container's own part of the engine protocol.
struct ContainerCommands {
  // Refills the cache; false when the parent was not ready (the container then waits).
  std::function<bool()> PrepareCache;
  // The section used when the skin data names none ("PANEL", "GROUPBOX" ...).
  std::function<std::string_view()> DefaultSection;
};

// SM_ALPHACMD for a container: AC_GETDEFINDEX answers the default section's index + 1 (0 when
// the skin lacks it); AC_PREPARECACHE refills the cache; everything else goes to CommonMessage,
// and a skin change, refresh or removal for the data's own manager is passed on to the children
// and repaints the container. True when consumed (the platform control is then not called).
bool ContainerEngineCommand(TMessage& message, TsCommonData& data, TWinControl& self,
                            const ContainerCommands& commands);

// The cache needs filling before it is shown: the background marked changed, no cache or one of
// another size than the control, or the control partly outside its parent.
bool CacheStale(const TsCommonData& data, const TControl& self);

// Shows a skinned container on `dc` (client coordinates): the cache from `cache_origin`
// (where the client area's top-left lies in the cache) with the windowed children left out,
// then the windowless children over their background. A stale cache is refilled first; when
// that fails (the parent is not ready) nothing is drawn. Afterwards the children that waited
// for this container are told it is ready. False when nothing was drawn.
bool PaintContainer(TWinControl& self, TsCommonData& data, HDC dc, POINT cache_origin,
                    const std::function<bool()>& prepare_cache);

// Where the client area's top-left lies in the window (the frame's left and top widths); before
// the window exists, half the difference of the window's and the client area's sizes.
POINT ClientOriginInWindow(const TWinControl& control);

// AC_GETBG of a container: the skin data's answer (InitBGInfo in the normal state); an answer
// on the container's cache has its offset moved to the client area's place, because children
// sit in client coordinates and the cache spans the whole window. While the background is
// marked changed and the cache does not fit, a container whose parent is missing, loading or
// not ready answers not ready, so that its children wait with it.
void AnswerContainerBackground(paint::TacBGInfo& info, TsCommonData& data, TWinControl& self);

// Where a control's cache was last filled. A look that shows the parent through it (a
// see-through section, the group box's strip) holds the parent's pixels of that place: after a
// move it is stale even though nothing else changed.
class PaintedPlace {
 public:
  void Filled(const TControl& self) { at_ = POINT{self.Left(), self.Top()}; }
  // Marks the background changed and the window to be painted again when the control left the
  // place its cache was filled at (a moved window keeps its old pixels otherwise).
  void CheckMoved(TsCommonData& data, TWinControl& self) const;

 private:
  POINT at_{-1, -1};
};

// The look the skin data adds to the section: its textures, tone, hue and saturation, and the
// control's Color when the colour is custom.
paint::ItemLook ControlLook(const TsCommonData& data, const TControl& self);

// Copies what lies behind the control (`ci`, control coordinates) into `rect` of `bmp`: the
// parent's pixels where the cache info holds them, its colour elsewhere.
void FillFromParent(base::Surface32& bmp, const RECT& rect, const paint::TCacheInfo& ci);

// CM_SHOWINGCHANGED of a container (to be passed on afterwards): once shown, the skin data
// finishes loading and the container takes its background colour (TakeSectionColour), but not
// the section's font colour: the container's own texts are painted in the skin's colours anyway,
// and taking it would recolour every ParentFont child the first time the container shows.
void ContainerShowing(TsCommonData& data, TControl& self);

// The container's Color becomes the colour of its look in the normal state (GetBGColor), unless
// the colour is custom, so that ParentColor children that fill their rectangle match it.
// Nothing unskinned.
void TakeSectionColour(TsCommonData& data, TControl& self);

// WM_PAINT (its own BeginPaint when WParam carries no DC), WM_PRINT and WM_ERASEBKGND of a
// skinned container: painted from the cache, background never erased. False when the
// container is not skinned, so the platform paints it.
bool ContainerPaintMessage(TMessage& message, TsCommonData& data, TWinControl& self,
                           const std::function<bool()>& prepare_cache);

}  // namespace skincontrols
