#pragma once
// Image lists: numbered images of one size, kept as 32-bit pictures with straight alpha and
// drawn with per-pixel alpha blending into any DC.
//
// A list is reached through an HIMAGELIST carrying a generation count: a destroyed or made-up
// handle is refused (the call returns its failure value) and never dereferenced.
#include "platform/base/win32_types.h"
#include "platform/gdi/gdi.h"

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

// Creation flags. Every list stores 32-bit images whatever colour flag is given.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// Drawing styles. ILD_NORMAL and ILD_TRANSPARENT both blend with the image's alpha;
// ILD_BLEND25/ILD_BLEND50 also mix the colour with the highlight colour by 25 or 50 percent.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
// Our own: the image drawn grey at half its alpha, the look of a disabled image.
constexpr UINT ILD_GRAYED = 0x10000000;

// A list of cx x cy images; NULL for a side below 1 or above 4096.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);  // -1 for a bad handle
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);

// Adds the images of a bitmap: each cx-wide strip from the left is one image (a bitmap
// narrower than cx still gives one, the rest transparent; rows beyond cy are ignored). An image
// whose alpha is 0 everywhere is taken as opaque. With a mask bitmap, its white pixels make the
// image's pixels transparent. Returns the index of the first new image, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Replaces image index by the first strip of the bitmap.
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes one image, or all with index -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);

// Draws image index with its top-left at (x, y), blending it over what the DC holds.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// The same clipped to dx x dy (0 means the image's size); background and foreground colours are
// accepted and ignored (the image's alpha decides).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);

namespace controls {
// The pixels of one image (cx x cy, straight alpha); nullptr for a bad handle or index.
const base::Surface32* ImageListPixels(HIMAGELIST list, int index);
}  // namespace controls
