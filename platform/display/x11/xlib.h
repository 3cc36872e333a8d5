#pragma once
// Xlib for this backend. Include this before any other X header: X.h defines a macro
// CursorShape (a query class of XQueryBestSize, unused here) that would clash with
// display::CursorShape, and its include guard keeps it undefined once removed here.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape
