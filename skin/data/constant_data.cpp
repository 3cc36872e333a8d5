/*
 * Builds a loaded skin's table of fixed indexes in skin.ConstData. The name arrays map each kind
 * of element to the skin section that draws it, and InitConstantIndexes looks up their sections,
 * masks, textures and glyphs. A glyph is first sought under its name plus the skin's scale suffix.
 * When only the unscaled glyph exists, GlyphResolver has RescaleGlyph resample it in place, at
 * most once per element. InitConstantIndexes clears ConstData first and runs InitMaskIndexes last;
 * InitMaskIndexes sets each section's mask and texture indexes and each mask's per-state size.
 */
#include "skin/data/constant_data.h"

#include <algorithm>
#include <memory>
#include <set>

#include "skin/data/general_data_loader.h"
#include "skin/data/scale.h"
#include "skin/data/skin_indexes.h"
#include "skin/data/skin_images.h"
#include "skin/paint/stretch.h"

namespace skindata {

// Entry i names the section whose index is stored in Sections[i] when loading ends, so positions
// such as ssSelection depend on this order.
const std::array<std::string_view, kSectionCount> acSectNames = {
    "MENUITEM", "CHECKBOX", "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "TOOLBUTTON", "TRANSPARENT",
    "GROUPBOX", "DIVIDER", "WEBBUTTON", "BUTTON", "BUTTON_HUGE", "TOOLBAR", "EDIT", "GAUGE",
    "SELECTION", "STATUSBAR", "PANEL", "PANEL_LOW", "TRACKBAR", "COLHEADER", "PROGRESSV",
    "DRAGBAR", "GRIPH", "GRIPV", "PROGRESSH", "TABSHEET", "MENUBTN", "UPDOWNBTN", "COMBOBOX",
    "CAPTION", "MENULINE", "MAINMENU", "SPLITTER", "SLIDER_OFF", "SLIDER_ON", "THUMB_OFF",
    "THUMB_ON", "COMBOBTN", "FORMTITLE", "HINT", "MENUCAPTION", "DIVIDERV", "PAGECONTROL",
    "BARPANEL", "BARTITLE"};

// Rows are first, last, middle and single tabs; columns are the left, top, right and bottom sides.
// Tabs[layout][side] is read from this table.
const std::array<std::array<std::string_view, 4>, 4> acTabSections = {{
    {"TABLEFTFIRST", "TABTOPFIRST", "TABRIGHTFIRST", "TABBOTTOMFIRST"},
    {"TABLEFTLAST", "TABTOPLAST", "TABRIGHTLAST", "TABBOTTOMLAST"},
    {"TABLEFTMIDDLE", "TABTOPMIDDLE", "TABRIGHTMIDDLE", "TABBOTTOMMIDDLE"},
    {"TABLEFT", "TABTOP", "TABRIGHT", "TABBOTTOM"},
}};
// These are read together with acScrollBtns and acUpDownBtns in one loop of four, with no glyph
// resampling.
const std::array<std::string_view, 4> acScrollParts = {"SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V"};
const std::array<std::string_view, 4> acScrollBtns = {"SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT",
                                                      "SCROLLBTNBOTTOM"};
// "UPDOWNBTNRIGHT" has no underscore: that is the section name skins use.
const std::array<std::string_view, 4> acUpDownBtns = {"UPDOWNBTN_LEFT", "UPDOWNBTN_TOP", "UPDOWNBTNRIGHT",
                                                      "UPDOWNBTN_BOTTOM"};
const std::array<std::string_view, 2> acScrollSliders = {"SCROLLSLIDERH", "SCROLLSLIDERV"};
// The last name is empty, and the fill loop stops one slot before the end of TitleGlyphs.
const std::array<std::string_view, kTitleGlyphCount> acTitleGlyphs = {
    "BICLOSEALONE", "BICONCLOSE", "BICONMAX",   "BICONMIN",   "BICONNORM",   "BICONHELP", "SICONCLOSE",
    "SICONMAX",     "SICONMIN",   "SICONNORM", "SICONHELP", "TITLEBUTTON", ""};
const std::array<std::string_view, 2> acRadioGlyphs = {"RADIOUNCHECKED", "RADIOCHECKED"};
const std::array<std::string_view, 3> acCheckGlyphs = {"BOXUNCHECKED", "BOXCHECKED", "BOXGRAYED"};
const std::array<std::string_view, 3> acSmallChecks = {"SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED"};

namespace {

// Glyph look-ups with skin index -1 search this section, and InitMaskIndexes skips it.
constexpr std::string_view kGlobal = "GLOBALINFO";

// Glyph look-ups during loading: an unscaled glyph found at a scale above 100 % is resampled
// the first time it is found, never twice.
class GlyphResolver {
 public:
  explicit GlyphResolver(Skin& skin) : skin_(skin) {}
  // The index is returned untouched when nothing is found, when the scale has no suffix, or when
  // the element found is already the suffixed one. The set is keyed by element index, so two names
  // that reach one element resample it only once, with the `stretch` of the first call.
  int operator()(std::string_view name, int skin_index, bool stretch = false) {
    const int index = GetGlyphNdx(skin_, name, skin_index);
    const std::string_view suffix = ScaleSuffix(skin_.ScalePercent);
    if (index < 0 || suffix.empty() || skin_.ma[std::size_t(index)].PropertyName.ends_with(suffix)) return index;
    if (rescaled_.insert(index).second) RescaleGlyph(skin_, index, stretch);
    return index;
  }
  Skin& skin() { return skin_; }

