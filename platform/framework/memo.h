#pragma once
// TMemo: a multi-line edit whose Lines are the logical lines of its text (split at CR LF, LF or
// CR; word wrapping does not make lines). Lines.Text is the control's text as it stands, and
// setting it sets the text exactly; the other TStrings operations rebuild the text with CR LF
// between the lines.
#include <memory>

#include "platform/framework/edit.h"

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
inline constexpr TScrollStyle ssNone = TScrollStyle::ssNone;
inline constexpr TScrollStyle ssHorizontal = TScrollStyle::ssHorizontal;
inline constexpr TScrollStyle ssVertical = TScrollStyle::ssVertical;
inline constexpr TScrollStyle ssBoth = TScrollStyle::ssBoth;

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  std::string_view ClassName() const override { return "TMemo"; }

  TStrings& Lines();
  const TStrings& Lines() const;

  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle style);
  // On by default: long lines wrap at the right edge instead of scrolling sideways.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool want);

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  class MemoLines;
  std::unique_ptr<MemoLines> lines_;
  TScrollStyle scroll_bars_ = ssNone;
  bool word_wrap_ = true;
  bool want_returns_ = true;
};
