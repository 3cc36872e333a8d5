/*
 * Resolves keys of an INI file through PARENTCLASS inheritance. The constructor builds, once, a
 * list of sections to search for every section index. Each Find* method walks that list through
 * FindAlongChain, with its own test of which value counts as present. Each chain starts from the
 * first section carrying the index's name, so repeated sections share the first one's chain.
 * ReadInteger and ReadString ask the file directly, and only a reference to the file is kept, so
 * the IniFile must outlive the lookup.
 */
#include "skin/data/options_lookup.h"

#include <algorithm>
#include <vector>

namespace skindata {

OptionsLookup::OptionsLookup(const IniFile& ini) : ini_(ini), chains_(ini.sections().size()) {
  // Parents are followed by name, the first section of a name answering; a chain that comes
  // back to a section it has visited ends there.
  for (std::size_t i = 0; i < chains_.size(); ++i) {
    auto& chain = chains_[i];
    const IniFile::Section* s = ini.FindSection(ini.sections()[i].name);
    // The search stops a cycle: for A naming B and B naming A, A's chain is [A, B] and B's is [B,
    // A].
    while (s != nullptr && std::find(chain.begin(), chain.end(), s) == chain.end()) {
      chain.push_back(s);
      const auto parent = s->Find("PARENTCLASS");
      // An empty parent or "?" ends the chain just as a missing PARENTCLASS does.
      if (!parent || parent->empty() || *parent == "?") break;
      s = ini.FindSection(*parent);
    }
  }
}

template <typename Accept>
std::optional<std::string_view> OptionsLookup::FindAlongChain(SectionIndex index, std::string_view key,
                                                              Accept accept) const {
  if (index < 0 || std::size_t(index) >= chains_.size()) return std::nullopt;
  for (const IniFile::Section* s : chains_[std::size_t(index)])
    if (const auto value = s->Find(key); value && accept(*value)) return value;
  return std::nullopt;
}

std::int32_t OptionsLookup::FindInteger(SectionIndex section, std::string_view key,
                                        std::int32_t fallback, std::int32_t limit) const {
  std::int32_t value = fallback;
  // The lambda stores only an accepted value. With "-3" in the section and "12" in its parent, the
  // first is skipped and 12 is kept; a limit of 10 then gives 10. The fallback is capped too.
  FindAlongChain(section, key, [&value](std::string_view v) {
    const auto n = ParseIniInteger(v);
    if (!n || *n < 0) return false;
    value = *n;
    return true;
  });
  return std::min(value, limit);
}

std::string OptionsLookup::FindString(SectionIndex section, std::string_view key,
                                      std::string_view fallback) const {
  const auto found = FindAlongChain(section, key, [](std::string_view v) { return v != "?"; });
  return std::string(found ? *found : fallback);
}

bool OptionsLookup::FindBoolean(SectionIndex section, std::string_view key, bool fallback) const {
  const auto found = FindAlongChain(section, key, [](std::string_view v) { return v != "?"; });
  if (!found) return fallback;
  return *found == "TRUE" || *found == "1";
}

std::int32_t OptionsLookup::ReadInteger(std::string_view section, std::string_view key,
                                        std::int32_t fallback) const {
  const auto value = ini_.Find(section, key);
  // A present but non-integer value gives the fallback, as a missing one does.
  const auto n = value ? ParseIniInteger(*value) : std::nullopt;
  return n ? *n : fallback;
}

}  // namespace skindata
