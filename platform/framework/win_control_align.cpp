// TWinControl: client area and the aligning of children.
#include <algorithm>

#include "platform/framework/win_control.h"
#include "platform/user/user.h"

RECT TWinControl::ClientRect() const {
  if (handle_) {
    RECT r{};
    GetClientRect(handle_, &r);
    return r;
  }
  // No window yet: the frame its styles would give, and the borders it would take from the
  // client area, so children aligned before the window exists fit once it does.
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
  int width = Width() - frame.Width(), height = Height() - frame.Height();
  if (BordersInFrame()) {
    width -= 2 * border_width_ + BevelSize(beLeft) + BevelSize(beRight);
    height -= 2 * border_width_ + BevelSize(beTop) + BevelSize(beBottom);
  }
  return RECT{0, 0, std::max(0, width), std::max(0, height)};
}

POINT TWinControl::ClientOrigin() const {
  if (handle_) {
    POINT p{0, 0};
    ::ClientToScreen(handle_, &p);
    return p;
  }
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
  POINT p = parent_ ? parent_->ClientOrigin() : POINT{0, 0};
  if (BordersInFrame()) {
    p.x += border_width_ + BevelSize(beLeft);
    p.y += border_width_ + BevelSize(beTop);
  }
  return POINT{p.x + Left() - frame.left, p.y + Top() - frame.top};
}

void TWinControl::AdjustClientRect(RECT&) const {}

void TWinControl::DisableAlign() { ++align_level_; }

void TWinControl::EnableAlign() {
  if (align_level_ > 0) --align_level_;
  if (align_level_ == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* control) {
  if (AlignDisabled()) {
    ControlState().Include(csAlignmentNeeded);
    return;
  }
  ControlState().Exclude(csAlignmentNeeded);
  ++align_level_;
  struct Leave {
    int& level;
    ~Leave() { --level; }
  } leave{align_level_};
  RECT rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(control, rect);
  // The children's own requests during this pass are answered by it.
  ControlState().Exclude(csAlignmentNeeded);
}

void TWinControl::AlignControls(TControl* control, RECT& rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : kOrder) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->Align() == align && c->Visible()) list.push_back(c);
    // Each kind in order of position from its edge; on a tie the control that started the
    // aligning first, then list order.
    auto key = [align](const TControl* c) {
      switch (align) {
        case TAlign::alTop:
          return c->Top();
        case TAlign::alBottom:
          return -(c->Top() + c->Height());
        case TAlign::alLeft:
          return c->Left();
        case TAlign::alRight:
          return -(c->Left() + c->Width());
        default:
          return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
      const int ka = key(a), kb = key(b);
      return ka < kb || (ka == kb && a == control && b != control);
    });
    for (TControl* c : list) {
      const int room_w = std::max(0, int(rect.Width()));
      const int room_h = std::max(0, int(rect.Height()));
      RECT want{};
      switch (align) {
        case TAlign::alTop:
          want = RECT{rect.left, rect.top, rect.left + room_w, rect.top + c->Height()};
          break;
        case TAlign::alBottom:
          want = RECT{rect.left, rect.bottom - c->Height(), rect.left + room_w, rect.bottom};
          break;
        case TAlign::alLeft:
          want = RECT{rect.left, rect.top, rect.left + c->Width(), rect.top + room_h};
          break;
        case TAlign::alRight:
          want = RECT{rect.right - c->Width(), rect.top, rect.right, rect.top + room_h};
          break;
        default:
          want = RECT{rect.left, rect.top, rect.left + room_w, rect.top + room_h};
          break;
      }
      // Realigning is under way here (align level raised), so the child's request to
      // realign is only noted and this pass carries on.
      c->SetBounds(want.left, want.top, want.Width(), want.Height());
      const RECT got = c->BoundsRect();
      switch (align) {
        case TAlign::alTop:
          rect.top = got.bottom;
          break;
        case TAlign::alBottom:
          rect.bottom = got.top;
          break;
        case TAlign::alLeft:
          rect.left = got.right;
          break;
        case TAlign::alRight:
          rect.right = got.left;
          break;
        default:
          break;
      }
    }
  }
}
