#pragma once
// Key look-ups with inheritance along "PARENTCLASS". The parent is followed by name, so it may
// come later in the file; a chain that returns to a section already visited stops there and
// the default applies.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "skin/data/ini_file.h"

namespace skindata {

class OptionsLookup {
 public:
  explicit OptionsLookup(const IniFile& ini) : ini_(ini) {}

  // A negative, non-integer or out-of-range value counts as missing; the result is capped
  // at `limit`.
  std::int32_t FindInteger(std::string_view section, std::string_view key, std::int32_t fallback,
                           std::int32_t limit = INT32_MAX) const;
  // "?" counts as missing.
  std::string FindString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // True exactly for "TRUE" or "1"; another found value is false; missing gives the default.
  bool FindBoolean(std::string_view section, std::string_view key, bool fallback) const;

  // Plain reads without inheritance.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return ini_.ReadString(section, key, fallback);
  }

  const IniFile& ini() const { return ini_; }

 private:
  // The first value of `key` along the parent chain that `accept` takes, or nullopt.
  template <typename Accept>
  std::optional<std::string_view> FindAlongChain(std::string_view section, std::string_view key,
                                                 Accept accept) const;

  const IniFile& ini_;
};

}  // namespace skindata
