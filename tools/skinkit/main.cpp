// skinkit: the skin tool. Builds the program's skins from their sources, packs and unpacks
// skin packages, reports on them, draws preview sheets and decodes pictures.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/skinkit/command.h"

namespace skinkit {
namespace {
std::vector<CommandInfo>& Registry() {
  static std::vector<CommandInfo> commands;
  return commands;
}
}  // namespace

SkinkitCommand::SkinkitCommand(const CommandInfo& info) { Registry().push_back(info); }

std::span<const CommandInfo> Commands() {
  auto& r = Registry();
  std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return r;
}

}  // namespace skinkit

static void PrintHelp(std::FILE* to) {
  std::fprintf(to, "usage: skinkit COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& c : skinkit::Commands())
    std::fprintf(to, "  %.*s %.*s\n      %.*s\n", int(c.name.size()), c.name.data(), int(c.usage.size()),
                 c.usage.data(), int(c.summary.size()), c.summary.data());
}

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stderr);
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    PrintHelp(stdout);
    return 0;
  }
  for (const auto& c : skinkit::Commands()) {
    if (c.name == command) return c.run(std::span<const char* const>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "skinkit: unknown command '%s' (try skinkit --help)\n", argv[1]);
  return 2;
}
