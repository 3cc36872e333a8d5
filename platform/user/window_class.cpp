// Window classes: registered by name for the life of the process.
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/user/internal.h"
#include "platform/user/window.h"

namespace user::internal {

// The class registry is a function-local static, so it lives for the whole process; classes are
// held by shared pointer, and windows keep the same object in their cls field.
std::map<std::string, std::shared_ptr<const WindowClass>>& Classes() {
  static std::map<std::string, std::shared_ptr<const WindowClass>> classes;
  return classes;
}

// A null name finds nothing; the result shares ownership with the registry entry.
std::shared_ptr<const WindowClass> FindClass(const char* name) {
  if (!name) return nullptr;
  auto& classes = Classes();
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

namespace {

// Atoms count up from 0xC000 (first registration 0xC000, second 0xC001); from 0xFFFF on, every
// registration gets 0xFFFF.
ATOM NextAtom() {
  static ATOM atom = 0xC000;
  return atom == 0xFFFF ? atom : atom++;
}

ATOM Register(const char* name, UINT style, WNDPROC proc, int wnd_extra, HCURSOR cursor, HICON icon,
              HBRUSH background) {
  // Refuses a null or empty name, a null procedure and window extra bytes outside 0 to 4096; a
  // name already registered keeps its first class and answers 0.
  if (!name || !*name || !proc || wnd_extra < 0 || wnd_extra > 4096) return 0;
  auto& classes = Classes();
  if (classes.count(name)) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = name;
  cls->style = style;
  cls->proc = proc;
  cls->wnd_extra = wnd_extra;
  cls->cursor = cursor;
  cls->icon = icon;
  cls->background = background;
  classes.emplace(name, std::move(cls));
  return NextAtom();
}

}  // namespace
}  // namespace user::internal

using namespace user::internal;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  return Register(wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hCursor, wc->hIcon,
                  wc->hbrBackground);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  // A cbSize other than sizeof(WNDCLASSEX) is refused.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return Register(wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hCursor, wc->hIcon,
                  wc->hbrBackground);
}

// The instance is ignored; the class stays while any live window holds the same class object.
BOOL UnregisterClass(const char* class_name, HINSTANCE) {
  if (!class_name) return FALSE;
  auto& classes = Classes();
  auto it = classes.find(class_name);
  if (it == classes.end()) return FALSE;
  // A class in use by a live window stays.
  for (HWND h : AllWindows())
    if (Get(h)->cls == it->second) return FALSE;
  classes.erase(it);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* class_name, WNDCLASS* wc) {
  auto cls = FindClass(class_name);
  if (!cls || !wc) return FALSE;
  *wc = WNDCLASS{};
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbWndExtra = cls->wnd_extra;
  wc->hCursor = cls->cursor;
  wc->hIcon = cls->icon;
  wc->hbrBackground = cls->background;
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = Get(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  // Copies bytes without regard to character boundaries: name "Button" with size 4 gives "But" and
  // 3.
  const std::size_t n = std::min(w->cls->name.size(), std::size_t(size - 1));
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = 0;
  return int(n);
}

DWORD GetClassLong(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  constexpr int GCL_STYLE = -26;
  // Only GCL_STYLE is answered; every other index gives 0.
  return index == GCL_STYLE ? w->cls->style : 0;
}
