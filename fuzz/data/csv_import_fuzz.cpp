// Fuzzes the CSV reader and the catalogue import: the input holds the three files (districts,
// organisations, photos) separated by NUL bytes. Bad input must end in base::Error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/error.h"
#include "tools/catalogue/csv_import.h"
#include "tools/catalogue/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (auto& part : parts) {
    const std::size_t end = input.find('\0');
    part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  try {
    const auto districts = catalogue_tool::ParseCsv(parts[0], "districts.csv");
    const auto organisations = catalogue_tool::ParseCsv(parts[1], "organisations.csv");
    const auto photos = catalogue_tool::ParseCsv(parts[2], "photos.csv");
    catalogue_tool::ImportCatalogue(districts, organisations, photos);
  } catch (const base::Error&) {
  }
  return 0;
}
