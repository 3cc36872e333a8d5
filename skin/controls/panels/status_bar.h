#pragma once
// TsStatusBar: a status bar painted whole from the skin ("STATUSBAR" unless the skin data names
// another section). Into the skin data's cache, the bar's size, go in this order: the section over
// what lies behind the bar; each panel, with the section's "STATUSPANELMASK" frame over it when
// the skin has one, otherwise a "DIVIDER" frame at the right edge of every panel but the last;
// the panel texts in the section's font colours (hot while the bar is active) on one line with
// an end ellipsis, or an owner-drawn panel by OnDrawPanel on the cache's canvas; and the skin's
// size grip (GLOBALINFO "GRIPIMAGE") at the bottom-right corner whenever SizeGrip is set, on a
// window that cannot be resized too.
//
// Children asking for their background get the cache at the client area's place; the frame of
// BorderWidth shows the cache's edge.
//
// Setting a text, switching the simple mode or asking a panel's rectangle (SB_SETTEXT,
// SB_SIMPLE, SB_GETRECT) marks the background changed, so the next paint redraws every panel.
// Unskinned it is the platform's status bar.
#include <memory>

#include "platform/framework/status_bar.h"
#include "skin/controls/common/common_data.h"

namespace skincontrols {

class TsStatusBar : public TStatusBar {
 public:
  explicit TsStatusBar(TComponent* owner);
  ~TsStatusBar() override;
  std::string_view ClassName() const override { return "TsStatusBar"; }

  TsCommonData& SkinData() { return *skin_data_; }
  void Loaded() override;

  // The panels' rectangles as the skinned bar paints them (client coordinates).
  std::vector<RECT> PanelRects();

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  bool PrepareCache();
  void PaintPanel(int index, const RECT& rect, int count);
  void PaintGrip();
  // The frame of BorderWidth around the client area, from the cache.
  void PaintBorder();

  std::unique_ptr<TsCommonData> skin_data_;
};

}  // namespace skincontrols
