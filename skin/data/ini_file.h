#pragma once
// The options file as a case-sensitive in-memory INI: sections and keys in file order, a
// repeated section or key visible in enumeration but look-ups finding the first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

namespace skindata {

class IniFile {
 public:
  // Names and values are views into the file's own copy of the text.
  struct Key {
    std::string_view name;
    std::string_view value;
  };
  struct Section {
    std::string_view name;
    std::vector<Key> keys;
    // The value of the first key of that name, or nullopt.
    std::optional<std::string_view> Find(std::string_view key) const;
  };

  IniFile() = default;
  IniFile(IniFile&&) = default;
  IniFile& operator=(IniFile&&) = default;
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;
  // Parses UTF-8 text: lines trimmed, ";" comments, "[NAME]" sections, "KEY=VALUE" keys.
  static IniFile Parse(std::string_view text);

  const std::vector<Section>& sections() const { return sections_; }
  const Section* FindSection(std::string_view name) const;
  // Index of the first section of that name, or -1.
  int FindSectionIndex(std::string_view name) const;
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

 private:
  std::unique_ptr<const std::string> text_;  // on the heap, so that views survive a move
  std::vector<Section> sections_;
  std::unordered_map<std::string_view, std::size_t> first_section_;
};

// Integer values: optional sign and decimal digits, "$hex" or "0x"/"0X" hex. Values that are
// not integers or do not fit 32 bits give nullopt.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// "VERSION": a real number with "." as the decimal separator whatever the locale.
std::optional<double> ParseIniReal(std::string_view text);

}  // namespace skindata
