#include "skin/data/options_lookup.h"

#include <algorithm>
#include <vector>

namespace skindata {

template <typename Accept>
std::optional<std::string_view> OptionsLookup::FindAlongChain(std::string_view section,
                                                              std::string_view key,
                                                              Accept accept) const {
  std::vector<std::string_view> visited;
  std::string_view current = section;
  while (true) {
    visited.push_back(current);
    const IniFile::Section* s = ini_.FindSection(current);
    if (s == nullptr) return std::nullopt;
    if (const auto value = s->Find(key); value && accept(*value)) return value;
    const auto parent = s->Find("PARENTCLASS");
    if (!parent || parent->empty() || *parent == "?") return std::nullopt;
    if (std::find(visited.begin(), visited.end(), *parent) != visited.end()) return std::nullopt;
    current = *parent;
  }
}

std::int32_t OptionsLookup::FindInteger(std::string_view section, std::string_view key,
                                        std::int32_t fallback, std::int32_t limit) const {
  const auto found = FindAlongChain(section, key, [](std::string_view v) {
    const auto n = ParseIniInteger(v);
    return n && *n >= 0;
  });
  const std::int32_t value = found ? *ParseIniInteger(*found) : fallback;
  return std::min(value, limit);
}

std::string OptionsLookup::FindString(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
  const auto found = FindAlongChain(section, key, [](std::string_view v) { return v != "?"; });
  return std::string(found ? *found : fallback);
}

bool OptionsLookup::FindBoolean(std::string_view section, std::string_view key, bool fallback) const {
  const auto found = FindAlongChain(section, key, [](std::string_view v) { return v != "?"; });
  if (!found) return fallback;
  return *found == "TRUE" || *found == "1";
}

std::int32_t OptionsLookup::ReadInteger(std::string_view section, std::string_view key,
                                        std::int32_t fallback) const {
  const auto value = ini_.Find(section, key);
  const auto n = value ? ParseIniInteger(*value) : std::nullopt;
  return n ? *n : fallback;
}

}  // namespace skindata
