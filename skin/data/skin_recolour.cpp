/*
 * Applies a hue, saturation and brightness change to a loaded skin, in that order. Each step
 * rewrites the pixels of the master bitmap and of the external files, then the colours of every
 * section state; hue and saturation also change Shadow1Color and a fixed set of palette entries.
 * Pictures are changed copy-on-write: Pictures copies a shared surface once, on its first write,
 * and all later steps work on that copy. Commit points MasterBitmap and each element's and file's
 * Bmp at the copies only at the end. Pixels whose colour bits are 0xFF00FF are never altered.
 */
#include "skin/data/skin_recolour.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/pixel.h"

namespace skindata {
namespace {

// The palette entries hue and saturation recolour; brightness leaves the palette alone.
constexpr std::array kChangeableColors = {
    pcMainColor, pcLabelText, pcWebText, pcEditText, pcEditBG, pcSelectionBG, pcSelectionText,
    pcSelectionBG_Focused, pcSelectionText_Focused, pcEditBG_Inverted, pcEditText_Inverted,
    pcEditBG_OddRow, pcEditBG_EvenRow, pcBorder, pcGrid, pcHintBG, pcHintText,
};

bool IsKey(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0x00FF00FFu; }

// The area is cut to the surface, and key pixels are skipped whatever their alpha byte.
template <class Proc>
void ChangePixels(base::Surface32& s, const RECT& area, Proc proc) {
  const int x0 = std::max<int>(0, area.left), x1 = std::min<int>(s.width(), area.right);
  const int y0 = std::max<int>(0, area.top), y1 = std::min<int>(s.height(), area.bottom);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(s.row(y));
    for (int x = x0; x < x1; ++x)
      if (!IsKey(row[x])) row[x] = proc(row[x]);
  }
}

RECT Whole(const base::Surface32& s) { return RECT{0, 0, s.width(), s.height()}; }

// Keeps right >= left and bottom >= top, so a rectangle wholly outside the surface becomes empty
// rather than inverted.
RECT Clip(RECT r, const base::Surface32& s) {
  r.left = std::clamp<LONG>(r.left, 0, s.width());
  r.right = std::clamp<LONG>(r.right, r.left, s.width());
  r.top = std::clamp<LONG>(r.top, 0, s.height());
  r.bottom = std::clamp<LONG>(r.bottom, r.top, s.height());
  return r;
}

// A saved block of pixels, put back after a change.
struct SavedArea {
  RECT r{};
  std::vector<std::uint32_t> pixels;

  // Pixels are stored row by row from the clipped rectangle; Restore walks that rectangle in the
  // same order, so it must get the same surface back.
  static SavedArea Take(const base::Surface32& s, RECT r) {
    SavedArea a;
    a.r = Clip(r, s);
    for (int y = a.r.top; y < a.r.bottom; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(s.row(y));
      a.pixels.insert(a.pixels.end(), row + a.r.left, row + a.r.right);
    }
    return a;
  }
  void Restore(base::Surface32& s) const {
    std::size_t i = 0;
    for (int y = r.top; y < r.bottom && y < s.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(s.row(y));
      for (int x = r.left; x < r.right; ++x) row[x] = pixels[i++];
    }
  }
};

// Every picture of the skin as a private, writable copy; element pointers follow.
class Pictures {
 public:
  explicit Pictures(Skin& skin) : skin_(skin) {}
  base::Surface32* Master() { return Writable(skin_.MasterBitmap); }
  base::Surface32* Writable(SharedSurface& shared) {
    if (!shared) return nullptr;
    auto it = copies_.find(shared.get());
    // Keyed by the original surface, so a picture held by several elements is copied once and
    // every holder ends on the same copy.
    if (it == copies_.end()) it = copies_.emplace(shared.get(), std::make_shared<base::Surface32>(*shared)).first;
    return it->second.get();
  }
  // Points every holder of an old picture at its changed copy.
  void Commit() {
    auto swap = [this](SharedSurface& s) {
      if (!s) return;
      auto it = copies_.find(s.get());
      if (it != copies_.end()) s = it->second;
    };
    swap(skin_.MasterBitmap);
    for (auto& m : skin_.ma) swap(m.Bmp);
    for (auto& e : skin_.ExtArray) swap(e.Bmp);
  }

