/*
 * Checks text contrast by painting each named section onto a small probe over a painted FORM
 * background. It then scans the probe's middle row inside the section's border for the pixel whose
 * contrast with the text colour is lowest. One problem is returned per text whose worst ratio
 * falls below the minimum.
 */
#include "skin/paint/readability.h"

#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"

namespace paint {
namespace {

constexpr int kProbeWidth = 160, kProbeHeight = 40;

}  // namespace

std::vector<ReadabilityProblem> CheckReadability(const skindata::Skin& skin, std::span<const TextOverSection> texts,
                                                 double minimum) {
  std::vector<ReadabilityProblem> problems;
  base::Surface32 form(kProbeWidth + 40, kProbeHeight + 40);
  PaintItem(skin, skin.GetSkinIndex("FORM"), EmptyCI, 0, RECT{0, 0, form.width(), form.height()}, POINT{}, form);
  for (const TextOverSection& t : texts) {
    const int index = skin.GetSkinIndex(t.section);
    if (index < 0) continue;
    base::Surface32 probe(kProbeWidth, kProbeHeight);
    PaintItem(skin, index, MakeCacheInfo(form, 20, 20), t.state, RECT{0, 0, kProbeWidth, kProbeHeight}, POINT{}, probe);
    const skindata::TsGeneralData& g = skin.gd[std::size_t(index)];
    const TColor text =
        t.text == clNone ? TColor(g.State(t.state).FontColor.Color) & 0xFFFFFF : t.text & 0xFFFFFF;
    RECT inside{0, 0, kProbeWidth, kProbeHeight};
    if (skin.IsValidImgIndex(g.BorderIndex)) {
      const RECT w = FrameBorders(skin.ma[std::size_t(g.BorderIndex)], kProbeWidth, kProbeHeight);
      inside = RECT{w.left, w.top, kProbeWidth - w.right, kProbeHeight - w.bottom};
    }
    // A border wider or taller than the probe leaves nothing inside; the whole probe width is
    // scanned then.
    if (inside.IsEmpty()) inside = RECT{0, 0, kProbeWidth, kProbeHeight};
    const base::Bgra* row = probe.row((inside.top + inside.bottom) / 2);
    // If the scanned range holds no pixels, worst stays 22, and the text is reported only when
    // minimum exceeds 22.
    double worst = 22;
    TColor worst_background = 0;
    for (int x = inside.left; x < inside.right; ++x) {
      const TColor background = TColor(row[x].r) | (TColor(row[x].g) << 8) | (TColor(row[x].b) << 16);
      const double ratio = ContrastRatio(text, background);
      if (ratio < worst) {
        worst = ratio;
        worst_background = background;
      }
    }
    if (worst < minimum)
      problems.push_back(ReadabilityProblem{std::string(t.section), std::string(t.what), text, worst_background, worst});
  }
  return problems;
}

}  // namespace paint
