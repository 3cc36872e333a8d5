/*
 * Parses INI text once into an ordered list of sections, each with ordered entries, and answers
 * each read by a linear search of that list. Same decides every name comparison, so CaseSensitive
 * applies to sections and keys alike and can change after parsing. A section written twice stays
 * as two elements of sections_; look-ups and listings match every element with the name.
 */
#include "platform/framework/ini_file.h"

#include <fstream>
#include <iterator>

#include "platform/framework/file_utils.h"
#include "platform/framework/strings.h"
#include "platform/framework/strings_convert.h"

TMemIniFile::TMemIniFile(const std::string& path) : path_(path) {
  // A missing file leaves sections_ empty without an error, and path_ is still kept for FileName.
  if (!FileExists(path)) return;
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Parse(text);
}

TMemIniFile TMemIniFile::FromText(std::string_view text) {
  TMemIniFile ini;
  ini.Parse(text);
  return ini;
}

void TMemIniFile::Parse(std::string_view text) {
  // The byte-order mark is dropped so that the first section name or key does not begin with it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Section* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    // Splitting at either CR or LF makes a CRLF pair yield an empty line between them, which the
    // empty-line check skips.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    // Comments are recognised only at the start of a trimmed line; a ';' after a value stays part
    // of the value.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      // The name is the text between '[' and the first ']', trimmed; with no ']' the rest of the
      // line is used. Example: "[ Main ] x" gives "Main".
      sections_.push_back(Section{Trim(std::string_view(line).substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
      // The pointer is taken after push_back, and each later push_back replaces it, so it always
      // points into the current vector storage.
      current = &sections_.back();
      continue;
    }
    // Splits at the first '=', so a value may hold '=': "a = b=c" gives key "a" and value "b=c".
    const auto equals = line.find('=');
    if (current == nullptr || equals == std::string::npos) continue;
    current->entries.push_back(Entry{Trim(std::string_view(line).substr(0, equals)), Trim(std::string_view(line).substr(equals + 1))});
  }
}

bool TMemIniFile::Same(std::string_view a, std::string_view b) const {
  // Otherwise names are compared through CompareListText, which ignores letter case.
  return case_sensitive_ ? a == b : CompareListText(a, b, false) == 0;
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view name) const {
  for (const Section& s : sections_)
    if (Same(s.name, name)) return &s;
  return nullptr;
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(std::string_view section, std::string_view key) const {
  // Entries of a section written twice are looked up in both, first one first.
  for (const Section& s : sections_) {
    if (!Same(s.name, section)) continue;
    for (const Entry& e : s.entries)
      if (Same(e.key, key)) return &e;
  }
  return nullptr;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Entry* e = FindEntry(section, key);
  return e != nullptr ? e->value : std::string(fallback);
}

int TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const Entry* e = FindEntry(section, key);
  // Text that StrToIntDef cannot parse gives the same fallback as a missing key.
  return e != nullptr ? StrToIntDef(e->value, fallback) : fallback;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // The fallback goes through as 1 or 0, so unparsable text returns the fallback, and any non-zero
  // number such as "2" reads as true.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::ReadSections(TStrings& out) const {
  out.BeginUpdate();
  out.Clear();
  // A section written twice is listed once, matched as look-ups match it.
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    bool listed = false;
    // Each name is checked against all earlier ones, so the first spelling found is the one
    // listed.
    for (std::size_t j = 0; j < i && !listed; ++j) listed = Same(sections_[j].name, sections_[i].name);
    if (!listed) out.Add(sections_[i].name);
  }
  out.EndUpdate();
}

void TMemIniFile::ReadSection(std::string_view section, TStrings& out) const {
  out.BeginUpdate();
  out.Clear();
  // Lists the keys of every section with the name, repeats included, whereas FindEntry returns
  // only the first match.
  for (const Section& s : sections_)
    if (Same(s.name, section))
      for (const Entry& e : s.entries) out.Add(e.key);
  out.EndUpdate();
}

void TMemIniFile::ReadSectionValues(std::string_view section, TStrings& out) const {
  out.BeginUpdate();
  out.Clear();
  // Entries of every section with the name are listed in file order, with the key and value joined
  // by '='.
  for (const Section& s : sections_)
    if (Same(s.name, section))
      for (const Entry& e : s.entries) out.Add(e.key + "=" + e.value);
  out.EndUpdate();
}
