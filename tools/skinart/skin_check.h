#pragma once
// The rules a finished skin must keep, checked on the options text and the master bitmap as the
// package carries them: what the catalogue reads (catalogue_needs.h), and the traps of the skin
// format that would otherwise pass silently (a missing STATES, a hot state without its HOT keys,
// negative values, duplicates, key colour outside frame corners, elements outside the master ...).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "tools/skinart/source_ini.h"

namespace skinart {

// One line per problem; empty when the skin keeps every rule.
std::vector<std::string> CheckSkin(std::string_view options, const base::Surface32& master);

// A key of a section, looked up along the PARENTCLASS chain as the loader does (a visited set
// stops cycles). Nothing when no section of the chain has it.
std::optional<std::string> FindInherited(const IniDocument& doc, std::string_view section, std::string_view key);

}  // namespace skinart
