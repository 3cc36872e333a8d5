/*
 * Holds the skin state of one owner (a framework control, a provider form or a bare window) and
 * ties it to a section of the current skin, together with its indexes, cache bitmap, update lock
 * and active state. OwnerHandle and SendToOwner reach the owner through its window handle, the
 * control's Perform or the provider form, and SetProperty registers the object as a window
 * property so GetCommonData can find it from a handle. UpdateData picks the section name,
 * UpdateIndexes turns it into section, border and texture indexes and resets the skin state, and
 * UpdateSkinState then uses IsCacheRequired to decide whether a cache is kept. Fixed class-code
 * sets classify owners for colour, hot-state and mouse rules.
 */
#include "skin/controls/common/common_data.h"

#include <algorithm>
#include <cctype>

#include "platform/framework/panel.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

// Class codes treated as edits by UpdateCtrlColors and the hot-state rules.
const CocSet sEditCtrls = [] {
  CocSet s;
  for (int c = 2; c <= 18; ++c) s.Include(c);
  for (int c = 76; c <= 84; ++c) s.Include(c);
  for (int c = 132; c <= 140; ++c) s.Include(c);
  s.Include(231);
  return s;
}();
// The edit codes plus one more; these turn hot only when ac_AllowHotEdits is set.
const CocSet sNoHotEdits = [] {
  CocSet s = sEditCtrls;
  s.Include(85);
  return s;
}();
const CocSet sCanNotBeHot{51, 54, 56, 57, 58, 59, 74, 110, 141, 143, 151, 161, 226};
// Class codes for which ControlIsActive ignores the mouse hovering over them.
const CocSet sForbidMouse = [] {
  CocSet s{19, 110};
  for (int c = 51; c <= 74; ++c) s.Include(c);
  for (int c = 141; c <= 161; ++c) s.Include(c);
  return s;
}();
const CocSet ssScrolledEdits{7, 8, 10, 14, 78, 83, 85, 231};
const CocSet ssButtons{92, 93, 94};

// Global switch that ControlIsActive reads for owners in sNoHotEdits.
bool ac_AllowHotEdits = false;

namespace {

// Section names are compared upper-case; toupper gets each byte as unsigned char so that negative
// char values are never passed to it.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Half-open test: the right and bottom edges are outside.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Any panel-derived owner counts as a container, as do the four listed class codes.
bool IsContainer(const TsCommonData& d) {
  if (dynamic_cast<TCustomPanel*>(d.FOwnerControl) != nullptr) return true;
  return d.COC == COC_TsPanel || d.COC == COC_TsScrollBox || d.COC == COC_TsPageControl ||
         d.COC == COC_TsFrameAdapter;
}

}  // namespace

// A negative state is read as state 0; any upper bound is left to TsGeneralData::State.
const TsGenState& StateOf(const TsGeneralData& section, int state) { return section.State(std::max(0, state)); }

TsCommonData* GetCommonData(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  // Only windows that SetProperty marked carry the pointer; any other window yields whatever
  // GetProp returns for a missing property.
  return static_cast<TsCommonData*>(GetProp(hwnd, kSkinDataProp));
}

TsCommonData::TsCommonData(TComponent* owner, bool create_cache_bmp) : FOwnerObject(owner) {
  // FOwnerControl stays null when the owner is a component that is not a control.
  FOwnerControl = dynamic_cast<TControl*>(owner);
  Init(create_cache_bmp);
}

TsCommonData::TsCommonData(HWND hwnd, bool create_cache_bmp) : FSWHandle(hwnd) { Init(create_cache_bmp); }

void TsCommonData::Init(bool create_cache_bmp) {
  if (create_cache_bmp) {
    cache_ = std::make_unique<TBitmap>();
    cache_->SetPixelFormat(pf32bit);
  }
  // SetProperty does nothing until the owner has a handle; Loaded calls it again later.
  SetProperty();
}

