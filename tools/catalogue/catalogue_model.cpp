/*
 * Holds the museum types a catalogue accepts and the exact-match test used to validate an
 * organisation's type.
 */
#include "tools/catalogue/catalogue_model.h"

#include <algorithm>

namespace catalogue_tool {

const std::vector<std::string> kMuseumTypes = {
    "Военно-исторический музей", "Галерея", "Историко-краеведческий музей", "Исторический музей",
    "Краеведческий музей", "Мини-музей старых вещей", "Музей боевой славы", "Музей истории школы",
    "Музей музыкальных инструментов", "Музей природы", "Музей творчества", "Музей театра и куклы",
    "Музейный уголок", "Школьный музей", "Этнографический музей"};

// An exact byte comparison with no trimming or case folding, so a type with a trailing space
// fails.
bool IsMuseumType(std::string_view text) {
  return std::find(kMuseumTypes.begin(), kMuseumTypes.end(), text) != kMuseumTypes.end();
}

}  // namespace catalogue_tool
