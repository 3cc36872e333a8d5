/*
 * Implements the combo box wrapper. ComboItems is a TStrings that reads and edits the native
 * control by message once the window exists, and a private TStringList before that.
 * CreateHandleDone and DestroyWnd move the items and the selection (saved_index_) between the two.
 * Dispatch turns the reflected notifications into the Change, Select, CloseUp and DropDown hooks.
 * It also serves owner drawing by attaching the shared canvas to the item's DC for the length of
 * HandleDrawItem.
 */
#include "platform/framework/combo_box.h"

#include <algorithm>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/framework/canvas.h"
#include "platform/user/user.h"

// The items: in the window while it exists, in `saved_` otherwise.
class TComboBox::ComboItems : public TStrings {
 public:
  explicit ComboItems(TComboBox& combo) : combo_(combo) {}

  int Count() const override {
    if (!combo_.HandleAllocated()) return saved_.Count();
    return int(SendMessage(combo_.Window(), CB_GETCOUNT, 0, 0));
  }
  std::string Get(int index) const override {
    if (!combo_.HandleAllocated()) return saved_.Get(index);
    CheckIndex(index, Count());
    const LRESULT length = SendMessage(combo_.Window(), CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length <= 0) return {};
    // The buffer has room for the terminator the control writes and is trimmed back afterwards; a
    // length of 5 gives a 6-byte buffer resized to 5.
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(combo_.Window(), CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(length));
    return text;
  }
  std::intptr_t GetObject(int index) const override {
    if (!combo_.HandleAllocated()) return saved_.GetObject(index);
    CheckIndex(index, Count());
    return std::intptr_t(SendMessage(combo_.Window(), CB_GETITEMDATA, WPARAM(index), 0));
  }
  void PutObject(int index, std::intptr_t object) override {
    if (!combo_.HandleAllocated()) return saved_.PutObject(index, object);
    CheckIndex(index, Count());
    SendMessage(combo_.Window(), CB_SETITEMDATA, WPARAM(index), LPARAM(object));
  }
  void Put(int index, const std::string& text) override {
    // The selection is read before the base Put changes the item; if the changed item was the
    // selected one, it is selected again afterwards.
    const int selected = combo_.ItemIndex();
    TStrings::Put(index, text);
    if (selected == index) combo_.SetItemIndex(index);
  }
  void Insert(int index, const std::string& text) override {
    // Count() + 1 lets index equal Count(), which inserts at the end.
    CheckIndex(index, Count() + 1);
    Changing();
    if (combo_.HandleAllocated())
      SendMessage(combo_.Window(), CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text.c_str()));
    else
      saved_.Insert(index, text);
    Changed();
  }
  void Delete(int index) override {
    CheckIndex(index, Count());
    Changing();
    if (combo_.HandleAllocated())
      SendMessage(combo_.Window(), CB_DELETESTRING, WPARAM(index), 0);
    else
      saved_.Delete(index);
    Changed();
  }
  void Clear() override {
    Changing();
    if (combo_.HandleAllocated())
      SendMessage(combo_.Window(), CB_RESETCONTENT, 0, 0);
    else
      saved_.Clear();
    // Clear also forgets the selection kept for a box without a window, so a window made later
    // starts with none.
    combo_.saved_index_ = -1;
    Changed();
  }

  // The window was made: the items move into it.
  void MoveIntoWindow() {
    // The item's data is attached at the position CB_ADDSTRING returns rather than at i; a
    // negative result means the item was not added, and its data is skipped.
    for (int i = 0; i < saved_.Count(); ++i) {
      const LRESULT at =
          SendMessage(combo_.Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(saved_.Get(i).c_str()));
      if (at >= 0) SendMessage(combo_.Window(), CB_SETITEMDATA, WPARAM(at), LPARAM(saved_.GetObject(i)));
    }
    saved_.Clear();
  }
  // The window is going: the items come back.
  void MoveOutOfWindow() {
    // The texts and data are copied first, because Count and Get read the window only while it
    // exists; saved_ is then rebuilt from the copy in window order.
    std::vector<std::pair<std::string, std::intptr_t>> items;
    const int n = Count();
    for (int i = 0; i < n; ++i) items.emplace_back(Get(i), GetObject(i));
    saved_.Clear();
    for (auto& [text, object] : items) saved_.AddObject(text, object);
  }

 private:
  TComboBox& combo_;
  TStringList saved_;
};

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<ComboItems>(*this)), canvas_(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 145, 21);
  // The native box captures the pointer for its open list; a capture of ours would take it
  // away and close the list as soon as it opened.
  ControlStyle().Exclude(csCaptureMouse);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TComboBox::~TComboBox() {
  // Before the window goes: the hooks come down, since their owners may be gone.
  Destroying();
  // The window goes before the items object, which DestroyWnd still reaches.
  DestroyHandle();
}

