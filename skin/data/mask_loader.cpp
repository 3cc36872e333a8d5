/*
 * Reads every image element of a skin from the options file: the master bitmap first, then each
 * key of each section in order, dispatched by the first character of its upper-cased value.
 * MaskLoader holds the state of one load: the scale, the decode options and the files already
 * found missing, so each missing file is reported once. Each image file is decoded once and kept
 * in skin.ExtArray, which later elements search by upper-cased name. AppendElement clips each
 * rectangle and pushes it to skin.ma; frames and file elements then get frame widths and a corner
 * type, which reads those widths.
 */
#include "skin/data/mask_loader.h"

#include <algorithm>
#include <limits>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "skin/data/scale.h"
#include "skin/data/skin_images.h"

namespace skindata {
namespace {

constexpr std::string_view kGlobal = "GLOBALINFO";

// Saturates to the int16 range instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t Small(int v) {
  return std::int16_t(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max()));
}

// Location prefix for problem texts: section BUTTON and key BORDERS give "[BUTTON] BORDERS".
std::string Where(std::string_view section, std::string_view key) {
  return "[" + std::string(section) + "] " + std::string(key);
}

class MaskLoader {
 public:
  MaskLoader(const IniFile& ini, const ImageSource& images, const LoadOptions& options, double version,
             Skin& skin)
      : ini_(ini), images_(images), skin_(skin),
        scale_(NormalScale(options.ScalePercent)) {
    // PNG premultiplication is on only when there is no brightness adjustment (Brightness 0 or
    // below) and the skin version is above 7.45.
    image_options_.premultiply_png = options.Brightness <= 0 && version > 7.45;
  }

