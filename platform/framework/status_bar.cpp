/*
 * Keeps the panels in framework objects and mirrors them into the native status window. Each panel
 * setter calls back into its bar, which resends the part edges or that one panel's text, and
 * nothing is sent until a handle exists. CreateHandleDone then pushes the whole state with
 * UpdateAll. AutoHint adds a listener to Application that routes hints through ExecuteHint.
 * Owner-drawn panels come back as CN_DRAWITEM and are drawn through OnDrawPanel on the bar's
 * canvas.
 */
#include "platform/framework/status_bar.h"

#include <algorithm>

#include "platform/controls/status_bar.h"
#include "platform/framework/application.h"
#include "platform/framework/canvas.h"
#include "platform/framework/exceptions.h"
#include "platform/user/user.h"

// ---- TStatusPanel -------------------------------------------------------------------------

int TStatusPanel::Index() const { return bar_.panels_.IndexOf(this); }

// Negative widths become 0; every width change resends all edges, since each edge is the sum of
// the widths before it.
void TStatusPanel::SetWidth(int width) {
  width_ = std::max(0, width);
  bar_.UpdateParts();
}

void TStatusPanel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  bar_.UpdatePanelText(Index());
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  bar_.UpdatePanelText(Index());
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
  bevel_ = bevel;
  bar_.UpdatePanelText(Index());
}

void TStatusPanel::SetStyle(TStatusPanelStyle style) {
  if (style == style_) return;
  style_ = style;
  bar_.UpdatePanelText(Index());
}

// ---- TStatusPanels ------------------------------------------------------------------------

TStatusPanel& TStatusPanels::Items(int index) const {
  if (index < 0 || index >= Count()) throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
  return *panels_[std::size_t(index)];
}

TStatusPanel& TStatusPanels::Add() {
  panels_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_.UpdateAll();
  return *panels_.back();
}

void TStatusPanels::Delete(int index) {
  Items(index);
  panels_.erase(panels_.begin() + index);
  bar_.UpdateAll();
}

void TStatusPanels::Clear() {
  panels_.clear();
  bar_.UpdateAll();
}

int TStatusPanels::IndexOf(const TStatusPanel* panel) const {
  for (std::size_t i = 0; i < panels_.size(); ++i)
    if (panels_[i].get() == panel) return int(i);
  return -1;
}

// ---- TStatusBar ---------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner), panels_(*this), canvas_(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 200, 19);
  ControlStyle().Include(csAcceptsControls).Include(csOpaque);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
  Destroying();
  // Drops the hint listener so the lambda, which captures this, is not called after the bar is
  // gone.
  if (hint_token_ != 0 && Application != nullptr) Application->RemoveHintListener(hint_token_);
}

void TStatusBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = STATUSCLASSNAME;
  // The framework places the bar; the window neither moves nor sizes itself.
  params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (size_grip_) params.Style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateHandleDone() {
  if (auto_hint_) SetAutoHint(true);  // the application may not have existed when it was set
  UpdateAll();
}

// Edges are running right positions: widths 50, 80, 60 give 50, 130, -1, where -1 stretches the
// last part to the right edge, so the last width is never used; with no panels a single -1 part
// remains. At most 256 edges are sent.
void TStatusBar::UpdateParts() {
  if (!HandleAllocated()) return;
  std::vector<int> edges;
  int right = 0;
  for (int i = 0; i < panels_.Count(); ++i) {
    right += panels_[i].Width();
    edges.push_back(i + 1 == panels_.Count() ? -1 : right);
  }
  if (edges.empty()) edges.push_back(-1);
  SendMessage(Handle(), SB_SETPARTS, WPARAM(std::min<std::size_t>(edges.size(), 256)),
              reinterpret_cast<LPARAM>(edges.data()));
}

