#pragma once
// Internal skins: whole packages carried by the program, and where a skin name is found
// (a packed ".tsz" file or a skin folder in the skin directory, else an internal skin).
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "skin/data/reporter.h"

namespace skindata {

struct TsStoredSkin {
  std::string Name;
  base::Surface32 MasterBitmap;
  std::int32_t Shadow1Color = 0;
  std::int32_t Shadow1Offset = 0;
  std::int32_t Shadow1Blur = -1;
  std::int32_t Shadow1Transparency = 0;
  std::int32_t BorderColor = 0xFF00FF;
  double Version = 0;
  std::string Author;
  std::string Description;
  std::vector<std::uint8_t> Data;  // the package bytes
};

class TsStoredSkins {
 public:
  TsStoredSkins() = default;
  // The change notification belongs to the object's owner: copies take the items only, and
  // assigning replaces the items and tells this object's owner.
  TsStoredSkins(const TsStoredSkins& other) : Items(other.Items) {}
  TsStoredSkins(TsStoredSkins&& other) noexcept : Items(std::move(other.Items)) {}
  TsStoredSkins& operator=(const TsStoredSkins& other) {
    if (this != &other) {
      Items = other.Items;
      Changed();
    }
    return *this;
  }
  TsStoredSkins& operator=(TsStoredSkins&& other) {
    if (this != &other) {
      Items = std::move(other.Items);
      Changed();
    }
    return *this;
  }

  std::vector<TsStoredSkin> Items;
  std::function<void()> OnSkinListChanged;

  // Index of the first item whose Name equals `name` exactly, or -1.
  int IndexOf(std::string_view name) const;
  void Add(TsStoredSkin skin);
  void Changed() const {
    if (OnSkinListChanged) OnSkinListChanged();
  }
};

// File-system questions of name resolution, replaceable in tests.
struct SkinFileSystem {
  std::function<bool(const std::string&)> FileExists;
  std::function<bool(const std::string&)> DirectoryExists;
  static SkinFileSystem Real();
};

enum class SkinSourceKind { kNone, kPackedFile, kFolder, kInternal };

struct SkinSource {
  SkinSourceKind Kind = SkinSourceKind::kNone;
  std::string Name;  // the skin name after resolution (".tsz" cut, or the fallback's name)
  std::string Path;  // packed file path, or the skin folder ending with "/"
  int InternalIndex = -1;
};

// Resolves a skin name: ".tsz" cut; a packed file in the skin directory; a skin folder with
// "Options.dat"; an internal skin of exactly that name; else the first internal skin; kNone
// when there are none. Packed files and folders are both looked for in `full_skin_directory`.
SkinSource ResolveSkinName(std::string_view name, const std::string& full_skin_directory,
                           const TsStoredSkins& internal, const SkinFileSystem& fs,
                           bool unpacked_first = false);

// Writes internal skins out as "<Name> extracted.tsz" in dest_dir. Failures go to the reporter:
// "Directory does not exists.", "Skin does not exists.", "<dir> directory creation error.".
void ExtractInternalSkin(const TsStoredSkins& skins, std::string_view name, const std::string& dest_dir,
                         const MessageReporter& reporter);
bool ExtractByIndex(const TsStoredSkins& skins, int index, const std::string& dest_dir,
                    const MessageReporter& reporter);

}  // namespace skindata
