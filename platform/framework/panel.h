#pragma once
// TPanel: a container with a classic bevelled look and an optional caption.
//
// From the outside in: the outer bevel (BevelWidth pixels, raised or lowered), BorderWidth
// pixels of Color, the inner bevel, then the face filled with Color and the caption drawn on
// one line, vertically centred and placed by Alignment. Aligned children share what is left
// inside the bevels and the border.
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr TBevelCut bvNone = TBevelCut::bvNone;
inline constexpr TBevelCut bvLowered = TBevelCut::bvLowered;
inline constexpr TBevelCut bvRaised = TBevelCut::bvRaised;
inline constexpr TBevelCut bvSpace = TBevelCut::bvSpace;
using TPanelBevel = TBevelCut;

// Draws `width` one-pixel frames inside rect, top and left in top_color, bottom and right in
// bottom_color, and shrinks rect by them.
void Frame3D(HDC dc, RECT& rect, TColor top_color, TColor bottom_color, int width);

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* owner);
  std::string_view ClassName() const override { return "TCustomPanel"; }

  TPanelBevel BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TPanelBevel bevel);
  TPanelBevel BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TPanelBevel bevel);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int width);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);  // bsSingle adds a one-pixel window frame
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // Kept for painters that show the parent's background through the panel; the classic look
  // paints its face in Color either way.
  bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
  void SetParentBackground(bool value);

  void AdjustClientRect(RECT& rect) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void Dispatch(TMessage& message) override;

 private:
  TPanelBevel bevel_outer_ = bvRaised;
  TPanelBevel bevel_inner_ = bvNone;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TBorderStyle border_style_ = bsNone;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
  std::string_view ClassName() const override { return "TPanel"; }
};