 private:
  Skin& skin_;
  std::map<const base::Surface32*, std::shared_ptr<base::Surface32>> copies_;
};

template <class ColourProc>
void ChangeSectionColours(Skin& skin, ColourProc colour, bool gradients_of_every_state, bool gradients) {
  for (auto& section : skin.gd)
    for (auto& state : section.Props) {
      state.Color = colour(state.Color);
      state.GlowColor = colour(state.GlowColor);
      auto& f = state.FontColor;
      for (std::int32_t* c : {&f.Color, &f.Left, &f.Top, &f.Right, &f.Bottom}) *c = colour(*c);
      // With gradients_of_every_state false, only states whose GradientPercent is above 0 have
      // their gradient points changed. Each point keeps its alpha byte; only its colour bits pass
      // through.
      if (!gradients || (!gradients_of_every_state && state.GradientPercent <= 0)) continue;
      for (auto& point : state.GradientArray) {
        const std::uint32_t alpha = point.Color & 0xFF000000u;
        point.Color = (std::uint32_t(colour(std::int32_t(point.Color & 0x00FFFFFFu))) & 0x00FFFFFFu) | alpha;
      }
    }
}

// The title glyphs a BIKEEPHUE skin keeps out of hue changes.
std::vector<std::string_view> KeptGlyphs(int keep) {
  // The close glyphs are always kept; a value of 1 keeps the other caption buttons too, while
  // larger values keep only the close glyphs.
  std::vector<std::string_view> names = {"BICONCLOSE", "BICLOSEALONE", "SICONCLOSE"};
  if (keep == 1)
    names.insert(names.end(), {"BICONMAX", "BICONMIN", "BICONNORM", "BICONHELP", "SICONMAX", "SICONMIN", "SICONNORM"});
  return names;
}

void ChangeHueOf(Skin& skin, Pictures& pictures, int degrees) {
  const int keep = skin.CommonSkinData.BIKeepHUE;
  std::vector<SavedArea> kept;
  std::vector<const base::Surface32*> kept_files;
  base::Surface32* master = pictures.Master();
  if (keep >= 1) {
    for (std::string_view name : KeptGlyphs(keep)) {
      // Each glyph and its "GLOW0" variant: one with its own bitmap keeps that file out of the
      // pass. One cut from the master is saved before and put back after, because the master is
      // recoloured whole.
      for (const std::string& glyph : {std::string(name), std::string(name) + "GLOW0"}) {
        const int index = skin.GetMaskIndex("GLOBALINFO", glyph);
        if (!skin.IsValidImgIndex(index)) continue;
        const TsMaskData& m = skin.ma[std::size_t(index)];
        if (m.Bmp) kept_files.push_back(m.Bmp.get());
        else if (master) kept.push_back(SavedArea::Take(*master, m.R));
      }
    }
  }
  auto hue = [degrees](std::uint32_t p) { return paint::ChangeHue(degrees, p); };
  if (master) ChangePixels(*master, Whole(*master), hue);
  for (auto& file : skin.ExtArray) {
    if (!file.Bmp || std::find(kept_files.begin(), kept_files.end(), file.Bmp.get()) != kept_files.end()) continue;
    base::Surface32* s = pictures.Writable(file.Bmp);
    ChangePixels(*s, Whole(*s), hue);
  }
  for (const SavedArea& a : kept) a.Restore(*master);
  auto colour = [degrees](std::int32_t c) { return HueColour(c, degrees); };
  ChangeSectionColours(skin, colour, false, true);
  skin.CommonSkinData.Shadow1Color = colour(skin.CommonSkinData.Shadow1Color);
  for (int i : kChangeableColors) skin.palette[std::size_t(i)] = colour(skin.palette[std::size_t(i)]);
}

void ChangeSaturationOf(Skin& skin, Pictures& pictures, int percent) {
  const int k = SaturationFactor(percent);
  auto sat = [k](std::uint32_t p) { return paint::ChangeSaturation(k, p); };
  if (base::Surface32* master = pictures.Master()) ChangePixels(*master, Whole(*master), sat);
  for (auto& file : skin.ExtArray)
    if (base::Surface32* s = pictures.Writable(file.Bmp)) ChangePixels(*s, Whole(*s), sat);
  auto colour = [percent](std::int32_t c) { return SaturateColour(c, percent); };
  ChangeSectionColours(skin, colour, true, true);
  skin.CommonSkinData.Shadow1Color = colour(skin.CommonSkinData.Shadow1Color);
  for (int i : kChangeableColors) skin.palette[std::size_t(i)] = colour(skin.palette[std::size_t(i)]);
}

void ChangeBrightnessOf(Skin& skin, Pictures& pictures, int b) {
  auto bright = [b](std::uint32_t p) { return paint::ChangeBrightness(p, b); };
  if (base::Surface32* master = pictures.Master()) {
    // The mask halves of elements cut from the master stay as they are.
    std::vector<SavedArea> masks;
    for (const TsMaskData& m : skin.ma) {
      if (m.Bmp || m.MaskType != 1) continue;
      RECT lower = Clip(m.R, *master);
      lower.top += (lower.bottom - lower.top) / 2;
      masks.push_back(SavedArea::Take(*master, lower));
    }
    ChangePixels(*master, Whole(*master), bright);
    for (const SavedArea& a : masks) a.Restore(*master);
  }
  for (auto& file : skin.ExtArray) {
    base::Surface32* s = pictures.Writable(file.Bmp);
    if (!s) continue;
    RECT area = Whole(*s);
    // A masked file holds its mask in the lower half, so only the rows above height/2 are
    // brightened: a 40-row file changes rows 0..19.
    if (file.MaskType != 0) area.bottom = s->height() / 2;
    ChangePixels(*s, area, bright);
    // Only brightening an unmasked file refreshes its transparency: skins older than version 7.45
    // through UpdateTransPixels, newer ones through UpdateAlpha.
    if (file.MaskType == 0 && b > 0) {
      if (skin.CommonSkinData.Version < 7.45) paint::UpdateTransPixels(*s);
      else paint::UpdateAlpha(*s, true);
    }
  }
  // Brightness changes section colours only, not Shadow1Color.
  ChangeSectionColours(skin, [b](std::int32_t c) { return BrightenColour(c, b); }, true, true);
}

}  // namespace

