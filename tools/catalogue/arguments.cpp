/*
 * Splits a command's arguments into positional words and named options, then reads options back as
 * text, as presence, or as a bounded integer.
 */
#include <algorithm>

#include "platform/base/error.h"
#include "platform/data/value.h"
#include "tools/catalogue/command.h"

namespace catalogue_tool {

// A linear scan that returns the first match, so a repeated option keeps its first value.
std::optional<std::string> ParsedArguments::Option(std::string_view name) const {
  for (const auto& [key, value] : options)
    if (key == name) return value;
  return std::nullopt;
}

// True for a flag, which is stored with an empty value, and for any option that was given,
// whatever its value.
bool ParsedArguments::Flag(std::string_view name) const { return Option(name).has_value(); }

std::int64_t ParsedArguments::Number(std::string_view name, std::int64_t fallback, std::int64_t low,
                                     std::int64_t high) const {
  const auto text = Option(name);
  if (!text) return fallback;
  const auto value = data::ParseInteger(*text);
  // Throws rather than clamping; for example a value of 0 with low 1 produces an error that names
  // the whole range.
  if (!value || *value < low || *value > high)
    throw base::Error("--" + std::string(name) + " wants a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not '" + *text + "'");
  return *value;
}

ParsedArguments ParseArguments(Arguments arguments, std::initializer_list<std::string_view> known,
                               std::initializer_list<std::string_view> flags) {
  ParsedArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Any word not starting with "--" is positional, including "-x" and "-".
    if (argument.substr(0, 2) != "--") {
      parsed.positional.emplace_back(argument);
      continue;
    }
    const std::string_view name = argument.substr(2);
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      parsed.options.emplace_back(std::string(name), "");
      continue;
    }
    if (std::find(known.begin(), known.end(), name) == known.end())
      throw base::Error("unknown option '" + std::string(argument) + "'");
    if (i + 1 >= arguments.size()) throw base::Error("option '" + std::string(argument) + "' wants a value");
    // The next word is taken as the value even when it starts with "--"; for example "--name --x"
    // stores "--x".
    parsed.options.emplace_back(std::string(name), arguments[++i]);
  }
  return parsed;
}

// "" becomes "./", "a" becomes "a/", and "a/" stays as it is, so callers can append a file name
// directly.
std::string FolderWithSeparator(std::string_view folder) {
  std::string text(folder);
  if (text.empty()) text = ".";
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace catalogue_tool
