#pragma once
// A control's PopupMenu: a pointer to a TPopupMenu that turns null when that menu is deleted,
// so a control never opens a menu that is gone. Assign a menu or nullptr; read it like a
// pointer. (menus.h defines TPopupMenu and the link's members.)
class TPopupMenu;

class TPopupMenuLink {
 public:
  TPopupMenuLink() = default;
  ~TPopupMenuLink();
  TPopupMenuLink(const TPopupMenuLink&) = delete;
  TPopupMenuLink& operator=(const TPopupMenuLink&) = delete;

  TPopupMenuLink& operator=(TPopupMenu* menu);
  TPopupMenu* get() const { return menu_; }
  operator TPopupMenu*() const { return menu_; }
  TPopupMenu* operator->() const { return menu_; }

 private:
  friend class TPopupMenu;
  TPopupMenu* menu_ = nullptr;
};