  // The master is loaded before any key, because AppendElement reads skin.MasterBitmap for every
  // element that has no file of its own.
  void Run() {
    LoadMaster();
    bool master_key_skipped = false;
    bool first_global_seen = false;
    const auto& sections = ini_.sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const IniFile::Section& section = sections[s];
      // Only the first MASTERBITMAP key of the first GLOBALINFO section is skipped, since
      // LoadMaster has handled it; a GLOBALINFO section that appears again goes through LoadKey in
      // full.
      const bool first_global = section.name == kGlobal && !first_global_seen;
      if (section.name == kGlobal) first_global_seen = true;
      for (const IniFile::Key& key : section.keys) {
        if (first_global && !master_key_skipped && key.name == "MASTERBITMAP") {
          master_key_skipped = true;
          continue;
        }
        // The section's position s becomes the SkinIndex of every element loaded from it.
        LoadKey(int(s), section, key);
      }
    }
  }

 private:
  void LoadMaster() {
    const auto name = ini_.Find(kGlobal, "MASTERBITMAP");
    // A missing or empty MASTERBITMAP is only recorded as a problem, and the keys are still
    // loaded.
    if (!name || name->empty()) {
      skin_.problems.push_back("GLOBALINFO has no MASTERBITMAP");
      return;
    }
    // The master is matched as written against upper-cased member names.
    const auto bytes = images_(*name);
    if (!bytes) {
      // The hint is added only when the name as written is not already upper case.
      skin_.problems.push_back("master bitmap " + std::string(*name) + " not found" +
                               (base::AsciiUpper(*name) != *name ? " (write the name in upper case)" : ""));
      return;
    }
    try {
      skin_.MasterBitmap =
          std::make_shared<const base::Surface32>(DecodeSkinImage(*bytes, base::AsciiUpper(*name), image_options_));
    } catch (const base::Error& e) {
      // A decode failure is recorded and the load goes on without a master bitmap.
      skin_.problems.push_back("master bitmap " + std::string(*name) + ": " + e.what());
    }
  }

  // Values are upper-cased before dispatch, so prefixes and file names compare without regard to
  // case. A key whose name holds '*' is a scaled variant: the '!' and '^' cases skip it because
  // LoadExternal and LoadFrame look it up themselves, while '@' and '~' still load it as an
  // ordinary element.
  void LoadKey(int skin_index, const IniFile::Section& section, const IniFile::Key& key) {
    const std::string value = base::AsciiUpper(key.value);
    if (value.empty()) return;
    const bool scaled_name = key.name.find('*') != std::string::npos;
    switch (value.front()) {
      case '!':
        if (!scaled_name) LoadExternal(skin_index, section, key.name, value);
        return;
      case '@':
        Append(skin_index, section.name, key.name, Parsed(ParseGlyphValue, value, section.name, key.name), nullptr);
        return;
      case '^':
        if (!scaled_name) LoadFrame(skin_index, section, key.name, value);
        return;
      case '~':
        LoadTexture(skin_index, section.name, key.name, value);
        return;
      default:
        // A value with no known prefix is loaded only if it names a .JPG or .BMP file, as a
        // texture of the whole image; anything else is ignored.
        if (IsPlainImageFile(value)) LoadFileElement(skin_index, section.name, key.name, PlainFileValue(value), "");
    }
  }

  // A malformed fixed-position value ends the load; the message says where it was.
  template <typename Parse>
  ImageValue Parsed(Parse parse, std::string_view value, std::string_view section, std::string_view key) {
    try {
      return parse(value);
    } catch (const base::Error& e) {
      // The parser's message gets the location and the value appended and is thrown again, which
      // ends the whole load.
      throw base::Error(std::string(e.what()) + " (" + Where(section, key) + "=" + std::string(value) + ")");
    }
  }

  void LoadFrame(int skin_index, const IniFile::Section& section, std::string_view key, std::string value) {
    // Above 100 percent, a key in the same section with the scale suffix replaces the value, but
    // the element keeps the base key name.
    if (scale_ > 100) {
      if (const auto scaled = section.Find(std::string(key) + std::string(ScaleSuffix(scale_))))
        value = base::AsciiUpper(*scaled);
    }
    const ImageValue v = Parsed(ParseFrameValue, value, section.name, key);
    const int index = Append(skin_index, section.name, key, v, nullptr);
    TsMaskData& m = skin_.ma[std::size_t(index)];
    // AppendElement has already turned negative widths into 0, so a zero sum means all four widths
    // are 0.
    if (m.WL + m.WT + m.WR + m.WB == 0) ComputeFrameWidths(m, skin_.problems);
    // Runs after the widths are final, since the corner rectangles are sized by them.
    m.CornerType = GetCornerType(skin_, m);
  }

  void LoadTexture(int skin_index, std::string_view section, std::string_view key, const std::string& value) {
    const ImageValue v = Parsed(ParseTextureValue, value, section, key);
    SharedSurface bmp;
    if (!v.FileName.empty()) {
      bmp = SharedImage(v.FileName, Where(section, key));
      if (!bmp) {
        // Without its file the rectangle would point into the master: draw nothing instead.
        const int index = Append(skin_index, section, key, v, nullptr);
        skin_.ma[std::size_t(index)].R = RECT{};
        return;
      }
    }
    TsMaskData& m = skin_.ma[std::size_t(Append(skin_index, section, key, v, bmp))];
    // A fill mode outside fmTiled..fmReserved1 (0..14) is reported and replaced with tiled.
    if (m.DrawMode < fmTiled || m.DrawMode > fmReserved1) {
      skin_.problems.push_back(Where(section, key) + ": fill mode " + std::to_string(m.DrawMode) + " taken as tiled");
      m.DrawMode = fmTiled;
    }
  }

  void LoadExternal(int skin_index, const IniFile::Section& section, std::string_view key, std::string value) {
    std::string suffix;
    if (scale_ > 100) {
      const std::string scaled_key = std::string(key) + std::string(ScaleSuffix(scale_));
      // Unlike frames, an empty scaled value is ignored; when one is used, the element is stored
      // under the base key plus the suffix rather than under the base key.
      if (const auto scaled = section.Find(scaled_key); scaled && !scaled->empty()) {
        value = base::AsciiUpper(*scaled);
        suffix = ScaleSuffix(scale_);
      }
    }
    LoadFileElement(skin_index, section.name, key, ParseExternalValue(value), suffix);
  }

  void LoadFileElement(int skin_index, std::string_view section, std::string_view key, ImageValue v,
                       const std::string& suffix) {
    const SharedSurface bmp = SharedImage(v.FileName, Where(section, key));
    // A file that is missing, cannot be decoded or has no width adds no element.
    if (!bmp || bmp->width() <= 0) return;
    v.R = RECT{0, 0, bmp->width(), bmp->height()};
    const int index = Append(skin_index, section, std::string(key) + suffix, v, bmp);
    TsMaskData& m = skin_.ma[std::size_t(index)];
    // With fewer than five fields no widths were given, so they are derived: a 300x90 image with 3
    // images and mask type 0 gives WL=WR=300/9=33 and WT=WB=90/3=30.
    if (v.FieldCount < 5) {
      const int across = m.ImageCount * 3;
      const int down = (m.MaskType + 1) * 3;
      if (across <= 0 || down <= 0)
        skin_.problems.push_back(Where(section, key) + ": image count or mask type leaves no frame widths");
      m.WL = m.WR = Small(across > 0 ? m.R.right / across : 0);
      m.WT = m.WB = Small(down > 0 ? m.R.bottom / down : 0);
    }
    // Only border elements get a corner type; other image types keep 0.
    if (m.ImgType == itisaBorder) m.CornerType = GetCornerType(skin_, m);
  }

  int Append(int skin_index, std::string_view section, std::string_view key, const ImageValue& v,
             SharedSurface bmp) {
    return AppendElement(skin_, skin_index, section, key, v, std::move(bmp));
  }

  // The decoded picture of a file, shared by every element that names it.
  SharedSurface SharedImage(const std::string& file_name, const std::string& where) {
    const std::string upper = base::AsciiUpper(file_name);
    // Files already decoded are shared by name, so elements naming the same file point at one
    // surface.
    for (const TacExtFileData& ext : skin_.ExtArray)
      if (ext.FileName == upper) return ext.Bmp;
    // A file that already failed returns null at once, without a second lookup or problem entry.
    if (std::find(missing_.begin(), missing_.end(), upper) != missing_.end()) return nullptr;
    const auto bytes = images_(upper);
    if (!bytes) {
      skin_.problems.push_back(where + ": image " + file_name + " not found");
      missing_.push_back(upper);
      return nullptr;
    }
    try {
      auto bmp = std::make_shared<const base::Surface32>(DecodeSkinImage(*bytes, upper, image_options_));
      // A new file enters the cache with mask type 0.
      skin_.ExtArray.push_back({bmp, upper, 0});
      return bmp;
    } catch (const base::Error& e) {
      skin_.problems.push_back(where + ": image " + file_name + ": " + e.what());
      missing_.push_back(upper);
      return nullptr;
    }
  }

  const IniFile& ini_;
  const ImageSource& images_;
  Skin& skin_;
  int scale_;
  SkinImageOptions image_options_;
  std::vector<std::string> missing_;
};

}  // namespace