// Example: 50 % gives factor 127 (50*255/100), and -100 % gives -255.
int SaturationFactor(int percent) {
  percent = std::clamp(percent, -100, 100);
  return std::clamp(percent * 255 / 100, -255, 255);
}

std::int32_t HueColour(std::int32_t colour, int degrees) {
  // -1 passes through unchanged, and the colour's top byte is kept; only the low 24 bits change
  // hue.
  if (colour == -1 || degrees == 0) return colour;
  return std::int32_t(paint::ChangeHueColor(degrees, paint::TColor(colour)) & 0x00FFFFFFu) | (colour & ~0x00FFFFFF);
}

std::int32_t SaturateColour(std::int32_t colour, int percent) {
  if (colour == -1 || percent == 0) return colour;
  // The colour passes through SwapRedBlue before and after, so the factor acts on it as it does on
  // a picture pixel.
  const std::uint32_t pixel = paint::SwapRedBlue(std::uint32_t(colour));
  return std::int32_t(paint::SwapRedBlue(paint::ChangeSaturation(SaturationFactor(percent), pixel)));
}

std::int32_t BrightenColour(std::int32_t colour, int percent) {
  if (colour == -1 || percent == 0) return colour;
  return std::int32_t(paint::ChangeBrightness(std::uint32_t(colour), std::clamp(percent, -100, 100)));
}

void ApplyColourChange(Skin& skin, const ColourChange& change) {
  // An empty change leaves the skin and its pictures untouched, with no copies made.
  if (change.Empty()) return;
  Pictures pictures(skin);
  if (change.HueOffset != 0) ChangeHueOf(skin, pictures, change.HueOffset);
  if (change.Saturation != 0) ChangeSaturationOf(skin, pictures, change.Saturation);
  // Brightness is clamped here and saturation inside SaturationFactor; the hue offset is passed on
  // unclamped.
  const int b = std::clamp(change.Brightness, -100, 100);
  if (b != 0) ChangeBrightnessOf(skin, pictures, b);
  // Until this point the skin's pointers still reach the unchanged originals; only Commit
  // redirects them.
  pictures.Commit();
}

}  // namespace skindata
