#pragma once
// Builds a catalogue from three CSV tables whose header rows name the catalogue's columns:
// districts (id, nam), organisations (id, id_mun, nam, nam1, addr, dat_o, phone, vid, razd) and
// photos (id_uz, foto). Column order is free and further columns are ignored. An empty field of
// an optional column is stored as null; dates are dd.mm.yyyy or yyyy-mm-dd.
#include <string_view>

#include "tools/catalogue/catalogue_model.h"
#include "tools/catalogue/csv_reader.h"

namespace catalogue_tool {

// Throws base::Error "FILE:LINE: column 'NAME': PROBLEM" for the first bad row or column.
Catalogue ImportCatalogue(const CsvTable& districts, const CsvTable& organisations, const CsvTable& photos);

}  // namespace catalogue_tool
