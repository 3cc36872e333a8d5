#include "skin/controls/buttons/foreign_buttons.h"

#include <memory>

#include "skin/controls/buttons/std_button_skin.h"
#include "skin/forms/control_adapter.h"

namespace skinbuttons {
namespace {

// The category of buttons in the manager's lists of foreign classes.
constexpr int kButtonCategory = 1;

class AdaptedButton final : public skinforms::TacAdaptedControl {
 public:
  explicit AdaptedButton(TButton& button) : button_(button) {}
  // A button on its way out takes its skin (a component it owns) along; one that stays gets its
  // own face back.
  ~AdaptedButton() override {
    if (!button_.ComponentState().Contains(csDestroying)) DetachButtonSkin(&button_);
  }

 private:
  TButton& button_;
};

}  // namespace

void RegisterForeignButtonSkinner() {
  skinforms::RegisterControlSkinner(kButtonCategory,
                                    [](TWinControl& control) -> std::unique_ptr<skinforms::TacAdaptedControl> {
                                      auto* button = dynamic_cast<TButton*>(&control);
                                      if (button == nullptr || AttachButtonSkin(button) == nullptr) return nullptr;
                                      return std::make_unique<AdaptedButton>(*button);
                                    });
}

}  // namespace skinbuttons
