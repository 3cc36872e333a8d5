// Bit-block transfers between DCs, straight and stretched (nearest source pixel).
#include <algorithm>
#include <utility>
#include <cstring>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/pixels.h"

namespace gdi {
namespace {

// These operations use only the pattern and the destination; both blit functions hand them to
// PatBlt without touching a source.
bool NeedsSource(DWORD rop) {
  return rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY && rop != DSTINVERT && rop != PATINVERT;
}

// Only these source operations are implemented; any other makes BitBlt and StretchBlt return
// FALSE.
bool KnownSourceRop(DWORD rop) {
  switch (rop) {
    case SRCCOPY: case SRCPAINT: case SRCAND: case SRCINVERT: case SRCERASE: case NOTSRCCOPY:
    case NOTSRCERASE:
      return true;
    default:
      return false;
  }
}

// Combines a source row into a destination row with a bitwise raster operation. The colour
// result of every operation but the plain copy is made opaque.
void CombineRow(Pixel32* __restrict d, const Pixel32* __restrict s, int n, DWORD rop) {
  constexpr std::uint32_t kOpaque = 0xFF000000u;
  switch (rop) {
    // Each operation works bitwise on whole 32-bit pixels, alpha byte included; OR-ing kOpaque
    // then forces the top byte of the result.
    case SRCPAINT: for (int i = 0; i < n; ++i) d[i] = d[i] | s[i] | kOpaque; break;
    case SRCAND: for (int i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | kOpaque; break;
    case SRCINVERT: for (int i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) | kOpaque; break;
    case SRCERASE: for (int i = 0; i < n; ++i) d[i] = (s[i] & ~d[i]) | kOpaque; break;
    case NOTSRCCOPY: for (int i = 0; i < n; ++i) d[i] = ~s[i] | kOpaque; break;
    case NOTSRCERASE: for (int i = 0; i < n; ++i) d[i] = ~(d[i] | s[i]) | kOpaque; break;
    // The default covers SRCCOPY: n four-byte pixels are copied unchanged.
    default: std::memcpy(d, s, std::size_t(n) * 4); break;
  }
}

struct Source {
  const base::Surface32* surface = nullptr;
  int ox = 0, oy = 0;  // logical -> surface
};

bool ResolveSource(HDC dc, Source& out) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return false;
  // PrepareRead is called before the surface is taken; the DC offsets are kept so logical source
  // coordinates can be moved into surface coordinates.
  d->PrepareRead();
  const base::Surface32* s = d->Surface();
  if (s == nullptr || s->empty()) return false;
  out.surface = s;
  out.ox = d->OffsetX();
  out.oy = d->OffsetY();
  return true;
}

// Copies the source rows mapped to `dest` (surface rectangle of the destination) with
// source = dest + (dx, dy). Overlap within one surface is handled.
void CopyPiece(base::Surface32& dst, const base::Surface32& src, const RECT& dest, int dx, int dy, DWORD rop) {
  const int w = dest.right - dest.left;
  const bool same = &dst == &src;
  // Within one surface, the source and destination rectangles may overlap, so a combining
  // operation reads a snapshot instead of rows it may already have written.
  if (same && rop != SRCCOPY) {
    // Read everything first so a combining operation never sees its own output.
    std::vector<std::uint32_t> copy(std::size_t(w) * std::size_t(dest.bottom - dest.top));
    for (int y = dest.top; y < dest.bottom; ++y) {
      std::memcpy(copy.data() + std::size_t(y - dest.top) * std::size_t(w), src.row(y + dy) + dest.left + dx,
                  std::size_t(w) * 4);
    }
    for (int y = dest.top; y < dest.bottom; ++y) {
      CombineRow(Words(dst.row(y)) + dest.left,
                 reinterpret_cast<const Pixel32*>(copy.data() + std::size_t(y - dest.top) * std::size_t(w)), w, rop);
    }
    return;
  }
  if (same) {
    // For a plain copy, source row y + dy may be overwritten first. With dy < 0, walking bottom-up
    // reads each source row before it is written. Example: rows 8–10 copied to 10–12 write row 12
    // first, so row 10 is read before it changes. memmove covers overlap within a row.
    const bool upward = dy < 0;  // source above destination: walk rows bottom-up
    for (int i = 0; i < dest.bottom - dest.top; ++i) {
      const int y = upward ? dest.bottom - 1 - i : dest.top + i;
      std::memmove(dst.row(y) + dest.left, src.row(y + dy) + dest.left + dx, std::size_t(w) * 4);
    }
    return;
  }
  if (rop == SRCCOPY) {
    if (dest.left == 0 && dx == 0 && w == dst.width() && w == src.width()) {
      // Whole rows of equal surfaces are one contiguous block: one copy lets the C library
      // pick its fastest strategy for the size.
      std::memcpy(static_cast<void*>(dst.row(dest.top)), src.row(dest.top + dy),
                  std::size_t(w) * 4 * std::size_t(dest.bottom - dest.top));
      return;
    }
    for (int y = dest.top; y < dest.bottom; ++y) {
      std::memcpy(dst.row(y) + dest.left, src.row(y + dy) + dest.left + dx, std::size_t(w) * 4);
    }
    return;
  }
  // Combining between two different surfaces needs no snapshot, so it works row by row.
  for (int y = dest.top; y < dest.bottom; ++y) {
    CombineRow(Words(dst.row(y)) + dest.left, Words(src.row(y + dy)) + dest.left + dx, w, rop);
  }
}

// Nearest source index for destination index i of n, over a source span of m.
inline int NearestIndex(long long i, long long n, long long m) { return int(((2 * i + 1) * m) / (2 * n)); }

struct Span {
  int from = 0, to = 0;  // source pixels [from, to); empty when there is none
};

// Source pixels that fall into each destination pixel of [from, to) along one axis.
std::vector<Span> BoxSpans(int from, int to, long long origin, long long n, long long m, long long start,
                           bool mirror, int size) {
  // Destination index k relative to origin covers source [k·m/n, (k+1)·m/n), widened to at least
  // one pixel. Example: n 2, m 5 gives [0,2) and [2,5); when enlarging with n 4, m 2, k 1 gives
  // [0,1).
  std::vector<Span> spans(std::size_t(to - from));
  for (int i = from; i < to; ++i) {
    const long long k = i - origin;
    long long a = k * m / n;
    long long b = std::max((k + 1) * m / n, a + 1);
    // Mirroring reflects the span within [0, m). Example: m 5 turns [0,2) into [3,5).
    if (mirror) {
      const long long a2 = m - b;
      b = m - a;
      a = a2;
    }
    // The span is shifted into surface coordinates and clipped to the surface; a span that ends up
    // empty stays {0,0}, and that destination pixel is skipped.
    a = std::max(a + start, 0LL);
    b = std::min(b + start, (long long)size);
    if (a < b) spans[std::size_t(i - from)] = Span{int(a), int(b)};
  }
  return spans;
}

// Shrinking in HALFTONE mode averages the block of source pixels behind each destination
// pixel, so photographs keep their detail instead of dropping rows and columns.
void HalftoneStretch(const Target& t, const base::Surface32& source, const RECT& visible, const RECT& d,
                     long long dw, long long dh, long long sw, long long sh, long long sl, long long st,
                     bool mirror_x, bool mirror_y) {
  const std::vector<Span> xs =
      BoxSpans(visible.left, visible.right, d.left, dw, sw, sl, mirror_x, source.width());
  const std::vector<Span> ys =
      BoxSpans(visible.top, visible.bottom, d.top, dh, sh, st, mirror_y, source.height());
  RECT touched{};
  ForEachClipped(*t.clip, visible, [&](const RECT& piece) {
    for (int py = piece.top; py < piece.bottom; ++py) {
      const Span ry = ys[std::size_t(py - visible.top)];
      if (ry.from >= ry.to) continue;
      base::Bgra* drow = t.surface->row(py);
      for (int px = piece.left; px < piece.right; ++px) {
        const Span rx = xs[std::size_t(px - visible.left)];
        if (rx.from >= rx.to) continue;
        // The sums are 64-bit so large blocks cannot overflow.
        std::uint64_t b = 0, g = 0, r = 0, a = 0;
        for (int sy = ry.from; sy < ry.to; ++sy) {
          const base::Bgra* srow = source.row(sy);
          for (int sx = rx.from; sx < rx.to; ++sx) {
            b += srow[sx].b;
            g += srow[sx].g;
            r += srow[sx].r;
            a += srow[sx].a;
          }
        }
        const std::uint64_t count = std::uint64_t(ry.to - ry.from) * std::uint64_t(rx.to - rx.from);
        // Adding half the count before dividing rounds to the nearest value. Example: a sum of 6
        // over 4 pixels gives (6 + 2) / 4 = 2.
        const std::uint64_t half = count / 2;
        drow[px] = base::Bgra{std::uint8_t((b + half) / count), std::uint8_t((g + half) / count),
                              std::uint8_t((r + half) / count), std::uint8_t((a + half) / count)};
      }
      // touched collects the written row pieces so NoteDrawn receives one bounding rectangle.
      touched = UnionRects(touched, RECT{piece.left, py, piece.right, py + 1});
    }
  });
  t.dc->NoteDrawn(touched);
}

}  // namespace
}  // namespace gdi

