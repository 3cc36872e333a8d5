#pragma once
// skinkit's command registry. Each command lives in its own cmd_*.cpp and registers itself
// with a static SkinkitCommand object, so commands are added without touching main.cpp.
#include <span>
#include <string_view>

namespace skinkit {

using CommandMain = int (*)(std::span<const char* const> args);  // args after the command name

struct CommandInfo {
  std::string_view name;
  std::string_view usage;    // one line: arguments
  std::string_view summary;  // one line: what it does
  CommandMain run;
};

class SkinkitCommand {
 public:
  explicit SkinkitCommand(const CommandInfo& info);
};

std::span<const CommandInfo> Commands();

}  // namespace skinkit
