// TForm1's skin manager: the seven skins the program carries, Retro in force from start-up.
#include <cstddef>
#include <utility>

#include "app/main/main_form.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_manager.h"
#include "skin/scroll/control_link.h"

namespace {

constexpr const char* kStartSkin = "Retro (внутренний)";
// Of the foreign control classes, only the standard button is skinned.
constexpr int kThirdButtons = 1;

}  // namespace

void TForm1::CreateSkinManager() {
  // The memo, the tree and the type list's drop-down take their frames and bars from the
  // scroll handlers once the skin arrives.
  skinscroll::LinkControlScrollHandlers();
  // Made after the controls, so its Loaded (the skin load and the announcement) comes after
  // theirs when the layout ends.
  sSkinManager1 = new skindata::TsSkinManager(this);
  sSkinManager1->SetName("sSkinManager1");
  skindata::TsStoredSkins skins = skindata::MakeInternalSkins();
  for (skindata::TsStoredSkin& skin : skins.Items) {
    skin.Shadow1Color = 0;  // black
    skin.Shadow1Offset = 0;
    skin.Shadow1Transparency = 0;
  }
  sSkinManager1->InternalSkins() = std::move(skins);
  for (int i = 0; i < skindata::kThirdCategories; ++i)
    sSkinManager1->ThirdParty.Texts[std::size_t(i)] = i == kThirdButtons ? "TButton" : " ";
  sSkinManager1->SetSkinName(kStartSkin);
}
