/*
 * Turns one skin source into package contents. Each element is drawn with cairo into its own strip
 * and packed into a single master bitmap, and its placed rectangle is recorded by name. The
 * options template is then expanded by a resolver that reads those rectangles and the source's
 * palette, gradients, style numbers and text. The result must pass CheckSkin before a preview is
 * drawn. The image map must be filled before expansion, because the resolver reads it by
 * reference.
 */
#include "tools/skinart/skin_builder.h"

#include "platform/base/error.h"
#include "tools/skinart/art_elements.h"
#include "tools/skinart/art_sketch.h"
#include "tools/skinart/atlas.h"
#include "tools/skinart/bmp_writer.h"
#include "tools/skinart/options_template.h"
#include "tools/skinart/skin_check.h"

namespace skinart {
namespace {

// Fixed atlas width; the master's height follows from how many strips the atlas has to stack.
constexpr int kMasterWidth = 256;

// Draws every state image of one element side by side and flattens the row into master at `at`. A
// shape canvas of full size is drawn only for frame keying. For any other keying the draw callback
// gets a null shape context and the shape canvas stays 1 x 1.
void DrawElement(const ElementArt& e, base::Surface32& master, POINT at) {
  const int images = e.layout.image_count;
  const int w = e.cell_width * images, h = e.cell_height;
  CairoCanvas art(w, h);
  const bool with_shape = e.flatten.keying == Keying::kFrame;
  CairoCanvas shape(with_shape ? w : 1, with_shape ? h : 1);
  for (cairo_t* cr : {art.cr(), shape.cr()})
    cairo_set_antialias(cr, e.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // Per state, save/translate/clip lets the callback draw from (0, 0) in cell coordinates without
  // spilling into the next cell; the restores undo it before the next state.
  for (int state = 0; state < images; ++state) {
    cairo_t* a = art.cr();
    cairo_t* s = with_shape ? shape.cr() : nullptr;
    for (cairo_t* cr : {a, s}) {
      if (!cr) continue;
      cairo_save(cr);
      cairo_translate(cr, state * e.cell_width, 0);
      cairo_rectangle(cr, 0, 0, e.cell_width, e.cell_height);
      cairo_clip(cr);
    }
    e.draw(a, s, state);
    for (cairo_t* cr : {a, s})
      if (cr) cairo_restore(cr);
  }
  const base::Surface32 art_pixels = art.ToSurface();
  const base::Surface32 shape_pixels = with_shape ? shape.ToSurface() : base::Surface32();
  FlattenInto(master, at, art_pixels, with_shape ? &shape_pixels : nullptr, e.flatten);
}

std::string Decimal(std::int32_t v) { return std::to_string(v); }

}  // namespace

// Example: vertical stops at 0, 40 and 100 give "c0;c0;40;0;0;c1;c1;60;0;0;c2;c2;0;0;0". Each
// share is the gap to the next stop, and the last share is 0. No stops give an empty string.
std::string GradientText(const Gradient& g) {
  std::string out;
  const int mode = g.horizontal ? 1 : 0;
  for (std::size_t i = 0; i < g.stops.size(); ++i) {
    const int share = i + 1 < g.stops.size() ? g.stops[i + 1].position - g.stops[i].position : 0;
    const std::string colour = Decimal(ToColorRef(g.stops[i].colour));
    if (!out.empty()) out += ';';
    out += colour + ';' + colour + ';' + std::to_string(share) + ';' + std::to_string(mode) + ";0";
  }
  return out;
}

std::vector<SkinMember> BuiltSkin::Members() const {
  std::vector<SkinMember> members;
  members.push_back({std::string(kOptionsMember), std::vector<std::uint8_t>(options.begin(), options.end())});
  members.push_back({std::string(kMasterMember), WriteBmp24(master)});
  return members;
}

BuiltSkin BuildSkin(const SkinSource& source, std::string_view options_template) {
  BuiltSkin skin;
  skin.source = source;
  skin.display_name = source.display_name;
  skin.file_stem = source.file_stem;

  const std::vector<ElementArt> elements = DefineElements(source);
  Atlas atlas(kMasterWidth);
  std::vector<RECT> places;
  for (const auto& e : elements) {
    // Mask type 1 keeps a mask below the picture, so the strip is reserved two cells high.
    const int rows = e.layout.mask_type == 1 ? 2 : 1;
    places.push_back(atlas.Place(e.cell_width * e.layout.image_count, e.cell_height * rows));
  }
  // Sized only once every strip is placed, because only then is the atlas height known. The key
  // fill covers every pixel no element draws.
  skin.master.Resize(atlas.width(), atlas.height());
  skin.master.Fill({255, 0, 255, 255});
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const ElementArt& e = elements[i];
    DrawElement(e, skin.master, POINT{places[i].left, places[i].top});
    // Keeps the element's layout but swaps in the rectangle the atlas chose, which is what "img:"
    // references expand to.
    ImageValue placed = e.layout;
    placed.r = places[i];
    // A duplicate name is found only here, after its art was drawn, and aborts the build.
    if (!skin.images.emplace(e.name, placed).second) throw base::Error("element '" + e.name + "' defined twice");
  }

