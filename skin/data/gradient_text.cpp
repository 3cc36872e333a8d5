/*
 * Parses a gradient string into points. The text is split on ';' into numbers, which are read in
 * groups of five when the string ends in '0'. When it ends in a letter, they are read in groups of
 * three, and the letter also caps the number of points.
 */
#include "skin/data/gradient_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace skindata {
namespace {

std::vector<std::int64_t> SplitNumbers(std::string_view text) {
  std::vector<std::int64_t> fields;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A field ends at the next ';' or at the end of the text; pos then steps past it.
    const std::size_t end = std::min(text.find(';', pos), text.size());
    if (end > pos) {  // runs of ';' count as one
      std::int64_t value = 0;
      std::string_view field = text.substr(pos, end - pos);
      while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
      while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
      // A field with no number counts as 0, and "12x" counts as 12.
      std::from_chars(field.data(), field.data() + field.size(), value);
      fields.push_back(value);
    }
    pos = end + 1;
  }
  return fields;
}

std::uint8_t Percent(std::int64_t v) { return std::uint8_t(std::clamp<std::int64_t>(v, 0, 100)); }

}  // namespace

TsGradArray PrepareGradArray(std::string_view text) {
  TsGradArray points;
  if (text.size() <= 4) return points;
  const char last = text.back();
  const std::vector<std::int64_t> fields = SplitNumbers(text);
  if (last == '0') {
    // Fields 0, 2 and 3 of each group of five are read: colour, span to the next point, and mode.
    // Example: spans 30, 50, 40 give Percents 0, 30 and 80 before the last point is set to 100.
    const std::size_t count = fields.size() / 5;
    std::int64_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
      TsGradPoint p;
      p.Index = std::uint16_t(i);
      p.Color = (std::uint32_t(fields[5 * i]) & 0xFFFFFF) | 0xFF000000u;
      p.Percent = std::uint8_t(std::min<std::int64_t>(100, position));
      p.Mode = std::int32_t(fields[5 * i + 3]) & ~16;
      position += Percent(fields[5 * i + 2]);
      points.push_back(p);
    }
    // A four-corner gradient (mode bits 2) is padded to five points by repeating the last one.
    if (!points.empty() && (points[0].Mode & 3) == 2) {
      while (points.size() < 5) {
        TsGradPoint copy = points.back();
        copy.Index = std::uint16_t(points.size());
        points.push_back(copy);
      }
    }
  } else if ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z')) {
    // 'A'..'Z' ask for 1..26 points and 'a'..'z' for 33..58. For example, 'C' asks for 3, capped
    // by the number of complete triples present.
    const std::size_t wanted = last >= 'a' ? std::size_t(last - 'a' + 33) : std::size_t(last - 64);
    const std::size_t count = std::min(wanted, fields.size() / 3);
    bool smooth = false;
    for (std::size_t i = 0; i < count; ++i) {
      TsGradPoint p;
      p.Index = std::uint16_t(i);
      p.Color = std::uint32_t(fields[3 * i]);
      p.Percent = Percent(fields[3 * i + 1]);
      p.Mode = std::int32_t(fields[3 * i + 2]);
      smooth = smooth || (p.Mode & 16) != 0;
      points.push_back(p);
    }
    // Mode bit 16 on any point sets bit 32 on point 0.
    if (smooth && !points.empty()) points[0].Mode |= 32;
  }
  // The last point always ends the gradient at 100.
  if (!points.empty()) points.back().Percent = 100;
  return points;
}

}  // namespace skindata
