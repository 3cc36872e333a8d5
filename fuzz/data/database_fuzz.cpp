// Fuzzes reading a catalogue database: the input is written as "res.dat" and the store opens it
// and reads everything the program would read (lists, filter, cards, photos). A damaged file must
// end in base::Error, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/store/catalogue_store.h"
#include "platform/base/error.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("catalogue-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    static const std::string remove_at_exit = dir.string();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(remove_at_exit, ignored);
    });
    return dir.string() + "/";
  }();
  return folder;
}

void ReadEverything(CatalogueStore& store) {
  for (auto& d = store.Districts(); !d.Eof(); d.Next()) d.Name();
  std::vector<std::int32_t> ids;
  for (auto& o = store.Organisations(); !o.Eof(); o.Next()) {
    o.District().Text();
    o.Name();
    if (ids.size() < 16) ids.push_back(o.Id());
  }
  store.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter("Галерея", "шк"));
  for (auto& o = store.Organisations(); !o.Eof(); o.Next()) o.Name();
  for (const std::int32_t id : ids) {
    store.OpenCard(id);
    for (const char* column : {"nam1", "addr", "dat_o", "phone", "vid", "razd"}) store.CardText(column);
    store.OpenPhotos(id);
    for (int i = 0; i < store.PhotoCount(); ++i, store.NextPhoto()) store.PhotoFile();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = Folder() + "res.dat";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  CatalogueStore store;
  try {
    store.OpenCatalogue(Folder());
    ReadEverything(store);
  } catch (const base::Error&) {
  }
  return 0;
}
