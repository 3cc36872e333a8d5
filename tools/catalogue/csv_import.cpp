/*
 * Turns three parsed CSV tables into a Catalogue, checking each row as it is read and throwing
 * base::Error with the file, line and column of the first problem. Columns finds each needed
 * column once by its trimmed, lower-cased header name; its Integer, Name and Text helpers then
 * read and check fields by column name. ImportCatalogue must handle districts first, then
 * organisations, then photos, because the id set gathered from each table checks the references of
 * the next. An empty optional field becomes null, and section text gets CR LF line breaks.
 */
#include "tools/catalogue/csv_import.h"

#include <optional>
#include <set>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/base/utf8.h"

namespace catalogue_tool {
namespace {

constexpr std::size_t kMaxNameLength = 255;  // characters of mun.nam and uz.nam

// Strips only spaces and tabs at both ends; other characters such as CR are kept.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One table with its columns found by name.
class Columns {
 public:
  // A required column missing from the header throws here, at construction; an optional one is
  // recorded with index -1 so Get returns nullopt for it.
  Columns(const CsvTable& table, std::initializer_list<std::string_view> required,
          std::initializer_list<std::string_view> optional = {})
      : table_(table) {
    for (const auto name : required) index_.push_back({std::string(name), Find(name, true)});
    for (const auto name : optional) index_.push_back({std::string(name), Find(name, false)});
  }

  // The field of `column` in `row`; nullopt when the column is absent (optional columns only).
  std::optional<std::string_view> Get(const CsvRow& row, std::string_view column) const {
    // A linear search over the few names given at construction; a name that was never given also
    // yields nullopt.
    for (const auto& [name, index] : index_)
      if (name == column) return index < 0 ? std::nullopt : std::optional<std::string_view>(row.fields[std::size_t(index)]);
    return std::nullopt;
  }

  [[noreturn]] void Fail(const CsvRow& row, std::string_view column, const std::string& problem) const {
    throw base::Error(table_.file + ":" + std::to_string(row.line) + ": column '" + std::string(column) + "': " + problem);
  }

  // Dereferences Get directly, so it serves required columns only. After trimming, the value must
  // lie between 1 and 2147483647: " 42 " gives 42, while 0, -5 or an empty field fail.
  std::int64_t Integer(const CsvRow& row, std::string_view column) const {
    const std::string_view text = Trim(*Get(row, column));
    if (text.empty()) Fail(row, column, "a number is required");
    const auto value = data::ParseInteger(text);
    if (!value || *value < 1 || *value > 2147483647)
      Fail(row, column, "'" + std::string(text) + "' is not a whole number from 1 to 2147483647");
    return *value;
  }

  // Emptiness is judged on the trimmed text, but the untrimmed text is measured and stored. The
  // limit counts code points, not bytes, so 255 Cyrillic letters pass even though they take 510
  // bytes.
  std::string Name(const CsvRow& row, std::string_view column) const {
    const std::string_view text = *Get(row, column);
    if (Trim(text).empty()) Fail(row, column, "a name is required");
    if (base::CodePointCount(text) > kMaxNameLength)
      Fail(row, column, "longer than " + std::to_string(kMaxNameLength) + " characters");
    return std::string(text);
  }

  // An absent column or an empty field gives nullopt. A field of only spaces is kept as it is.
  std::optional<std::string> Text(const CsvRow& row, std::string_view column) const {
    const auto text = Get(row, column);
    if (!text || text->empty()) return std::nullopt;
    std::string value(*text);
    return value;
  }

 private:
  // Header cells are trimmed and ASCII lower-cased before the comparison, so " ID " matches "id",
  // and the first matching column wins; `name` itself is compared as given.
  int Find(std::string_view name, bool required) const {
    for (std::size_t i = 0; i < table_.header.size(); ++i)
      if (base::AsciiLower(Trim(table_.header[i])) == name) return int(i);
    if (required) throw base::Error(table_.file + ":1: missing column '" + std::string(name) + "'");
    return -1;
  }

