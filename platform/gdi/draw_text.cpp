// DrawText: paragraphs, '&' prefixes, word breaks, ellipses, alignment and DT_CALCRECT.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/text_render.h"

namespace gdi {
namespace {

// Appended by both ellipsis kinds, with no '&' marks; PlainWidth measures its width.
constexpr char32_t kEllipsis[] = U"...";

// A run of code points with, for each, whether a '&' prefix marked it.
struct Run {
  // marks[i] belongs to text[i]; Push, Append and Truncate change both together so their lengths
  // stay equal.
  std::u32string text;
  std::vector<bool> marks;
  void Push(char32_t c, bool mark) {
    text.push_back(c);
    marks.push_back(mark);
  }
  void Append(const Run& other, std::size_t from, std::size_t to) {
    text.append(other.text, from, to - from);
    marks.insert(marks.end(), other.marks.begin() + std::ptrdiff_t(from), other.marks.begin() + std::ptrdiff_t(to));
  }
  void Truncate(std::size_t n) {
    text.resize(n);
    marks.resize(n);
  }
};

class Layout {
 public:
  // tab_width is in pixels; a value of 0 or less makes tabs zero-width.
  Layout(FontFace& face, UINT format, int tab_width) : face_(face), format_(format), tab_width_(tab_width) {}

  int Width(const Run& run) const {
    // With DT_EXPANDTABS the width comes from MeasureWithTabs; otherwise tabs count as zero width.
    return (format_ & DT_EXPANDTABS) ? MeasureWithTabs(face_, run.text, tab_width_) : PlainWidth(run.text);
  }

  // Tabs advance to the next multiple of tab_width from the running x. With tab_width 64 and x 10,
  // the tab is 64 - 10 = 54 wide.
  std::vector<int> Advances(const Run& run) const {
    std::vector<int> adv(run.text.size());
    int x = 0;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const char32_t c = run.text[i];
      int a;
      if (c == U'\t') a = (format_ & DT_EXPANDTABS) && tab_width_ > 0 ? (x / tab_width_ + 1) * tab_width_ - x : 0;
      else a = face_.Advance(c);
      adv[i] = a;
      x += a;
    }
    return adv;
  }

  // Breaks one paragraph into lines no wider than max_width, at spaces. A word wider than the
  // whole line stays whole (the calculated rectangle widens to it), as word-wrapped captions
  // expect; only edit-control layout cuts it at the rectangle's edge.
  void Wrap(const Run& para, int max_width, bool keep_long_words, std::vector<Run>& out) const {
    const std::size_t n = para.text.size();
    std::size_t pos = 0;
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    if (n == 0) {
      out.emplace_back();
      return;
    }
    while (pos < n) {
      int x = 0;
      std::size_t i = pos;
      std::size_t last_break = std::string::npos;  // start of the last space run seen
      bool overflow = false;
      while (i < n) {
        const char32_t c = para.text[i];
        // Records only the first space of a run, so the line ends before all of those spaces.
        if (c == U' ' && (i == pos || para.text[i - 1] != U' ')) last_break = i;
        const int a = Adv(c, x);
        // Spaces never overflow, so trailing spaces may hang past the edge instead of forcing a
        // break. Example: "ab cd" with 10-pixel glyphs and max 30 overflows at 'c' (i 3), breaks
        // at 2, and gives "ab" and "cd".
        if (x + a > max_width && c != U' ') {
          overflow = true;
          break;
        }
        x += a;
        ++i;
      }
      if (!overflow) {
        Run line;
        line.Append(para, pos, n);
        out.push_back(std::move(line));
        return;
      }
      std::size_t end, next;
      // A break at pos itself would produce an empty line and no progress, so it is not used.
      if (last_break != std::string::npos && last_break > pos) {
        end = last_break;
        next = last_break;
      } else if (keep_long_words) {
        end = i;
        while (end < n && para.text[end] != U' ') ++end;
        next = end;
      } else {
        // Cuts at the overflow point, but takes at least one code point so a glyph wider than the
        // line cannot stall the loop.
        end = std::max(i, pos + 1);
        next = end;
      }
      Run line;
      line.Append(para, pos, end);
      out.push_back(std::move(line));
      while (next < n && para.text[next] == U' ') ++next;
      pos = next;
    }
  }

