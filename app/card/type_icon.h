#pragma once
// The museum type's icon: an item index of the type icon list, chosen by the card's type text.
#include "app/store/catalogue_value.h"

// The icon shown before any card has matched a type.
inline constexpr int kStartTypeIcon = 13;

// Each type is compared with the known texts (same characters, case counting; a null type
// matches nothing); a match gives the icon that pictures that type: 0 "этнограф", 1 "школы",
// 2 "театр и кук", 3 "муз инструм", 4 "творч", 5 "природ", 6 "краевед", 7 "истор школы",
// 8 "истор", 9 "истор край", 10 "изб", 11 "галер", 12 "воен истор", 13 "бой слав". With no
// match the previous icon stays.
int TypeIconIndex(const CatalogueValue& type, int previous);
