/*
 * Maps Win32 layout ids to XKB layout codes and finds the keyboard group that holds one. Three
 * parsers turn the server's descriptions into per-group lists: the comma list of the rules
 * property, the keymap's symbols name, and the group names matched by language. FindLayoutGroup
 * tries them in that order and returns the first index found below four.
 */
#include "platform/display/x11/keyboard_layouts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/base/case_fold.h"

namespace display::x11 {
namespace {

struct KnownLayout {
  std::string_view layout_id;
  std::string_view xkb_layout;
  std::string_view language;  // how XKB names the group
};

// Each Win32 id with its XKB code and the word that XKB group names begin with; the language
// column is read only when matching group names.
constexpr std::array<KnownLayout, 8> kKnownLayouts = {{
    {"00000419", "ru", "Russian"},
    {"00000409", "us", "English (US)"},
    {"00000809", "gb", "English (UK)"},
    {"00000407", "de", "German"},
    {"0000040C", "fr", "French"},
    {"00000422", "ua", "Ukrainian"},
    {"00000423", "by", "Belarusian"},
    {"00000410", "it", "Italian"},
}};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// "ru(phonetic)" -> "ru"
std::string_view WithoutVariant(std::string_view s) {
  const auto paren = s.find('(');
  return Trim(paren == std::string_view::npos ? s : s.substr(0, paren));
}

// Parts of a symbols name that are not keyboard layouts.
bool IsNonLayoutPart(std::string_view name) {
  // Empty names count as non-layout, so empty pieces between separators are skipped.
  return name == "pc" || name == "inet" || name == "srvr_ctrl" || name == "altwin" || name == "group" ||
         name == "compose" || name == "level3" || name == "keypad" || name == "capslock" || name == "ctrl" ||
         name == "terminate" || name == "";
}

// XKB has at most four groups, and every list here is cut there.
constexpr int kMaxGroups = 4;

}  // namespace

std::string XkbLayoutForLayoutId(std::string_view layout_id) {
  for (const auto& known : kKnownLayouts) {
    // Both sides are compared case-blind after trimming, so " 0000040c " finds "fr".
    if (base::EqualsIgnoringAsciiCase(known.layout_id, Trim(layout_id))) return std::string(known.xkb_layout);
  }
  return {};
}

std::vector<std::string> LayoutsFromRulesList(std::string_view layouts) {
  std::vector<std::string> out;
  // Example: "us,ru(phonetic),de" gives us, ru, de; "us,,ru" keeps an empty second group; a
  // trailing comma adds nothing.
  while (!layouts.empty() && int(out.size()) < kMaxGroups) {
    const auto comma = layouts.find(',');
    out.emplace_back(WithoutVariant(layouts.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    layouts.remove_prefix(comma + 1);
  }
  return out;
}

std::vector<std::string> LayoutsFromSymbolsName(std::string_view symbols) {
  std::vector<std::string> out;
  bool first_group_seen = false;
  while (!symbols.empty()) {
    // '+' and '|' both separate parts.
    const auto plus = symbols.find_first_of("+|");
    std::string_view part = symbols.substr(0, plus);
    symbols = plus == std::string_view::npos ? std::string_view{} : symbols.substr(plus + 1);
    int group = 1;
    const auto colon = part.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view number = Trim(part.substr(colon + 1));
      // A group suffix that is not one digit from 1 to 4 drops the whole part.
      if (number.size() != 1 || number[0] < '1' || number[0] > '0' + kMaxGroups) continue;
      group = number[0] - '0';
      part = part.substr(0, colon);
    }
    const std::string_view name = WithoutVariant(part);
    if (IsNonLayoutPart(name)) continue;
    if (colon == std::string_view::npos) {
      // Only the first layout part without ":N" becomes group 1; later unnumbered layouts are
      // ignored.
      if (first_group_seen) continue;
      first_group_seen = true;
    }
    // Growing fills skipped groups with empty strings: "pc+de:3" gives empty, empty, de. Trace
    // "pc+us+ru:2+inet(evdev)": pc and inet are dropped, us becomes group 1 and ru group 2.
    if (int(out.size()) < group) out.resize(std::size_t(group));
    // When two parts claim one group, the first keeps it.
    if (out[std::size_t(group - 1)].empty()) out[std::size_t(group - 1)] = std::string(name);
  }
  return out;
}

namespace {

std::optional<int> FindInList(std::string_view layout, const std::vector<std::string>& list) {
  for (std::size_t i = 0; i < list.size() && int(i) < kMaxGroups; ++i) {
    // The list index is the group number.
    if (base::EqualsIgnoringAsciiCase(list[i], layout)) return int(i);
  }
  return std::nullopt;
}

std::optional<int> FindInGroupNames(std::string_view layout, const std::vector<std::string>& group_names) {
  std::string_view language;
  for (const auto& known : kKnownLayouts) {
    // Looks up the language word for the layout; without a table entry the group names cannot
    // help.
    if (known.xkb_layout == layout) language = known.language;
  }
  if (language.empty()) return std::nullopt;
  for (std::size_t i = 0; i < group_names.size() && int(i) < kMaxGroups; ++i) {
    // "Russian" and its variants "Russian (phonetic)"; "English (US)" only as itself.
    const std::string_view name = group_names[i];
    // For "Russian", "Russian (phonetic)" matches as a variant, while "English (UK)" never matches
    // "English (US)", because the prefix must be the whole language followed by " (".
    const bool variant = name.size() > language.size() + 2 &&
                         base::EqualsIgnoringAsciiCase(name.substr(0, language.size()), language) &&
                         name.substr(language.size(), 2) == " (";
    if (base::EqualsIgnoringAsciiCase(name, language) || variant) return int(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> FindLayoutGroup(std::string_view layout, const std::vector<std::string>& symbols_layouts,
                                   const std::vector<std::string>& group_names,
                                   const std::vector<std::string>& rules_layouts) {
  // An empty layout means an unknown id, so nothing is searched.
  if (layout.empty()) return std::nullopt;
  if (auto group = FindInList(layout, symbols_layouts)) return group;
  if (auto group = FindInGroupNames(layout, group_names)) return group;
  return FindInList(layout, rules_layouts);
}

}  // namespace display::x11
