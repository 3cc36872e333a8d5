/*
 * Finds which XKB keyboard group holds a Win32 layout id and locks the core keyboard to that
 * group. LockLayoutGroup gathers three descriptions of the configured groups from the server and
 * hands them to FindLayoutGroup, which picks the group. Two come from XkbGetNames: the keymap's
 * symbols name and the group names. The third is the layout field of the root window's
 * _XKB_RULES_NAMES.
 */
#include "platform/display/x11/xlib.h"  // first: see there

#include "platform/display/x11/keyboard_layout_switch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/x11/keyboard_layouts.h"

namespace display::x11 {
namespace {

// Empty for None or when the server gives no name; the Xlib copy is freed here.
std::string AtomText(::Display* display, Atom atom) {
  if (atom == None) return {};
  char* name = XGetAtomName(display, atom);
  if (name == nullptr) return {};
  std::string text(name);
  XFree(name);
  return text;
}

// The layout list ("us,ru") of the root window's _XKB_RULES_NAMES: rules, model, layout,
// variant, options as NUL-separated strings.
std::vector<std::string> RulesLayouts(const Connection& connection) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // Reads at most 1024 32-bit units of the STRING property; a missing property or a failed request
  // gives no layouts.
  if (XGetWindowProperty(connection.get(), connection.root(), connection.atom(AtomName::kXkbRulesNames), 0, 1024,
                         False, XA_STRING, &type, &format, &count, &remaining, &data) != Success ||
      data == nullptr) {
    return {};
  }
  const std::string bytes(reinterpret_cast<const char*>(data), count);
  XFree(data);
  if (format != 8) return {};
  std::size_t start = 0;
  // Skips the rules and model fields so that start lands on the layout field; fewer than two NULs
  // means no layouts.
  for (int field = 0; field < 2; ++field) {
    start = bytes.find('\0', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const std::size_t end = bytes.find('\0', start);
  // With no closing NUL the layout field runs to the end of the data.
  return LayoutsFromRulesList(std::string_view(bytes).substr(start, end == std::string::npos ? end : end - start));
}

struct KeyboardDeleter {
  void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};

}  // namespace

bool LockLayoutGroup(const Connection& connection, std::string_view layout_id) {
  const std::string layout = XkbLayoutForLayoutId(layout_id);
  if (layout.empty()) return false;
  ::Display* display = connection.get();
  std::vector<std::string> symbols_layouts;
  std::vector<std::string> group_names;
  std::unique_ptr<XkbDescRec, KeyboardDeleter> keyboard(XkbAllocKeyboard());
  // When the keyboard description cannot be read, both lists stay empty and the search falls back
  // on the rules list alone.
  if (keyboard && XkbGetNames(display, XkbSymbolsNameMask | XkbGroupNamesMask, keyboard.get()) == Success &&
      keyboard->names != nullptr) {
    symbols_layouts = LayoutsFromSymbolsName(AtomText(display, keyboard->names->symbols));
    for (int group = 0; group < XkbNumKbdGroups; ++group) {
      group_names.push_back(AtomText(display, keyboard->names->groups[group]));
    }
  }
  const auto group = FindLayoutGroup(layout, symbols_layouts, group_names, RulesLayouts(connection));
  if (!group) return false;
  XkbLockGroup(display, XkbUseCoreKbd, unsigned(*group));
  // Flushes the lock to the server before reporting success.
  XSync(display, False);
  return true;
}

}  // namespace display::x11
