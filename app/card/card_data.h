/*
 * Declares the catalogue reads of the museum card as an abstract interface, so that MuseumCard can
 * run over the store or over a test model. StoreCardData implements it over a CatalogueStore that
 * it references but does not own.
 */
#pragma once
// What the museum card reads of the catalogue: one organisation's card row and its photographs.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/store/catalogue_value.h"

// A declaration is enough because StoreCardData keeps only a reference to the store.
class CatalogueStore;

class CardData {
 public:
  virtual ~CardData() = default;
  virtual void OpenCard(std::int32_t organisation_id) = 0;
  virtual std::string CardText(std::string_view column) const = 0;
  virtual CatalogueValue CardValue(std::string_view column) const = 0;
  virtual void OpenPhotos(std::int32_t organisation_id) = 0;
  virtual int PhotoCount() const = 0;
  // MuseumCard wraps back to the first photograph when PhotoPosition equals PhotoCount, so it
  // treats that position as the last one.
  virtual int PhotoPosition() const = 0;
  virtual void FirstPhoto() = 0;
  virtual void NextPhoto() = 0;
  virtual std::string PhotoFile() const = 0;
};

// The catalogue store as the card's data.
class StoreCardData final : public CardData {
 public:
  explicit StoreCardData(CatalogueStore& store) : store_(store) {}
  void OpenCard(std::int32_t organisation_id) override;
  std::string CardText(std::string_view column) const override;
  CatalogueValue CardValue(std::string_view column) const override;
  void OpenPhotos(std::int32_t organisation_id) override;
  int PhotoCount() const override;
  int PhotoPosition() const override;
  void FirstPhoto() override;
  void NextPhoto() override;
  std::string PhotoFile() const override;

 private:
  // Not owned: the store must outlive this object.
  CatalogueStore& store_;
};
