/*
 * Makes a multi-line edit whose window styles come from its scroll-bar, word-wrap and want-returns
 * fields, and whose Lines object stores no lines of its own. Each read of Lines splits the
 * control's current text; each change splits it, edits the vector and joins it back with CR LF
 * before writing the whole text through SetControlText. That method brackets the write with
 * Changing and Changed.
 */
#include "platform/framework/memo.h"

#include <string>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/user/user.h"

// The memo's lines, read from and written to the control's text on every call.
class TMemo::MemoLines : public TStrings {
 public:
  // The memo owns this object through lines_, so the reference cannot outlive the memo.
  explicit MemoLines(TMemo& memo) : memo_(memo) {}

  // The whole text is split on every call, so a loop of Count and Get splits it again on each
  // step.
  int Count() const override { return int(Split().size()); }
  std::string Get(int index) const override {
    const std::vector<std::string> lines = Split();
    CheckIndex(index, int(lines.size()));
    return lines[std::size_t(index)];
  }
  void Put(int index, const std::string& text) override {
    std::vector<std::string> lines = Split();
    CheckIndex(index, int(lines.size()));
    lines[std::size_t(index)] = text;
    Join(lines);
  }
  void Insert(int index, const std::string& text) override {
    std::vector<std::string> lines = Split();
    // The bound is one past the count, so appending after the last line passes the check: with 3
    // lines, index 3 is allowed.
    CheckIndex(index, int(lines.size()) + 1);
    lines.insert(lines.begin() + index, text);
    Join(lines);
  }
  void Delete(int index) override {
    std::vector<std::string> lines = Split();
    CheckIndex(index, int(lines.size()));
    lines.erase(lines.begin() + index);
    Join(lines);
  }
  // Clear and SetText write the text directly, without split and join, so SetText keeps the
  // caller's line breaks as given.
  void Clear() override { SetControlText({}); }
  std::string Text() const override { return memo_.Text(); }
  void SetText(std::string_view text) override { SetControlText(std::string(text)); }

 protected:
  // WM_SETREDRAW FALSE stops repainting during an update. When the update ends, redraw is switched
  // back on and Invalidate repaints what changed meanwhile. Nothing is sent before the window
  // exists.
  void SetUpdateState(bool updating) override {
    if (memo_.HandleAllocated()) {
      SendMessage(memo_.Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
      if (!updating) memo_.Invalidate();
    }
  }

 private:
  std::vector<std::string> Split() const {
    TStringList list;
    list.TStrings::SetText(memo_.Text());
    std::vector<std::string> lines;
    lines.reserve(std::size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
  }
  // Separators go only between lines: {"a", "b"} becomes "a\r\nb".
  void Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += "\r\n";
      text += lines[i];
    }
    SetControlText(text);
  }
  void SetControlText(const std::string& text) {
    Changing();
    memo_.SetText(text);
    Changed();
  }

  TMemo& memo_;
};

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), lines_(std::make_unique<MemoLines>(*this)) {
  SetBounds(Left(), Top(), 185, 89);
}

TMemo::~TMemo() = default;

// Word wrap removes ES_AUTOHSCROLL, so long lines wrap at the edge instead of scrolling sideways.
void TMemo::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (want_returns_) params.Style |= ES_WANTRETURN;
  if (word_wrap_) params.Style &= ~ES_AUTOHSCROLL;
  if (scroll_bars_ == ssVertical || scroll_bars_ == ssBoth) params.Style |= WS_VSCROLL;
  if (scroll_bars_ == ssHorizontal || scroll_bars_ == ssBoth) params.Style |= WS_HSCROLL;
}

// These are creation styles read in CreateParams, so each setter recreates the window to apply
// them.
void TMemo::SetScrollBars(TScrollStyle style) {
  if (style == scroll_bars_) return;
  scroll_bars_ = style;
  RecreateWnd();
}

void TMemo::SetWordWrap(bool wrap) {
  if (wrap == word_wrap_) return;
  word_wrap_ = wrap;
  RecreateWnd();
}

void TMemo::SetWantReturns(bool want) {
  if (want == want_returns_) return;
  want_returns_ = want;
  RecreateWnd();
}

TStrings& TMemo::Lines() { return *lines_; }
const TStrings& TMemo::Lines() const { return *lines_; }
