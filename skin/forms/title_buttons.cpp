/*
 * Decides which caption buttons a form shows and may use, places them in window coordinates, sums
 * their width, and answers what each point of the frame hits. RulesOf turns form traits into
 * SystemRules, and LayOutButtons turns those rules plus skin and frame metrics into a TitleLayout.
 * TitleButtonsWidth and HitTest then read only that layout's rectangles and enabled flags, and
 * ByHit finds a placed button by its code. A layout keeps the rules and metrics it was built from.
 */
#include "skin/forms/title_buttons.h"

#include <algorithm>

#include "platform/user/user.h"

namespace skinforms {

namespace {

// Only single and sizeable borders let the maximise and minimise icons, and restore, make a button
// visible.
bool SingleOrSizeable(TFormBorderStyle bs) { return bs == bsSingle || bs == bsSizeable; }

// Right and bottom edges are excluded, so buttons that touch (spacing 0) never both contain a
// point and an empty rectangle contains nothing.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

SystemRules RulesOf(const FormTraits& f) {
  SystemRules r;
  const bool sys = f.icons.Contains(biSystemMenu);
  const bool framed = SingleOrSizeable(f.border_style);
  r.minimised = f.state == wsMinimized;
  r.maximised = f.state == wsMaximized;
  r.has_system_menu = sys;
  r.visible_close = sys && f.close_command;
  r.enabled_close = sys && f.close_command && f.close_enabled;
  // A minimised form that is not the main form shows maximise even without biMaximize or a framed
  // border.
  r.visible_max = sys && ((r.minimised && !f.is_main_form) || (framed && f.icons.Contains(biMaximize)));
  r.visible_min = sys && (r.minimised || (framed && f.icons.Contains(biMinimize)));
  r.visible_restore = sys && framed;
  r.visible_size = f.border_style != bsNone && f.border_style != bsDialog && f.border_style != bsToolWindow;
  r.enabled_max = f.icons.Contains(biMaximize) && framed;
  // A minimised form can minimise again only when it is the main form.
  r.enabled_min = f.icons.Contains(biMinimize) && (!r.minimised || f.is_main_form);
  // A minimised form can always restore, whatever its icons; otherwise restore needs biMaximize
  // and a state other than wsNormal.
  r.enabled_restore = (f.icons.Contains(biMaximize) && f.state != wsNormal) || r.minimised;
  r.enabled_move = !r.maximised;
  // This depends only on the style not being bsSingle and the form not being minimised, apart from
  // visible_size.
  r.enabled_size = f.border_style != bsSingle && !r.minimised;
  r.help = sys && f.icons.Contains(biHelp);
  r.big_buttons = framed || f.border_style == bsDialog;
  return r;
}

// Fixed buttons come first, so HitTest tries them before any user button.
std::vector<TitleButton*> TitleLayout::All() {
  std::vector<TitleButton*> out{&close, &max, &min, &help};
  for (TitleButton& b : user) out.push_back(&b);
  return out;
}

std::vector<const TitleButton*> TitleLayout::All() const {
  std::vector<const TitleButton*> out{&close, &max, &min, &help};
  for (const TitleButton& b : user) out.push_back(&b);
  return out;
}

TitleButton* TitleLayout::ByHit(int hit) {
  // Codes of 0 or below never match, so an unplaced button's default HTNOWHERE is never returned.
  if (hit <= 0) return nullptr;
  for (TitleButton* b : All())
    if (b->hit == hit) return b;
  return nullptr;
}

TitleLayout LayOutButtons(const SystemRules& rules, const ButtonSkin& skin, const FrameMetrics& m,
                          const std::vector<UserButtonSpec>& user_buttons) {
  TitleLayout l;
  l.close.hit = HTCLOSE;
  l.max.hit = HTMAXBUTTON;
  l.min.hit = HTMINBUTTON;
  l.help.hit = HTHELP;
  l.close.glyph = skin.close_glyph;
  l.max.glyph = skin.max_glyph;
  l.min.glyph = skin.min_glyph;
  l.help.glyph = skin.help_glyph;
  l.close.enabled = rules.visible_close && rules.enabled_close;
  // Maximise stays usable on a maximised form whose restore is enabled, since there it acts as
  // restore.
  l.max.enabled = rules.enabled_max || (rules.enabled_restore && !rules.minimised);
  l.min.enabled = rules.minimised || rules.enabled_min;
  // Without a caption band every rectangle stays empty, so nothing is Shown and hit testing skips
  // all buttons, though the enabled flags are already set.
  if (m.caption <= 0) return l;

  const int height = skin.height > 0 ? skin.height : kDefaultButtonSize;
  const int spacing = rules.big_buttons ? skin.bi_space : 0;
  const int top = rules.big_buttons && skin.bi_valign == 1 ? m.border : m.VCenter() - height / 2;
  // Example: window.cx 800, bi_right 2, border 8 gives x = 790, or 788 for small buttons.
  int x = m.window.cx - skin.bi_right - std::max(4, m.border);
  if (!rules.big_buttons) x -= 2;
  // Puts the button's right edge at x, then moves x past it and the spacing; width 0 at x 790
  // gives left 769 and next x 769 - spacing.
  const auto place = [&](TitleButton& b, int width) {
    if (width <= 0) width = kDefaultButtonSize;
    b.rect = RECT{x - width, top, x, top + height};
    x = b.rect.left - spacing;
  };
  if (rules.has_system_menu) {
    if (rules.visible_close) place(l.close, skin.close_width);
    if (rules.visible_max) place(l.max, skin.max_width);
    if (rules.visible_min) place(l.min, skin.min_width);
    if (rules.help) {
      x -= 6;
      place(l.help, skin.help_width);
    }
  }
  // Every spec gets an entry, hidden ones too, so index i always carries code kUserButtonHit + i;
  // a hidden one keeps an empty rectangle and does not move x.
  if (!user_buttons.empty()) {
    x -= 6;
    for (std::size_t i = 0; i < user_buttons.size(); ++i) {
      TitleButton b;
      b.hit = kUserButtonHit + int(i);
      b.enabled = user_buttons[i].enabled;
      if (user_buttons[i].visible) place(b, user_buttons[i].width);
      l.user.push_back(b);
    }
  }
  return l;
}

// Sums the placed rectangles, not skin widths, so only buttons LayOutButtons actually showed
// count.
int TitleButtonsWidth(const TitleLayout& layout, const SystemRules& rules, const ButtonSkin& skin) {
  const int spacing = rules.big_buttons ? skin.bi_space : 0;
  int w = skin.bi_right;
  bool first = true;
  for (const TitleButton* b : {&layout.close, &layout.max, &layout.min, &layout.help}) {
    if (!b->Shown()) continue;
    // The first shown fixed button adds no spacing; with bi_right 2, close and max 21 wide and
    // spacing 2: 2 + 21 + 23 = 46.
    w += b->rect.Width() + (first ? 0 : spacing);
    first = false;
  }
  if (!layout.user.empty()) {
    w += 6;
    for (const TitleButton& b : layout.user)
      if (b.Shown()) w += spacing + b.rect.Width();
  }
  return w;
}

int HitTest(POINT p, const TitleLayout& layout, const FrameMetrics& m, const RECT& icon_rect, bool sizing,
            const RECT& grip_rect) {
  // Points outside the window answer HTNOWHERE before any button is tried.
  if (p.x < 0 || p.y < 0 || p.x >= m.window.cx || p.y >= m.window.cy) return HTNOWHERE;
  for (const TitleButton* b : layout.All()) {
    if (!b->Shown() || !Inside(b->rect, p)) continue;
    // These three answer HTCAPTION when disabled, so the caption drag still works over them.
    if (b->hit == HTCLOSE || b->hit == HTMAXBUTTON || b->hit == HTMINBUTTON) return b->enabled ? b->hit : HTCAPTION;
    if (b->enabled) return b->hit;
    break;  // a disabled user button falls through to the frame below it
  }
  const int b = m.border;
  // Edges are border wide and only for sizing frames that are not maximised; corners come from
  // testing top and bottom before the sides.
  if (sizing && !m.maximised && b > 0) {
    const bool top = p.y < b, bottom = p.y >= m.window.cy - b;
    const bool left = p.x < b, right = p.x >= m.window.cx - b;
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  // The caption band runs from below the top border to HeaderBottom; the icon inside it answers
  // HTSYSMENU.
  if (m.caption > 0 && p.y < m.HeaderBottom() && p.y >= b) {
    if (Inside(icon_rect, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  // The grip is tested before the client area, so a grip lying over the client answers
  // HTBOTTOMRIGHT.
  if (Inside(grip_rect, p)) return HTBOTTOMRIGHT;
  if (Inside(m.client, p)) return HTCLIENT;
  // What is left, such as a frame border that does not size, answers HTBORDER.
  return HTBORDER;
}

}  // namespace skinforms
