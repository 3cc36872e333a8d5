#pragma once
// Pop-up menus of the framework. TMenuItem is a tree of captions with their states and click
// handlers; TPopupMenu shows the visible part of its tree as the platform's pop-up menu
// (TrackPopupMenu) and runs the chosen item's Click once the menu has closed. A control whose
// PopupMenu is set opens it on WM_CONTEXTMENU: a right click on it, Shift+F10 or the menu key.
//
// Ownership: a menu item belongs to the item it was added to; deleting an item deletes its
// sub-items first, and an item deleted earlier (by its owner component, say) leaves its
// parent's list. Remove hands an item back to the caller. TPopupMenu owns its root item.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/control.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/popup_menu_link.h"

// An item added where it cannot go: into itself or one of its own sub-items.
class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "&" marks the mnemonic ("&&" is an ampersand); the caption "-" makes a separator line.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  bool IsLine() const { return caption_ == "-"; }
  // Shown in the accelerator column ("Ctrl+O"); no key is bound by it.
  const std::string& ShortCutText() const { return shortcut_text_; }
  void SetShortCutText(const std::string& text) { shortcut_text_ = text; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool RadioItem() const { return radio_item_; }  // a checked radio item shows a bullet
  void SetRadioItem(bool radio) { radio_item_ = radio; }
  bool Enabled() const { return enabled_; }  // a disabled item is grey and cannot be chosen
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }  // an invisible item is left out of the menu
  void SetVisible(bool visible) { visible_ = visible; }
  bool Default() const { return default_; }  // drawn bold
  void SetDefault(bool value) { default_ = value; }
  // The item starts a new column of its menu.
  bool Break() const { return break_; }
  void SetBreak(bool value) { break_ = value; }

  // ---- Sub-items ----
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int index) const;  // nullptr out of range
  TMenuItem* Parent() const { return parent_; }
  int IndexOf(const TMenuItem* item) const;  // -1 when not a sub-item
  // Takes the item into this list (out of its old parent's), at the end or at `index`
  // (clamped). Throws EMenuError for nullptr, this item or one of its ancestors.
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // A new sub-item with this caption and handler, owned by this item.
  TMenuItem* Add(const std::string& caption, TNotifyEvent on_click = {});
  // Out of the list, not deleted: the caller owns it again.
  void Remove(TMenuItem* item);
  void Delete(int index);  // deletes the sub-item
  void Clear();            // deletes every sub-item

  // The id the item has in every menu built from it; unique among living items.
  UINT Command() const { return command_; }
  // The sub-item (at any depth, this one included) with that command, or nullptr.
  TMenuItem* Find(UINT command);

  // Raises OnClick (also for a disabled item: choosing is what the menu refuses).
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  std::string shortcut_text_;
  bool checked_ = false;
  bool radio_item_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool default_ = false;
  bool break_ = false;
  UINT command_ = 0;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;  // owned, see the ownership rule above
};

enum class TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
inline constexpr TPopupAlignment paLeft = TPopupAlignment::paLeft;
inline constexpr TPopupAlignment paRight = TPopupAlignment::paRight;
inline constexpr TPopupAlignment paCenter = TPopupAlignment::paCenter;

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;  // controls whose PopupMenu is this one are left without a menu

  // The root item; its visible sub-items make the menu.
  TMenuItem* Items() const { return items_.get(); }

  // The screen point is the menu's left edge, right edge or centre.
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
  // False: a control's context menu request leaves this menu shut (Popup still shows it).
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool value) { auto_popup_ = value; }
  // The control whose context menu request opened the menu last; nullptr once it is deleted.
  TControl* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TControl* control);

  // Runs OnPopup, builds the menu from the visible items and shows it at the screen point
  // until it closes; then the chosen item's Click runs. Shows nothing when no item is visible
  // or while another menu is open.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;  // before the menu is built: the place to change the items

  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TPopupMenuLink;

  std::unique_ptr<TMenuItem> items_;
  TPopupAlignment alignment_ = paLeft;
  bool auto_popup_ = true;
  TControl* popup_component_ = nullptr;
  std::vector<TPopupMenuLink*> links_;
  // Shared with a running Popup, which must not touch the menu once it is deleted.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// WM_CONTEXTMENU of a control: opens its PopupMenu (when set and AutoPopup) at the message's
// screen point, or at the control's client top-left for a request from the keyboard
// (lParam -1). Returns false, leaving the message alone, when there is no menu to open.
bool OpenControlPopupMenu(TControl* control, TMessage& message);
