/*
 * Splits each category's list of third-party names into trimmed, non-blank lines, first filling an
 * empty list from its default, and maps a DPI to a font scale step.
 */
#include "skin/data/manager_options.h"

namespace skindata {

std::array<std::vector<std::string>, kThirdCategories> LoadThirdNames(TsThirdPartyList& list) {
  std::array<std::vector<std::string>, kThirdCategories> lists;
  for (int i = 0; i < kThirdCategories; ++i) {
    std::string& text = list.Texts[std::size_t(i)];
    // An empty text is replaced in the caller's list too, since `list` is taken by reference.
    if (text.empty()) text = std::string(ThirdDefault(i));
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      const auto first = line.find_first_not_of(" \t\r");
      // Lines made only of spaces, tabs or '\r' are dropped.
      if (first != std::string::npos) {
        const auto last = line.find_last_not_of(" \t\r");
        lists[std::size_t(i)].push_back(line.substr(first, last - first + 1));
      }
      start = end + 1;
    }
  }
  return lists;
}

int SysFontScaleFromDpi(int dpi) {
  // Example: 96 gives 0, 120 gives 1, 144 gives 2, and 192 or more gives 3.
  if (dpi < 120) return 0;
  if (dpi < 144) return 1;
  if (dpi < 192) return 2;
  return 3;
}

}  // namespace skindata