TsCommonData::~TsCommonData() {
  // The hook is removed first, so the owner's window procedure no longer calls into this object
  // while it is torn down.
  owner_hook_.Remove();
  // The property is taken off only while it still points here and the window is alive.
  if (property_window_ && IsWindow(property_window_) && GetProp(property_window_, kSkinDataProp) == this)
    RemoveProp(property_window_, kSkinDataProp);
  AnimTimer.reset();
  HideGlow();
}

void TsCommonData::HookOwner(TWindowHookProc proc) {
  // Any earlier hook is dropped first, so at most one is installed, and none while the owner is
  // being destroyed.
  owner_hook_.Remove();
  if (FOwnerControl && !OwnerDestroying()) owner_hook_ = FOwnerControl->HookWindowProc(std::move(proc));
}

// ---- Owner ----

TWinControl* TsCommonData::OwnerWinControl() const { return dynamic_cast<TWinControl*>(FOwnerControl); }

bool TsCommonData::OwnerDestroying() const {
  return FOwnerObject && FOwnerObject->ComponentState().Contains(csDestroying);
}

bool TsCommonData::OwnerLoading() const {
  return FOwnerObject && (FOwnerObject->ComponentState().Contains(csLoading) ||
                          FOwnerObject->ComponentState().Contains(csReading));
}

HWND TsCommonData::OwnerHandle() const {
  if (OwnerDestroying()) return nullptr;
  // The lookup order is windowed control, provider form, then bare window; HandleAllocated is
  // checked before Handle so the lookup never makes a window.
  if (TWinControl* w = OwnerWinControl()) return w->HandleAllocated() ? w->Handle() : nullptr;
  if (IsProvider()) return provider_form_ && provider_form_->HandleAllocated() ? provider_form_->Handle() : nullptr;
  return FSWHandle && IsWindow(FSWHandle) ? FSWHandle : nullptr;
}

TWinControl* TsCommonData::OwnerParent() const {
  if (FOwnerControl) return FOwnerControl->Parent();
  if (IsProvider() && provider_form_) return provider_form_->Parent();
  return nullptr;
}

LRESULT TsCommonData::SendToOwner(WORD code, LPARAM lparam, int arg) const {
  const WPARAM wparam = MakeAcWParam(code, arg);
  if (OwnerDestroying()) return 0;
  if (FOwnerControl) {
    // A control with a window gets the message through TrySendMessage; a windowless or handle-less
    // control gets it through Perform.
    if (HWND h = OwnerHandle()) return skindata::TrySendMessage(h, SM_ALPHACMD, wparam, lparam);
    return FOwnerControl->Perform(SM_ALPHACMD, wparam, lparam);
  }
  if (IsProvider()) {
    if (!provider_form_ || provider_form_->ComponentState().Contains(csDestroying)) return 0;
    return provider_form_->Perform(SM_ALPHACMD, wparam, lparam);
  }
  if (HWND h = OwnerHandle()) return skindata::TrySendMessage(h, SM_ALPHACMD, wparam, lparam);
  return 0;
}

void TsCommonData::StopAnimation() {
  if (AnimTimer) AnimTimer->Stop();
}

void TsCommonData::HideGlow(bool animated) {
  if (GlowHide) GlowHide(animated);
}

// The window is remembered so the destructor removes the property from that very window.
void TsCommonData::SetProperty() {
  HWND h = OwnerHandle();
  if (!h) return;
  SetProp(h, kSkinDataProp, this);
  property_window_ = h;
}

// ---- Section and indexes ----

TsSkinManager* TsCommonData::GetSkinManager() const {
  // When no manager is set the default one is used, so objects left on the default follow
  // whichever manager is default at the time.
  return FSkinManager ? FSkinManager : TsSkinManager::DefaultManager();
}

const Skin* TsCommonData::CurrentSkin() const {
  TsSkinManager* m = GetSkinManager();
  return m ? m->CurrentSkin() : nullptr;
}

const TsGeneralData* TsCommonData::Section() const {
  const Skin* skin = CurrentSkin();
  if (!skin || !skin->IsValidSkinIndex(SkinIndex)) return nullptr;
  return &skin->gd[std::size_t(SkinIndex)];
}

