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
