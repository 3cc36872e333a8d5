#include "app/card/type_icon.h"

#include <string_view>

namespace {

struct TypeIcon {
  std::string_view type;
  int icon;
};

// Each type shows the icon drawn for it: creativity the palette, nature the tree, musical
// instruments the bear with the balalaika, history the book with the ship and local history
// the book with the tower.
constexpr TypeIcon kTypeIcons[] = {
    {"Музей творчества", 4},
    {"Музейный уголок", 10},
    {"Исторический музей", 8},
    {"Галерея", 11},
    {"Музей боевой славы", 13},
    {"Школьный музей", 1},
    {"Музей природы", 5},
    {"Музей театра и куклы", 2},
    {"Краеведческий музей", 6},
    {"Этнографический музей", 0},
    {"Мини-музей старых вещей", 0},
    {"Военно-исторический музей", 12},
    {"Музей музыкальных инструментов", 3},
    {"Историко-краеведческий музей", 9},
    {"Музей истории школы", 7},
};

}  // namespace

int TypeIconIndex(const CatalogueValue& type, int previous) {
  int icon = previous;
  for (const TypeIcon& entry : kTypeIcons) {
    if (type == entry.type) icon = entry.icon;
  }
  return icon;
}
