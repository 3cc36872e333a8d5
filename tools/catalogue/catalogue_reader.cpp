/*
 * Loads districts, organisations and photograph rows from a catalogue file through the program's
 * data layer, converting each column into the model's types. Integers and dates may arrive typed
 * or as text, so the helpers accept both forms. When text does not parse they throw base::Error
 * naming the table and the value. Null text columns become empty optionals.
 */
#include "tools/catalogue/catalogue_reader.h"

#include "app/store/catalogue_store.h"
#include "platform/base/error.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace catalogue_tool {
namespace {

std::optional<std::string> OptionalText(const data::Value& value) {
  if (value.IsNull()) return std::nullopt;
  return value.AsText();
}

// Takes a typed integer directly and otherwise parses the text; for example "12" gives 12, while
// "" or "12a" throws.
std::int64_t Integer(const data::Query& query, const char* column) {
  const data::Value value = query.FieldByName(column);
  if (value.kind() == data::ValueKind::kInteger) return value.integer();
  if (const auto parsed = data::ParseInteger(value.AsText())) return *parsed;
  throw base::Error(query.Name() + ": '" + value.AsText() + "' in column " + column + " is not a whole number");
}

}  // namespace

Catalogue ReadCatalogue(const std::filesystem::path& file) {
  data::Connection connection;
  connection.SetConnectionString("Data Source=" + file.string());
  connection.SetLegacyTables(CatalogueStore::CatalogueTables());
  connection.Open();
  // Each query is owned by its loop variable and released when that loop ends.
  const auto open = [&](const char* name, const char* sql) {
    auto query = std::make_unique<data::Query>(name, connection);
    query->SetSql(sql);
    query->Open();
    return query;
  };
  Catalogue catalogue;
  for (auto q = open("mun", "SELECT id, nam FROM mun ORDER BY id"); !q->Eof(); q->Next())
    catalogue.districts.push_back(District{Integer(*q, "id"), q->FieldByName("nam").AsText()});
  // Ordered by id, so organisations come out in id order whatever order they are stored in.
  for (auto q = open("uz", "SELECT id, id_mun, nam, nam1, addr, dat_o, phone, vid, razd FROM uz ORDER BY id"); !q->Eof();
       q->Next()) {
    Organisation o;
    o.id = Integer(*q, "id");
    o.district_id = Integer(*q, "id_mun");
    o.name = q->FieldByName("nam").AsText();
    o.title = OptionalText(q->FieldByName("nam1"));
    o.address = OptionalText(q->FieldByName("addr"));
    const data::Value opened = q->FieldByName("dat_o");
    // A typed date is used as it is, text must parse as a short date, and null leaves opened
    // empty.
    if (opened.kind() == data::ValueKind::kDate) {
      o.opened = opened.date();
    } else if (!opened.IsNull()) {
      o.opened = data::ParseShortDate(opened.AsText());
      if (!o.opened) throw base::Error("uz: organisation " + std::to_string(o.id) + ": '" + opened.AsText() + "' is not a date");
    }
    o.phone = OptionalText(q->FieldByName("phone"));
    o.type = OptionalText(q->FieldByName("vid"));
    o.sections = OptionalText(q->FieldByName("razd"));
    catalogue.organisations.push_back(std::move(o));
  }
  // The stored order is the order the card shows them in.
  for (auto q = open("foto", "SELECT id_uz, foto FROM foto ORDER BY rowid"); !q->Eof(); q->Next())
    catalogue.photos.push_back(Photo{Integer(*q, "id_uz"), q->FieldByName("foto").AsText()});
  return catalogue;
}

}  // namespace catalogue_tool
