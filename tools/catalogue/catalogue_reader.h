#pragma once
// Reads a whole catalogue file (SQLite, or a legacy desktop-database file) into the tool's
// model, through the program's own data layer: districts and organisations by id, photographs
// in the order they are stored.
#include <filesystem>

#include "tools/catalogue/catalogue_model.h"

namespace catalogue_tool {

// Throws base::Error with the data layer's message.
Catalogue ReadCatalogue(const std::filesystem::path& file);

}  // namespace catalogue_tool
