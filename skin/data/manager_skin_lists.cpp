// The controls that show the skin list: registered with the manager, told when the skin or the
// list changes, forgotten when they are freed.
#include <algorithm>
#include <vector>

#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"

namespace skindata {

void TsSkinManager::AddSkinListControl(TControl* control) {
  if (!control || std::find(skin_list_controls_.begin(), skin_list_controls_.end(), control) != skin_list_controls_.end())
    return;
  skin_list_controls_.push_back(control);
  FreeNotification(control);
  if (skin_list_controls_.size() == 1 && skin_list_.SkinList.empty())
    skin_list_.UpdateData(internal_skins_, FullSkinDirectory());
}

void TsSkinManager::RemoveSkinListControl(TControl* control) {
  const auto it = std::find(skin_list_controls_.begin(), skin_list_controls_.end(), control);
  if (it == skin_list_controls_.end()) return;
  skin_list_controls_.erase(it);
  if (control != active_graph_control_) RemoveFreeNotification(control);
}

void TsSkinManager::SendToSkinLists(WORD code, bool post_to_windows) {
  // A copy: a receiver may unregister itself or another control.
  const std::vector<TControl*> controls = skin_list_controls_;
  for (TControl* c : controls) {
    if (std::find(skin_list_controls_.begin(), skin_list_controls_.end(), c) == skin_list_controls_.end()) continue;
    auto* windowed = c->IsWindowed() ? static_cast<TWinControl*>(c) : nullptr;
    if (post_to_windows && windowed && windowed->HandleAllocated())
      PostMessage(windowed->Handle(), SM_ALPHACMD, AcHi(code), reinterpret_cast<LPARAM>(this));
    else
      SendAMessage(c, code, reinterpret_cast<LPARAM>(this));
  }
}

}  // namespace skindata
