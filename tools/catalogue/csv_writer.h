#pragma once
// Writes a catalogue as the three CSV files that `catalogue import` reads: UTF-8 with a byte
// order mark (so that spreadsheets take it as UTF-8), a header row, CR LF line ends, every text
// in double quotes (a double quote inside doubled; line breaks kept), numbers bare, dates
// yyyy-mm-dd, a null as an empty field.
#include <string>

#include "tools/catalogue/catalogue_model.h"

namespace catalogue_tool {

struct CsvFiles {
  std::string districts;      // id,nam
  std::string organisations;  // id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd
  std::string photos;         // id_uz,foto
};

CsvFiles WriteCsv(const Catalogue& catalogue);

}  // namespace catalogue_tool