bool TsCommonData::Skinned(bool require_active) const {
  TsSkinManager* m = GetSkinManager();
  // A manager or owner being destroyed counts as unskinned; require_active also needs the skin to
  // be turned on.
  if (!m || m->ComponentState().Contains(csDestroying) || OwnerDestroying()) return false;
  if (!Section()) return false;
  return !require_active || m->SkinActive();
}

void TsCommonData::SetSkinSection(std::string_view value) {
  // Names are stored upper-case, so "edit" and "EDIT" name one section, and setting either one
  // again does nothing.
  std::string upper = Upper(value);
  if (upper == FSkinSection) return;
  HideGlow();
  FSkinSection = std::move(upper);
  UpdateIndexes(true);
  TWinControl* parent = OwnerParent();
  // Without a placed, ready control only the indexes change; a provider also marks its background
  // as changed.
  if (!FOwnerControl || !parent || OwnerLoading() || OwnerDestroying()) {
    if (IsProvider()) BGChanged = true;
    return;
  }
  if (TWinControl* w = OwnerWinControl()) {
    ClearCache();
    // The own cache is cleared, then every control below the owner is told its background changed.
    TMessage m{SM_ALPHACMD, MakeAcWParam(AC_SETBGCHANGED, 1), 0, 0};
    AlphaBroadCast(w, m);
  }
  // During an update only the colours are refreshed, and not even those while loading.
  if (FUpdating || Loading) {
    if (!Loading) UpdateControlColors();
    return;
  }
  // An unknown section sends AC_REMOVESKIN instead of AC_REFRESH.
  if (Section())
    SendToOwner(AC_REFRESH, reinterpret_cast<LPARAM>(GetSkinManager()), 1);
  else
    SendToOwner(AC_REMOVESKIN, reinterpret_cast<LPARAM>(GetSkinManager()));
}

void TsCommonData::SetSkinManager(TsSkinManager* manager) {
  // The default manager is stored as null, which makes GetSkinManager keep following the default.
  if (manager == TsSkinManager::DefaultManager()) manager = nullptr;
  if (manager == FSkinManager) return;
  FSkinManager = manager;
  if (!OwnerLoading() && !Loading) UpdateData();
  if (FOwnerControl && !IsProvider() && FOwnerControl->Parent() && !OwnerDestroying()) {
    const Skin* skin = CurrentSkin();
    if (skin && !skin->gd.empty() && Section())
      SendToOwner(AC_REFRESH, reinterpret_cast<LPARAM>(GetSkinManager()));
    else
      SendToOwner(AC_REMOVESKIN, reinterpret_cast<LPARAM>(GetSkinManager()));
  }
}

void TsCommonData::UpdateData() {
  if (!FSkinSection.empty()) {
    UpdateIndexes(true);
    return;
  }
  // Class codes that get their section only through UpdateIndexes, which with no section name asks
  // the owner for AC_GETDEFINDEX.
  static const CocSet asked = [] {
    CocSet s{32, 33, 34, 51, 53, 54, 57, 58, 59, 74, 75, 76, 78, 92, 93, 94, 143, 151, 161, 165, 226, 227};
    for (int c = 2; c <= 10; ++c) s.Include(c);
    for (int c = 12; c <= 14; ++c) s.Include(c);
    for (int c = 81; c <= 85; ++c) s.Include(c);
    for (int c = 132; c <= 141; ++c) s.Include(c);
    return s;
  }();
  if (asked.Contains(COC)) {
    UpdateIndexes(true);
    return;
  }
  switch (COC) {
    case COC_TsComboBoxEx: SetSkinSection("COMBOBOX"); return;
    case COC_TsFrameBar: SetSkinSection("BAR"); return;
    case COC_TsBarTitle: SetSkinSection("BARTITLE"); return;
    case COC_TsImage:
    case COC_TsHeaderControl: SetSkinSection("CHECKBOX"); return;
    case COC_TsDragBar: SetSkinSection("DRAGBAR"); return;
    case COC_TsNavButton: SetSkinSection("TOOLBUTTON"); return;
    case COC_TsAdapter: SetSkinSection("EDIT"); return;
    default: break;
  }
  // Any other owner uses its class name as the section name.
  if (FOwnerObject) SetSkinSection(FOwnerObject->ClassName());
  else UpdateIndexes(true);
}

