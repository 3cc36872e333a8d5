// catalogue query and catalogue card: the organisation list and a card as the program reads them.
#include <cstdio>

#include "app/store/catalogue_store.h"
#include "app/store/photo_path.h"
#include "platform/base/error.h"
#include "tools/catalogue/command.h"

namespace catalogue_tool {

// Prints the organisations that the store's filter leaves visible, one line each: district text,
// name and id, separated by tabs. Without --type the filter uses CatalogueStore::kAllTypes;
// without --name it uses an empty fragment.
int RunQuery(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {"type", "name"});
  if (parsed.positional.size() != 1) throw base::Error("give the folder of the catalogue");
  CatalogueStore store;
  store.OpenCatalogue(FolderWithSeparator(parsed.positional[0]));
  // The same two steps as the tree's rebuild: build the filter, apply it, walk the visible rows.
  const std::string filter = CatalogueStore::BuildOrganisationFilter(
      parsed.Option("type").value_or(std::string(CatalogueStore::kAllTypes)), parsed.Option("name").value_or(""));
  store.SetOrganisationFilter(filter);
  auto& organisations = store.Organisations();
  std::string out;
  // Visible rows are walked with the cursor's First/Eof/Next. The output is gathered in one string
  // and written once.
  for (organisations.First(); !organisations.Eof(); organisations.Next()) {
    out += organisations.District().Text();
    out += '\t';
    out += organisations.Name();
    out += '\t';
    out += std::to_string(organisations.Id());
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

int RunCard(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {});
  if (parsed.positional.size() != 2) throw base::Error("give the folder of the catalogue and an organisation id");
  const auto id = data::ParseInteger(parsed.positional[1]);
  // The id must parse and fit in std::int32_t, the type the store takes: 3000000000 is rejected
  // instead of being narrowed.
  if (!id || *id < INT32_MIN || *id > INT32_MAX) throw base::Error("'" + parsed.positional[1] + "' is not an id");
  const std::string folder = FolderWithSeparator(parsed.positional[0]);
  CatalogueStore store;
  store.OpenCatalogue(folder);
  store.OpenCard(std::int32_t(*id));
  // An empty card query means no organisation has this id. This is checked before the photos are
  // opened.
  if (store.CardQuery().RecordCount() == 0) throw base::Error("no organisation " + parsed.positional[1]);
  store.OpenPhotos(std::int32_t(*id));
  // Each of the six card columns is printed through CardText, one "column: text" line each.
  for (const char* column : {"nam1", "addr", "dat_o", "phone", "vid", "razd"})
    std::printf("%s: %s\n", column, store.CardText(column).c_str());
  const int count = store.PhotoCount();
  std::printf("photos: %d\n", count);
  const std::string root = PhotoRootPath(folder);
  // PhotoCount is read once. After each path is printed under the catalogue's photo root,
  // NextPhoto advances the cursor to the next row.
  for (int i = 0; i < count; ++i) {
    std::printf("%s\n", PhotoFilePath(root, store.PhotoFile()).c_str());
    store.NextPhoto();
  }
  return 0;
}

}  // namespace catalogue_tool
