#pragma once
// The two large pictures of the main window: the banner over it and the background picture on
// the right-hand side while no card is shown. Both are opaque.
#include "platform/base/surface.h"

namespace catalogueart {

inline constexpr int kBannerWidth = 1280, kBannerHeight = 100;
inline constexpr int kBackgroundWidth = 1280, kBackgroundHeight = 900;

// The catalogue's title and a subtitle over a calm landscape of the region, the museum
// medallion at the left and a band of folk ornament along the bottom edge.
base::Surface32 DrawBanner();
// A light landscape in faded watercolour tones with a museum on a hill, kept quiet so that it
// can stand alone beside the tree.
base::Surface32 DrawBackground();

}  // namespace catalogueart