void TsCommonData::UpdateIndexes(bool resolve_main) {
  BGChanged = true;
  const Skin* skin = CurrentSkin();
  if (resolve_main) {
    TsSkinManager* m = GetSkinManager();
    if (!m || !m->Active() || !skin) {
      SkinIndex = -1;
    } else if (!FSkinSection.empty()) {
      SkinIndex = skin->GetSkinIndex(FSkinSection);
    } else if (FOwnerObject || FSWHandle) {
      const LRESULT answer = SendToOwner(AC_GETDEFINDEX);
      // The owner answers a 1-based index; 0 or a value past the end means none, e.g. an answer of
      // 3 gives SkinIndex 2.
      SkinIndex = answer > 0 && answer <= LRESULT(skin->gd.size()) ? int(answer - 1) : -1;
    } else {
      SkinIndex = -1;
    }
  }
  InitBGType();
  // The skin state is reset to undefined; UpdateSkinState below may clear ACS_BGUNDEF again.
  CtrlSkinState = ACS_BGUNDEF;
  if (skin && skin->IsValidSkinIndex(SkinIndex)) {
    const TsGeneralData& g = skin->gd[std::size_t(SkinIndex)];
    BorderIndex = skin->IsValidImgIndex(g.BorderIndex) ? g.BorderIndex : -1;
    Texture = skin->GetTextureIndex(SkinIndex, "PATTERN");
    HotTexture = skin->GetTextureIndex(SkinIndex, "HOTPATTERN");
    UpdateSkinState(false);
  } else {
    BorderIndex = Texture = HotTexture = -1;
  }
}

// The first name found in the skin wins; each name is upper-cased before lookup.
void TsCommonData::InitIndexes(std::initializer_list<std::string_view> names) {
  const Skin* skin = CurrentSkin();
  if (!skin) {
    SkinIndex = -1;
    // resolve_main false keeps the SkinIndex chosen here.
    UpdateIndexes(false);
    return;
  }
  SkinIndex = -1;
  for (std::string_view name : names) {
    SkinIndex = skin->GetSkinIndex(Upper(name));
    if (SkinIndex >= 0) break;
  }
  UpdateIndexes(false);
}

// ---- State ----

void TsCommonData::UpdateSkinState(bool repaint_children) {
  CtrlSkinState &= std::uint16_t(~ACS_FAST);
  if (IsProvider()) {
    // 2 means undecided (a parent without a handle); bit value 1 lets the owner take the fast path
    // without a cache.
    const int r = IsCacheRequired();
    if (r != 2) {
      if (r & 1) CtrlSkinState |= ACS_FAST;
      CtrlSkinState &= std::uint16_t(~ACS_BGUNDEF);
    } else {
      // An undecided provider has its whole state reset to 0, which also clears ACS_BGUNDEF.
      CtrlSkinState = 0;
    }
    return;
  }
  // Containers are evaluated the same way, but an undecided result leaves their flags, ACS_BGUNDEF
  // included, as they are; other controls keep ACS_FAST cleared.
  if (IsContainer(*this)) {
    const int r = IsCacheRequired();
    if (r != 2) {
      if (r & 1) CtrlSkinState |= ACS_FAST;
      CtrlSkinState &= std::uint16_t(~ACS_BGUNDEF);
    }
  }
  if (repaint_children) {
    if (TWinControl* w = OwnerWinControl()) {
      for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* child = w->Controls(i);
        // Each child still alive is asked to recompute its skin state.
        if (child && !child->ComponentState().Contains(csDestroying))
          skindata::TrySendMessage(child, SM_ALPHACMD, AC_GETSKINSTATE_HI, 1);
      }
    }
  }
}

