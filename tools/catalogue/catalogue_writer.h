#pragma once
// Writes a catalogue database. The file is built in memory and copied out with VACUUM INTO, so
// the same rows always give the same bytes.
#include <filesystem>

#include "tools/catalogue/catalogue_model.h"

namespace catalogue_tool {

// The schema: the text columns are declared with the Russian collation, so `order by` gives the
// order a Russian reader expects on every connection of the program. The names are indexed in
// that order, so the district and organisation lists come out of the index without a sort.
extern const char kCatalogueSchema[];

// Replaces `file`. Throws base::Error.
void WriteCatalogue(const std::filesystem::path& file, const Catalogue& catalogue);

}  // namespace catalogue_tool
