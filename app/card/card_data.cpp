/*
 * Adapts CatalogueStore to the CardData interface. Each override passes its arguments straight to
 * the store held by reference and returns the store's result, so whatever the store keeps between
 * OpenCard or OpenPhotos and the later reads is what the card sees.
 */
#include "app/card/card_data.h"

#include "app/store/catalogue_store.h"

void StoreCardData::OpenCard(std::int32_t id) { store_.OpenCard(id); }
std::string StoreCardData::CardText(std::string_view column) const { return store_.CardText(column); }
CatalogueValue StoreCardData::CardValue(std::string_view column) const { return store_.CardValue(column); }
void StoreCardData::OpenPhotos(std::int32_t id) { store_.OpenPhotos(id); }
int StoreCardData::PhotoCount() const { return store_.PhotoCount(); }
int StoreCardData::PhotoPosition() const { return store_.PhotoPosition(); }
void StoreCardData::FirstPhoto() { store_.FirstPhoto(); }
void StoreCardData::NextPhoto() { store_.NextPhoto(); }
std::string StoreCardData::PhotoFile() const { return store_.PhotoFile(); }
