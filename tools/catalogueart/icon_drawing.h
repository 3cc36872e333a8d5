#pragma once
// The museum-type icons and the application icon: a lit medallion with a soft shadow, and on it
// the motif of the type, drawn in the shared palette on a 91-unit square.
#include <cairo.h>

#include "platform/base/surface.h"
#include "tools/catalogueart/art_style.h"

namespace catalogueart {

inline constexpr int kIconUnits = 91;
inline constexpr double kMedallionX = 45.5, kMedallionY = 44.5, kMedallionRadius = 40.0;

// Type icon `index` (0..13, the order of the type icon list) at `size` pixels square.
base::Surface32 DrawTypeIcon(int index, int size = kIconUnits);
// The application icon, a museum front on the same medallion, at `size` pixels square; small
// sizes draw fewer, bolder details.
base::Surface32 DrawAppIcon(int size);

// The medallion behind every motif, with its shadow.
void DrawMedallion(const Pen& pen);

// Path helpers in icon units.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
// An open book lying flat, seen from the front, its spine at x = cx, pages from y = top.
void DrawOpenBook(const Pen& pen, double cx, double top, double half_width, double height);

// The motifs, one per type icon; each draws inside the medallion's disc.
void DrawEthnographyJug(const Pen& pen);      // 0 этнограф
void DrawSchoolBuilding(const Pen& pen);      // 1 школы
void DrawTheatreMasks(const Pen& pen);        // 2 театр и кук
void DrawBearWithBalalaika(const Pen& pen);   // 3 муз инструм
void DrawPainterPalette(const Pen& pen);      // 4 творч
void DrawTree(const Pen& pen);                // 5 природ
void DrawLocalMap(const Pen& pen);            // 6 краевед
void DrawSchoolBell(const Pen& pen);          // 7 истор школы
void DrawBookWithShip(const Pen& pen);        // 8 истор
void DrawBookWithTower(const Pen& pen);       // 9 истор край
void DrawWoodenHouse(const Pen& pen);         // 10 изб
void DrawFramedPicture(const Pen& pen);       // 11 галер
void DrawHelmetAndShield(const Pen& pen);     // 12 воен истор
void DrawGloryStar(const Pen& pen);           // 13 бой слав
void DrawMuseumFront(const Pen& pen, bool small);  // the application icon

}  // namespace catalogueart
