// The registry of device contexts given out for windows (GetDC, GetDCEx, GetWindowDC,
// BeginPaint) and for the screen: which window each one draws, so that releasing it presents
// what was drawn and destroying a window takes back the DCs it still holds.
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/user/internal.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

// NULL window: a screen DC.
std::map<HDC, HWND>& Registry() { return user::SessionRecord<std::map<HDC, HWND>, struct WindowDcsTag>(); }

}  // namespace

void RegisterWindowDC(HDC dc, HWND hwnd) {
  if (dc) Registry()[dc] = hwnd;
}

bool UnregisterWindowDC(HDC dc, HWND* owner) {
  auto it = Registry().find(dc);
  if (it == Registry().end()) return false;
  *owner = it->second;
  Registry().erase(it);
  return true;
}

void ReleaseWindowDCsOf(HWND hwnd) {
  std::erase_if(Registry(), [hwnd](const auto& entry) {
    if (entry.second != hwnd) return false;
    gdi::ReleaseSurfaceDC(entry.first);
    return true;
  });
}

}  // namespace user::internal