int AppendElement(Skin& skin, int skin_index, std::string_view class_name, std::string_view property,
                  const ImageValue& v, SharedSurface bmp) {
  TsMaskData m;
  m.Bmp = std::move(bmp);
  m.ClassName = class_name;
  m.PropertyName = property;
  m.ImgType = v.ImgType;
  m.ImageCount = Small(v.ImageCount);
  m.MaskType = Small(v.MaskType);
  m.DrawMode = Small(v.DrawMode);
  m.BorderWidth = Small(v.BorderWidth);
  // Negative widths become 0 before they are narrowed to int16.
  m.WL = Small(std::max(0, v.WL));
  m.WT = Small(std::max(0, v.WT));
  m.WR = Small(std::max(0, v.WR));
  m.WB = Small(std::max(0, v.WB));
  m.SkinIndex = skin_index;
  const std::string where = "[" + m.ClassName + "] " + m.PropertyName;
  // Only negative counts are corrected; a count of 0 stays and is left to ComputeFrameWidths and
  // the division guards.
  if (m.ImageCount < 0) {
    skin.problems.push_back(where + ": negative image count taken as 1");
    m.ImageCount = 1;
  }
  if (m.MaskType < -1) {
    skin.problems.push_back(where + ": mask type below -1 taken as 0");
    m.MaskType = 0;
  }
  // Keep the rectangle inside its picture: painting and region building read what it covers.
  const base::Surface32& image = m.Bmp ? *m.Bmp : *skin.MasterBitmap;
  RECT r = v.R;
  r.left = std::clamp<LONG>(r.left, 0, image.width());
  r.top = std::clamp<LONG>(r.top, 0, image.height());
  r.right = std::clamp<LONG>(r.right, r.left, image.width());
  r.bottom = std::clamp<LONG>(r.bottom, r.top, image.height());
  if (r != v.R) skin.problems.push_back(where + ": rectangle clipped to its " + std::to_string(image.width()) + "x" +
                                        std::to_string(image.height()) + " picture");
  m.R = r;
  skin.ma.push_back(std::move(m));
  return int(skin.ma.size()) - 1;
}