  // A bare name is a palette colour; "img:", "grad:", "pct:", "first:", "num:" and "text:" read
  // placed images, gradients, style and source text. An unknown name gives nullopt and an unknown
  // kind throws. "pct:x" is "100" whenever gradient x exists.
  const TemplateResolver resolve = [&](std::string_view ref) -> std::optional<std::string> {
    const auto colon = ref.find(':');
    if (colon == std::string_view::npos) {
      const auto it = source.palette.find(ref);
      if (it == source.palette.end()) return std::nullopt;
      return Decimal(ToColorRef(it->second));
    }
    const std::string_view kind = ref.substr(0, colon), name = ref.substr(colon + 1);
    if (kind == "img") {
      const auto it = skin.images.find(name);
      if (it == skin.images.end()) return std::nullopt;
      return FormatImageValue(it->second);
    }
    if (kind == "grad" || kind == "pct" || kind == "first") {
      const Gradient* g = source.FindGradient(name);
      if (!g) return std::nullopt;
      if (kind == "pct") return std::string("100");
      if (kind == "first") return Decimal(ToColorRef(g->stops.front().colour));
      return GradientText(*g);
    }
    // Presence is checked first, so a missing key gives nullopt rather than the fallback 0.
    if (kind == "num") {
      const auto it = source.style.find(name);
      if (it == source.style.end()) return std::nullopt;
      return std::to_string(source.Number(name, 0));
    }
    if (kind == "text") {
      if (name == "description") return source.description;
      if (name == "author") return source.author;
      if (name == "master") return std::string(kMasterMember);
      return std::nullopt;
    }
    throw base::Error("options template: unknown reference kind '" + std::string(kind) + "'");
  };
  skin.options = ExpandTemplate(options_template, resolve);

  // All rule breaks are joined into one error, one per line.
  const std::vector<std::string> problems = CheckSkin(skin.options, skin.master);
  if (!problems.empty()) {
    std::string text = "skin '" + source.file_stem + "' breaks " + std::to_string(problems.size()) + " rule(s):";
    for (const auto& p : problems) text += "\n  " + p;
    throw base::Error(text);
  }
  skin.preview_png = EncodePng(DrawThumbnail(skin));
  return skin;
}

std::vector<BuiltSkin> BuildAllSkins(const std::filesystem::path& root) {
  const std::string options_template = ReadTextFile(root / std::string(kOptionsTemplateFile));
  std::vector<BuiltSkin> skins;
  for (const auto& folder : ListSkinFolders(root)) {
    try {
      // Any error is rethrown with the folder path in front, and the first failing skin ends the
      // whole run.
      SkinSource source = LoadSkinSource(folder);
      // The build step names its outputs after the folders, so the package name must match.
      if (source.file_stem != folder.filename().string())
        throw base::Error("FILE must equal the folder name '" + folder.filename().string() + "'");
      skins.push_back(BuildSkin(source, options_template));
    } catch (const base::Error& e) {
      throw base::Error(folder.string() + ": " + e.what());
    }
  }
  return skins;
}

}  // namespace skinart