void TStatusBar::UpdatePanelText(int index) {
  if (!HandleAllocated() || index < 0 || index >= panels_.Count()) return;
  const TStatusPanel& panel = panels_[index];
  std::string text = panel.Text();
  // Tabs inside the text would re-align it: only the alignment's own tabs lead.
  std::replace(text.begin(), text.end(), '\t', ' ');
  // One leading tab centers the text in the native control and two right-align it.
  if (panel.Alignment() == taCenter) text.insert(0, "\t");
  if (panel.Alignment() == taRightJustify) text.insert(0, "\t\t");
  // The part index goes in the flags' low part and bevel flags are ORed in; pbLowered is the look
  // with neither flag.
  WPARAM flags = WPARAM(index);
  if (panel.Bevel() == pbNone) flags |= SBT_NOBORDERS;
  if (panel.Bevel() == pbRaised) flags |= SBT_POPOUT;
  if (panel.Style() == psOwnerDraw) {
    // The window keeps the panel itself as the item's data and hands it back to draw.
    SendMessage(Handle(), SB_SETTEXT, flags | SBT_OWNERDRAW, reinterpret_cast<LPARAM>(&panel));
    return;
  }
  SendMessage(Handle(), SB_SETTEXT, flags, reinterpret_cast<LPARAM>(text.c_str()));
}

void TStatusBar::UpdateAll() {
  if (!HandleAllocated()) return;
  // The simple panel is shown when requested or when there are no panels; the simple text is
  // resent either way because it is kept apart from the parts.
  const bool simple = simple_panel_ || panels_.Count() == 0;
  SendMessage(Handle(), SB_SIMPLE, simple ? TRUE : FALSE, 0);
  UpdateParts();
  for (int i = 0; i < panels_.Count(); ++i) UpdatePanelText(i);
  SendMessage(Handle(), SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>(simple_text_.c_str()));
}

void TStatusBar::SetSimplePanel(bool simple) {
  simple_panel_ = simple;
  UpdateAll();
}

void TStatusBar::SetSimpleText(const std::string& text) {
  simple_text_ = text;
  if (HandleAllocated()) SendMessage(Handle(), SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>(simple_text_.c_str()));
}

// The grip is a window style, so changing it recreates the window.
void TStatusBar::SetSizeGrip(bool size_grip) {
  if (size_grip == size_grip_) return;
  size_grip_ = size_grip;
  RecreateWnd();
}

// Without Application the setting is only stored; CreateHandleDone calls this again so the
// listener can be added then. Token 0 means no listener is registered.
void TStatusBar::SetAutoHint(bool auto_hint) {
  auto_hint_ = auto_hint;
  if (auto_hint_ && hint_token_ == 0 && Application != nullptr) {
    hint_token_ = Application->AddHintListener([this](const std::string& hint) { ExecuteHint(hint); });
  } else if (!auto_hint_ && hint_token_ != 0 && Application != nullptr) {
    Application->RemoveHintListener(hint_token_);
    hint_token_ = 0;
  }
}

bool TStatusBar::ExecuteHint(const std::string& hint) {
  if (simple_panel_ || panels_.Count() == 0) {
    SetSimpleText(hint);
    return true;
  }
  panels_[0].SetText(hint);
  return true;
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const RECT& rect) {
  if (OnDrawPanel) OnDrawPanel(this, panel, rect);
}

void TStatusBar::Dispatch(TMessage& message) {
  // itemID is the part index; items outside the panel list or without a DC are ignored and not
  // passed on. The canvas takes the bar's font and colour before OnDrawPanel, and TCanvasOn binds
  // the DC only for this scope.
  if (message.Msg == CN_DRAWITEM && message.LParam != 0) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const int index = int(item.itemID);
    if (index < 0 || index >= panels_.Count() || !item.hDC) return;
    const TCanvasOn on(*canvas_, item.hDC);
    canvas_->Font().Assign(Font());
    canvas_->Brush().SetColor(Color());
    DrawPanel(&panels_[index], item.rcItem);
    message.Result = TRUE;
    return;
  }
  TWinControl::Dispatch(message);
  // Parts are resent after each resize, once the base class has handled WM_SIZE.
  if (message.Msg == WM_SIZE) UpdateParts();
}
