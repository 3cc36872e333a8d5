/*
 * Turns the parsed options file into the skin's records: skin-wide values from GLOBALINFO, one
 * TsGeneralData per section, the palette, two outer-effect records and their masks.
 * LoadAllGeneralData fixes the order. Global data comes first, then the section records. The
 * palette reads the EDIT, SELECTION, MENUITEM and HINT records, and AddMissingSections needs the
 * palette's label and main colours. The outer effects and the section index come last. Per-section
 * state keys are gathered in one pass over the PARENTCLASS chain and turned into the three
 * TsGenState entries. Section problems are appended to a list and loading goes on, while a
 * gradient parse error is rethrown with the section and key named.
 */
#include "skin/data/general_data_loader.h"

#include <algorithm>
#include <bitset>
#include <unordered_map>
#include <optional>

#include "platform/base/error.h"
#include "skin/data/outer_effect_masks.h"
#include "skin/data/scale.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/gradient.h"

namespace skindata {

// Row is the state and column the field. StateKeySlot numbers a key as row * 12 + column, so the
// column order must match the field numbers FillProps passes to number() and kGradientField.
const std::array<std::array<std::string_view, 12>, 3> acPropsArray = {{
    {"COLOR", "FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM", "GCOL", "GSIZE",
     "GRADIENTPERCENT", "GRADIENTDATA", "IMAGEPERCENT", "TRANSPARENCY"},
    {"HOTCOLOR", "HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "HGCOL",
     "HGSIZE", "HOTGRADIENTPERCENT", "HOTGRADIENTDATA", "HOTIMAGEPERCENT", "HOTTRANSPARENCY"},
    {"COLOR2", "FONTCOLOR2", "TCLEFT2", "TCTOP2", "TCRIGHT2", "TCBOTTOM2", "GCOL2", "GSIZE2",
     "GRADIENTPERCENT2", "GRADIENTDATA2", "IMAGEPERCENT2", "TRANSPARENCY2"},
}};

namespace {

// Section of the skin-wide keys; FillPalette and ReadOuterEffects read their keys from it as well.
constexpr std::string_view kGlobal = "GLOBALINFO";

// acDefProp: the defaults of every state.
const TsGenState kDefaultState{};

// Column of GRADIENTDATA in each row. It holds a string, so CollectStateValues stores it apart
// from the 33 numeric slots.
constexpr int kGradientField = 9;

// Where a state key goes: state * 12 + field, or -1 for any other key.
int StateKeySlot(std::string_view key) {
  // Built once, on the first call. The views point at acPropsArray's string literals, which
  // outlive the map. Example: "HOTTCTOP" is row 1, column 3, so it gets slot 15.
  static const std::unordered_map<std::string_view, int> slots = [] {
    std::unordered_map<std::string_view, int> m;
    for (int state = 0; state < 3; ++state)
      for (int field = 0; field < 12; ++field) m.emplace(acPropsArray[std::size_t(state)][std::size_t(field)], state * 12 + field);
    return m;
  }();
  const auto it = slots.find(key);
  return it == slots.end() ? -1 : it->second;
}

// The values of all 36 state keys of a section, each taken as FindInteger / FindString would:
// along the parent chain, the first key of its name in a section answers for that section, a
// value that is missing ("?", or a negative or non-integer number) passes the question on to
// the parent. One pass over the chain's keys instead of a search per key.
struct StateValues {
  std::array<std::optional<std::int32_t>, 36> numbers;
  std::array<std::optional<std::string_view>, 3> gradients;
};

// Each slot is filled by the earliest section of the chain that gives a usable value, since later
// sections only fill slots that are still empty.
StateValues CollectStateValues(const OptionsLookup& o, OptionsLookup::SectionIndex section) {
  StateValues v;
  for (const IniFile::Section* s : o.Chain(section)) {
    // Only the first key of a name counts in each section. If that first copy is unusable, a
    // repeated key in the same section gets no second chance, just as a Find would behave.
    std::bitset<36> seen_here;
    for (const IniFile::Key& key : s->keys) {
      const int slot = StateKeySlot(key.name);
      if (slot < 0 || seen_here[std::size_t(slot)]) continue;
      seen_here[std::size_t(slot)] = true;
      const int state = slot / 12, field = slot % 12;
      if (field == kGradientField) {
        auto& g = v.gradients[std::size_t(state)];
        // "?" leaves the gradient slot empty so that a parent can answer. Any other text is kept
        // as is, without parsing.
        if (!g && key.value != "?") g = key.value;
      } else {
        auto& n = v.numbers[std::size_t(slot)];
        // This slot was already answered by an earlier section of the chain.
        if (n) continue;
        const auto parsed = ParseIniInteger(key.value);
        // Negative and unparseable values leave the slot empty. So "-1" in a child passes the
        // question to the parent, and past the chain's end FillProps uses the default.
        if (parsed && *parsed >= 0) n = parsed;
      }
    }
  }
  return v;
}

// Builds state `state` from the collected values, with kDefaultState supplying every field that no
// section of the chain gave.
TsGenState FillProps(const StateValues& v, std::string_view section_name, int state) {
  const TsGenState& d = kDefaultState;
  const auto number = [&](int field, std::int32_t fallback) {
    return v.numbers[std::size_t(state * 12 + field)].value_or(fallback);
  };
  TsGenState s;
  s.Color = number(0, d.Color);
  s.FontColor.Color = number(1, d.FontColor.Color);
  s.FontColor.Left = number(2, d.FontColor.Left);
  s.FontColor.Top = number(3, d.FontColor.Top);
  s.FontColor.Right = number(4, d.FontColor.Right);
  s.FontColor.Bottom = number(5, d.FontColor.Bottom);
  s.GlowColor = number(6, d.GlowColor);
  s.GlowSize = number(7, d.GlowSize);
  s.GradientPercent = number(8, d.GradientPercent);
  // With no gradient text anywhere in the chain, a single space is used, which the next line
  // treats as too short.
  const std::string_view gradient = v.gradients[std::size_t(state)].value_or(" ");
  // A gradient text of 3 characters or fewer zeroes GradientPercent even when the section set one.
  if (gradient.size() < 4) s.GradientPercent = 0;
  try {
    s.GradientArray = paint::PrepareGradArray(gradient);
  } catch (const base::Error& e) {
    throw base::Error(std::string(e.what()) + " ([" + std::string(section_name) + "] " +
                      std::string(acPropsArray[std::size_t(state)][kGradientField]) + ")");
  }
  s.ImagePercent = number(10, d.ImagePercent);
  s.Transparency = number(11, d.Transparency);
  return s;
}

// Follows PARENTCLASS through FindSection. A missing, empty or self-naming parent, or one that
// names no section, ends the walk with false. Example: A→B→A returns true when A comes round
// again, while A→A returns false.
bool HasParentCycle(const IniFile& ini, std::string_view section) {
  std::vector<std::string_view> visited{section};
  std::string_view current = section;
  while (const IniFile::Section* s = ini.FindSection(current)) {
    const auto parent = s->Find("PARENTCLASS");
    if (!parent || parent->empty() || *parent == current) return false;
    if (std::find(visited.begin(), visited.end(), *parent) != visited.end()) return true;
    visited.push_back(*parent);
    current = *parent;
  }
  return false;
}

// Linear search on the exact ClassName. Returns the first match, or nullptr.
const TsGeneralData* FindRecord(const std::vector<TsGeneralData>& gd, std::string_view name) {
  for (const auto& g : gd)
    if (g.ClassName == name) return &g;
  return nullptr;
}

}  // namespace

// A missing key and a value that is not a real number both give 0.0.
double GetSkinVersion(const IniFile& ini) {
  const auto value = ini.Find(kGlobal, "VERSION");
  const auto real = value ? ParseIniReal(*value) : std::nullopt;
  return real ? *real : 0.0;
}

// The suffixed key wins whenever it holds 0 or more. Otherwise, at a normal scale of 100 the
// fallback is returned as it is. At any other scale, the plain key's value (or the fallback) is
// passed through ScaleInt.
std::int32_t ScaledInteger(const OptionsLookup& o, std::string_view key, std::int32_t fallback,
                           int scale_percent) {
  const std::string suffixed = std::string(key) + std::string(ScaleSuffix(scale_percent));
  const std::int32_t value = o.ReadInteger(kGlobal, suffixed, -1);
  if (value >= 0) return value;
  if (NormalScale(scale_percent) == 100) return fallback;
  return ScaleInt(o.ReadInteger(kGlobal, key, fallback), scale_percent);
}

void LoadGlobalData(const OptionsLookup& o, int scale, const SystemColors& colors, TsSkinData& d) {
  d.Version = GetSkinVersion(o.ini());
  d.UseAeroBluring = o.ReadInteger(kGlobal, "AEROBLUR", 0) != 0;
  d.Author = o.ReadString(kGlobal, "AUTHOR", "");
  d.Description = o.ReadString(kGlobal, "DESCRIPTION", "");
  d.Shadow1Offset = o.ReadInteger(kGlobal, "SHADOW1OFFSET", 0);
  d.Shadow1Blur = o.ReadInteger(kGlobal, "SHADOW1BLUR", -1);
  d.Shadow1Transparency = o.ReadInteger(kGlobal, "SHADOW1TRANSPARENCY", 0);
  d.Shadow1Color = o.ReadInteger(kGlobal, "SHADOW1COLOR", 0);
  d.ExBorderWidth = o.ReadInteger(kGlobal, "BORDERWIDTH", 4);
  d.ExTitleHeight = ScaledInteger(o, "TITLEHEIGHT", 30, scale);
  // The title height must be positive; 0 or a negative result falls back to 30.
  if (d.ExTitleHeight <= 0) d.ExTitleHeight = 30;
  d.ExMaxHeight = ScaledInteger(o, "MAXHEIGHT", 0, scale);
  // MAXHEIGHT defaults to the title height, so a skin that gives only TITLEHEIGHT uses it for
  // both.
  if (d.ExMaxHeight <= 0) d.ExMaxHeight = d.ExTitleHeight;
  d.ExContentOffs = o.ReadInteger(kGlobal, "FORMOFFSET", colors.SizingFrame);
  d.ExCenterOffs = ScaledInteger(o, "CENTEROFFSET", 0, scale);
  d.ExDrawMode = o.ReadInteger(kGlobal, "BORDERMODE", 0);
  d.ExShadowOffs = o.ReadInteger(kGlobal, "ALIGNOFFSET", 0);
  // The right, top and bottom align offsets default to ALIGNOFFSET, so one key sets all of them.
  d.ExShadowOffsR = o.ReadInteger(kGlobal, "ALIGNOFFSETR", d.ExShadowOffs);
  d.ExShadowOffsT = o.ReadInteger(kGlobal, "ALIGNOFFSETT", d.ExShadowOffs);
  d.ExShadowOffsB = o.ReadInteger(kGlobal, "ALIGNOFFSETB", d.ExShadowOffs);
  // BISPACE goes through ScaleInt with NormalScale(scale), not with scale itself.
  d.BISpacing = ScaleInt(o.ReadInteger(kGlobal, "BISPACE", 0), NormalScale(scale));
  d.BIVAlign = o.ReadInteger(kGlobal, "BIVALIGN", 0);
  d.BIRightMargin = o.ReadInteger(kGlobal, "BIRIGHT", 0);
  d.BILeftMargin = o.ReadInteger(kGlobal, "BILEFT", 0);
  d.BITopMargin = o.ReadInteger(kGlobal, "BITOP", 0);
  d.BIKeepHUE = o.ReadInteger(kGlobal, "BIKEEPHUE", 0);
  d.ComboBoxMargin = o.ReadInteger(kGlobal, "COMBOMARGIN", 2);
  d.SliderMargin = o.ReadInteger(kGlobal, "SLIDERMARGIN", 1);
  d.BrightMin = o.ReadInteger(kGlobal, "BRIGHTMIN", -50);
  d.BrightMax = o.ReadInteger(kGlobal, "BRIGHTMAX", 50);
  // These two values come from the TABTOP and RIBBONTAB sections, not from GLOBALINFO.
  d.TabsCovering = o.ReadInteger("TABTOP", "TABSCOVERING", 0);
  d.RibbonCovering = o.ReadInteger("RIBBONTAB", "TABSCOVERING", 0);
  d.SysInactiveBorderColor = colors.InactiveBorder;
}

// Every section in sections() gets a record in file order, GLOBALINFO and a repeated section name
// included. PARENTCLASS problems are only recorded, and the record is still built.
std::vector<TsGeneralData> BuildGeneralData(const OptionsLookup& o, std::vector<std::string>& problems) {
  std::vector<TsGeneralData> gd;
  // Two spare slots for the records AddMissingSections may append.
  gd.reserve(o.ini().sections().size() + 2);
  for (const IniFile::Section& section : o.ini().sections()) {
    const OptionsLookup::SectionIndex name = o.IndexOf(section.name);
    TsGeneralData g;
    g.ClassName = section.name;
    g.ParentClass = o.ReadString(section.name, "PARENTCLASS", "");
    // The loop check runs before the missing-parent check, so a section gets at most one
    // PARENTCLASS problem; a parent naming the section itself gets neither.
    if (HasParentCycle(o.ini(), section.name))
      problems.push_back("section [" + g.ClassName + "]: its PARENTCLASS chain loops");
    else if (!g.ParentClass.empty() && g.ParentClass != g.ClassName && !o.ini().FindSection(g.ParentClass))
      problems.push_back("section [" + g.ClassName + "]: PARENTCLASS " + g.ParentClass + " names no section");
    g.ReservedBoolean = o.FindBoolean(name, "RESERVEDBOOLEAN", false);
    g.GiveOwnFont = o.FindBoolean(name, "GIVEOWNFONT", false);
    g.GlowCount = o.FindInteger(name, "GLOW", 0, 255);
    g.GlowMargin = o.FindInteger(name, "GLOWMARGIN", 0, 255);
    g.States = o.FindInteger(name, "STATES", 3, 255);
    if (g.States < 1) {
      // A section without states would make painting index state -1.
      problems.push_back("section [" + g.ClassName + "]: STATES=0 taken as 1");
      g.States = 1;
    }
    g.OuterOffset = RECT{o.FindInteger(name, "OUTOFFSL", 0, 255), o.FindInteger(name, "OUTOFFST", 0, 255),
                         o.FindInteger(name, "OUTOFFSR", 0, 255), o.FindInteger(name, "OUTOFFSB", 0, 255)};
    g.OuterOpacity = o.FindInteger(name, "OUTOPACITY", 200, 255);
    g.OuterMode = o.FindInteger(name, "OUTERMODE", 2);
    if (g.OuterMode > 2) {
      // The mode is the number of an outer-effect record, and there are two.
      problems.push_back("section [" + g.ClassName + "]: OUTERMODE above 2 taken as 2");
      g.OuterMode = 2;
    }
    // The values of all three states are collected once and shared by the FillProps calls below.
    const StateValues values = CollectStateValues(o, name);
    g.Props[0] = FillProps(values, section.name, 0);
    // A one-state section copies state 0 into state 1, so code that indexes Props[1] directly
    // still sees the normal look.
    g.Props[1] = g.States < 2 ? g.Props[0] : FillProps(values, section.name, 1);
    // Only a USESTATE2 of exactly 1 enables the second hot state. Otherwise state 2 copies state
    // 1, which may itself be a copy of state 0.
    g.UseState2 = o.FindInteger(name, "USESTATE2", 0) == 1;
    g.Props[2] = g.UseState2 ? FillProps(values, section.name, 2) : g.Props[1];
    gd.push_back(std::move(g));
  }
  return gd;
}

namespace {
// Colours of the palette are 0x00BBGGRR; the blend works on every byte alike.
std::int32_t BlendColors(std::int32_t a, std::int32_t b, int w) {
  // Converts the palette's signed colours to paint::BlendColors' unsigned types. w is narrowed to
  // 8 bits, and the callers pass 13 and 30.
  return std::int32_t(paint::BlendColors(std::uint32_t(a), std::uint32_t(b), std::uint8_t(w)));
}
}  // namespace

// Palette entries come from GLOBALINFO keys, from state 0 or 1 of the EDIT, SELECTION, MENUITEM
// and HINT records, and from system colours where a record is absent. Later entries default to
// earlier ones, so the order of the assignments matters.
Palette FillPalette(const OptionsLookup& o, const std::vector<TsGeneralData>& gd, const SystemColors& sys) {
  Palette p{};
  const OptionsLookup::SectionIndex global = o.IndexOf(kGlobal);
  const auto gi = [&](std::string_view key, std::int32_t fallback) { return o.FindInteger(global, key, fallback); };
  p[pcMainColor] = gi("COLOR", sys.BtnFace);
  p[pcLabelText] = gi("FONTCOLOR", 0);
  p[pcWebText] = gi("TCBOTTOM", 0xFF0000);
  p[pcWebTextHot] = gi("TCTOP", 0x0000FF);
  const TsGeneralData* edit = FindRecord(gd, "EDIT");
  p[pcEditText] = edit ? edit->Props[0].FontColor.Color : sys.WindowText;
  p[pcEditBG] = edit ? edit->Props[0].Color : sys.Window;

  // -1 marks the four selection colours as unset until a SELECTION or MENUITEM record supplies
  // them.
  p[pcSelectionBG] = p[pcSelectionText] = p[pcSelectionBG_Focused] = p[pcSelectionText_Focused] = -1;
  if (const TsGeneralData* sel = FindRecord(gd, "SELECTION")) {
    // A one-state SELECTION uses its normal look for the focused colours too.
    const TsGenState& focused = sel->States < 2 ? sel->Props[0] : sel->Props[1];
    p[pcSelectionBG] = sel->Props[0].Color;
    p[pcSelectionText] = sel->Props[0].FontColor.Color;
    p[pcSelectionBG_Focused] = focused.Color;
    p[pcSelectionText_Focused] = focused.FontColor.Color;
  }
  // A selection text of -1 or 0xFF00FF counts as not given, and then all four selection colours
  // are replaced. For example, with no SELECTION record, MENUITEM's hot colours are used, or the
  // system highlight colours when MENUITEM is also missing.
  if (p[pcSelectionText] == -1 || p[pcSelectionText] == 0xFF00FF) {
    if (const TsGeneralData* menu = FindRecord(gd, "MENUITEM")) {
      p[pcSelectionText] = menu->Props[1].FontColor.Color;
      p[pcSelectionBG] = p[pcSelectionBG_Focused] = menu->Props[1].Color;
      // MENUITEM's hot text may itself be -1 or 0xFF00FF. The system highlight text is then used,
      // while the menu's hot background is kept.
      if (p[pcSelectionText] == -1 || p[pcSelectionText] == 0xFF00FF) p[pcSelectionText] = sys.HighlightText;
      p[pcSelectionText_Focused] = p[pcSelectionText];
    } else {
      p[pcSelectionText] = p[pcSelectionText_Focused] = sys.HighlightText;
      p[pcSelectionBG] = p[pcSelectionBG_Focused] = sys.Highlight;
    }
  }

  // By default the inverted edit colours are the edit text and background swapped.
  p[pcEditBG_Inverted] = gi("EDITBG_INV", p[pcEditText]);
  p[pcEditText_Inverted] = gi("EDITTEXT_INV", p[pcEditBG]);
  p[pcEditBG_OddRow] = gi("EDITBG_ODD", p[pcEditBG]);
  // Even rows default to a blend of edit text and background with weight 13; the grid below uses
  // weight 30.
  p[pcEditBG_EvenRow] = gi("EDITBG_EVEN", BlendColors(p[pcEditText], p[pcEditBG], 13));
  p[pcEditText_Ok] = gi("EDITTEXT_OK", 0x008000);
  p[pcEditText_Warning] = gi("EDITTEXT_WARN", 0x008484);
  // Alert, caution and bypassed all read the one "..._ALERT" key, each with its own default.
  p[pcEditText_Alert] = gi("EDITTEXT_ALERT", 0x0000FF);
  p[pcEditText_Caution] = gi("EDITTEXT_ALERT", 0x8597D9);
  p[pcEditText_Bypassed] = gi("EDITTEXT_ALERT", 0x4AB28F);
  p[pcEditBG_Ok] = gi("EDITBG_OK", 0x6CC2A5);
  p[pcEditBG_Warning] = gi("EDITBG_WARN", 0x40FFFF);
  p[pcEditBG_Alert] = gi("EDITBG_ALERT", 0x95A7E9);
  p[pcEditBG_Caution] = gi("EDITBG_ALERT", 0x8597D9);
  p[pcEditBG_Bypassed] = gi("EDITBG_ALERT", 0x4AB28F);
  p[pcEditText_Highlight1] = gi("EDITTEXT_H1", 0);
  p[pcEditText_Highlight2] = gi("EDITTEXT_H2", 0);
  p[pcEditText_Highlight3] = gi("EDITTEXT_H3", 0);
  p[pcBorder] = gi("BORDERCOLOR", 0);
  p[pcGrid] = gi("GRIDLINE", BlendColors(p[pcEditText], p[pcEditBG], 30));
  const TsGeneralData* hint = FindRecord(gd, "HINT");
  // Hint colours come from state 0 of a HINT record, or from the system info colours when there is
  // none.
  p[pcHintBG] = hint ? hint->Props[0].Color : sys.InfoBk;
  p[pcHintText] = hint ? hint->Props[0].FontColor.Color : sys.InfoText;
  return p;
}

// Each record added here has one state copied into all three Props, outer mode and opacity 0, and
// the label text colour. A record that already exists under that name is left untouched.
void AddMissingSections(std::vector<TsGeneralData>& gd, const Palette& palette) {
  const auto add = [&](std::string_view name, std::int32_t transparency, std::int32_t color) {
    if (FindRecord(gd, name)) return;
    TsGeneralData g;
    g.ClassName = name;
    g.States = 1;
    g.OuterMode = 0;
    g.OuterOpacity = 0;
    TsGenState s;
    s.Transparency = transparency;
    s.Color = color;
    s.GlowColor = 0;
    s.FontColor = TsFontColor{palette[pcLabelText], -1, -1, -1, -1};
    g.Props = {s, s, s};
    gd.push_back(std::move(g));
  };
  // TRANSPARENT gets transparency 100 over white, and MAINCOLOR gets the palette's main colour
  // with no transparency.
  add("TRANSPARENT", 100, 0xFFFFFF);
  add("MAINCOLOR", 0, palette[pcMainColor]);
}

// Record 0 reads keys prefixed LO_ and record 1 keys prefixed SH_, each set with its own defaults.
// Widths default to -1 in both.
TacOutEffects ReadOuterEffects(const OptionsLookup& o) {
  TacOutEffects oe;
  struct Defaults {
    std::string_view prefix;
    std::int32_t colors[4], offsets[4], source, opacity;
  };
  // Example: with no LO_ keys, record 0 gets offsets 2, 2, 2, 4 (left, top, right, bottom), source
  // 2 and opacity 200. SH_ defaults to offsets 3, 2, 3, 5 and opacity 60.
  const Defaults defaults[2] = {{"LO_", {0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF}, {2, 2, 2, 4}, 2, 200},
                                {"SH_", {0, 0, 0, 0}, {3, 2, 3, 5}, 2, 60}};
  for (int i = 0; i < 2; ++i) {
    const Defaults& d = defaults[i];
    TacOutEffData& e = oe[std::size_t(i)];
    const auto key = [&](std::string_view name) { return std::string(d.prefix) + std::string(name); };
    e.ColorL = o.FindInteger(kGlobal, key("COLORL"), d.colors[0]);
    e.ColorT = o.FindInteger(kGlobal, key("COLORT"), d.colors[1]);
    e.ColorR = o.FindInteger(kGlobal, key("COLORR"), d.colors[2]);
    e.ColorB = o.FindInteger(kGlobal, key("COLORB"), d.colors[3]);
    e.OffsetL = o.FindInteger(kGlobal, key("OFFSETL"), d.offsets[0]);
    e.OffsetT = o.FindInteger(kGlobal, key("OFFSETT"), d.offsets[1]);
    e.OffsetR = o.FindInteger(kGlobal, key("OFFSETR"), d.offsets[2]);
    e.OffsetB = o.FindInteger(kGlobal, key("OFFSETB"), d.offsets[3]);
    e.WidthL = o.FindInteger(kGlobal, key("WIDTHL"), -1);
    e.WidthT = o.FindInteger(kGlobal, key("WIDTHT"), -1);
    e.WidthR = o.FindInteger(kGlobal, key("WIDTHR"), -1);
    e.WidthB = o.FindInteger(kGlobal, key("WIDTHB"), -1);
    e.Source = o.FindInteger(kGlobal, key("SOURCE"), d.source);
    e.Opacity = o.FindInteger(kGlobal, key("OPACITY"), d.opacity);
  }
  return oe;
}

void LoadAllGeneralData(const OptionsLookup& o, int scale, const SystemColors& colors,
                        const MessageReporter& reporter, Skin& skin) {
  LoadGlobalData(o, scale, colors, skin.CommonSkinData);
  // A newer skin only triggers the warning, and loading goes on.
  if (skin.CommonSkinData.Version > kNewestSupportedVersion)
    Report(reporter, MessageKind::kWarning, std::string(kVersionWarningText));
  skin.gd = BuildGeneralData(o, skin.problems);
  skin.palette = FillPalette(o, skin.gd, colors);
  AddMissingSections(skin.gd, skin.palette);
  skin.oe = ReadOuterEffects(o);
  // The masks are made after oe is filled, since each call takes its record. Index 0 reads LO_MASK
  // and index 1 reads SH_MASK.
  const int global = skin.GetSkinIndex("GLOBALINFO");
  for (std::size_t i = 0; i < skin.oe.size(); ++i)
    skin.oe[i].Mask = MakeOuterEffectMask(o, i == 0 ? "LO_MASK" : "SH_MASK", global, skin.oe[i], skin);
  // Runs last, after every step that appends to gd or to the masks.
  skin.IndexSections();
}

}  // namespace skindata
