#pragma once
// TsSystemMenu: the system menu of a form whose frame the skin engine paints. The frame hides
// the window's own system menu (it takes WS_SYSMENU away), so the skinned caption opens this
// one instead: on a click of the icon, a right click on the caption and Alt+Space.
//
// Items, top to bottom: Restore ("acIR"), Move ("acIM"), Size ("acIS"), Minimize ("acIN"),
// Maximize ("acIX"), a line, the window's own extra commands (ids outside 0xF000..0xF1FF) and
// a line after them when there are any, Close ("acIC"). The whole menu is empty when the form
// has no biSystemMenu. Which items show and which can be chosen follows SystemMenuRulesOf.
//
// Captions come from the window's own system menu ("text<TAB>shortcut" gives the caption and
// the shortcut text); a command it lacks takes the engine's Russian caption.
//
// The skin sub-menu (MakeSkinItems), when the frame asks for one, goes on top: "Доступные скины"
// ("SkinSelectItem") opening one radio item per skin ("SkinSelectItem0", "SkinSelectItem1" ...),
// the current skin checked, a new column every 20 skins; then a line.
//
// Choosing an item sends WM_SYSCOMMAND with its command to the form, once the menu has closed.
// Restore and Maximize bring the items up to date afterwards; Minimize is bracketed by
// OnSkipAnimation(true) / (false), so that the frame can leave out its own minimise animation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/form.h"
#include "platform/framework/menus.h"

namespace skinforms {

// How the window's own system menu stands on Close.
enum class OwnCloseCommand : std::uint8_t {
  kNoSystemMenu,  // the window has no system menu at all: biSystemMenu decides
  kAbsent,        // it has one without Close
  kEnabled,
  kGreyed,
};

// What the rules look at.
struct SystemMenuFacts {
  TFormBorderStyle border_style = bsSizeable;
  TBorderIcons icons{biSystemMenu, biMinimize, biMaximize};
  TWindowState state = wsNormal;
  bool main_form = false;             // the application's main form
  bool main_form_on_taskbar = false;  // the application's MainFormOnTaskBar
  OwnCloseCommand own_close = OwnCloseCommand::kEnabled;
};

struct SystemMenuRules {
  bool has_system_menu = false;  // biSystemMenu: without it nothing is shown
  bool visible_restore = false, enabled_restore = false;
  bool enabled_move = false;  // Move is always shown
  bool visible_size = false, enabled_size = false;
  bool visible_min = false, enabled_min = false;
  bool visible_max = false, enabled_max = false;
  bool visible_close = false, enabled_close = false;
};

// "Framed" below is a single or sizeable border.
//   Restore  shown: framed; enabled: (biMaximize and not normal) or minimised
//   Move     enabled: not maximised
//   Size     shown: border not none, dialog or tool window; enabled: border not single and not minimised
//   Minimize shown: minimised, or framed with biMinimize; enabled: biMinimize and (not minimised or main form)
//   Maximize shown: minimised and not (main form on the task bar), or framed with biMaximize;
//            enabled: biMaximize and framed
//   Close    shown: the own menu has Close (no own menu: always); enabled: the own Close is (no own menu: always)
// Every "shown" also needs biSystemMenu, except Size's.
SystemMenuRules SystemMenuRulesOf(const SystemMenuFacts& facts);

// The facts of a live form: its properties, its window's own system menu, the application's
// main form.
SystemMenuFacts SystemMenuFactsOf(TCustomForm& form);

class TsSystemMenu : public TPopupMenu {
 public:
  // `form` is the form the commands go to; the menu forgets it when it is destroyed.
  TsSystemMenu(TComponent* owner, TCustomForm* form);
  ~TsSystemMenu() override;
  std::string_view ClassName() const override { return "TsSystemMenu"; }

  TCustomForm* Form() const { return form_; }

  // The standard items of the last Generate (nullptr before it or without biSystemMenu).
  TMenuItem* ItemRestore = nullptr;
  TMenuItem* ItemMove = nullptr;
  TMenuItem* ItemSize = nullptr;
  TMenuItem* ItemMinimize = nullptr;
  TMenuItem* ItemMaximize = nullptr;
  TMenuItem* ItemClose = nullptr;
  // How many commands were taken over from the window's own system menu.
  int ExtItemsCount() const { return ext_items_count_; }

  // Builds the items anew from the form's window.
  void Generate();
  // Shows and enables the items by the rules for the form as it is now.
  void UpdateItems();
  // Generate, UpdateItems, then the menu at the screen point. Nothing without a form.
  void Popup(int x, int y) override;

  // Puts the skin sub-menu on top of the items, in place of one made before, and keeps it there
  // through later Generates; an empty list takes it away. A skin's name is shown as it is ("&"
  // included) and handed to OnSkinChosen unchanged when it is chosen.
  void MakeSkinItems(const std::vector<std::string>& skin_names, const std::string& current_skin);
  // The skin sub-menu item, or nullptr.
  TMenuItem* SkinItems() const;

  std::function<void(bool skip)> OnSkipAnimation;
  std::function<void(const std::string& skin_name)> OnSkinChosen;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  TMenuItem* AddCommand(const std::string& name, UINT command, const std::string& fallback);
  void SendCommand(UINT command);
  void RemoveSkinItems();
  void InsertSkinItems();

  TCustomForm* form_ = nullptr;
  int ext_items_count_ = 0;
  std::vector<std::string> skin_names_;
  std::string current_skin_;
  // Shared with a running command, which must not touch the menu once it is deleted.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace skinforms
