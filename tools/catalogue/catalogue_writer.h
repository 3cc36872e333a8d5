#pragma once
// Writes a catalogue database. The file is built in memory and copied out with VACUUM INTO, so
// the same rows always give the same bytes.
#include <filesystem>

#include "tools/catalogue/catalogue_model.h"

namespace catalogue_tool {

// The schema: plain SQLite that every SQLite tool reads and edits, with no collation of the
// program's own; the program's queries apply the Russian order when they run.
extern const char kCatalogueSchema[];

// Replaces `file`. Throws base::Error.
void WriteCatalogue(const std::filesystem::path& file, const Catalogue& catalogue);

}  // namespace catalogue_tool