// Returns 0 when a cache is needed, 1 when the fast path will do and 2 when it cannot be decided
// yet; a parent's answer is masked to its low two bits.
int TsCommonData::IsCacheRequired() const {
  TsSkinManager* m = GetSkinManager();
  const TsGeneralData* g = Section();
  const Skin* skin = CurrentSkin();
  if (!m || !g) return 1;
  if (m->Effects.AllowOuterEffects() && (OwnerWinControl() || IsProvider())) return 0;
  if (skin->IsValidImgIndex(BorderIndex)) {
    const TsMaskData& b = skin->ma[std::size_t(BorderIndex)];
    // Outer effects, a border with DrawMode bit value 4, or a border of MaskType 1 need a cache.
    if ((b.DrawMode & 4) || b.MaskType == 1) return 0;
  }
  const TsGenState& s0 = StateOf(*g, 0);
  if (s0.Transparency >= 100) {
    const int tex = Texture >= 0 ? Texture : s0.TextureIndex;
    if (skin->IsValidImgIndex(tex) && skin->ma[std::size_t(tex)].DrawMode == fmDisTiled) return 0;
    TWinControl* parent = OwnerParent();
    if (!parent) return 0;
    if (!parent->HandleAllocated()) return 2;
    if (WndIsSkinned(parent->Handle()))
      return int(SendAMessage(parent->Handle(), AC_GETSKINSTATE, 0) & 0xFFFF) & 3;
    return 1;
  }
  // Any transparency, image or gradient in state 0 needs a cache.
  if (s0.Transparency != 0 || s0.ImagePercent != 0 || s0.GradientPercent != 0) return 0;
  const bool corners = g->ImgTL >= 0 || g->ImgTR >= 0 || g->ImgBL >= 0 || g->ImgBR >= 0;
  return corners ? 0 : 1;
}

bool TsCommonData::IsCached() const {
  // Owners without the fast path always count as cached; fast owners only while they are active,
  // and never for codes that cannot be hot.
  if (!(CtrlSkinState & ACS_FAST) || HaveOuterEffects()) return true;
  if (sCanNotBeHot.Contains(COC)) return false;
  return ControlIsActive();
}

bool TsCommonData::ControlIsActive() const {
  if (!FOwnerControl || OwnerDestroying() || !FOwnerControl->Enabled()) return false;
  if (FFocused) return true;
  // Holding the keyboard focus counts as active even without FFocused, except for panels.
  if (HWND h = OwnerHandle(); h && GetFocus() == h && COC != COC_TsPanel) return true;
  TsSkinManager* m = GetSkinManager();
  // Hover counts only when the manager allows it; edits need ac_AllowHotEdits as well.
  if (!FMouseAbove || (m && m->Options.NoMouseHover)) return false;
  if (sForbidMouse.Contains(COC)) return false;
  if (sNoHotEdits.Contains(COC)) return ac_AllowHotEdits;
  return true;
}

bool TsCommonData::acMouseInControl() const {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return false;
  if (TWinControl* w = OwnerWinControl()) {
    if (!w->HandleAllocated()) return false;
    HWND h = w->Handle();
    if (!IsWindowVisible(h)) return false;
    POINT p = cursor;
    ScreenToClient(h, &p);
    RECT area{};
    GetClientRect(h, &area);
    if (!Inside(area, p)) return false;
    HWND under = WindowFromPoint(cursor);
    if (under && under != h && FindControl(under)) return under == h || IsChild(under, h);
    return true;
  }
  if (FOwnerControl) {
    TWinControl* parent = FOwnerControl->Parent();
    if (!parent || !parent->HandleAllocated() || !IsWindowVisible(parent->Handle())) return false;
    const POINT p = parent->ScreenToClient(cursor);
    // A windowless control is tested against its bounds in the parent's client area.
    return Inside(FOwnerControl->BoundsRect(), p);
  }
  if (HWND h = OwnerHandle()) {
    RECT r{};
    GetWindowRect(h, &r);
    return IsWindowVisible(h) && Inside(r, cursor);
  }
  return false;
}