  // Held by reference, so the table must outlive this Columns.
  const CsvTable& table_;
  std::vector<std::pair<std::string, int>> index_;
};

// Line breaks inside a field become CR LF, the catalogue's line separator.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A LF with no CR before it gets one inserted: a LF between "a" and "b" becomes CR LF, while
    // an existing CR LF stays single and a lone CR is left alone.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

Catalogue ImportCatalogue(const CsvTable& districts, const CsvTable& organisations, const CsvTable& photos) {
  Catalogue catalogue;
  // Ids seen so far. They reject duplicates here and check the id_mun references of the
  // organisations below.
  std::set<std::int64_t> district_ids;
  const Columns d(districts, {"id", "nam"});
  for (const auto& row : districts.rows) {
    const std::int64_t id = d.Integer(row, "id");
    if (!district_ids.insert(id).second) d.Fail(row, "id", "district " + std::to_string(id) + " is listed twice");
    catalogue.districts.push_back(District{id, d.Name(row, "nam")});
  }

  std::set<std::int64_t> organisation_ids;
  // All nine organisation columns are required in the header, even though most of their fields may
  // be empty.
  const Columns o(organisations, {"id", "id_mun", "nam", "nam1", "addr", "dat_o", "phone", "vid", "razd"});
  for (const auto& row : organisations.rows) {
    Organisation org;
    org.id = o.Integer(row, "id");
    if (!organisation_ids.insert(org.id).second)
      o.Fail(row, "id", "organisation " + std::to_string(org.id) + " is listed twice");
    org.district_id = o.Integer(row, "id_mun");
    if (!district_ids.count(org.district_id))
      o.Fail(row, "id_mun", "no district " + std::to_string(org.district_id) + " in " + districts.file);
    org.name = o.Name(row, "nam");
    org.title = o.Text(row, "nam1");
    org.address = o.Text(row, "addr");
    if (const auto date = o.Text(row, "dat_o")) {
      const std::string_view text = Trim(*date);
      // A date is tried with ParseShortDate first; only a text of exactly 10 characters falls back
      // to ParseIsoDate, as in 2001-05-17.
      auto parsed = data::ParseShortDate(text);
      if (!parsed && text.size() == 10) parsed = data::ParseIsoDate(text);
      // The message quotes the untrimmed field, spaces included.
      if (!parsed) o.Fail(row, "dat_o", "'" + *date + "' is not a date (dd.mm.yyyy or yyyy-mm-dd)");
      org.opened = parsed;
    }
    org.phone = o.Text(row, "phone");
    org.type = o.Text(row, "vid");
    // A present type must be one IsMuseumType accepts; an empty vid field is null and skips this
    // check.
    if (org.type && !IsMuseumType(*org.type)) o.Fail(row, "vid", "'" + *org.type + "' is not one of the museum types");
    if (auto sections = o.Text(row, "razd")) org.sections = WithCrLf(*sections);
    catalogue.organisations.push_back(std::move(org));
  }

  const Columns p(photos, {"id_uz", "foto"});
  for (const auto& row : photos.rows) {
    Photo photo;
    photo.organisation_id = p.Integer(row, "id_uz");
    if (!organisation_ids.count(photo.organisation_id))
      p.Fail(row, "id_uz", "no organisation " + std::to_string(photo.organisation_id) + " in " + organisations.file);
    // The foto column is required, so the field always exists. It is taken untrimmed, and only
    // names containing '/' or equal to ".." are refused.
    photo.file = std::string(*p.Get(row, "foto"));
    if (photo.file.find('/') != std::string::npos || photo.file == "..")
      p.Fail(row, "foto", "'" + photo.file + "' is not a plain file name");
    catalogue.photos.push_back(std::move(photo));
  }
  return catalogue;
}

}  // namespace catalogue_tool
