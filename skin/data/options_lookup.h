#pragma once
// Key look-ups with inheritance along "PARENTCLASS". The parent is followed by name, so it may
// come later in the file; a chain that returns to a section already visited stops there and
// the default applies.
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/ini_file.h"

namespace skindata {

class OptionsLookup {
 public:
  explicit OptionsLookup(const IniFile& ini);

  // A section is named, or given by its index in the file (the first section of its name
  // answers for repeats); loops over all sections pass indexes and skip the name look-up.
  using SectionIndex = int;
  SectionIndex IndexOf(std::string_view section) const { return ini_.FindSectionIndex(section); }

  // A negative, non-integer or out-of-range value counts as missing; the result is capped
  // at `limit`.
  std::int32_t FindInteger(SectionIndex section, std::string_view key, std::int32_t fallback,
                           std::int32_t limit = INT32_MAX) const;
  std::int32_t FindInteger(std::string_view section, std::string_view key, std::int32_t fallback,
                           std::int32_t limit = INT32_MAX) const {
    return FindInteger(IndexOf(section), key, fallback, limit);
  }
  // "?" counts as missing.
  std::string FindString(SectionIndex section, std::string_view key, std::string_view fallback) const;
  std::string FindString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return FindString(IndexOf(section), key, fallback);
  }
  // True exactly for "TRUE" or "1"; another found value is false; missing gives the default.
  bool FindBoolean(SectionIndex section, std::string_view key, bool fallback) const;
  bool FindBoolean(std::string_view section, std::string_view key, bool fallback) const {
    return FindBoolean(IndexOf(section), key, fallback);
  }

  // Plain reads without inheritance.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return ini_.ReadString(section, key, fallback);
  }

  const IniFile& ini() const { return ini_; }
  // The section and its parents in look-up order, each once; empty for an unknown index.
  std::span<const IniFile::Section* const> Chain(SectionIndex section) const {
    if (section < 0 || std::size_t(section) >= chains_.size()) return {};
    return chains_[std::size_t(section)];
  }

 private:
  // The first value of `key` along the parent chain that `accept` takes, or nullopt.
  template <typename Accept>
  std::optional<std::string_view> FindAlongChain(SectionIndex section, std::string_view key,
                                                 Accept accept) const;

  const IniFile& ini_;
  // Per section: the section and its parents in look-up order, each at most once.
  std::vector<std::vector<const IniFile::Section*>> chains_;
};

}  // namespace skindata