  // Shortens a line wider than max_width by the ellipsis kind the format asks for.
  void Ellipsize(Run& line, int max_width) const {
    if (Width(line) <= max_width) return;
    // The tail starts at the last separator and includes it. If that tail plus the ellipsis does
    // not fit, or the separator is the first code point, the end-ellipsis below is used instead.
    if (format_ & DT_PATH_ELLIPSIS) {
      // Keep the last path element whole and shorten what comes before it.
      const std::size_t sep = line.text.find_last_of(U"\\/");
      if (sep != std::u32string::npos && sep > 0) {
        const std::vector<int> adv = Advances(line);
        int tail_width = PlainWidth(kEllipsis);
        for (std::size_t i = sep; i < adv.size(); ++i) tail_width += adv[i];
        if (tail_width <= max_width) {
          std::size_t keep = 0;
          int head_width = 0;
          while (keep < sep && head_width + adv[keep] + tail_width <= max_width) head_width += adv[keep++];
          Run shortened;
          shortened.Append(line, 0, keep);
          for (char32_t c : std::u32string_view(kEllipsis)) shortened.Push(c, false);
          shortened.Append(line, sep, line.text.size());
          line = std::move(shortened);
          return;
        }
      }
    }
    // Drops trailing code points until the rest fits beside the ellipsis. Example: five 10-pixel
    // glyphs, max 35, ellipsis 15 gives a budget of 20, so 2 are kept. A negative budget keeps
    // none.
    const int budget = max_width - PlainWidth(kEllipsis);
    std::size_t keep = line.text.size();
    std::vector<int> adv = Advances(line);
    int width = 0;
    for (int a : adv) width += a;
    while (keep > 0 && width > budget) width -= adv[--keep];
    if (format_ & DT_WORD_ELLIPSIS) {
      // Back to the end of a whole word when one fits.
      std::size_t k = keep;
      // A cut inside the only word, reaching k 0, keeps the mid-word cut. Trailing spaces are then
      // trimmed so the ellipsis follows the word directly.
      if (k < line.text.size() && line.text[k] != U' ') {
        while (k > 0 && line.text[k - 1] != U' ') --k;
        if (k > 0) keep = k;
      }
      while (keep > 0 && line.text[keep - 1] == U' ') --keep;
    }
    line.Truncate(keep);
    for (char32_t c : std::u32string_view(kEllipsis)) line.Push(c, false);
  }

 private:
  // Summed in 64 bits and clamped, so very long runs cannot overflow.
  int PlainWidth(std::u32string_view s) const {
    long long w = 0;
    for (char32_t c : s) w += c == U'\t' ? 0 : face_.Advance(c);
    return ClampCoord(w);
  }
  // Same tab rule as Advances, used by Wrap to measure as it goes.
  int Adv(char32_t c, int x) const {
    if (c != U'\t') return face_.Advance(c);
    if (!(format_ & DT_EXPANDTABS) || tab_width_ <= 0) return 0;
    return (x / tab_width_ + 1) * tab_width_ - x;
  }

