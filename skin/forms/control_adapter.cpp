/*
 * Keeps one process-wide table of skinners, one slot per foreign-class category, and a per-form
 * adapter that walks the form's windowed controls depth first. For each control it compares the
 * class name with the manager's lists and hands the control to the first listed category whose
 * skinner returns an object. The adapter owns those objects in items_ and asks each adapted
 * control for its free notification, so Notification can drop the item when the control goes.
 * RemoveAllItems, which the destructor also runs, gives up those notifications before it drops
 * everything. A skinner must be registered before AddAllItems runs for its category to be used.
 */
#include "skin/forms/control_adapter.h"

#include <algorithm>
#include <array>

#include "skin/data/engine_delivery.h"

namespace skinforms {

namespace {

// A function-local static exists on first use, whatever the order of static initialisation; its
// slots start empty, and TryAdapt skips a category whose slot is empty.
std::array<TacControlSkinner, skindata::kThirdCategories>& Skinners() {
  static std::array<TacControlSkinner, skindata::kThirdCategories> skinners;
  return skinners;
}

}  // namespace

void RegisterControlSkinner(int category, TacControlSkinner skinner) {
  if (category < 0 || category >= skindata::kThirdCategories) return;
  Skinners()[std::size_t(category)] = std::move(skinner);
}

TacCtrlAdapter::TacCtrlAdapter(TCustomForm& form, const skindata::TsSkinManager& manager)
    : TComponent(nullptr), form_(form), manager_(manager) {}

TacCtrlAdapter::~TacCtrlAdapter() { RemoveAllItems(); }

bool TacCtrlAdapter::IsAdapted(const TControl* control) const {
  return std::any_of(items_.begin(), items_.end(), [control](const Item& i) { return i.control == control; });
}

void TacCtrlAdapter::AddAllItems(TWinControl* from) {
  Visit(from != nullptr ? *from : form_);
}

void TacCtrlAdapter::Visit(TWinControl& parent) {
  // A copy: a skinner may add or remove children.
  std::vector<TControl*> children;
  for (int i = 0; i < parent.ControlCount(); ++i) children.push_back(parent.Controls(i));
  for (TControl* child : children) {
    // An excepted or non-windowed child is skipped together with its whole subtree, because the
    // recursion below is skipped too.
    if (child->Tag() & kExceptTag) continue;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed == nullptr) continue;
    TryAdapt(*windowed);
    // The recursion comes after the control is adapted, so children a skinner added to it are
    // visited as well.
    Visit(*windowed);
  }
}

void TacCtrlAdapter::TryAdapt(TWinControl& control) {
  // A control that has no handle yet, or is being destroyed, is skipped rather than remembered; a
  // later AddAllItems call can pick it up.
  if (IsAdapted(&control) || !control.HandleAllocated() || control.ComponentState().Contains(csDestroying)) return;
  if (skindata::ControlIsSkinned(&control)) return;
  const std::string_view name = control.ClassName();
  // Categories are tried in index order; a class listed in several categories falls through to the
  // next one when a skinner is missing or declines.
  for (int category = 0; category < skindata::kThirdCategories; ++category) {
    const std::vector<std::string>& names = manager_.ThirdLists[std::size_t(category)];
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    const TacControlSkinner& skinner = Skinners()[std::size_t(category)];
    if (!skinner) continue;
    std::unique_ptr<TacAdaptedControl> adapted = skinner(control);
    if (!adapted) continue;
    // Without this, the item's control pointer would outlive the control; the notification lets
    // Notification erase the item first.
    control.FreeNotification(this);
    items_.push_back(Item{&control, std::move(adapted)});
    return;
  }
}

void TacCtrlAdapter::RemoveAllItems() {
  // items_ is emptied before any adapted object is destroyed, so IsAdapted or Notification reached
  // while they are destroyed sees no stale entries.
  std::vector<Item> items = std::move(items_);
  items_.clear();
  for (Item& item : items) item.control->RemoveFreeNotification(this);
  items.clear();
}

void TacCtrlAdapter::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // Erasing the item destroys its adapted object while the control is still being removed.
  std::erase_if(items_, [component](const Item& i) { return i.control == component; });
}

}  // namespace skinforms