 private:
  Skin& skin_;
  std::set<int> rescaled_;
};

// Section fallbacks are tried in order, for example UPDOWNBTN_LEFT, then UPDOWNBTN, then BUTTON.
// An empty fallback ends the chain, and the last name tried stays in SkinSection even if it is
// missing.
TacConstElementData ReadConstElementData(GlyphResolver& glyphs, std::string_view name, bool scaled_glyph,
                                         std::string_view fallback1 = {}, std::string_view fallback2 = {},
                                         std::string_view glyph_section = {}) {
  const Skin& skin = glyphs.skin();
  TacConstElementData d;
  d.SkinSection = name;
  if (skin.GetSkinIndex(d.SkinSection) < 0 && !fallback1.empty()) {
    d.SkinSection = fallback1;
    if (skin.GetSkinIndex(d.SkinSection) < 0 && !fallback2.empty()) d.SkinSection = fallback2;
  }
  d.SkinIndex = skin.GetSkinIndex(d.SkinSection);
  d.MaskIndex = skin.GetMaskIndex(d.SkinIndex, d.SkinSection, "BORDERSMASK");
  // The glyph can come from another section, as COMBOBTN takes its GLYPHMASK from COMBOBOX.
  // `scaled_glyph` picks between the resampling resolver and a plain look-up.
  const int glyph_index = glyph_section.empty() ? d.SkinIndex : skin.GetSkinIndex(glyph_section);
  d.GlyphIndex = glyph_index < 0 ? -1
                 : scaled_glyph  ? glyphs("GLYPHMASK", glyph_index)
                                 : skin.GetMaskIndex(glyph_index, "GLYPHMASK");
  d.BGIndex[0] = skin.GetTextureIndex(d.SkinIndex, "PATTERN");
  d.BGIndex[1] = skin.GetTextureIndex(d.SkinIndex, "HOTPATTERN");
  return d;
}

// `which` 0 reads the vertical parts and 1 the horizontal ones. Without a TRACKBAR section the
// record comes back default-built.
TacTrackBarData ReadTrackBar(GlyphResolver& glyphs, int which) {
  const Skin& skin = glyphs.skin();
  TacTrackBarData t;
  t.SkinIndex = skin.GetSkinIndex("TRACKBAR");
  if (t.SkinIndex < 0) return t;
  t.MaskIndex = skin.GetMaskIndex(t.SkinIndex, "BORDERSMASK");
  t.ProgIndex = skin.GetMaskIndex(t.SkinIndex, which == 0 ? "PROGVERT" : "PROGHORZ");
  t.TickIndex = glyphs(which == 0 ? "TICKVERT" : "TICKHORZ", t.SkinIndex);
  t.SlideIndex = skin.GetMaskIndex(t.SkinIndex, "SLIDERCHANNEL");
  // A horizontal bar goes straight to SLIDERMASK; a vertical one uses it only when it has no
  // SLIDERVMASK.
  t.GlyphIndex = which == 0 ? glyphs("SLIDERVMASK", t.SkinIndex) : -1;
  if (t.GlyphIndex < 0) t.GlyphIndex = glyphs("SLIDERMASK", t.SkinIndex);
  t.BGIndex[0] = skin.GetTextureIndex(t.SkinIndex, "PATTERN");
  t.BGIndex[1] = skin.GetTextureIndex(t.SkinIndex, "HOTPATTERN");
  return t;
}

}  // namespace

// When the scale has a suffix, the name with the suffix is tried first and the plain name second.
// The first hit wins, so a skin may scale only some of its glyphs.
int GetGlyphNdx(const Skin& skin, std::string_view name, int skin_index) {
  const auto find = [&](std::string_view key) {
    return skin_index < 0 ? skin.GetMaskIndex(kGlobal, key) : skin.GetMaskIndex(skin_index, key);
  };
  const std::string_view suffix = ScaleSuffix(skin.ScalePercent);
  if (suffix.empty()) return find(name);
  const int scaled = find(std::string(name) + std::string(suffix));
  return scaled >= 0 ? scaled : find(name);
}

// The element's bands lie one under another in the picture. With MaskType 1 and R 60x40 holding 3
// states, a state is 20 wide and a band 20 high. If ScaleInt gives 30 for 20, the result is 90x60
// with two bands.
void RescaleGlyph(Skin& skin, int index, bool stretch) {
  TsMaskData& m = skin.ma[std::size_t(index)];
  const int percent = skin.ScalePercent;
  const int count = std::max<int>(1, m.ImageCount);
  const int state_width = m.R.Width() / count;
  const bool has_mask = m.MaskType > 0;
  // Picture and mask bands lie one under the other; all of them are scaled alike.
  const int bands = stretch ? 1 : has_mask ? m.MaskType + 1 : 2;
  // A stretched element counts as one band over its whole height. An element without a mask counts
  // as two bands over the whole height, because the mask band is built below its picture.
  const int image_height = stretch ? m.R.Height() : has_mask ? m.R.Height() / bands : m.R.Height();
  const int new_width = ScaleInt(state_width, percent) * count;
  const int new_height = bands * ScaleInt(image_height, percent);
  // Pieces under 2 pixels either way are left unscaled.
  if (state_width < 2 || image_height < 2 || new_width < 2 || new_height < 2) return;

  // The source: the element's pixels, with a mask of its magenta below when it has none.
  const base::Surface32& image = skin.ImageOf(m);
  const bool build_mask = !stretch && !has_mask;
  const int source_height = build_mask ? 2 * m.R.Height() : stretch ? m.R.Height() : bands * image_height;
  base::Surface32 source(m.R.Width(), source_height);
  const int main_colour = skin.palette[pcMainColor];
  const base::Bgra main{std::uint8_t(main_colour >> 16), std::uint8_t(main_colour >> 8), std::uint8_t(main_colour), 0};
  // When the mask is built, only the picture rows are copied and the mask rows are written beside
  // them. Otherwise every band is copied as it is.
  const int copied_rows = build_mask ? m.R.Height() : source_height;
  for (int y = 0; y < copied_rows; ++y) {
    const base::Bgra* src = image.row(m.R.top + y) + m.R.left;
    base::Bgra* dst = source.row(y);
    std::copy_n(src, m.R.Width(), dst);
    if (!build_mask) continue;
    base::Bgra* mask = source.row(m.R.Height() + y);
    for (int x = 0; x < m.R.Width(); ++x) {
      // A key-colour pixel becomes white in the mask and the palette's main colour in the picture,
      // so filtering does not spread the key colour into its neighbours.
      const bool key = IsKeyColour(dst[x]);
      mask[x] = key ? base::Bgra{0xFF, 0xFF, 0xFF, 0} : base::Bgra{0, 0, 0, 0};
      if (key) dst[x] = main;
    }
  }
  base::Surface32 scaled;
  paint::Stretch(source, scaled, new_width, paint::TFilterType::ftMitchell, new_height);
  // If the stretch does not give the exact size asked for, the element keeps its old picture and
  // rectangle.
  if (scaled.width() != new_width || scaled.height() != new_height) return;
  // The element now owns a picture that holds only itself, so its rectangle starts at the origin.
  m.Bmp = std::make_shared<const base::Surface32>(std::move(scaled));
  if (build_mask) m.MaskType = 1;
  m.R = RECT{0, 0, new_width, new_height};
}

void InitConstantIndexes(const OptionsLookup& options, Skin& skin) {
  GlyphResolver glyphs(skin);
  TConstantSkinData& c = skin.ConstData;
  // Reset first, so that no index from the skin loaded before survives.
  c = TConstantSkinData{};
  c.IndexGLobalInfo = skin.GetSkinIndex(kGlobal);
  for (std::size_t i = 0; i < c.CheckBox.size(); ++i) c.CheckBox[i] = glyphs(acCheckGlyphs[i], -1);
  for (std::size_t i = 0; i < c.SmallCheckBox.size(); ++i)
    c.SmallCheckBox[i] = glyphs(acSmallChecks[i], -1);
  for (std::size_t i = 0; i < c.RadioButton.size(); ++i) c.RadioButton[i] = glyphs(acRadioGlyphs[i], -1);

  const std::string_view suffix = ScaleSuffix(skin.ScalePercent);
  // EXBORDER is looked up directly rather than through the resolver, so it is never resampled. It
  // falls back to the unsuffixed name.
  c.ExBorder = skin.GetMaskIndex(kGlobal, "EXBORDER" + std::string(suffix));
  if (c.ExBorder < 0 && !suffix.empty()) c.ExBorder = skin.GetMaskIndex(kGlobal, "EXBORDER");
  c.GripRightBottom = glyphs("GRIPIMAGE", -1);
  c.GripHorizontal = skin.GetMaskIndex(kGlobal, "GRIPHORZ");
  c.GripVertical = skin.GetMaskIndex(kGlobal, "GRIPVERT");

  c.MenuItem = ReadConstElementData(glyphs, "MENUITEM", true);
  c.ComboBtn = ReadConstElementData(glyphs, "COMBOBTN", true, {}, {}, "COMBOBOX");
  for (int layout = 0; layout < 4; ++layout)
    for (int side = 0; side < 4; ++side)
      c.Tabs[std::size_t(layout)][std::size_t(side)] =
          ReadConstElementData(glyphs, acTabSections[std::size_t(layout)][std::size_t(side)], true);
  for (std::size_t i = 0; i < c.Sliders.size(); ++i) c.Sliders[i] = ReadConstElementData(glyphs, acScrollSliders[i], true);
  for (int i = 0; i < 2; ++i) c.TrackBar[std::size_t(i)] = ReadTrackBar(glyphs, i);
  for (std::size_t i = 0; i < 4; ++i) {
    c.ScrollBtns[i] = ReadConstElementData(glyphs, acScrollBtns[i], false);
    c.Scrolls[i] = ReadConstElementData(glyphs, acScrollParts[i], false);
    c.UpDownBtns[i] = ReadConstElementData(glyphs, acUpDownBtns[i], false, "UPDOWNBTN", "BUTTON");
  }

  for (std::size_t i = 0; i + 1 < c.TitleGlyphs.size(); ++i) c.TitleGlyphs[i] = glyphs(acTitleGlyphs[i], -1);
  // This is recorded before the glows are read: if the lone close button borrows the close glyph,
  // it also takes the close button's glow margins and frames further on.
  const bool close_alone_borrowed = c.TitleGlyphs[tgCloseAlone] < 0;
  if (close_alone_borrowed) c.TitleGlyphs[tgCloseAlone] = c.TitleGlyphs[tgClose];
  // A missing small glyph takes the one five slots earlier in the name order. For example,
  // SICONMAX at 7 takes BICONMAX at 2.
  for (int i = tgSmallClose; i <= tgSmallHelp; ++i)
    if (c.TitleGlyphs[std::size_t(i)] < 0) c.TitleGlyphs[std::size_t(i)] = c.TitleGlyphs[std::size_t(i - 5)];

  // Every title glyph takes its glow count from the one key "BICONCLOSEGLOW". Entry j stays
  // the image of GLOWj: a missing one is -1, so that the later entries keep their frames.
  const int glow_count = options.FindInteger(kGlobal, "BICONCLOSEGLOW", 0, 255);
  for (int g = tgCloseAlone; g <= tgNormal; ++g) {
    const std::string name(acTitleGlyphs[std::size_t(g)]);
    c.GlowMargins[std::size_t(g)] = ScaledInteger(options, name + "GLOWMARGIN", 0, skin.ScalePercent);
    // For BICONMAX with a count of 2 the keys are BICONMAXGLOW0 and BICONMAXGLOW1. Each key is
    // looked up in GLOBALINFO.
    for (int j = 0; j < glow_count; ++j) c.TitleGlows[std::size_t(g)].push_back(glyphs(name + "GLOW" + std::to_string(j), -1));
  }
  if (close_alone_borrowed) {
    c.GlowMargins[tgCloseAlone] = c.GlowMargins[tgClose];
    c.TitleGlows[tgCloseAlone] = c.TitleGlows[tgClose];
  }

  // This runs after the glyph work; InitMaskIndexes then fills the per-section data.
  for (std::size_t i = 0; i < acSectNames.size(); ++i) c.Sections[i] = skin.GetSkinIndex(acSectNames[i]);
  InitMaskIndexes(skin);
}

void InitMaskIndexes(Skin& skin) {
  for (std::size_t i = 0; i < skin.gd.size(); ++i) {
    TsGeneralData& g = skin.gd[i];
    if (g.ClassName == kGlobal) continue;
    const int index = int(i);
    g.BorderIndex = skin.GetMaskIndex(index, "BORDERSMASK");
    g.OuterMask = skin.GetMaskIndex(index, "OUTERMASK");
    g.ImgTL = skin.GetMaskIndex(index, "IMGTOPLEFT");
    g.ImgTR = skin.GetMaskIndex(index, "IMGTOPRIGHT");
    g.ImgBL = skin.GetMaskIndex(index, "IMGBTMLEFT");
    g.ImgBR = skin.GetMaskIndex(index, "IMGBTMRIGHT");
    g.Props[0].TextureIndex = skin.GetTextureIndex(index, "PATTERN");
    if (g.States > 1) g.Props[1].TextureIndex = skin.GetTextureIndex(index, "HOTPATTERN");
    // Texture index 2 is read from PATTERN2 only for a section with more than two states that uses
    // state 2. Otherwise it copies the state-1 index.
    g.Props[2].TextureIndex = g.States > 2 && g.UseState2 ? skin.GetTextureIndex(index, "PATTERN2")
                                                          : g.Props[1].TextureIndex;
    // The offset is -2 without a border mask, -1 for an EDIT or ALPHAEDIT whose four borders are
    // each 1 pixel, and 0 otherwise.
    if (g.BorderIndex < 0) {
      g.ScrollBorderOffset = -2;
    } else {
      const TsMaskData& border = skin.ma[std::size_t(g.BorderIndex)];
      const bool thin = border.WL == 1 && border.WT == 1 && border.WR == 1 && border.WB == 1;
      g.ScrollBorderOffset = thin && (g.ClassName == "EDIT" || g.ClassName == "ALPHAEDIT") ? -1 : 0;
    }
  }
  for (TsMaskData& m : skin.ma) {
    // Height is per band. For R 60 high, MaskType 0 gives 60, 1 gives 30 and 2 gives 20; MaskType
    // -1 gives 0.
    m.Width = m.ImageCount == 0 ? 0 : m.R.Width() / m.ImageCount;
    switch (m.MaskType) {
      case -1: m.Height = 0; break;
      case 0: m.Height = m.R.Height(); break;
      case 1: m.Height = m.R.Height() / 2; break;
      default: m.Height = m.R.Height() / (m.MaskType + 1);
    }
    // A frame needs a centre piece: its borders must leave room inside one state image.
    if (m.ImgType == itisaBorder && m.ImageCount > 0 && m.Width > 0 && m.Height > 0 &&
        (m.WL + m.WR >= m.Width || m.WT + m.WB >= m.Height))
      skin.problems.push_back("[" + m.ClassName + "] " + m.PropertyName + ": borders " + std::to_string(m.WL) + "/" +
                              std::to_string(m.WT) + "/" + std::to_string(m.WR) + "/" + std::to_string(m.WB) +
                              " leave no centre in a " + std::to_string(m.Width) + "x" + std::to_string(m.Height) +
                              " image");
    // Here Width is 0, so unset left and right borders stay 0 when BorderWidth is 0. Top and
    // bottom take the height instead. For example, a height of 30 gives WT = WB = 30.
    if (m.ImageCount == 0) {
      const auto fill = [&](std::int16_t& w, int size) {
        if (w <= 0) w = std::int16_t(m.BorderWidth > 0 ? m.BorderWidth : std::min(size, 32767));
      };
      fill(m.WT, m.Height);
      fill(m.WB, m.Height);
      fill(m.WL, m.Width);
      fill(m.WR, m.Width);
      m.ImageCount = 1;
    }
  }
}

}  // namespace skindata
