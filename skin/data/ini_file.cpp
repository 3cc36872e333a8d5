/*
 * Parses the options text into sections of key/value views over the IniFile's own heap copy of the
 * text, plus a map from each section name to its first occurrence. Section::Find, FindSection and
 * Find answer look-ups by name. ParseIniInteger and ParseIniReal turn value strings into numbers.
 */
#include "skin/data/ini_file.h"

#include <charconv>
#include <cstdint>

namespace skindata {
namespace {

std::string_view Trim(std::string_view s) {
  // NUL counts as whitespace, so NUL padding in the text is trimmed too.
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0'; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::string_view> IniFile::Section::Find(std::string_view key) const {
  // Most keys differ in length or first letter; only the rest go to a full compare.
  if (key.empty()) {
    for (const Key& k : keys)
      if (k.name.empty()) return k.value;
    return std::nullopt;
  }
  for (const Key& k : keys)
    if (k.name.size() == key.size() && k.name.front() == key.front() && k.name == key) return k.value;
  return std::nullopt;
}

IniFile IniFile::Parse(std::string_view source) {
  IniFile ini;
  // Every view taken below points into this copy, and the heap allocation keeps them valid when
  // the IniFile is moved.
  ini.text_ = std::make_unique<const std::string>(source);
  const std::string_view text = *ini.text_;
  // Only a size hint. current is retaken from back() after each push_back, so growth never leaves
  // it pointing at freed storage.
  ini.sections_.reserve(64);
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // A "\r\n" pair ends one line; a lone '\r' or '\n' also ends a line.
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    // Blank lines and lines starting with ';' are skipped, but a ';' later in a line stays part of
    // the value.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      // The name is trimmed inside the brackets, so "[ EDIT ]" names EDIT.
      ini.sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
      ini.sections_.back().keys.reserve(16);
      current = &ini.sections_.back();
      // try_emplace keeps the first index for a repeated name, so look-ups find the first section
      // while sections() lists both.
      ini.first_section_.try_emplace(current->name, ini.sections_.size() - 1);
      continue;
    }
    const std::size_t eq = line.find('=');
    // Keys before any section header, and lines with no '=', are dropped.
    if (current == nullptr || eq == std::string_view::npos) continue;
    // The split is at the first '=', so a value may itself contain '='.
    current->keys.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
  }
  return ini;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const int index = FindSectionIndex(name);
  return index < 0 ? nullptr : &sections_[std::size_t(index)];
}

int IniFile::FindSectionIndex(std::string_view name) const {
  const auto it = first_section_.find(name);
  return it == first_section_.end() ? -1 : int(it->second);
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s ? s->Find(key) : std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const auto value = Find(section, key);
  return std::string(value ? *value : fallback);
}

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // The sign is read before the hex prefix, so "-$10" gives -16.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Magnitudes up to 2^32 pass this check, which lets -2147483648 through. The int32 check below
  // rejects any other out-of-range value, e.g. "$FFFFFFFF".
  if (magnitude > (std::uint64_t(1) << 32)) return std::nullopt;
  const std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return std::int32_t(value);
}

std::optional<double> ParseIniReal(std::string_view text) {
  text = Trim(text);
  // A leading '+' is dropped because from_chars does not accept it; from_chars reads '.' whatever
  // the locale.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace skindata
