/*
 * Renders a Catalogue as the three CSV texts that ImportCatalogue reads back. Each text starts
 * with a byte order mark and a header row, and uses CR LF line ends. Names and file names are
 * always quoted. Optional texts are quoted only when present and non-empty; otherwise the field is
 * left empty, which imports as null. Dates are written as yyyy-mm-dd.
 */
#include "tools/catalogue/csv_writer.h"

#include <cstdio>

namespace catalogue_tool {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

// Each double quote inside the text is doubled, so a"b is written as "a""b".
void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A null text and an empty text both write nothing, leaving an empty field between the commas.
void Optional(std::string& out, const std::optional<std::string>& text) {
  if (text && !text->empty()) Quoted(out, *text);
}

}  // namespace

CsvFiles WriteCsv(const Catalogue& catalogue) {
  CsvFiles files;
  files.districts = std::string(kBom) + "id,nam" + kLineEnd;
  for (const auto& d : catalogue.districts) {
    files.districts += std::to_string(d.id) + ",";
    Quoted(files.districts, d.name);
    files.districts += kLineEnd;
  }
  std::string& o = files.organisations;
  o = std::string(kBom) + "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd" + kLineEnd;
  for (const auto& org : catalogue.organisations) {
    o += std::to_string(org.id) + "," + std::to_string(org.district_id) + ",";
    Quoted(o, org.name);
    o += ',';
    Optional(o, org.title);
    o += ',';
    Optional(o, org.address);
    o += ',';
    if (org.opened) {
      char date[16];
      // Each part is zero-padded: year 987, month 3, day 5 gives 0987-03-05, which the import's
      // yyyy-mm-dd parsing reads back.
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", org.opened->year, org.opened->month, org.opened->day);
      o += date;
    }
    o += ',';
    Optional(o, org.phone);
    o += ',';
    Optional(o, org.type);
    o += ',';
    Optional(o, org.sections);
    o += kLineEnd;
  }
  files.photos = std::string(kBom) + "id_uz,foto" + kLineEnd;
  for (const auto& p : catalogue.photos) {
    files.photos += std::to_string(p.organisation_id) + ",";
    Quoted(files.photos, p.file);
    files.photos += kLineEnd;
  }
  return files;
}

}  // namespace catalogue_tool
