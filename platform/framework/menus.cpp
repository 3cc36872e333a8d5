/*
 * Turns TMenuItem trees into platform pop-up menus and runs the chosen item. Each item takes a
 * command id when constructed. Popup rebuilds an HMENU from the visible items on every call,
 * tracks it with TPM_RETURNCMD against a hidden owner window and destroys it. It then looks the
 * returned id up in the tree with Find. Items hold raw parent and child pointers, and destructors
 * unlink both sides. Links register in the menu's links_, and a shared alive flag tells a running
 * Popup that its menu was deleted.
 */
#include "platform/framework/menus.h"

#include <algorithm>

#include "platform/user/user.h"

namespace {

// 0 is skipped on wrap-around because TrackPopupMenuEx returns 0 when nothing was chosen, and
// Popup reads 0 as no choice.
UINT NextCommand() {
  static UINT next = 0;
  if (++next == 0) next = 1;
  return next;
}

// The window that owns the pop-up menus of TPopupMenu: hidden, made when first needed and
// again after a session took it away. It keeps the menu messages away from the forms.
constexpr const char* kPopupListClass = "TPUtilWindow";

// The window is created again when the cached handle no longer names a window. When the class
// cannot be registered this returns nullptr, and Popup then shows nothing.
HWND PopupListWindow() {
  static HWND window = nullptr;
  if (IsWindow(window)) return window;
  WNDCLASS wc;
  if (!GetClassInfo(nullptr, kPopupListClass, &wc)) {
    wc = WNDCLASS{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kPopupListClass;
    if (!RegisterClass(&wc)) return nullptr;
  }
  window = CreateWindowEx(WS_EX_TOOLWINDOW, kPopupListClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                          nullptr);
  return window;
}

// A menu handle destroyed when it leaves scope.
class ScopedMenu {
 public:
  explicit ScopedMenu(HMENU menu) : menu_(menu) {}
  ~ScopedMenu() {
    if (menu_) DestroyMenu(menu_);
  }
  // Copying is deleted so that one handle cannot be destroyed twice.
  ScopedMenu(const ScopedMenu&) = delete;
  ScopedMenu& operator=(const ScopedMenu&) = delete;
  HMENU get() const { return menu_; }

 private:
  HMENU menu_;
};

// Only direct sub-items count. An item whose sub-items are all invisible is added as a plain
// command, not as a submenu.
bool HasVisibleItems(const TMenuItem& item) {
  for (int i = 0; i < item.Count(); ++i)
    if (item.Items(i)->Visible()) return true;
  return false;
}

// Appends the visible sub-items of `item` to `menu`, submenus built the same way.
void AppendItems(HMENU menu, const TMenuItem& item) {
  for (int i = 0; i < item.Count(); ++i) {
    const TMenuItem& sub = *item.Items(i);
    if (!sub.Visible()) continue;
    // A separator has no command id. With Break set, it also starts a new column.
    if (sub.IsLine()) {
      AppendMenu(menu, MF_SEPARATOR | (sub.Break() ? MF_MENUBREAK : 0), 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    if (!sub.Enabled()) flags |= MF_GRAYED;
    if (sub.Checked()) flags |= MF_CHECKED;
    if (sub.RadioItem()) flags |= MFT_RADIOCHECK;
    if (sub.Default()) flags |= MF_DEFAULT;
    if (sub.Break()) flags |= MF_MENUBREAK;
    std::string text = sub.Caption();
    // The tab puts the shortcut text in the menu's right-aligned accelerator column.
    if (!sub.ShortCutText().empty()) text += "\t" + sub.ShortCutText();
    if (HasVisibleItems(sub)) {
      // The submenu is attached with MF_POPUP, so DestroyMenu on the top menu also destroys it.
      const HMENU submenu = CreatePopupMenu();
      AppendItems(submenu, sub);
      AppendMenu(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
    } else {
      // This command id is what TrackPopupMenuEx returns and what Find later matches.
      AppendMenu(menu, flags, sub.Command(), text.c_str());
    }
  }
}

// paLeft, and any other value, falls through to TPM_LEFTALIGN.
UINT AlignmentFlags(TPopupAlignment alignment) {
  switch (alignment) {
    case paRight: return TPM_RIGHTALIGN;
    case paCenter: return TPM_CENTERALIGN;
    default: return TPM_LEFTALIGN;
  }
}

}  // namespace

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

// Clear runs before the unlink from the parent. Each child's destructor erases the child from
// items_.
TMenuItem::~TMenuItem() {
  Destroying();
  Clear();
  if (parent_) std::erase(parent_->items_, this);
}

TMenuItem* TMenuItem::Items(int index) const {
  return index >= 0 && index < Count() ? items_[std::size_t(index)] : nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// The walk up the parents rejects a cycle: inserting an item into one of its own descendants
// throws. Clamping comes after removal from the old parent, so a move within this list uses the
// shortened count. With 3 items, -5 becomes 0 and 99 becomes 3.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) throw EMenuError("Menu item is nil");
  for (const TMenuItem* up = this; up; up = up->parent_)
    if (up == item) throw EMenuError("Menu inserted into itself");
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

TMenuItem* TMenuItem::Add(const std::string& caption, TNotifyEvent on_click) {
  auto item = std::make_unique<TMenuItem>(nullptr);
  item->SetCaption(caption);
  item->OnClick = std::move(on_click);
  TMenuItem* raw = item.release();  // this item's list owns it from here on
  Add(raw);
  return raw;
}

void TMenuItem::Remove(TMenuItem* item) {
  // An item that is not a direct child is ignored.
  if (!item || item->parent_ != this) return;
  std::erase(items_, item);
  item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
  if (TMenuItem* item = Items(index)) delete item;  // leaves the list in its destructor
}

// The loop ends only because each child's destructor erases it from items_.
void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

// The search is depth-first and checks this item before its children.
TMenuItem* TMenuItem::Find(UINT command) {
  if (command_ == command) return this;
  for (TMenuItem* item : items_)
    if (TMenuItem* found = item->Find(command)) return found;
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

// ---- TPopupMenuLink ----

TPopupMenuLink::~TPopupMenuLink() { *this = nullptr; }

// This keeps the menu's links_ in step. The destructor assigns nullptr to unregister the link.
TPopupMenuLink& TPopupMenuLink::operator=(TPopupMenu* menu) {
  if (menu == menu_) return *this;
  if (menu_) std::erase(menu_->links_, this);
  menu_ = menu;
  if (menu_) menu_->links_.push_back(this);
  return *this;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {}

// Clearing alive_ lets a Popup still on the stack stop. Links are cleared directly, without erase,
// because the loop is iterating links_.
TPopupMenu::~TPopupMenu() {
  Destroying();
  *alive_ = false;
  for (TPopupMenuLink* link : links_) link->menu_ = nullptr;
  links_.clear();
  SetPopupComponent(nullptr);
}

void TPopupMenu::SetPopupComponent(TControl* control) {
  if (control == popup_component_) return;
  if (popup_component_) RemoveFreeNotification(popup_component_);
  popup_component_ = control;
  if (popup_component_) FreeNotification(popup_component_);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popup_component_) popup_component_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // The local copy keeps the flag alive even if OnPopup or the click handler deletes the menu.
  const std::shared_ptr<bool> alive = alive_;
  if (OnPopup) OnPopup(this);
  if (!*alive || !HasVisibleItems(*items_)) return;
  const HWND owner = PopupListWindow();
  if (!owner) return;
  UINT command = 0;
  {
    ScopedMenu menu(CreatePopupMenu());
    AppendItems(menu.get(), *items_);
    command = UINT(TrackPopupMenuEx(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | AlignmentFlags(alignment_), x, y,
                                    owner, nullptr));
  }
  // The menu, or the chosen item, may have gone while the menu was open.
  if (!*alive || command == 0) return;
  // Find searches the tree again after the menu has closed, so an item deleted in the meantime
  // gives nullptr instead of a dangling pointer.
  if (TMenuItem* item = items_->Find(command)) item->Click();
}

bool OpenControlPopupMenu(TControl* control, TMessage& message) {
  TPopupMenu* menu = control ? control->PopupMenu.get() : nullptr;
  if (!menu || !menu->AutoPopup()) return false;
  POINT at{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  // lParam -1 marks a request from the keyboard, which carries no point, so the control's client
  // origin is converted to screen coordinates instead.
  if (message.LParam == -1) at = control->ClientToScreen(POINT{0, 0});
  menu->SetPopupComponent(control);
  message.Result = 1;
  menu->Popup(at.x, at.y);
  return true;
}
