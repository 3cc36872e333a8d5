#pragma once
// Which XKB group holds a Win32 keyboard layout. Kept free of Xlib so that the parsing of
// the server's layout descriptions can be tested without a server.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display::x11 {

// The XKB layout code ("ru", "us" ...) of a Win32 layout id such as "00000419"; empty when
// the id is not one this program knows.
std::string XkbLayoutForLayoutId(std::string_view layout_id);

// Layout codes per group from a comma-separated layout list ("us,ru" of _XKB_RULES_NAMES).
std::vector<std::string> LayoutsFromRulesList(std::string_view layouts);

// Layout codes per group from a keymap's symbols name such as "pc+us+ru:2+inet(evdev)":
// a part with ":N" is group N, the first other layout part is group 1. Variants in
// parentheses are dropped. Groups with no layout are empty strings.
std::vector<std::string> LayoutsFromSymbolsName(std::string_view symbols);

// The group whose layout is `layout`, trying the keymap's symbols name (what the keyboard
// really has), then the group names ("Russian" for "ru"), then the rules list (which
// setxkbmap does not always update).
std::optional<int> FindLayoutGroup(std::string_view layout, const std::vector<std::string>& symbols_layouts,
                                   const std::vector<std::string>& group_names,
                                   const std::vector<std::string>& rules_layouts);

}  // namespace display::x11
