#pragma once
// TMemIniFile: an INI file read whole into memory. Lines "[section]" open a section and lines
// "key=value" add an entry to it (key and value trimmed); lines starting with ';' or '#', lines
// without '=' and lines before the first section are ignored, and a UTF-8 byte-order mark is
// skipped. When a section or key occurs twice, the first one is found.
//
// Sections and keys are compared without regard to letter case (Latin and Cyrillic) unless
// CaseSensitive is set. Nothing is ever written back.
#include <string>
#include <string_view>
#include <vector>

class TStrings;

class TMemIniFile {
 public:
  // Reads the file; a missing or unreadable file gives an empty INI (as a new file would).
  explicit TMemIniFile(const std::string& path);
  // From text, for content that does not come from a file.
  static TMemIniFile FromText(std::string_view text);

  const std::string& FileName() const { return path_; }
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool case_sensitive) { case_sensitive_ = case_sensitive; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A decimal or "$"/"0x" hexadecimal value; fallback for a missing key or any other text.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // ReadInteger(..., fallback ? 1 : 0) != 0, so "1" is true and "0" false; other texts give
  // the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // The section names, or the keys of one section, in file order.
  void ReadSections(TStrings& out) const;
  void ReadSection(std::string_view section, TStrings& out) const;
  // "key=value" lines of one section.
  void ReadSectionValues(std::string_view section, TStrings& out) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  TMemIniFile() = default;
  void Parse(std::string_view text);
  bool Same(std::string_view a, std::string_view b) const;
  const Section* FindSection(std::string_view name) const;
  const Entry* FindEntry(std::string_view section, std::string_view key) const;

  std::string path_;
  bool case_sensitive_ = false;
  std::vector<Section> sections_;
};
