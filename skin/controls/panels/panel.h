#pragma once
// TsPanel: a panel painted from a skin section. The section is the skin data's own, else it
// follows BevelOuter: none "TRANSPARENT", lowered "PANEL_LOW", raised "PANEL", space "GROUPBOX".
//
// The look is composed in the skin data's cache, the panel's size: the section over what lies
// behind the panel (its parent's answer to AC_GETBG at the panel's place, so a see-through
// section continues the parent's picture), then the caption inside the bevels and BorderWidth,
// then OnPaint on the cache's canvas. A paint copies the cache, leaving out the windowed
// children, and paints the windowless children over their background. The cache is refilled
// only when the background is marked changed (size, a move of a see-through panel, text,
// colour, visibility, skin) or the panel reaches outside its parent.
//
// Children asking for their background (AC_GETBG) get the cache at the client area's place:
// a panel whose window has a frame (bsSingle) moves the offset by the frame's width, never by
// the bevels, which lie inside the client area like the children do.
//
// Unskinned (no skin, or a section the skin lacks) it is the platform's panel.
#include <functional>
#include <memory>

#include "platform/framework/canvas.h"
#include "platform/framework/panel.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/panels/container.h"

namespace skincontrols {

class TsPanel : public TCustomPanel {
 public:
  explicit TsPanel(TComponent* owner);
  ~TsPanel() override;
  std::string_view ClassName() const override { return "TsPanel"; }

  TsCommonData& SkinData() { return *skin_data_; }
  // Called with the panel and the cache's canvas after the caption is written.
  std::function<void(TsPanel* sender, TCanvas& canvas)> OnPaint;

  void Loaded() override;
  // The section that BevelOuter gives.
  std::string_view DefaultSection() const;
  // BevelWidth for each bevel that is not bvNone, plus BorderWidth: the caption's inset.
  int BevelSpace() const;

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  bool PrepareCache();
  void WriteCaption(TCanvas& canvas);

  std::unique_ptr<TsCommonData> skin_data_;
  PaintedPlace painted_at_;
};

}  // namespace skincontrols
