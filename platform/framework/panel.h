#pragma once
// TPanel: a container with a classic bevelled look and an optional caption.
//
// From the outside in: the outer bevel (BevelWidth pixels, raised or lowered), BorderWidth
// pixels of Color, the inner bevel, then the face filled with Color and, with ShowCaption, the
// caption drawn on one line, placed by Alignment across and VerticalAlignment down. The panel
// keeps all of it inside its client area (its window has no frame of its own unless
// BorderStyle is bsSingle), and aligned children share what is left inside.
//
// BorderWidth, BevelInner, BevelOuter and BevelWidth are the windowed control's own
// properties; a panel starts with a raised outer bevel and no inner one, and draws them
// whatever BevelKind says.
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"

using TPanelBevel = TBevelCut;

enum class TVerticalAlignment : std::uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };
inline constexpr TVerticalAlignment taAlignTop = TVerticalAlignment::taAlignTop;
inline constexpr TVerticalAlignment taAlignBottom = TVerticalAlignment::taAlignBottom;
inline constexpr TVerticalAlignment taVerticalCenter = TVerticalAlignment::taVerticalCenter;

// Draws `width` one-pixel frames inside rect, top and left in top_color, bottom and right in
// bottom_color, and shrinks rect by them.
void Frame3D(HDC dc, RECT& rect, TColor top_color, TColor bottom_color, int width);

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* owner);
  std::string_view ClassName() const override { return "TCustomPanel"; }

  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);  // bsSingle adds a one-pixel window frame
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TVerticalAlignment VerticalAlignment() const { return vertical_alignment_; }
  void SetVerticalAlignment(TVerticalAlignment alignment);
  // Off: the caption is kept (and read by painters) but not drawn.
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool value);
  // Kept for painters that show the parent's background through the panel; the classic look
  // paints its face in Color either way.
  bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
  void SetParentBackground(bool value);

  void AdjustClientRect(RECT& rect) const override;
  // The DrawText flags of the caption (alignment across and down, one line).
  UINT CaptionFlags() const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void Dispatch(TMessage& message) override;
  bool BordersInFrame() const override { return false; }

 private:
  TBorderStyle border_style_ = bsNone;
  TAlignment alignment_ = taCenter;
  TVerticalAlignment vertical_alignment_ = taVerticalCenter;
  bool show_caption_ = true;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
  std::string_view ClassName() const override { return "TPanel"; }
};
