#pragma once
// TsGroupBox: a group box painted from a skin section ("GROUPBOX" unless the skin data names
// another). The frame is the section painted from the middle of the caption line down; the
// strip above it shows what lies behind the box, so it continues the parent's picture. A
// caption, when there is one, sits on CaptionSkin (empty: "TRANSPARENT") in that section's font
// colour, or the box's section's when the caption section takes its parent's font, or the
// box's own font colour with a custom font. (The caption's glyph and check box are not
// offered.)
//
// The look is composed in the skin data's cache; paints copy it and draw the windowless
// children over it. Children asking for their background always get the cache itself (at the client area's place):
// even with a plain section the box is not one colour, since the strip shows the parent.
//
// The client area is the platform's group box's, moved down by CaptionYOffset.
#include <memory>
#include <string>

#include "platform/framework/group_box.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/panels/container.h"
#include "skin/controls/panels/group_box_geometry.h"

namespace skincontrols {

class TsGroupBox : public TCustomGroupBox {
 public:
  explicit TsGroupBox(TComponent* owner);
  ~TsGroupBox() override;
  std::string_view ClassName() const override { return "TsGroupBox"; }

  TsCommonData& SkinData() { return *skin_data_; }
  void Loaded() override;
  void AdjustClientRect(RECT& rect) const override;

  TCaptionLayout CaptionLayout() const { return caption_layout_; }
  void SetCaptionLayout(TCaptionLayout value);
  int CaptionYOffset() const { return caption_y_offset_; }
  void SetCaptionYOffset(int value);
  const TsMargin& CaptionMargin() const { return caption_margin_; }
  void SetCaptionMargin(const TsMargin& value);
  int CaptionWidth() const { return caption_width_; }
  void SetCaptionWidth(int value);
  const std::string& CaptionSkin() const { return caption_skin_; }
  void SetCaptionSkin(const std::string& value);

  // The caption's geometry in the box's font as it stands.
  GroupBoxGeometry Geometry();

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  bool PrepareCache();
  void PaintCaption(const GroupBoxGeometry& g);
  void Changed();

  std::unique_ptr<TsCommonData> skin_data_;
  PaintedPlace painted_at_;
  TCaptionLayout caption_layout_ = TCaptionLayout::clTopLeft;
  int caption_y_offset_ = 0;
  TsMargin caption_margin_;
  int caption_width_ = 0;
  std::string caption_skin_;
};

}  // namespace skincontrols
