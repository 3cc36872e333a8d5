#pragma once
// The catalogue tool's commands and the small helpers they share.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue_tool {

using Arguments = std::span<const char* const>;

struct Command {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int (*run)(Arguments arguments);
};

int RunSample(Arguments arguments);
int RunImport(Arguments arguments);
int RunCheck(Arguments arguments);
int RunQuery(Arguments arguments);
int RunCard(Arguments arguments);
int RunTree(Arguments arguments);
int RunScreenshots(Arguments arguments);
int RunExport(Arguments arguments);
int RunConvert(Arguments arguments);

// Splits arguments into positional ones and "--name value" options. Throws base::Error for an
// option not in `known` or one without its value; names in `flags` take no value.
struct ParsedArguments {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;
  std::optional<std::string> Option(std::string_view name) const;
  bool Flag(std::string_view name) const;
  // The option as a whole number in [low, high]; `fallback` when absent.
  std::int64_t Number(std::string_view name, std::int64_t fallback, std::int64_t low, std::int64_t high) const;
};
ParsedArguments ParseArguments(Arguments arguments, std::initializer_list<std::string_view> known,
                               std::initializer_list<std::string_view> flags = {});

// A folder as the program takes its own: with a trailing separator.
std::string FolderWithSeparator(std::string_view folder);

}  // namespace catalogue_tool
