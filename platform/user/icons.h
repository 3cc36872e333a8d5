#pragma once
// Icons made from a colour bitmap and a mask: the window layer keeps its own copies of both,
// so the caller's bitmaps may be deleted at once.
#include "platform/gdi/gdi.h"
#include "platform/user/types.h"

struct ICONINFO {
  BOOL fIcon = TRUE;  // FALSE: a cursor with the hot spot below
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;   // white where the icon is transparent, black where it shows
  HBITMAP hbmColor = nullptr;  // the pixels, of the mask's size
};

// NULL when either bitmap is missing or their sizes differ.
HICON CreateIconIndirect(const ICONINFO* info);
// Fresh copies of the icon's bitmaps, the caller's to delete; FALSE for a handle this layer did
// not make (the stock icons included).
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);

// DrawIconEx flags
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;
constexpr UINT DI_COMPAT = 0x0004;       // no meaning here
constexpr UINT DI_DEFAULTSIZE = 0x0008;  // a width or height of 0 means SM_CXICON / SM_CYICON
constexpr UINT DI_NOMIRROR = 0x0010;     // no meaning here: nothing is mirrored

// Draws the icon at (x, y) scaled to width x height (0: the icon's own size, or the system icon
// size with DI_DEFAULTSIZE), nearest pixel, through the DC's origin and clip:
//   DI_MASK alone: each destination channel AND the mask's;
//   DI_IMAGE alone: the colour pixels;
//   DI_NORMAL: the colour pixels where the mask is black, the destination kept where it is white.
// Colour pixels are blended over the destination by their own alpha when the colour picture has
// any alpha other than 0 (a picture whose alpha is 0 everywhere is opaque), as Win32 does for
// 32-bit icons; drawn pixels get alpha 255. Win32 XORs a colour that is not black into the
// destination where the mask is white; that trick is not reproduced (no icon here relies on it).
// With `flicker_free_brush` the icon is composed over that brush instead of the destination.
// FALSE, drawing nothing, for a handle this layer did not make (the stock icons included), a
// negative size or no flag of DI_NORMAL. `step` (animated cursors) is ignored.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker_free_brush,
                UINT flags);
// DrawIconEx with DI_NORMAL | DI_DEFAULTSIZE.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
