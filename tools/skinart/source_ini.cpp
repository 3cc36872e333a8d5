/*
 * Turns INI text into an ordered list of sections, each holding its key and value pairs in file
 * order. ParseIni walks the text one trimmed line at a time. Find and Get then search the
 * resulting document linearly and return the first match. Get chains the section look-up into the
 * key look-up.
 */
#include "tools/skinart/source_ini.h"


namespace skinart {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  // An all-space line becomes an empty view, which the parser skips as blank.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

const std::string* IniSection::Find(std::string_view key) const {
  for (const auto& [k, v] : keys)
    if (k == key) return &v;
  return nullptr;
}

const IniSection* IniDocument::Find(std::string_view section) const {
  for (const auto& s : sections)
    if (s.name == section) return &s;
  return nullptr;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const IniSection* s = Find(section);
  if (!s) return std::nullopt;
  const std::string* v = s->Find(key);
  if (!v) return std::nullopt;
  return *v;
}

IniDocument ParseIni(std::string_view text) {
  IniDocument doc;
  int line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is still parsed; npos empties the rest, so the loop ends after
    // it.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_number;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      doc.sections.push_back({std::string(Trim(line.substr(1, line.size() - 2))), line_number, {}});
      continue;
    }
    const auto eq = line.find('=');
    // Lines without "=", and keys that come before the first header, are dropped silently.
    if (eq == std::string_view::npos || doc.sections.empty()) continue;
    doc.sections.back().keys.emplace_back(std::string(Trim(line.substr(0, eq))),
                                          std::string(Trim(line.substr(eq + 1))));
  }
  return doc;
}

}  // namespace skinart
