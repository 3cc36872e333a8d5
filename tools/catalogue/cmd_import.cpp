// catalogue import: a catalogue from CSV files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/error.h"
#include "tools/catalogue/catalogue_writer.h"
#include "tools/catalogue/command.h"
#include "tools/catalogue/csv_import.h"

namespace catalogue_tool {
namespace {

// Reads the whole file in binary mode, so CR LF endings reach ParseCsv unchanged; the path becomes
// the file name that parse errors cite.
CsvTable ReadCsvFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw base::Error(path + ": cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseCsv(text, path);
}

}  // namespace

int RunImport(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {"districts", "organisations", "photos"});
  if (parsed.positional.size() != 1) throw base::Error("give one folder to write the catalogue to");
  // All three tables are required, and a missing option is reported before any file is read.
  for (const char* name : {"districts", "organisations", "photos"})
    if (!parsed.Option(name)) throw base::Error(std::string("--") + name + " FILE.csv is required");
  const CsvTable districts = ReadCsvFile(*parsed.Option("districts"));
  const CsvTable organisations = ReadCsvFile(*parsed.Option("organisations"));
  const CsvTable photos = ReadCsvFile(*parsed.Option("photos"));
  // All three tables are parsed and checked before anything is written, so a bad row throws before
  // the target folder is even created.
  const Catalogue catalogue = ImportCatalogue(districts, organisations, photos);

  const std::filesystem::path folder = parsed.positional[0];
  // The res/foto folder is created next to res.dat even though this command writes no pictures;
  // create_directories accepts folders that already exist.
  std::filesystem::create_directories(folder / "res" / "foto");
  WriteCatalogue(folder / "res.dat", catalogue);
  std::printf("%s: %zu districts, %zu organisations, %zu photo rows\n", (folder / "res.dat").string().c_str(),
              catalogue.districts.size(), catalogue.organisations.size(), catalogue.photos.size());
  return 0;
}

}  // namespace catalogue_tool
