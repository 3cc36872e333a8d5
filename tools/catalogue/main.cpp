// catalogue: the catalogue tool. Makes the sample catalogue, imports one from CSV files or exports
// it to them, converts a legacy catalogue file, checks a catalogue's rows and photographs, and
// prints the organisation list and a card as the program
// reads them.
#include <cstdio>
#include <exception>
#include <string_view>

#include "platform/base/error.h"
#include "platform/data/value.h"
#include "tools/catalogue/command.h"

namespace catalogue_tool {
namespace {

// Commands in the order the help lists them and main searches them. Each entry holds a name, a
// usage line, a summary and the function run with the remaining arguments. The tree and
// screenshots entries exist only when CATALOGUE_TOOL_TREE is defined, so builds without it neither
// list nor accept them.
constexpr Command kCommands[] = {
    {"sample", "DIR [--organisations N] [--districts M] [--seed S] [--no-photos]",
     "write the sample catalogue (res.dat and res/foto/*.jpg) to DIR; photographs of a large sample share a small "
     "pool of pictures; res/foto keeps only the pictures of the sample",
     RunSample},
    {"import", "DIR --districts FILE.csv --organisations FILE.csv --photos FILE.csv",
     "build DIR/res.dat from CSV files (UTF-8, header row with the column names: id,nam / "
     "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd / id_uz,foto); the photographs go into DIR/res/foto by hand",
     RunImport},
    {"export", "DIR OUT_DIR",
     "write the catalogue of DIR as the three CSV files that import reads: OUT_DIR/mun.csv, OUT_DIR/uz.csv and "
     "OUT_DIR/foto.csv (UTF-8); importing them unchanged gives back the same res.dat",
     RunExport},
    {"convert", "OLD_FILE DIR",
     "write DIR/res.dat, a SQLite catalogue, from a catalogue file of the legacy desktop-database format (Jet 3 or "
     "Jet 4); the photographs are not copied",
     RunConvert},
    {"check", "DIR",
     "report organisations without their district, types outside the fifteen museum types, photo rows without "
     "their organisation and photo files that are missing or cannot be decoded; exit status 1 when anything is found",
     RunCheck},
    {"query", "DIR [--type T] [--name F]",
     "open DIR as the program does, filter the organisations by type and name fragment as the tree does, and print "
     "the visible rows: district, TAB, organisation, TAB, id",
     RunQuery},
    {"card", "DIR ID", "print the card of organisation ID and the paths of its photographs", RunCard},
#if defined(CATALOGUE_TOOL_TREE)
    {"tree", "DIR [--type T] [--name F] [--expand]",
     "start the program on DIR on the headless screen, rebuild the tree with type T and fragment F when given, press "
     "the expand button when asked, and print the tree in pre-order (two spaces per level, text, TAB, Data), then "
     "\"selected: TEXT\" or \"selected: none\" and \"card: shown\" or \"card: hidden\"; an error report goes to stderr with "
     "exit status 1",
     RunTree},
    {"screenshots", "DIR OUT_DIR [--skin NAME]",
     "start the program on DIR on the headless screen, print \"skin: NAME\" (the skin in force) and write "
     "OUT_DIR/startup.png (as it opens), card.png (the first card with two or more photographs, the pointer over the "
     "photograph) and card_enlarged.png (that card's next photograph, enlarged); with --skin, in that one of the "
     "program's internal skins (\"Retro\" or \"Retro (внутренний)\"; an unknown name is an error that lists the "
     "names) instead of its own",
     RunScreenshots},
#endif
};

// The name, usage and summary are string_views with no terminating zero, so each is printed with
// %.*s and an explicit length.
void PrintHelp(std::FILE* to) {
  std::fprintf(to, "Usage: catalogue COMMAND [ARGS]\n\nCommands:\n");
  for (const auto& c : kCommands)
    std::fprintf(to, "  %.*s %.*s\n      %.*s\n", int(c.name.size()), c.name.data(), int(c.usage.size()),
                 c.usage.data(), int(c.summary.size()), c.summary.data());
  std::fprintf(to, "\nDIR is the folder that holds res.dat and res/foto, as beside the program.\n");
}

}  // namespace
}  // namespace catalogue_tool

// Exit status 2 means no command, an unknown command, or an exception that escaped a command.
// Status 0 means a help request. Any other status is the one the command itself returned.
int main(int argc, char** argv) {
  using namespace catalogue_tool;
  if (argc < 2) {
    PrintHelp(stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(stdout);
    return 0;
  }
  // Linear search by exact name; the first entry that matches runs, and the loop returns from
  // inside, so reaching its end means no command matched.
  for (const auto& command : kCommands) {
    if (command.name != name) continue;
    const Arguments arguments(argv + 2, argv + argc);
    // A "--help" anywhere among the command's arguments prints only that command's usage to stdout
    // and skips running it, so "--help" can never reach a command as an ordinary value.
    for (const char* argument : arguments) {
      if (std::string_view(argument) == "--help") {
        std::printf("Usage: catalogue %.*s %.*s\n  %.*s\n", int(command.name.size()), command.name.data(),
                    int(command.usage.size()), command.usage.data(), int(command.summary.size()),
                    command.summary.data());
        return 0;
      }
    }
    try {
      // Only exceptions derived from std::exception are caught here; they are reported under the
      // command name typed by the user.
      return command.run(arguments);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "catalogue %s: %s\n", argv[1], e.what());
      return 2;
    }
  }
  std::fprintf(stderr, "catalogue: unknown command '%s' (try catalogue --help)\n", argv[1]);
  return 2;
}
