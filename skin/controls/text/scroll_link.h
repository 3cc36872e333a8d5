#pragma once
// Where the skinned text controls and the tree take the skinned frame and scroll bars of their
// windows. The scroll handlers sit above the controls (they subclass a control's window and
// read its skin data), so the controls cannot make them: the handlers' side registers one
// attacher, and each control calls AttachScrollHandler at the one place where it needs its
// handler (the memo and the tree when loaded and on a new skin, the combo box when its list
// is first shown). Without an attacher registered nothing is attached and the controls paint
// their frames themselves.
#include <functional>
#include <memory>

#include "platform/user/types.h"

namespace skincontrols {

class TsCommonData;

// Which handler a window takes: an edit-like window (memo), a tree, a drop-down list.
enum class TScrollHandlerKind { shEdit, shTree, shList };

// An attached handler; destroying it detaches the handler and gives the window back its own
// procedure and frame.
class TacScrollHandlerLink {
 public:
  virtual ~TacScrollHandlerLink() = default;
};

// hwnd: the window taken over; data: the skin data of the control that owns the window (the
// memo's or the tree's own; for a drop-down list its combo box's, whose manager the list is
// painted with, in the section "EDIT").
using TScrollAttacher = std::function<std::unique_ptr<TacScrollHandlerLink>(TScrollHandlerKind kind, HWND hwnd,
                                                                            TsCommonData* data)>;

// Replaces the registered attacher (an empty one removes it).
void SetScrollAttacher(TScrollAttacher attacher);
bool HaveScrollAttacher();
// nullptr when no attacher is registered, the window is not valid, or the attacher declines.
std::unique_ptr<TacScrollHandlerLink> AttachScrollHandler(TScrollHandlerKind kind, HWND hwnd, TsCommonData* data);

}  // namespace skincontrols
