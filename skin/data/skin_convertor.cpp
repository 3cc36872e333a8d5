/*
 * Turns package bytes into a TacSkinConvertor: the options member is kept apart, other members are
 * kept as files flagged as bitmaps or not, and oddities are recorded in `problems`.
 * ExtractPackedData wraps this for callers that show errors through a reporter.
 */
#include "skin/data/skin_convertor.h"

#include "platform/base/case_fold.h"
#include "skin/data/package.h"
#include "skin/data/text_decoding.h"

namespace skindata {

TacSkinConvertor TacSkinConvertor::Extract(std::span<const std::uint8_t> package) {
  PackageContents contents = ReadPackageContents(package);
  TacSkinConvertor c;
  for (PackageMember& m : contents.members) {
    std::string name = DecodeSkinText({reinterpret_cast<const std::uint8_t*>(m.name.data()), m.name.size()});
    if (base::EqualsIgnoringAsciiCase(name, "OPTIONS.DAT")) {
      // A later options member replaces an earlier one, as it always has; say so.
      if (c.Options) c.problems.push_back("a second options member \"" + name + "\" replaces the first");
      c.Options = std::move(m.data);
      continue;
    }
    // The last dot decides: "a.b.bmp" gives ".BMP" and a bitmap, while "readme" has no extension
    // and is no bitmap.
    const std::size_t dot = name.rfind('.');
    const bool bitmap = dot != std::string::npos && base::AsciiUpper(std::string_view(name).substr(dot)) == ".BMP";
    c.Files.push_back({std::move(name), bitmap, std::move(m.data)});
  }
  if (contents.ignored_trailing_bytes > 0)
    c.problems.push_back(std::to_string(contents.ignored_trailing_bytes) + " bytes after the members are ignored");
  return c;
}

ImageBytes TacSkinConvertor::FindFile(std::string_view name) const {
  // Both tests together match only when `name` equals the stored name upper-cased: "Btn.bmp" is
  // found by "BTN.BMP", not by "btn.bmp".
  for (const TacImageItem& item : Files)
    if (base::EqualsIgnoringAsciiCase(item.FileName, name) && base::AsciiUpper(item.FileName) == name)
      return std::span<const std::uint8_t>(item.FileStream);
  return std::nullopt;
}

ImageSource TacSkinConvertor::MemberSource() const {
  // Captures `this`, so the convertor must outlive the source and stay in place.
  return [this](std::string_view name) { return FindFile(name); };
}

bool ExtractPackedData(std::span<const std::uint8_t> package, TacSkinConvertor& convertor,
                       const MessageReporter& reporter) {
  // Cleared first, so a failed extraction leaves the convertor empty.
  convertor.Clear();
  try {
    convertor = TacSkinConvertor::Extract(package);
    return true;
  } catch (const PackageError& e) {
    Report(reporter, MessageKind::kError, e.what());
    return false;
  }
}

}  // namespace skindata