using gdi::Target;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  // Operations that need no source go to PatBlt before the source DC or the sizes are checked.
  if (!gdi::NeedsSource(rop)) return PatBlt(dest, x, y, width, height, rop);
  // Negative sizes are refused here; mirroring is left to StretchBlt.
  if (!gdi::KnownSourceRop(rop) || width < 0 || height < 0) return FALSE;
  gdi::Source s;
  if (gdi::FindDc(dest) == nullptr || !gdi::ResolveSource(src, s)) return FALSE;
  Target t;
  if (!gdi::Resolve(dest, t)) return TRUE;  // nothing visible
  const RECT d = gdi::LogicalToSurface(t, RECT{x, y, gdi::ClampCoord((long long)x + width),
                                               gdi::ClampCoord((long long)y + height)});
  // Source offset from destination surface coordinates to source surface coordinates.
  const long long dx = (long long)src_x + s.ox - d.left;
  const long long dy = (long long)src_y + s.oy - d.top;
  // Offsets beyond ±2^30 copy nothing but still return TRUE; this keeps the int(dx) and int(dy)
  // casts below within range.
  if (dx > (1 << 30) || dx < -(1 << 30) || dy > (1 << 30) || dy < -(1 << 30)) return TRUE;
  // Only where the source has pixels.
  const RECT available{gdi::ClampCoord(-dx), gdi::ClampCoord(-dy), gdi::ClampCoord(s.surface->width() - dx),
                       gdi::ClampCoord(s.surface->height() - dy)};
  const RECT area = gdi::IntersectRects(d, available);
  RECT touched{};
  // Each clip piece is copied on its own, so pixels outside the clip region are never written.
  gdi::ForEachClipped(*t.clip, area, [&](const RECT& piece) {
    gdi::CopyPiece(*t.surface, *s.surface, piece, int(dx), int(dy), rop);
    touched = gdi::UnionRects(touched, piece);
  });
  t.dc->NoteDrawn(touched);
  return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
  // Only equal, non-negative sizes take the straight path; equal negative sizes fall through to
  // the stretch code.
  if (width == src_width && height == src_height && width >= 0 && height >= 0) {
    return BitBlt(dest, x, y, width, height, src, src_x, src_y, rop);
  }
  if (!gdi::NeedsSource(rop)) return PatBlt(dest, x, y, width, height, rop);
  if (!gdi::KnownSourceRop(rop)) return FALSE;
  gdi::Source s;
  if (gdi::FindDc(dest) == nullptr || !gdi::ResolveSource(src, s)) return FALSE;
  // A zero size on either side fails, but only after both DCs are checked.
  if (width == 0 || height == 0 || src_width == 0 || src_height == 0) return FALSE;
  Target t;
  if (!gdi::Resolve(dest, t)) return TRUE;

  // An axis mirrors when the destination and source signs differ. Example: width -50 with
  // src_width 50 sets mirror_x.
  const bool mirror_x = (width < 0) != (src_width < 0);
  const bool mirror_y = (height < 0) != (src_height < 0);
  const long long dw = std::llabs((long long)width), dh = std::llabs((long long)height);
  const long long sw = std::llabs((long long)src_width), sh = std::llabs((long long)src_height);
  // dl is the leftmost destination column whatever the sign. Example: x 100 with width -50 gives
  // 50 + t.ox.
  const long long dl = std::min<long long>(x, (long long)x + width) + t.ox;
  const long long dt = std::min<long long>(y, (long long)y + height) + t.oy;
  const long long sl = std::min<long long>(src_x, (long long)src_x + src_width) + s.ox;
  const long long st = std::min<long long>(src_y, (long long)src_y + src_height) + s.oy;

  const RECT d{gdi::ClampCoord(dl), gdi::ClampCoord(dt), gdi::ClampCoord(dl + dw), gdi::ClampCoord(dt + dh)};
  // Maps are built only for the part inside the clip bounds.
  const RECT visible = gdi::IntersectRects(d, t.clip->Bounds());
  if (visible.IsEmpty()) return TRUE;

  // Source column and row of every visible destination column and row; -1 where the
  // source has no pixel (those destination pixels are left alone).
  auto build_map = [](int from, int to, long long origin, long long n, long long m, long long source_start,
                      bool mirror, int source_size) {
    std::vector<int> map(std::size_t(to - from));
    for (int i = from; i < to; ++i) {
      // Each destination pixel's centre is mapped to the nearest source pixel. Example: n 4, m 2
      // map indices 0–3 to 0, 0, 1, 1.
      long long j = gdi::NearestIndex(i - origin, n, m);
      if (mirror) j = m - 1 - j;
      const long long sx = source_start + j;
      // A -1 entry marks a column or row with no source pixel; those destination pixels keep their
      // old contents.
      map[std::size_t(i - from)] = sx >= 0 && sx < source_size ? int(sx) : -1;
    }
    return map;
  };
  const std::vector<int> xmap =
      build_map(visible.left, visible.right, d.left, dw, sw, sl, mirror_x, s.surface->width());
  const std::vector<int> ymap =
      build_map(visible.top, visible.bottom, d.top, dh, sh, st, mirror_y, s.surface->height());

  // Stretching within one surface reads a copy of the source.
  base::Surface32 copy;
  const base::Surface32* source = s.surface;
  // When source and destination share a surface, reads come from a full copy, so they never see
  // pixels already written.
  if (source == t.surface) {
    copy = *source;
    source = &copy;
  }
  // Averaging applies only to SRCCOPY in HALFTONE mode when at least one axis shrinks; every other
  // case uses the nearest-pixel maps.
  if (t.dc->state.stretch_mode == HALFTONE && rop == SRCCOPY && (dw < sw || dh < sh)) {
    gdi::HalftoneStretch(t, *source, visible, d, dw, dh, sw, sh, sl, st, mirror_x, mirror_y);
    return TRUE;
  }
  // The buffer spans the whole visible width, which is enough for any run inside one piece.
  std::vector<std::uint32_t> row_buffer(std::size_t(visible.right - visible.left));
  RECT touched{};
  gdi::ForEachClipped(*t.clip, visible, [&](const RECT& piece) {
    for (int py = piece.top; py < piece.bottom; ++py) {
      const int sy = ymap[std::size_t(py - visible.top)];
      if (sy < 0) continue;
      const gdi::Pixel32* srow = gdi::Words(source->row(sy));
      gdi::Pixel32* drow = gdi::Words(t.surface->row(py));
      const int* xm = xmap.data() + (piece.left - visible.left);
      int px = piece.left;
      while (px < piece.right) {
        // Runs of columns whose source exists.
        while (px < piece.right && xm[px - piece.left] < 0) ++px;
        const int run_start = px;
        while (px < piece.right && xm[px - piece.left] >= 0) ++px;
        const int n = px - run_start;
        // n is 0 only when the skip loop reached the piece's end, so continue then leaves the
        // while.
        if (n == 0) continue;
        std::uint32_t* buf = row_buffer.data();
        const int* xr = xm + (run_start - piece.left);
        // Source pixels are gathered into one contiguous run so CombineRow can apply the raster
        // operation in a single call.
        for (int i = 0; i < n; ++i) buf[i] = srow[xr[i]];
        gdi::CombineRow(drow + run_start, reinterpret_cast<const gdi::Pixel32*>(buf), n, rop);
        touched = gdi::UnionRects(touched, RECT{run_start, py, px, py + 1});
      }
    }
  });
  t.dc->NoteDrawn(touched);
  return TRUE;
}

int SetStretchBltMode(HDC dc, int mode) {
  gdi::DcObject* d = gdi::FindDc(dc);
  // An unknown DC or a mode outside BLACKONWHITE to HALFTONE returns 0; on success, the previous
  // mode is returned.
  if (d == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(d->state.stretch_mode, mode);
}

int GetDeviceCaps(HDC dc, int index) {
  const gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return 0;
  const base::Surface32* s = d->Surface();
  // The pixel size comes from the DC's surface, or 0 without one; the colour depth, plane count
  // and 96 dpi are fixed values, and unknown indexes give 0.
  switch (index) {
    case HORZRES: return s != nullptr ? s->width() : 0;
    case VERTRES: return s != nullptr ? s->height() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

int GetStretchBltMode(HDC dc) {
  const gdi::DcObject* d = gdi::FindDc(dc);
  return d != nullptr ? d->state.stretch_mode : 0;
}