// Maps ODS_* bits 0 through 12 to the flag at the same position, relying on the enum's order, and
// ignores higher bits; ODS_SELECTED | ODS_FOCUSED (bits 0 and 4) gives {odSelected, odFocused}.
TOwnerDrawState OwnerDrawStateOf(UINT ods) {
  TOwnerDrawState state;
  for (unsigned bit = 0; bit <= unsigned(TOwnerDrawStateFlag::odComboBoxEdit); ++bit)
    if (ods & (1u << bit)) state.Include(TOwnerDrawStateFlag(bit));
  return state;
}

void TComboBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = kComboBoxClass;
  params.Style |= WS_VSCROLL;
  switch (style_) {
    case csDropDown: params.Style |= CBS_DROPDOWN | CBS_AUTOHSCROLL; break;
    case csSimple: params.Style |= CBS_SIMPLE | CBS_AUTOHSCROLL; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    case csOwnerDrawFixed: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE; break;
  }
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  // Style bits are fixed when the window is made, so a change takes effect only by making it
  // again; the items and selection carry over through DestroyWnd and CreateHandleDone.
  if (HandleAllocated()) RecreateWnd();
}

int TComboBox::ItemHeight() const {
  if (OwnerDrawn() || !HandleAllocated()) return item_height_;
  return int(SendMessage(Window(), CB_GETITEMHEIGHT, 0, 0));
}

void TComboBox::SetItemHeight(int height) {
  if (height <= 0) return;
  item_height_ = height;
  if (!HandleAllocated() || !OwnerDrawn()) return;
  // WPARAM(-1) sets the selection field's height. For the fixed style, 0 sets the list items'
  // height, while the variable style gets heights per item through CN_MEASUREITEM.
  SendMessage(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), height);
  if (style_ == csOwnerDrawFixed) SendMessage(Handle(), CB_SETITEMHEIGHT, 0, height);
  Invalidate();
}

void TComboBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  // The default drawing fills with the brush HandleDrawItem set up and writes the text two pixels
  // in; an index beyond the items gets only the fill.
  canvas_->FillRect(rect);
  if (index >= 0 && index < items_->Count()) canvas_->TextOut(rect.left + 2, rect.top, items_->Get(index));
}

void TComboBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TComboBox::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  if (!item.hDC) return;
  const TOwnerDrawState state = OwnerDrawStateOf(item.itemState);
  // The canvas is on the item's DC until this function returns, then detached, which restores the
  // DC's own font, brush and pen.
  const TCanvasOn on(*canvas_, item.hDC);
  canvas_->Font().Assign(Font());
  canvas_->Brush().SetColor(Color());
  canvas_->Brush().SetStyle(bsSolid);
  const int index = int(item.itemID);
  // itemID reads as -1 when the face is drawn without a selection; that case is only filled, in
  // the normal colours.
  if (index >= 0 && state.Contains(odSelected)) {
    canvas_->Brush().SetColor(clHighlight);
    canvas_->Font().SetColor(clHighlightText);
  }
  if (index >= 0) DrawItem(index, item.rcItem, state);
  else canvas_->FillRect(item.rcItem);
  if (state.Contains(odFocused)) DrawFocusRect(item.hDC, &item.rcItem);
}

void TComboBox::CreateHandleDone() {
  if (OwnerDrawn()) {
    SendMessage(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), item_height_);
    if (style_ == csOwnerDrawFixed) SendMessage(Handle(), CB_SETITEMHEIGHT, 0, item_height_);
  }
  items_->MoveIntoWindow();
  SendMessage(Handle(), CB_SETMINVISIBLE, WPARAM(drop_down_count_), 0);
  // The selection is set after the items are in, so it can point at one; -1 selects none.
  SendMessage(Handle(), CB_SETCURSEL, WPARAM(saved_index_), 0);
}

