// catalogue export and catalogue convert: a catalogue out to CSV files, or from a legacy file
// into a SQLite catalogue.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/error.h"
#include "tools/catalogue/catalogue_reader.h"
#include "tools/catalogue/catalogue_writer.h"
#include "tools/catalogue/command.h"
#include "tools/catalogue/csv_writer.h"

namespace catalogue_tool {
namespace {

// Writes the bytes unchanged, replacing any existing file; checking the stream after close also
// catches a failed flush.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
  out.close();
  if (!out) throw base::Error("Cannot write '" + file.string() + "'");
}

}  // namespace

int RunExport(Arguments arguments) {
  // Exactly two positional words are expected: the catalogue folder and the output folder, which
  // is created if missing.
  const auto parsed = ParseArguments(arguments, {});
  if (parsed.positional.size() != 2) throw base::Error("give the folder of the catalogue and a folder for the CSV files");
  const Catalogue catalogue = ReadCatalogue(FolderWithSeparator(parsed.positional[0]) + "res.dat");
  const CsvFiles files = WriteCsv(catalogue);
  const std::filesystem::path out = parsed.positional[1];
  std::filesystem::create_directories(out);
  WriteText(out / "mun.csv", files.districts);
  WriteText(out / "uz.csv", files.organisations);
  WriteText(out / "foto.csv", files.photos);
  // What import will refuse, said now rather than after an afternoon in the spreadsheet.
  for (const auto& o : catalogue.organisations) {
    // Absent and empty types get no warning; only non-empty text outside the museum list does.
    if (o.type && !o.type->empty() && !IsMuseumType(*o.type))
      std::printf("warning: organisation %lld: type '%s' is not one of the museum types; import refuses it until it "
                  "is corrected\n",
                  static_cast<long long>(o.id), o.type->c_str());
  }
  // Counts come from the catalogue that was read, so they match the rows written to the three
  // files.
  std::printf("%s: mun.csv (%zu districts), uz.csv (%zu organisations), foto.csv (%zu photo rows)\n",
              out.string().c_str(), catalogue.districts.size(), catalogue.organisations.size(),
              catalogue.photos.size());
  return 0;
}

int RunConvert(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {});
  if (parsed.positional.size() != 2) throw base::Error("give the legacy catalogue file and a folder to write to");
  const std::filesystem::path source = parsed.positional[0];
  const std::filesystem::path folder = parsed.positional[1];
  // The source is read before anything else, so an unreadable file fails before any folder is
  // created.
  const Catalogue catalogue = ReadCatalogue(source);
  std::error_code same_error;
  // equivalent with an error_code returns false when either path does not exist, so this fires
  // only when the output res.dat already exists and is the source itself. Without it,
  // WriteCatalogue would delete the legacy file and put a SQLite file in its place.
  if (std::filesystem::equivalent(source, folder / "res.dat", same_error))
    throw base::Error("the legacy file is " + (folder / "res.dat").string() + " itself; choose another folder");
  // Creates the folder tree, with res/foto left empty for the photographs.
  std::filesystem::create_directories(folder / "res" / "foto");
  // Replaces any existing res.dat in the folder.
  WriteCatalogue(folder / "res.dat", catalogue);
  std::printf("%s: %zu districts, %zu organisations, %zu photo rows (copy the photographs into %s by hand)\n",
              (folder / "res.dat").string().c_str(), catalogue.districts.size(), catalogue.organisations.size(),
              catalogue.photos.size(), (folder / "res" / "foto").string().c_str());
  return 0;
}

}  // namespace catalogue_tool
