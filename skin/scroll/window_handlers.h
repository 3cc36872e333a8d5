#pragma once
// Handlers that give a native window (edit or memo, tree view, list box or a combo box's
// drop-down list) its skinned frame and skinned scroll bars, built on TacScrollWnd and
// attached by subclassing the window's procedure, so they serve any native window of those
// classes without reaching into it.
//
// The frame is composed once into a cache of the whole window (the section painted over what
// the parent shows behind the window, in state 1 while the window has the focus and the
// section has a second state) and its border bands are copied on WM_NCPAINT; the bars are
// painted over the same cache. The cache is rebuilt only after a size, focus, enable or skin
// change.
//
// Colours: the tree handler gives the native tree the section's background and text colours
// (TVM_SETBKCOLOR / TVM_SETTEXTCOLOR) and gives it its own back on detach. Edit, memo and list
// colours come from their parent's WM_CTLCOLOR* answers, which belong to the skinned control
// that owns them; these handlers leave them alone.
//
// The drop-down list keeps the mouse capture a press on its bar takes: releasing the bar
// leaves the list open and tracking.
#include <memory>
#include <string>

#include "skin/controls/common/common_data.h"
#include "skin/scroll/scroll_wnd.h"

namespace skinscroll {

enum class HandlerKind {
  kBarsOnly,   // the skinned bars, the window's own frame
  kEdit,       // edit and memo windows (and any edit-like window): frame and bars
  kTreeView,   // frame, bars and the tree's colours
  kComboList,  // a combo box's drop-down list: a one-pixel frame in the skin's border colour
};

// With `skin_data` (the skinned control's own), what it holds decides what is left unset here:
// its manager when `manager` is null, its section when `section` is empty, and custom colour
// or custom font turn the skin's colours off.
struct HandlerParams {
  skindata::TsSkinManager* manager = nullptr;  // the skin the handler paints with
  std::string section;                         // the frame's skin section; empty: "EDIT"
  bool use_skin_color = true;                  // tree: take the section's background colour
  bool use_skin_font_color = true;             // tree: take the section's text colour
  const skincontrols::TsCommonData* skin_data = nullptr;
};
// The parameters with the skin data's answers filled in and the section defaulted.
HandlerParams ResolveParams(const HandlerParams& params);

class TacEditWnd : public TacScrollWnd {
 public:
  TacEditWnd(HWND hwnd, const HandlerParams& params, bool repaint = true);
  ~TacEditWnd() override;

  // Marks the frame cache stale and repaints the frame now (after a skin change, say).
  void Refresh();
  // The state the frame is painted in: 1 focused (when the section has two states), else 0.
  int FrameState() const;
  // The composed frame (empty before the first paint).
  const base::Surface32& FrameCache() const;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
  paint::TCacheInfo BarBackground(const RECT& bar) override;
  paint::TColor ControlColour() const override;
  void PaintNonClient(HDC dc) override;
  int ClientWidening(const RECT& edges) const override;
  int SkinIndex() const;
  // Composes the frame into the cache when stale; false when there is nothing to paint with.
  virtual bool PrepareCache();
  void PaintFrame();
  const HandlerParams& Params() const { return params_; }
  // The cache lives in a bitmap of the drawing layer so that copying it needs no conversion.
  base::Surface32& Cache();
  // Makes the cache `width` x `height` (its pixels undefined); false when it cannot.
  bool SizeCache(int width, int height);
  bool cache_stale_ = true;

 private:
  HandlerParams params_;
  HBITMAP cache_bitmap_ = nullptr;
};

class TacTreeViewWnd : public TacEditWnd {
 public:
  TacTreeViewWnd(HWND hwnd, const HandlerParams& params, bool repaint = true);
  ~TacTreeViewWnd() override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void SetSkinColours();
  LRESULT saved_bk_ = -1, saved_text_ = -1;
};

class TacComboListWnd : public TacEditWnd {
 public:
  TacComboListWnd(HWND hwnd, const HandlerParams& params, bool repaint = true);

 protected:
  bool PrepareCache() override;
};

// What a skinned control calls whenever its skin or its window may have changed (loaded, a
// new or removed skin, its window made again): while `data` is skinned and its owner has a
// window, `handler` is a handler of `kind` attached to that window (one that lost its window
// is freed and made again); otherwise `handler` is freed. The handler takes its manager,
// section and custom colours from `data`.
void RefreshScrollHandler(const skincontrols::TsCommonData& data, std::unique_ptr<TacScrollWnd>& handler,
                          HandlerKind kind);

// Attaches the handler of `kind` to `hwnd` (nullptr for a stale handle or a window that already
// has one). Destroying the returned object detaches it: the window gets its own frame and bars
// back and keeps its scroll positions.
std::unique_ptr<TacScrollWnd> AttachScrollHandler(HWND hwnd, HandlerKind kind, const HandlerParams& params);

}  // namespace skinscroll