void TComboBox::DestroyWnd() {
  if (HandleAllocated()) {
    // Read while the window still exists, since both the selection and the items come from it.
    saved_index_ = ItemIndex();
    items_->MoveOutOfWindow();
  }
  TWinControl::DestroyWnd();
}

int TComboBox::ItemIndex() const {
  if (!HandleAllocated()) return saved_index_;
  return int(SendMessage(Window(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  // Out-of-range values, such as 5 with three items, become -1, which CB_SETCURSEL takes as no
  // selection.
  if (index < 0 || index >= items_->Count()) index = -1;
  if (!HandleAllocated()) {
    saved_index_ = index;
    return;
  }
  SendMessage(Handle(), CB_SETCURSEL, WPARAM(index), 0);
}

void TComboBox::SetDropDownCount(int count) {
  drop_down_count_ = std::max(1, count);
  if (HandleAllocated()) SendMessage(Handle(), CB_SETMINVISIBLE, WPARAM(drop_down_count_), 0);
}

bool TComboBox::DroppedDown() const {
  return HandleAllocated() && SendMessage(Window(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool dropped) { SendMessage(Handle(), CB_SHOWDROPDOWN, dropped ? TRUE : FALSE, 0); }

std::string TComboBox::GetText() const {
  // Without a field, or before there is a window, the text is the selected item's, and empty when
  // nothing is selected.
  if (HasField() && HandleAllocated()) return TWinControl::GetText();  // what the field holds
  const int index = ItemIndex();
  return index >= 0 && index < items_->Count() ? items_->Get(index) : std::string();
}

bool TComboBox::StoreText(const std::string& text) {
  if (HasField() && HandleAllocated()) {
    // A field takes any text; an item equal to it becomes the selection, else there is none.
    const std::string before = GetText();
    SetItemIndex(items_->IndexOf(text));
    SendMessage(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return GetText() != before;
  }
  // Reports true only when the selection moved, for example from 2 to -1 when no item matches.
  const int before = ItemIndex();
  SetItemIndex(items_->IndexOf(text));
  return ItemIndex() != before;
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::Select() {
  // OnSelect takes precedence; without it, a choice from the list raises OnChange, as typing does.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TComboBox::Dispatch(TMessage& message) {
  // The open list asks its combo box for its colours: the combo box answers for its own part
  // as for a reflected question, so whoever hooks it (WindowProc) colours the list too.
  if (message.Msg == WM_CTLCOLORLISTBOX) {
    message.Result = Perform(CN_CTLCOLORLISTBOX, message.WParam, message.LParam);
    return;
  }
  if (message.Msg == CN_DRAWITEM && message.LParam != 0) {
    HandleDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
    message.Result = TRUE;
    return;
  }
  if (message.Msg == CN_MEASUREITEM && message.LParam != 0) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    // The stored height is the default, and only the variable style asks MeasureItem, per real
    // item; the result is clamped to 1..255, so 300 becomes 255.
    int height = item_height_;
    if (style_ == csOwnerDrawVariable && int(item.itemID) >= 0) MeasureItem(int(item.itemID), height);
    item.itemHeight = UINT(std::clamp(height, 1, 255));
    message.Result = TRUE;
    return;
  }
  if (message.Msg == CN_COMMAND) {
    switch (HIWORD(message.WParam)) {
      case CBN_EDITCHANGE:
        Change();
        return;
      case CBN_SELCHANGE:
        // Click runs first, so OnClick comes before OnSelect or OnChange; any notification not
        // matched here falls through to the base Dispatch.
        Click();
        Select();
        return;
      case CBN_CLOSEUP:
        CloseUp();
        return;
      case CBN_DROPDOWN:
        DropDown();
        return;
      default:
        break;
    }
  }
  TWinControl::Dispatch(message);
}

TStrings& TComboBox::Items() { return *items_; }
const TStrings& TComboBox::Items() const { return *items_; }
