#pragma once
// TsMemo: the framework's memo in the skin's colours. The native memo paints its text, caret
// and selection; before each paint the control takes the section's colours (the hot state
// while focused), so the native painting is in the skin's look. The frame and the scroll bars
// belong to the scroll handler attached through scroll_link.h; while none is attached the memo
// paints the section's border over its own frame and leaves the native scroll bar as it is.
// The colours the memo had before the skin are given back when the skin goes.
#include <memory>

#include "platform/framework/memo.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/text/own_colours.h"
#include "skin/controls/text/scroll_link.h"
#include "skin/paint/item_background.h"

namespace skincontrols {

class TsMemo : public TMemo {
 public:
  explicit TsMemo(TComponent* owner);
  ~TsMemo() override;
  std::string_view ClassName() const override { return "TsMemo"; }

  TsScrollWndData& SkinData() { return *skin_data_; }
  unsigned DisabledKind = paint::dkBlended;
  // EM_SCROLLCARET and WM_VSCROLL reached the memo.
  TNotifyEvent OnScrollCaret;
  TNotifyEvent OnVScroll;

  void Loaded() override;
  // Whether a scroll handler holds the window now.
  bool HasScrollHandler() const { return scroll_handler_ != nullptr; }

 protected:
  // A new window takes the handler; a window going takes it down first.
  void CreateHandleDone() override;
  void DestroyWnd() override;

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  void OnAlphaCommand(TMessage& message, const TNextWindowProc& next);
  // The section's colours of the current state, unless custom; true when they changed.
  bool TakeStateColours();
  // Attaches (or keeps) the scroll handler while skinned, drops it otherwise.
  void RefreshScrolls();
  void PaintOwnFrame();
  void RedrawFrame();

  std::unique_ptr<TsScrollWndData> skin_data_;
  std::unique_ptr<TacScrollHandlerLink> scroll_handler_;
};

}  // namespace skincontrols