  FontFace& face_;
  UINT format_;
  int tab_width_;
};

// Splits the text into paragraphs and resolves '&' prefixes.
std::vector<Run> Paragraphs(std::u32string_view text, UINT format) {
  // Starts with one empty paragraph so text without breaks still gives one. CR, LF and CRLF each
  // end one paragraph. DT_SINGLELINE drops them, joining the text.
  std::vector<Run> paras(1);
  const bool prefixes = !(format & DT_NOPREFIX);
  const bool single = format & DT_SINGLELINE;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      if (single) continue;
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      paras.emplace_back();
      continue;
    }
    if (prefixes && c == U'&') {
      if (i + 1 >= text.size()) continue;  // a trailing '&' shows nothing
      // "&&" gives a plain '&' and "&x" marks x. A '&' before a line break is dropped; stepping
      // back lets the break be handled on the next pass. Example: "a&bc" gives "abc" with only 'b'
      // marked.
      c = text[++i];
      if (c == U'&') {
        paras.back().Push(U'&', false);
        continue;
      }
      if (c == U'\r' || c == U'\n') {
        --i;
        continue;
      }
      paras.back().Push(c, true);
      continue;
    }
    paras.back().Push(c, false);
  }
  // A final line break ends the last line; it does not open another one.
  if (paras.size() > 1 && paras.back().text.empty() && !text.empty() &&
      (text.back() == U'\n' || text.back() == U'\r')) {
    // Only one empty paragraph is removed: "a\n\n" gives "a" and one blank line, and "\n" alone
    // gives a single empty line.
    paras.pop_back();
  }
  return paras;
}

}  // namespace
}  // namespace gdi

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  gdi::DcObject* d = gdi::FindDc(dc);
  // A count of -1 means the text is NUL-terminated; 0 or anything below -1 returns 0.
  if (d == nullptr || rect == nullptr || count < -1 || count == 0 || (text == nullptr && count > 0)) return 0;
  const std::size_t bytes = text == nullptr ? 0 : count == -1 ? std::strlen(text) : std::size_t(count);
  gdi::FontFace* face = gdi::FaceForFont(d->state.font);
  if (face == nullptr) return 0;
  const gdi::FontMetrics& m = face->metrics();
  const int line_height = m.height + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);

  int tab_chars = 8;
  // The tab count sits in bits 8 to 15. Those bits are cleared so the count is not read as other
  // flags later. Example: a count of 4 gives a tab width of 4 * ave_char_width; 0 falls back to 8.
  if (format & DT_TABSTOP) {
    tab_chars = int((format >> 8) & 0xFF);
    if (tab_chars == 0) tab_chars = 8;
    format &= ~UINT(0xFF00);
    format |= DT_TABSTOP;
  }
  if (bytes == 0) {
    // Win32's answer for an empty string: a line's height, and a rectangle of no width that
    // only a single line gives a height.
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = (format & DT_SINGLELINE) ? gdi::ClampCoord((long long)rect->top + line_height) : rect->top;
    }
    return line_height;
  }
  const std::u32string u = base::ToUtf32(std::string_view(text, bytes));
  const bool single = format & DT_SINGLELINE;
  const bool ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  // A reversed rectangle gives a width of 0, and the width is capped at 2^29.
  const int box_width = std::max<long long>(0, (long long)rect->right - rect->left) > (1 << 29)
                            ? (1 << 29)
                            : int(std::max<long long>(0, (long long)rect->right - rect->left));
  gdi::Layout layout(*face, format, tab_chars * m.ave_char_width);

  std::vector<gdi::Run> lines;
  for (gdi::Run& para : gdi::Paragraphs(u, format)) {
    if ((format & DT_WORDBREAK) && !single) {
      // Long words are kept whole unless DT_EDITCONTROL is set without any ellipsis flag.
      layout.Wrap(para, box_width, ellipsis || !(format & DT_EDITCONTROL), lines);
    } else {
      lines.push_back(std::move(para));
    }
  }
  if (ellipsis) {
    // Applied after wrapping, so each wrapped line is shortened on its own.
    for (gdi::Run& line : lines) layout.Ellipsize(line, box_width);
  }

  std::vector<int> widths(lines.size());
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    widths[i] = layout.Width(lines[i]);
    widest = std::max(widest, widths[i]);
  }
  const long long total = (long long)line_height * (long long)lines.size();
  const int height = int(std::min<long long>(total, 1LL << 29));
  long long top = rect->top;
  // Vertical placement only applies to single lines. Example: top 0, bottom 40, line height 16
  // puts the line at 12, and the result is 12 + 16 = 28, the distance from the rectangle's top to
  // the text's bottom.
  if (single && (format & DT_VCENTER)) top = ((long long)rect->top + rect->bottom - line_height) / 2;
  else if (single && (format & DT_BOTTOM)) top = (long long)rect->bottom - line_height;
  const int result = (single && (format & (DT_VCENTER | DT_BOTTOM)))
                           ? gdi::ClampCoord(top - rect->top + height)
                           : height;

  // Nothing is drawn; only right and bottom change, and top stays even when centred. With an
  // ellipsis the width never exceeds the box.
  if (format & DT_CALCRECT) {
    int w = widest;
    if (ellipsis) w = std::min(w, box_width);
    rect->right = gdi::ClampCoord((long long)rect->left + w);
    rect->bottom = gdi::ClampCoord((long long)rect->top + height);
    return result;
  }

  gdi::Target t;
  // The height is still returned when there is nothing to draw into.
  if (!gdi::Resolve(dc, t)) return result;
  // In surface coordinates; lines are clipped to it unless DT_NOCLIP is set.
  const RECT limit = gdi::LogicalToSurface(t, *rect);
  const RECT* clip_to = (format & DT_NOCLIP) ? nullptr : &limit;
  const LOGFONT* logfont = gdi::SelectedLogFont(dc);
  const bool underline_all = logfont != nullptr && logfont->lfUnderline != 0;
  const bool strike_all = logfont != nullptr && logfont->lfStrikeOut != 0;
  const bool show_marks = !(format & (DT_NOPREFIX | DT_HIDEPREFIX));
  const std::uint32_t bk = gdi::PackPixel(gdi::ToPixel(d->state.bk_color));

  long long y = top;
  for (std::size_t i = 0; i < lines.size(); ++i, y += line_height) {
    // Lines are checked in order: drawing stops at the first line starting at or below the
    // rectangle's bottom, and lines wholly above the clip's top are skipped.
    if (clip_to != nullptr && y + t.oy >= limit.bottom) break;
    if (y + t.oy + line_height <= t.clip->Bounds().top) continue;
    long long x = rect->left;
    // Centring uses the box width, so a line wider than the box shifts left past rect->left.
    if (format & DT_CENTER) x = (long long)rect->left + (box_width - widths[i]) / 2;
    else if (format & DT_RIGHT) x = (long long)rect->right - widths[i];
    // The opaque background covers just each line's measured width and height, not the whole
    // rectangle.
    if (d->state.bk_mode == OPAQUE && !(format & DT_PREFIXONLY)) {
      RECT cell = gdi::LogicalToSurface(
          t, RECT{gdi::ClampCoord(x), gdi::ClampCoord(y), gdi::ClampCoord(x + widths[i]), gdi::ClampCoord(y + line_height)});
      if (clip_to != nullptr) cell = gdi::IntersectRects(cell, *clip_to);
      RECT touched{};
      gdi::ForEachClipped(*t.clip, cell, [&](const RECT& piece) {
        gdi::FillPixels(*t.surface, piece, bk);
        touched = gdi::UnionRects(touched, piece);
      });
      t.dc->NoteDrawn(touched);
    }
    // advances lives until the end of this iteration, so the pointer handed to RenderLine stays
    // valid for that call.
    const std::vector<int> advances = layout.Advances(lines[i]);
    gdi::TextLine line;
    line.text = lines[i].text;
    line.x = gdi::ClampCoord(x + t.ox);
    line.baseline = gdi::ClampCoord(y + t.oy + m.ascent);
    line.advances = advances.data();
    line.marks = show_marks ? &lines[i].marks : nullptr;
    line.underline_all = underline_all && !(format & DT_PREFIXONLY);
    line.strike_all = strike_all && !(format & DT_PREFIXONLY);
    // DT_PREFIXONLY turns off glyphs and whole-line underline and strikeout while still passing
    // the marks.
    line.glyphs = !(format & DT_PREFIXONLY);
    gdi::RenderLine(t, *face, line, d->state.text_color, clip_to);
  }
  return result;
}
