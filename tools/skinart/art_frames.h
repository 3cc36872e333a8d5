#pragma once
// Drawers of the nine-piece frames: one state image each, its top-left corner at the origin.
// `shape` receives the outline (transparent outside it); it may be null.
#include <cairo.h>

#include "tools/skinart/art_look.h"

namespace skinart {

void DrawForm(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);
void DrawTitle(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);
void DrawGroupBox(const Look& k, cairo_t* cr, cairo_t* shape, int w, int h);
void DrawButton(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);
void DrawEdit(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);
void DrawScrollButton(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);
void DrawSlider(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h);

}  // namespace skinart
