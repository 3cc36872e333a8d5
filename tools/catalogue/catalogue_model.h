#pragma once
// The rows of a catalogue as the tool builds, imports and writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/value.h"

namespace catalogue_tool {

struct District {
  std::int64_t id = 0;
  std::string name;
};

struct Organisation {
  std::int64_t id = 0;
  std::int64_t district_id = 0;
  std::string name;  // as the tree shows it
  std::optional<std::string> title;
  std::optional<std::string> address;
  std::optional<data::Date> opened;
  std::optional<std::string> phone;
  std::optional<std::string> type;
  std::optional<std::string> sections;  // lines joined by CR LF
};

struct Photo {
  std::int64_t organisation_id = 0;
  std::string file;
};

struct Catalogue {
  std::vector<District> districts;
  std::vector<Organisation> organisations;
  std::vector<Photo> photos;
};

// The fifteen museum types the catalogue knows, in the order of the type list.
extern const std::vector<std::string> kMuseumTypes;
bool IsMuseumType(std::string_view text);

}  // namespace catalogue_tool
