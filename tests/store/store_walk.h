#pragma once
// Everything the program can see of a catalogue through the store, as one text: the districts in
// order, the organisation list under a set of filters, and every organisation's card and photos.
// Two catalogues that give the same text look the same in the program.
#include <string>

class CatalogueStore;

namespace storetest {

std::string Walk(CatalogueStore& store);

}  // namespace storetest