bool TsCommonData::GetUpdating() const {
  TsSkinManager* m = GetSkinManager();
  if (!m || OwnerDestroying()) return false;
  if (FUpdating) return true;
  TWinControl* parent = OwnerParent();
  if (!parent || parent->ComponentState().Contains(csDestroying)) return false;
  // Without a parent handle the question goes through Perform, so no handle is made.
  const LRESULT answer = parent->HandleAllocated() ? SendAMessage(parent->Handle(), AC_PREPARING)
                                                    : parent->Perform(SM_ALPHACMD, AC_PREPARING_HI, 0);
  return answer != 0;
}

bool TsCommonData::InUpdating(bool reset) {
  // reset drops the local flag first, so the result reflects only the parent's current answer.
  if (reset) FUpdating = false;
  FUpdating = GetUpdating();
  return FUpdating;
}

void TsCommonData::BeginUpdate() {
  ++FUpdateCount;
  FUpdating = true;
  CtrlSkinState |= ACS_LOCKED;
  SendToOwner(AC_BEGINUPDATE);
}

// The updating state and the lock last until the outermost EndUpdate; an unmatched EndUpdate
// changes nothing.
void TsCommonData::EndUpdate(bool repaint) {
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount > 0) return;
  FUpdating = false;
  CtrlSkinState &= std::uint16_t(~ACS_LOCKED);
  SendToOwner(AC_ENDUPDATE);
  if (repaint) Invalidate(true);
}

void TsCommonData::Loaded(bool update_colors) {
  Loading = false;
  UpdateData();
  if (update_colors && Skinned()) UpdateControlColors();
  SetProperty();
}

void TsCommonData::Invalidate(bool paint_now) {
  if (Loading || OwnerDestroying() || OwnerLoading()) return;
  BGChanged = true;
  // RDW_ALLCHILDREN reaches child windows too, and RDW_FRAME repaints the non-client frame.
  const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | (paint_now ? RDW_UPDATENOW : 0);
  if (IsProvider() || OwnerWinControl() || FSWHandle) {
    if (HWND h = OwnerHandle()) RedrawWindow(h, nullptr, nullptr, flags);
    return;
  }
  // Among windowless owners, speed buttons are asked to invalidate themselves and others repaint
  // at once.
  if (COC == COC_TsSpeedButton) {
    SendToOwner(AC_INVALIDATE);
  } else if (FOwnerControl) {
    FOwnerControl->Repaint();
  }
}

bool TsCommonData::RepaintIfMoved() const {
  // True means a repaint is needed: always for unskinned or disabled owners, and for gradient
  // backgrounds when the parent reports that its child changed.
  if (!Skinned() || (FOwnerControl && !FOwnerControl->Enabled())) return true;
  if (StateOf(*Section(), 0).GradientPercent > 0) {
    TWinControl* parent = OwnerParent();
    if (parent && parent->HandleAllocated()) return GetBoolMsg(parent->Handle(), AC_CHILDCHANGED);
    if (parent) return parent->Perform(SM_ALPHACMD, AC_CHILDCHANGED_HI, 0) == 1;
  }
  return false;
}

// ---- Cache ----

void TsCommonData::InitCacheBmp() {
  if (!cache_) {
    cache_ = std::make_unique<TBitmap>();
    cache_->SetPixelFormat(pf32bit);
  }
  // The size follows the owner control, with negative sizes clamped to 0; bare-window owners keep
  // the size they had.
  if (FOwnerControl) cache_->SetSize(std::max(0, FOwnerControl->Width()), std::max(0, FOwnerControl->Height()));
}

void TsCommonData::ClearCache() {
  // A size of 0 marks the cache as empty without freeing the bitmap.
  if (cache_) cache_->SetSize(0, 0);
}

void TsCommonData::InvalidateParentCache() {
  // Nothing is sent during an update; otherwise the parent is told its background changed and
  // asked to rebuild its cache.
  if (GetUpdating()) return;
  TWinControl* parent = OwnerParent();
  if (!parent || !parent->HandleAllocated()) return;
  SendAMessage(parent->Handle(), AC_SETBGCHANGED);
  SendAMessage(parent->Handle(), AC_PREPARECACHE);
}