void ComputeFrameWidths(TsMaskData& m, std::vector<std::string>& problems) {
  // A nonzero border width sets all four widths at once, a negative one giving 0.
  if (m.BorderWidth != 0) {
    m.WL = m.WT = m.WR = m.WB = std::max<std::int16_t>(0, m.BorderWidth);
    return;
  }
  // Otherwise each of the ImageCount images is split in three across and each of the MaskType+1
  // rows in three down: 120x60 with 2 images and mask type 1 gives WL=WR=20 and WT=WB=10.
  const int across = m.ImageCount * 3;
  const int down = m.MaskType * 3 + 3;
  // A count that is zero or negative is reported and leaves that pair of widths at 0.
  if (across <= 0 || down <= 0)
    problems.push_back("[" + m.ClassName + "] " + m.PropertyName + ": image count or mask type leaves no frame widths");
  m.WL = m.WR = Small(across > 0 ? m.R.Width() / across : 0);
  m.WT = m.WB = Small(down > 0 ? m.R.Height() / down : 0);
}

int GetCornerType(const Skin& skin, const TsMaskData& m) {
  // The huge button's frame is recognised by its names alone, before any pixel is read.
  if (m.PropertyName == "BORDERSMASK" && m.ClassName == "BUTTON_HUGE") return 2;
  // An empty rectangle has no pixels to test.
  if (m.R.Height() <= 0 || m.R.Width() <= 0) return 0;
  const base::Surface32& image = skin.ImageOf(m);
  // Only the first state image, at the top left, is tested; counts below 1, including mask type
  // -1, are taken as 1 for the division.
  const int image_width = m.R.Width() / std::max<int>(1, m.ImageCount);
  const int image_height = m.R.Height() / std::max<int>(1, m.MaskType + 1);
  const LONG left = m.R.left, top = m.R.top;
  const LONG right = left + image_width, bottom = top + image_height;
  // The four corner boxes take their size from the frame widths WL, WT, WR and WB.
  const RECT corners[4] = {{left, top, left + m.WL, top + m.WT},
                           {right - m.WR, top, right, top + m.WT},
                           {left, bottom - m.WB, left + m.WL, bottom},
                           {right - m.WR, bottom - m.WB, right, bottom}};
  for (RECT c : corners) {
    // Each box is clipped to the picture before its pixels are read.
    c.left = std::max<LONG>(c.left, 0);
    c.top = std::max<LONG>(c.top, 0);
    c.right = std::min<LONG>(c.right, image.width());
    c.bottom = std::min<LONG>(c.bottom, image.height());
    for (LONG y = c.top; y < c.bottom; ++y) {
      const base::Bgra* row = image.row(y);
      for (LONG x = c.left; x < c.right; ++x)
        if (IsKeyColour(row[x])) return 1;
    }
  }
  return 0;
}

void LoadAllMasks(const IniFile& ini, const ImageSource& images, const LoadOptions& options, double version,
                  Skin& skin) {
  // A new loader for each call, so the missing-file list of one load never carries over to the
  // next.
  MaskLoader(ini, images, options, version, skin).Run();
}

}  // namespace skindata
