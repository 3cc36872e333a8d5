#pragma once
// Skinning plain controls of the classes the skin manager lists (its 23 categories of foreign
// class names, manager_options.h): a package that can skin a category registers a skinner for
// it; the adapter of a skinned form walks the form's controls and hands every ready windowed
// control whose class name is listed to the skinner of its category. A control whose Tag holds
// kExceptTag is never touched, and one already skinned by the engine is left alone.
//
// The adapter keeps what each skinner returned until the control is destroyed (it asks for the
// control's free notification), the adapter removes everything (the skin goes), or the adapter
// itself goes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"
#include "skin/data/skin_manager.h"

namespace skinforms {

inline constexpr std::intptr_t kExceptTag = 256;

// What a skinner made of a control: alive while the control is skinned.
class TacAdaptedControl {
 public:
  virtual ~TacAdaptedControl() = default;
};

// Makes a control of its category skinned; nullptr leaves it as it is.
using TacControlSkinner = std::function<std::unique_ptr<TacAdaptedControl>(TWinControl& control)>;

// The skinner of a category (index into skindata::kThirdNames); an empty function removes it.
// Out-of-range categories are ignored.
void RegisterControlSkinner(int category, TacControlSkinner skinner);

class TacCtrlAdapter : public TComponent {
 public:
  TacCtrlAdapter(TCustomForm& form, const skindata::TsSkinManager& manager);
  ~TacCtrlAdapter() override;
  std::string_view ClassName() const override { return "TacCtrlAdapter"; }

  // Skins every ready control under `from` (the form when null) that is not skinned yet.
  void AddAllItems(TWinControl* from = nullptr);
  // Gives every control back.
  void RemoveAllItems();
  bool IsAdapted(const TControl* control) const;
  int Count() const { return int(items_.size()); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct Item {
    TControl* control;
    std::unique_ptr<TacAdaptedControl> adapted;
  };
  void Visit(TWinControl& parent);
  void TryAdapt(TWinControl& control);

  TCustomForm& form_;
  const skindata::TsSkinManager& manager_;
  std::vector<Item> items_;
};

}  // namespace skinforms
