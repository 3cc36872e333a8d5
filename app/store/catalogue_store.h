#pragma once
// The application's only access to catalogue data: the connection to "res.dat" and its four
// queries (districts, organisations, one organisation's card, one organisation's photographs).
// It only reads. Every operation reports failure by throwing base::Error with the data-access
// layer's text, for dataset errors prefixed by the query's name ("ADOQuery3: Field 'x' not found").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/catalogue_value.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

class CatalogueStore {
 public:
  // The all-types entry of the type list; any other type text narrows the organisations.
  static constexpr std::string_view kAllTypes = "Все";

  // Walks the district list (ordered by name).
  class DistrictCursor {
   public:
    explicit DistrictCursor(data::Query& query) : query_(query) {}
    void First() { query_.First(); }
    void Next() { query_.Next(); }
    bool Eof() const { return query_.Eof(); }
    std::string Name() const { return query_.FieldByName("nam").AsText(); }

   private:
    data::Query& query_;
  };

  // Walks the visible rows of the organisation list (ordered by organisation name).
  class OrganisationCursor {
   public:
    explicit OrganisationCursor(data::Query& query) : query_(query) {}
    void First() { query_.First(); }
    void Next() { query_.Next(); }
    bool Eof() const { return query_.Eof(); }
    CatalogueValue District() const { return CatalogueValue(query_.Fields(0)); }
    std::string Name() const { return query_.Fields(1).AsText(); }
    // Throws "ADOQuery2: 'x' is not a valid integer value" for a key that is no 32-bit integer.
    std::int32_t Id() const;

   private:
    data::Query& query_;
  };

  CatalogueStore();
  ~CatalogueStore();
  CatalogueStore(const CatalogueStore&) = delete;
  CatalogueStore& operator=(const CatalogueStore&) = delete;

  // executable_folder: the folder holding "res.dat", with its trailing separator. Connects, then
  // opens the district list, the organisation list and the photo list, in this order; a list
  // whose opening failed stays closed.
  void OpenCatalogue(std::string_view executable_folder);
  static std::string BuildConnectionString(std::string_view executable_folder);
  // The tables and columns the queries read; a legacy catalogue file must have them.
  static std::vector<data::jet::RequiredTable> CatalogueTables();
  const std::string& ConnectionString() const { return connection_.ConnectionString(); }

  DistrictCursor& Districts() { return district_cursor_; }
  OrganisationCursor& Organisations() { return organisation_cursor_; }

  // The record filter for a museum type and a name fragment. Apostrophes in either are doubled,
  // so they stay part of the pattern and cannot end it; everything else is taken verbatim
  // ("%" and "*" keep their meaning of any run of characters).
  static std::string BuildOrganisationFilter(std::string_view type, std::string_view fragment);
  // Applies the filter (an empty text switches filtering off); the organisation cursor then stands
  // on the first visible row. A malformed filter throws and leaves filtering off.
  void SetOrganisationFilter(std::string_view filter);

  void OpenCard(std::int32_t organisation_id);
  std::string CardText(std::string_view column) const;
  CatalogueValue CardValue(std::string_view column) const;

  void OpenPhotos(std::int32_t organisation_id);
  int PhotoCount() const { return photos_.RecordCount(); }
  int PhotoPosition() const { return photos_.RecNo(); }
  void FirstPhoto() { photos_.First(); }
  void NextPhoto() { photos_.Next(); }
  std::string PhotoFile() const { return photos_.FieldByName("foto").AsText(); }

  // The queries themselves, for tools and tests that look deeper.
  const data::Query& DistrictQuery() const { return districts_; }
  const data::Query& OrganisationQuery() const { return organisations_; }
  const data::Query& CardQuery() const { return card_; }
  const data::Query& PhotoQuery() const { return photos_; }

 private:
  data::Connection connection_;
  data::Query districts_;
  data::Query organisations_;
  data::Query card_;
  data::Query photos_;
  DistrictCursor district_cursor_;
  OrganisationCursor organisation_cursor_;
};
