#pragma once
// A small INI reader for the skin sources and for checking the options text the builder writes.
// Names are case-sensitive, sections and keys keep their file order, lines are trimmed, ";"
// starts a comment line and the first "=" splits a key from its value. Duplicates are kept so
// that a check can report them; look-ups find the first one, as the skin loader does.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skinart {

struct IniSection {
  std::string name;
  int line = 0;  // 1-based line of the "[NAME]" header
  std::vector<std::pair<std::string, std::string>> keys;

  const std::string* Find(std::string_view key) const;
};

struct IniDocument {
  std::vector<IniSection> sections;

  const IniSection* Find(std::string_view section) const;
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
};

std::string_view Trim(std::string_view text);
IniDocument ParseIni(std::string_view text);

}  // namespace skinart
