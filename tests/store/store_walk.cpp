/*
 * Renders what a CatalogueStore shows of a catalogue as one text: the district names, then the
 * organisation rows under eight fixed type/fragment filters, then a card and photo dump for every
 * id seen under any filter. Ids go into a std::set, so each card is written once, in ascending id
 * order, whichever filter found it. The filter is cleared before the cards are read. Cards and
 * photos are reopened per id, so the call leaves the store on the last id's card and photos.
 */
#include "tests/store/store_walk.h"

#include <set>

#include "app/store/catalogue_store.h"

namespace storetest {
namespace {

// Gives the value's kind a name for the dump. The trailing "?" is reached only by a kind outside
// the four listed cases.
const char* KindName(const data::Value& value) {
  switch (value.kind()) {
    case data::ValueKind::kNull:
      return "null";
    case data::ValueKind::kText:
      return "text";
    case data::ValueKind::kInteger:
      return "integer";
    case data::ValueKind::kDate:
      return "date";
  }
  return "?";
}

}  // namespace

std::string Walk(CatalogueStore& store) {
  std::string out = "districts:\n";
  auto& districts = store.Districts();
  for (districts.First(); !districts.Eof(); districts.Next()) out += "  " + districts.Name() + "\n";

  const std::pair<const char*, const char*> filters[] = {
      {"Все", ""},  {"Краеведческий музей", ""}, {"Исторический музей", ""}, {"Все", "музей"},
      {"Все", "ё"}, {"Все", "Д'Артаньян"},        {"Школьный музей", "школ"},  {"Все", " "}};
  std::set<std::int32_t> ids;
  auto& organisations = store.Organisations();
  for (const auto& [type, fragment] : filters) {
    out += std::string("organisations [") + type + "|" + fragment + "]:\n";
    store.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter(type, fragment));
    for (organisations.First(); !organisations.Eof(); organisations.Next()) {
      out += "  " + organisations.District().Text() + " | " + organisations.Name() + " | " +
             std::to_string(organisations.Id()) + "\n";
      ids.insert(organisations.Id());
    }
  }
  store.SetOrganisationFilter("");
  for (const std::int32_t id : ids) {
    store.OpenCard(id);
    out += "card " + std::to_string(id) + ":\n";
    for (const char* column : {"nam1", "addr", "dat_o", "phone", "vid", "razd"}) {
      // The kind is read from the raw value, so a null and an empty text still differ in the
      // output even though CardText prints both as "".
      const data::Value value = store.CardValue(column).Raw();
      out += std::string("  ") + column + " (" + KindName(value) + "): " + store.CardText(column) + "\n";
    }
    store.OpenPhotos(id);
    out += "  photos " + std::to_string(store.PhotoCount()) + ":";
    // Starts at the first photo and steps PhotoCount times, printing each reported position. With
    // zero photos nothing follows the count.
    store.FirstPhoto();
    for (int i = 0; i < store.PhotoCount(); ++i) {
      out += " " + std::to_string(store.PhotoPosition()) + "=" + store.PhotoFile();
      store.NextPhoto();
    }
    out += "\n";
  }
  return out;
}

}  // namespace storetest
