#pragma once
// The per-window record of a control class: created with the window, found by handle,
// destroyed with WM_NCDESTROY. Handles carry a generation, so a record is never found
// through the handle of a window that is gone.
#include <memory>
#include <unordered_map>

#include "platform/user/types.h"

namespace controls {

template <typename State>
class WindowStates {
 public:
  State* Find(HWND hwnd) const {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& Create(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  void Destroy(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

}  // namespace controls
