#pragma once
// TsLabel: the platform's label with its text colour taken from the skin. Windowless, painted
// by its parent; Transparent from the start, so a skinned parent's background shows through.
//
// Colour: with UseSkinColor and an announced skin, the normal-state font colour of the section
// the label sits on: the label asks itself AC_GETFONTINDEX; one with its own section answers
// with it, one without passes the question to its parent, and skinned parents pass it up while
// their section takes its parent's font. Without an answer, the palette's label text colour
// when the parent is skinned; on an unskinned parent (which paints the platform's colours, not
// the skin's) the label keeps Font.Color. A disabled label's colour is mixed with its parent's
// colour. Otherwise Font.Color.
//
// SkinSection, when it names a section of the skin, is painted under the text over the parent's
// background at the label's place. Where that section (or, without one, the section the text
// colour comes from) has a glow size in its normal state, the text gets a glow of that size in
// the state's glow colour.
//
// The section index is resolved at every paint (the skin may have changed in between). WM_PRINT
// with a DC paints as WM_PAINT does.
#include <string>
#include <string_view>

#include "platform/framework/label.h"
#include "skin/data/skin_manager.h"
#include "skin/paint/item_text.h"

namespace skincontrols {

class TsCustomLabel : public TCustomLabel {
 public:
  explicit TsCustomLabel(TComponent* owner);
  std::string_view ClassName() const override { return "TsCustomLabel"; }

  const std::string& SkinSection() const { return skin_section_; }
  // Upper-cased; repaints.
  void SetSkinSection(std::string_view section);
  skindata::TsSkinManager* SkinManager() const { return skin_manager_; }
  void SetSkinManager(skindata::TsSkinManager* manager);
  bool UseSkinColor() const { return use_skin_color_; }
  void SetUseSkinColor(bool value);

  // The manager in force: the chosen one, else the default one (nullptr when none).
  skindata::TsSkinManager* Manager() const;
  // The colour the text is drawn in now, resolved (0x00BBGGRR, never a system colour).
  TColor TextColor();

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void Paint() override;
  void DoDrawText(HDC dc, RECT& rect, UINT flags) override;
  void Dispatch(TMessage& message) override;

 private:
  // The index of SkinSection in the skin in force, -1 when none.
  int ResolveSection() const;
  bool SkinColoured() const;
  // The skin's colour for the text; false when the label keeps Font.Color.
  bool SkinTextColour(TColor& colour);
  void PaintSection(int index);
  void PaintGlow(HDC dc, const RECT& rect, UINT flags, const std::string& text);

  std::string skin_section_;
  skindata::TsSkinManager* skin_manager_ = nullptr;
  bool use_skin_color_ = true;
  int skin_index_ = -1;  // resolved during a paint, -1 otherwise
  paint::GlowMaskCache glow_cache_;
};

class TsLabel : public TsCustomLabel {
 public:
  explicit TsLabel(TComponent* owner) : TsCustomLabel(owner) {}
  std::string_view ClassName() const override { return "TsLabel"; }
};

}  // namespace skincontrols
