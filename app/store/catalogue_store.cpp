/*
 * Implements CatalogueStore over one connection and four named queries; the constructor sets their
 * SQL, cursor types and parameters. OpenCatalogue connects and opens the district, organisation
 * and photo queries, while the card query opens only in OpenCard. The organisation list is
 * narrowed by a text filter built from a type and a name fragment. The card and photo queries are
 * re-run for each organisation by closing them, rebinding p1 and reopening.
 */
#include "app/store/catalogue_store.h"

#include <limits>

#include "platform/base/error.h"

namespace {

// Doubles every apostrophe: inside a filter pattern a doubled apostrophe is one literal apostrophe.
std::string QuoteForPattern(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted;
}

}  // namespace

std::int32_t CatalogueStore::OrganisationCursor::Id() const {
  // Column 2 of the organisation query is uz.id. A null gives 0, an integer is taken as it is, a
  // text is parsed ("12" gives 12) and a date throws. Any result outside 32 bits, such as
  // 3000000000, throws as well.
  const data::Value value = query_.Fields(2);
  std::int64_t id = 0;
  switch (value.kind()) {
    case data::ValueKind::kNull:
      return 0;
    case data::ValueKind::kInteger:
      id = value.integer();
      break;
    case data::ValueKind::kText: {
      const auto parsed = data::ParseInteger(value.text());
      if (!parsed) throw base::Error(query_.Name() + ": '" + value.text() + "' is not a valid integer value");
      id = *parsed;
      break;
    }
    case data::ValueKind::kDate:
      throw base::Error(query_.Name() + ": '" + value.AsText() + "' is not a valid integer value");
  }
  if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
    throw base::Error(query_.Name() + ": '" + value.AsText() + "' is not a valid integer value");
  return static_cast<std::int32_t>(id);
}

CatalogueStore::CatalogueStore()
    : districts_("ADOQuery1", connection_),
      organisations_("ADOQuery2", connection_),
      card_("ADOQuery3", connection_),
      photos_("ADOQuery4", connection_),
      district_cursor_(districts_),
      organisation_cursor_(organisations_) {
  // Set before any query opens; the required tables come from CatalogueTables.
  connection_.SetLegacyTables(CatalogueTables());

  districts_.SetSql("select * from mun order by nam");
  districts_.SetCursorType(data::CursorType::kStatic);

  organisations_.SetSql(data::Query::JoinLines({"SELECT mun.nam, uz.nam, uz.id, uz.vid",
                                                "FROM uz INNER JOIN mun ON uz.id_mun = mun.id", "order by uz.nam"}));
  organisations_.SetCursorType(data::CursorType::kStatic);
  // The type column is seen by the filter only.
  organisations_.SetFieldNames({"mun.nam", "uz.nam", "id"});

  card_.SetSql("select * from uz where id=:p1");
  card_.DeclareParameter("p1", data::Value());

  photos_.SetSql("SELECT * FROM foto where id_uz=:p1");
  photos_.SetCursorType(data::CursorType::kStatic);
  // OpenCatalogue opens the photo query with this text value; OpenPhotos later binds an integer id
  // instead.
  photos_.DeclareParameter("p1", data::Value::Text("4"));
}

CatalogueStore::~CatalogueStore() {
  // The queries close before the connection they run on.
  photos_.Close();
  card_.Close();
  organisations_.Close();
  districts_.Close();
  connection_.Close();
}

std::vector<data::jet::RequiredTable> CatalogueStore::CatalogueTables() {
  return {{"mun", {"id", "nam"}},
          {"uz", {"id", "id_mun", "nam", "nam1", "addr", "dat_o", "phone", "vid", "razd"}},
          {"foto", {"id_uz", "foto"}}};
}

std::string CatalogueStore::BuildConnectionString(std::string_view executable_folder) {
  // The folder is joined without a separator, so it must end with one: "/opt/catalogue/" gives
  // Data Source=/opt/catalogue/res.dat.
  return "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=" + std::string(executable_folder) +
         "res.dat;Persist Security Info=True";
}

void CatalogueStore::OpenCatalogue(std::string_view executable_folder) {
  connection_.SetConnectionString(BuildConnectionString(executable_folder));
  connection_.Open();
  districts_.Open();
  organisations_.Open();
  photos_.Open();
}

std::string CatalogueStore::BuildOrganisationFilter(std::string_view type, std::string_view fragment) {
  std::string filter;
  // Each condition that is present ends with " and ". For type "A" and fragment "b" the text
  // becomes ([vid] like '%A%') and ([uz.nam] like '%b%').
  if (type != kAllTypes) filter += "([vid] like '%" + QuoteForPattern(type) + "%') and ";
  if (!fragment.empty()) filter += "([uz.nam] like '%" + QuoteForPattern(fragment) + "%') and ";
  // Drops the trailing " and ", which is five characters. With neither condition present, the
  // filter stays empty.
  if (!filter.empty()) filter.resize(filter.size() - 5);
  return filter;
}

void CatalogueStore::SetOrganisationFilter(std::string_view filter) {
  // Filtering goes off first, so an empty text, or a SetFilter that throws, leaves it off.
  organisations_.SetFiltered(false);
  if (filter.empty()) return;
  organisations_.SetFilter(std::string(filter));
  organisations_.SetFiltered(true);
}

void CatalogueStore::OpenCard(std::int32_t organisation_id) {
  // Closed first so that the new parameter takes effect when the query opens again.
  card_.Close();
  card_.ParamByName("p1") = data::Value::Integer(organisation_id);
  card_.Open();
}

std::string CatalogueStore::CardText(std::string_view column) const { return card_.FieldByName(column).AsText(); }

CatalogueValue CatalogueStore::CardValue(std::string_view column) const {
  return CatalogueValue(card_.FieldByName(column));
}

void CatalogueStore::OpenPhotos(std::int32_t organisation_id) {
  photos_.Close();
  photos_.ParamByName("p1") = data::Value::Integer(organisation_id);
  photos_.Open();
}
