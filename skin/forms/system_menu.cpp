/*
 * Builds and runs the skinned system menu of a form. Popup rebuilds it every time: Generate takes
 * captions, shortcuts and extra commands from the window's own system menu, and UpdateItems
 * applies SystemMenuRulesOf to what SystemMenuFactsOf reads from the live form before the base
 * popup shows. A chosen standard item reaches SendCommand, which sends WM_SYSCOMMAND to the form's
 * window and uses the shared alive_ flag to stop once the command has destroyed the menu. The skin
 * names and current skin are stored, so InsertSkinItems can put the skin sub-menu back after each
 * Generate clears the items.
 */
#include "skin/forms/system_menu.h"

#include <array>
#include <memory>
#include <string_view>

#include "platform/framework/application.h"
#include "platform/user/user.h"

namespace skinforms {
namespace {

// Only these two borders let the rules show Restore, and Minimize or Maximize through their icons.
bool Framed(TFormBorderStyle style) { return style == bsSingle || style == bsSizeable; }

// "text<TAB>shortcut" of a command of the window's own system menu; false when it has none.
bool OwnCaption(HMENU menu, UINT command, std::string* caption, std::string* shortcut) {
  if (!menu) return false;
  std::array<char, 256> buffer{};
  // The buffer holds at most 255 characters plus the terminator; a missing command or an empty
  // text gives a length of zero or less.
  const int length = GetMenuString(menu, command, buffer.data(), int(buffer.size()), MF_BYCOMMAND);
  if (length <= 0) return false;
  const std::string text(buffer.data(), std::size_t(length));
  // For "Close\tAlt+F4" the caption is "Close" and the shortcut "Alt+F4"; without a tab, substr(0,
  // npos) keeps the whole text and the shortcut stays empty.
  const std::size_t tab = text.find('\t');
  *caption = text.substr(0, tab);
  *shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
  return true;
}

// The window's own system menu, when the form has a window to ask.
HMENU OwnSystemMenu(TCustomForm* form) {
  if (!form || !form->HandleAllocated()) return nullptr;
  // FALSE asks for the menu in use rather than a reset default, so commands the program appended
  // to it are included.
  return GetSystemMenu(form->Handle(), FALSE);
}

// Ids in this range are treated as system commands, which Generate either builds itself or leaves
// out.
bool IsSystemCommand(UINT id) { return id >= 0xF000 && id <= 0xF1FF; }

constexpr const char* kSkinItemName = "SkinSelectItem";
// Item 20, 40 and so on of the skin sub-menu starts a new column.
constexpr int kSkinsPerColumn = 20;

// A caption that shows `text` as it is: "&" would mark a mnemonic.
std::string Literal(std::string_view text) {
  std::string caption;
  for (const char c : text) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

}  // namespace

SystemMenuRules SystemMenuRulesOf(const SystemMenuFacts& f) {
  SystemMenuRules r;
  const bool sys = f.icons.Contains(biSystemMenu);
  const bool framed = Framed(f.border_style);
  const bool minimised = f.state == wsMinimized;
  const bool maximised = f.state == wsMaximized;
  const bool max_icon = f.icons.Contains(biMaximize);
  const bool min_icon = f.icons.Contains(biMinimize);
  r.has_system_menu = sys;
  r.visible_restore = sys && framed;
  // A maximised form with biMaximize can restore, and so can any minimised form; a normal form
  // never can.
  r.enabled_restore = (max_icon && f.state != wsNormal) || minimised;
  r.enabled_move = !maximised;
  r.visible_size = f.border_style != bsNone && f.border_style != bsDialog && f.border_style != bsToolWindow;
  r.enabled_size = f.border_style != bsSingle && !minimised;
  r.visible_min = sys && (minimised || (framed && min_icon));
  r.enabled_min = min_icon && (!minimised || f.main_form);
  // A minimised main form on the task bar shows Maximize only when it is also framed with
  // biMaximize.
  r.visible_max = sys && ((minimised && !(f.main_form && f.main_form_on_taskbar)) || (framed && max_icon));
  r.enabled_max = max_icon && framed;
  // With no own menu, biSystemMenu alone decides both flags; otherwise the own Close item decides.
  switch (f.own_close) {
    case OwnCloseCommand::kNoSystemMenu:
      r.visible_close = r.enabled_close = sys;
      break;
    case OwnCloseCommand::kAbsent:
      r.visible_close = r.enabled_close = false;
      break;
    case OwnCloseCommand::kEnabled:
      r.visible_close = sys;
      r.enabled_close = true;
      break;
    case OwnCloseCommand::kGreyed:
      r.visible_close = sys;
      r.enabled_close = false;
      break;
  }
  return r;
}

SystemMenuFacts SystemMenuFactsOf(TCustomForm& form) {
  SystemMenuFacts f;
  f.border_style = form.BorderStyle();
  f.icons = form.BorderIcons();
  f.state = form.WindowState();
  f.main_form = Application != nullptr && Application->MainForm() == &form;
  f.main_form_on_taskbar = Application != nullptr && Application->MainFormOnTaskBar;
  const HMENU own = OwnSystemMenu(&form);
  if (!own) {
    f.own_close = OwnCloseCommand::kNoSystemMenu;
  } else {
    const UINT state = GetMenuState(own, UINT(SC_CLOSE), MF_BYCOMMAND);
    // GetMenuState gives -1 when the menu has no item with that command.
    if (state == 0xFFFFFFFF) f.own_close = OwnCloseCommand::kAbsent;
    else f.own_close = (state & (MF_GRAYED | MF_DISABLED)) ? OwnCloseCommand::kGreyed : OwnCloseCommand::kEnabled;
  }
  return f;
}

TsSystemMenu::TsSystemMenu(TComponent* owner, TCustomForm* form) : TPopupMenu(owner), form_(form) {
  // Free notification makes Notification clear form_ when the form is destroyed; every method
  // checks form_ for null before using it.
  if (form_) FreeNotification(form_);
}

TsSystemMenu::~TsSystemMenu() {
  *alive_ = false;
  if (form_) RemoveFreeNotification(form_);
}

void TsSystemMenu::Notification(TComponent* component, TOperation operation) {
  TPopupMenu::Notification(component, operation);
  if (operation == opRemove && component == form_) form_ = nullptr;
}

TMenuItem* TsSystemMenu::AddCommand(const std::string& name, UINT command, const std::string& fallback) {
  std::string caption = fallback, shortcut;
  std::string own_caption, own_shortcut;
  if (OwnCaption(OwnSystemMenu(form_), command, &own_caption, &own_shortcut)) {
    caption = own_caption;
    shortcut = own_shortcut;
  }
  // The handler captures this, so the command goes through SendCommand with its checks on form_
  // and alive_.
  TMenuItem* item = Items()->Add(caption, [this, command](TObject*) { SendCommand(command); });
  item->SetName(name);
  item->SetShortCutText(shortcut);
  return item;
}

void TsSystemMenu::SendCommand(UINT command) {
  // A form without its window has nothing to move, size or close yet.
  if (!form_ || !form_->HandleAllocated()) return;
  const HWND window = form_->Handle();
  // The local copy outlives the menu, so the flag can still be read when the command has deleted
  // it.
  const std::shared_ptr<bool> alive = alive_;
  if (command == UINT(SC_MINIMIZE)) {
    // The flag goes down again even when the command throws.
    struct SkipScope {
      TsSystemMenu* menu;
      std::shared_ptr<bool> alive;
      SkipScope(TsSystemMenu* m, std::shared_ptr<bool> a) : menu(m), alive(std::move(a)) {
        if (menu->OnSkipAnimation) menu->OnSkipAnimation(true);
      }
      ~SkipScope() {
        // The destructor resets the flag even when SendMessage throws, but calls through the menu
        // only when it still exists.
        if (*alive && menu->OnSkipAnimation) menu->OnSkipAnimation(false);
      }
    } skip(this, alive);
    SendMessage(window, WM_SYSCOMMAND, WPARAM(command), 0);
    return;
  }
  SendMessage(window, WM_SYSCOMMAND, WPARAM(command), 0);
  // The command may have closed the form, and with it this menu.
  if (!*alive) return;
  // Restore and Maximize change the window state and therefore which items the rules show and
  // enable.
  if (command == UINT(SC_RESTORE) || command == UINT(SC_MAXIMIZE)) UpdateItems();
}

void TsSystemMenu::Generate() {
  // Clearing also drops the skin sub-menu; InsertSkinItems at the end rebuilds it from the stored
  // names.
  Items()->Clear();
  // These are reset first so that UpdateItems, which checks ItemMove, does nothing when no
  // standard items are built.
  ItemRestore = ItemMove = ItemSize = ItemMinimize = ItemMaximize = ItemClose = nullptr;
  ext_items_count_ = 0;
  if (!form_ || !form_->BorderIcons().Contains(biSystemMenu)) return;
  ItemRestore = AddCommand("acIR", UINT(SC_RESTORE), "Восстановить");
  ItemMove = AddCommand("acIM", UINT(SC_MOVE), "Переместить");
  ItemSize = AddCommand("acIS", UINT(SC_SIZE), "Размер");
  ItemMinimize = AddCommand("acIN", UINT(SC_MINIMIZE), "Свернуть");
  ItemMaximize = AddCommand("acIX", UINT(SC_MAXIMIZE), "Развернуть");
  Items()->Add("-");
  // Commands the program added to the window's own system menu come along.
  if (const HMENU own = OwnSystemMenu(form_)) {
    const int count = GetMenuItemCount(own);
    for (int pos = 0; pos < count; ++pos) {
      const UINT id = GetMenuItemID(own, pos);
      const UINT state = GetMenuState(own, UINT(pos), MF_BYPOSITION);
      // Skips submenus (id -1), items with id 0, system commands and separators.
      if (id == 0xFFFFFFFF || id == 0 || IsSystemCommand(id) || (state & MF_SEPARATOR)) continue;
      std::string caption, shortcut;
      OwnCaption(own, id, &caption, &shortcut);
      const HWND window = form_->Handle();
      // Posting lets the command run after the menu's click handler has returned; the window
      // handle is the one at Generate time.
      TMenuItem* item = Items()->Add(caption, [window, id](TObject*) { PostMessage(window, WM_SYSCOMMAND, WPARAM(id), 0); });
      item->SetShortCutText(shortcut);
      item->SetEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
      ++ext_items_count_;
    }
    // The line after the extra commands is added only when at least one was taken over.
    if (ext_items_count_ > 0) Items()->Add("-");
  }
  ItemClose = AddCommand("acIC", UINT(SC_CLOSE), "Закрыть");
  InsertSkinItems();
}

void TsSystemMenu::UpdateItems() {
  // ItemMove stands for all six standard items, which Generate always creates together.
  if (!form_ || !ItemMove) return;
  const SystemMenuRules r = SystemMenuRulesOf(SystemMenuFactsOf(*form_));
  ItemRestore->SetVisible(r.visible_restore);
  ItemRestore->SetEnabled(r.enabled_restore);
  ItemMove->SetVisible(true);
  ItemMove->SetEnabled(r.enabled_move);
  ItemSize->SetVisible(r.visible_size);
  ItemSize->SetEnabled(r.enabled_size);
  ItemMinimize->SetVisible(r.visible_min);
  ItemMinimize->SetEnabled(r.enabled_min);
  ItemMaximize->SetVisible(r.visible_max);
  ItemMaximize->SetEnabled(r.enabled_max);
  ItemClose->SetVisible(r.visible_close);
  ItemClose->SetEnabled(r.enabled_close);
}

TMenuItem* TsSystemMenu::SkinItems() const {
  for (int i = 0; i < Items()->Count(); ++i) {
    if (Items()->Items(i)->Name() == kSkinItemName) return Items()->Items(i);
  }
  return nullptr;
}

void TsSystemMenu::MakeSkinItems(const std::vector<std::string>& skin_names, const std::string& current_skin) {
  skin_names_ = skin_names;
  current_skin_ = current_skin;
  RemoveSkinItems();
  InsertSkinItems();
}

void TsSystemMenu::RemoveSkinItems() {
  // The sub-menu sits at index 0 with its line at index 1, so after deleting it the line has moved
  // to the same index.
  TMenuItem* old = SkinItems();
  if (!old) return;
  const int at = Items()->IndexOf(old);
  Items()->Delete(at);
  if (at < Items()->Count() && Items()->Items(at)->IsLine()) Items()->Delete(at);
}

void TsSystemMenu::InsertSkinItems() {
  // An empty name list leaves no sub-menu, which is how MakeSkinItems with an empty list removes
  // it.
  if (skin_names_.empty() || !form_ || !form_->BorderIcons().Contains(biSystemMenu)) return;
  auto* sub = new TMenuItem(nullptr);  // owned by the root item once inserted
  sub->SetCaption("Доступные скины");
  sub->SetName(kSkinItemName);
  Items()->Insert(0, sub);
  auto* line = new TMenuItem(nullptr);
  line->SetCaption("-");
  Items()->Insert(1, line);
  // The chosen name is taken from the list, never read back from a caption, where "&" marks
  // a mnemonic.
  for (std::size_t i = 0; i < skin_names_.size(); ++i) {
    const std::string name = skin_names_[i];
    // The name is captured by value, so the handler still reports it after skin_names_ is
    // replaced.
    TMenuItem* item = sub->Add(Literal(name), [this, name](TObject*) {
      if (OnSkinChosen) OnSkinChosen(name);
    });
    item->SetName(kSkinItemName + std::to_string(i));
    item->SetRadioItem(true);
    item->SetChecked(name == current_skin_);
    item->SetBreak(i > 0 && i % kSkinsPerColumn == 0);
  }
}

void TsSystemMenu::Popup(int x, int y) {
  if (!form_) return;
  // Rebuilding on every popup picks up the form's current icons, state and own system menu.
  Generate();
  UpdateItems();
  TPopupMenu::Popup(x, y);
}

}  // namespace skinforms
