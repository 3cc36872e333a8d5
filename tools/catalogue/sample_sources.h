#pragma once
// The name lists of assets/sample, built into the tool.
#include <string>
#include <string_view>
#include <vector>

namespace catalogue_tool {

// The text of assets/sample/NAME.txt. Throws base::Error for an unknown name.
std::string_view SampleSourceText(std::string_view name);
// Its entries: trimmed lines, without empty lines and "#" comments.
std::vector<std::string> SampleList(std::string_view name);
// The entries under "[group]" headers, in order of the groups.
std::vector<std::pair<std::string, std::vector<std::string>>> SampleGroups(std::string_view name);

}  // namespace catalogue_tool
