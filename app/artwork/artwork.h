#pragma once
// The program's own pictures, drawn by tools/catalogueart and carried inside the executable:
// the banner, the background picture beside the tree, the 14 museum-type icons of the card and
// the application icon. Every span views static bytes that live as long as the program.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace artwork {

// The banner over the window: JPEG, 1280 x 100.
std::span<const std::uint8_t> BannerJpeg();
// The picture beside the tree while no card is shown: JPEG, 1280 x 900.
std::span<const std::uint8_t> BackgroundJpeg();

inline constexpr int kTypeIconCount = 14;
inline constexpr int kTypeIconSize = 91;
// The items of the type icon list, by index; each picture shows what its name says.
inline constexpr std::array<std::string_view, kTypeIconCount> kTypeIconNames = {
    "этнограф", "школы", "театр и кук", "муз инструм", "творч",     "природ", "краевед",
    "истор школы", "истор", "истор край", "изб",   "галер",     "воен истор", "бой слав"};

// Type icon `index` (0..13): PNG, 91 x 91, RGBA. Any other index gives an empty span.
std::span<const std::uint8_t> TypeIconPng(int index);
// The item name of `index`, or an empty view outside 0..13.
constexpr std::string_view TypeIconName(int index) {
  return index >= 0 && index < kTypeIconCount ? kTypeIconNames[std::size_t(index)] : std::string_view();
}

// The application icon, square PNG (RGBA) in each of these sizes.
inline constexpr std::array<int, 7> kAppIconSizes = {16, 24, 32, 48, 64, 128, 256};
// The icon of `size` pixels; a size not in kAppIconSizes gives an empty span.
std::span<const std::uint8_t> AppIconPng(int size);

}  // namespace artwork
