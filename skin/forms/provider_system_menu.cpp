// TsSkinProvider: the system menu it drops, the skinned one (TsSystemMenu) unless the program
// hands the drop to a handler of its own.
#include "platform/user/user.h"
#include "skin/forms/skin_provider.h"
#include "skin/forms/system_menu.h"

namespace skinforms {

void TsSkinProvider::DropSysMenu(POINT screen) {
  if (Handle() == nullptr || form_ == nullptr) return;
  if (OnSystemMenu) {
    OnSystemMenu(*form_, screen);
    return;
  }
  if (!system_menu_) system_menu_ = std::make_unique<TsSystemMenu>(nullptr, form_);
  system_menu_->Popup(screen.x, screen.y);
}

}  // namespace skinforms