int TsCommonData::SkinBorderMaxWidth() const {
  const Skin* skin = CurrentSkin();
  if (!skin || !Section() || !skin->IsValidImgIndex(BorderIndex)) return 0;
  const TsMaskData& b = skin->ma[std::size_t(BorderIndex)];
  // With DrawMode bit value 2 set, no border width is reported.
  if (b.DrawMode & 2) return 0;
  return std::max({int(b.WL), int(b.WT), int(b.WR), int(b.WB), 0});
}

void TsCommonData::InitBGType() {
  BGType = 0;
  const Skin* skin = CurrentSkin();
  const TsGeneralData* g = Section();
  if (!g) return;
  const TsGenState& s = StateOf(*g, 0);
  const int tex = Texture >= 0 ? Texture : s.TextureIndex;
  if (s.ImagePercent > 0 && skin->IsValidImgIndex(tex)) {
    const int mode = skin->ma[std::size_t(tex)].DrawMode;
    const auto in = [mode](std::initializer_list<int> modes) {
      return std::find(modes.begin(), modes.end(), mode) != modes.end();
    };
    if (in({fmStretched, fmStretchHorzTop, fmStretchVertLeft, fmStretchHorBtm, fmStretchVertRight, fmStretchHorz,
            fmStretchVert}))
      BGType |= BGT_STRETCH;
    if (in({fmTiled, fmStretched, fmTiledVert, fmStretchVertLeft, fmDisTiled, fmStretchVert})) BGType |= BGT_TEXTURELEFT;
    if (in({fmTiled, fmStretched, fmTileVertRight, fmStretchVertRight, fmDisTiled, fmStretchVert}))
      BGType |= BGT_TEXTURERIGHT;
    if (in({fmTiled, fmStretched, fmTiledHorz, fmStretchHorzTop, fmDisTiled, fmStretchHorz})) BGType |= BGT_TEXTURETOP;
    if (in({fmTiled, fmStretched, fmTileHorBtm, fmStretchHorBtm, fmDisTiled, fmStretchHorz}))
      BGType |= BGT_TEXTUREBOTTOM;
  }
  if (s.GradientPercent >= 1 && !s.GradientArray.empty()) {
    // Only the first gradient record sets the direction; mode 2 sets both.
    switch (s.GradientArray[0].Mode) {
      case 0: BGType |= BGT_GRADIENTVERT; break;
      case 1: BGType |= BGT_GRADIENTHORZ; break;
      case 2: BGType |= BGT_GRADIENTVERT | BGT_GRADIENTHORZ; break;
      default: break;
    }
  }
}

// ---- Outer effects ----

bool TsCommonData::HaveOuterEffects() const {
  TsSkinManager* m = GetSkinManager();
  if (!m || !m->Effects.AllowOuterEffects() || FOuterEffects.FVisibility == TacOuterVisibility::ovNone) return false;
  const TsGeneralData* g = Section();
  if (!g || g->OuterMode < 1) return false;
  const Skin* skin = CurrentSkin();
  if (skin->IsValidImgIndex(g->OuterMask)) return true;
  // OuterMode is a 1-based index into the skin's list of outer effects.
  const std::size_t record = std::size_t(g->OuterMode - 1);
  return record < skin->oe.size() && skin->IsValidImgIndex(skin->oe[record].Mask);
}

// The outer effect's painting is left to the controls that ever turn it on; none does.
void TsCommonData::PaintOuter(const paint::TacBGInfo& /*info*/, int /*state*/) {}

TsScrollWndData::TsScrollWndData(TComponent* owner, bool create_cache_bmp) : TsCommonData(owner, create_cache_bmp) {
  // Both scroll data objects point back to this object as their owner.
  FHorzScrollData.FOwner = this;
  FVertScrollData.FOwner = this;
}

TsScrollWndData::TsScrollWndData(HWND hwnd, bool create_cache_bmp) : TsCommonData(hwnd, create_cache_bmp) {
  FHorzScrollData.FOwner = this;
  FVertScrollData.FOwner = this;
}

}  // namespace skincontrols
