#pragma once
// TsEdit: the framework's edit with the skin's frame, background and text. The native edit
// keeps the editing (caret, selection, keys, input): while it is focused and enabled it paints
// its client area itself, in the section's colours that the skin data gives the control;
// otherwise the whole window, frame included, is copied from a cache that the skin paints with
// the text in it (EDIT section, the hot state while focused). Without a skin in force it is the
// plain edit.
#include <memory>
#include <string>

#include "platform/framework/edit.h"
#include "skin/controls/common/common_data.h"
#include "skin/paint/item_background.h"

namespace skincontrols {

// The frame of an edit in pixels per side: (1 with a border) * (Ctl3D + 1), plus 1 for each of
// the outer and inner bevels that is not bvNone when a bevel kind is set.
int EditBorderWidth(const TWinControl& control, bool bordered);

// Where the cache's text goes: inset a = 0 without a border, else Ctl3D + bevels + 1; the
// rectangle (a + s, a + s, width - a - s, height - a) with s = 1 for a border.
RECT EditTextRect(const TWinControl& control, bool bordered);

// The text the edit shows: one mask character per code point when `mask` is set, "*" shown as
// U+25CF (a black circle).
std::string EditDisplayText(const std::string& text, char32_t mask);

class TsEdit : public TEdit {
 public:
  explicit TsEdit(TComponent* owner);
  ~TsEdit() override;
  std::string_view ClassName() const override { return "TsEdit"; }

  TsCommonData& SkinData() { return *skin_data_; }
  // paint::dkBlended and / or paint::dkGrayed, applied to the cache while disabled.
  unsigned DisabledKind = paint::dkBlended;

  void Loaded() override;
  // Paints the cache at the window's size; false (and the skin data updating) while the
  // parent's background is not ready, or without a skin.
  bool PrepareCache();

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  bool OnAlphaCommand(TMessage& message, const TNextWindowProc& next);
  void PaintSkinned(TMessage& message);
  void PaintFrame();
  bool CacheReady();
  void Changed();
  bool NativePaints();

  std::unique_ptr<TsCommonData> skin_data_;
};

}  // namespace skincontrols
