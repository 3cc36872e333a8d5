/*
 * Reads the name lists built into the tool. Each source is a named text found by exact name. A
 * line walker trims each line and skips blanks and "#" comments. Lists keep every remaining line,
 * and groups collect lines under "[name]" headers.
 */
#include "tools/catalogue/sample_sources.h"

#include "platform/base/error.h"
#include "tools/catalogue/sample_sources_data.h"

namespace catalogue_tool {
namespace {

// Stripping '\r' lets texts with Windows line endings read like plain ones.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

template <typename Visit>
void ForEachEntry(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A final line without '\n' is still visited; then the text becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    visit(line);
  }
}

}  // namespace

std::string_view SampleSourceText(std::string_view name) {
  for (const auto& source : kSampleSources)
    if (source.name == name) return source.text;
  throw base::Error("no sample source named '" + std::string(name) + "'");
}

std::vector<std::string> SampleList(std::string_view name) {
  std::vector<std::string> entries;
  ForEachEntry(SampleSourceText(name), [&](std::string_view line) { entries.emplace_back(line); });
  return entries;
}

std::vector<std::pair<std::string, std::vector<std::string>>> SampleGroups(std::string_view name) {
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  ForEachEntry(SampleSourceText(name), [&](std::string_view line) {
    if (line.front() == '[' && line.back() == ']') {
      groups.emplace_back(std::string(line.substr(1, line.size() - 2)), std::vector<std::string>{});
    } else if (!groups.empty()) {
      groups.back().second.emplace_back(line);
    }
  });
  return groups;
}

}  // namespace catalogue_tool
