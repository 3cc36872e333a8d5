/*
 * Implements component ownership, two-way free notification and grouped loading. An owner keeps
 * its components in a list and deletes them from the back when it is destroyed. Each component's
 * destructor leaves its owner and every notification partner, telling each partner through
 * Notification. Components created under a loading owner join the loading root's list, and
 * EndLoading on the root calls Loaded on the root and then on each of them.
 */
#include "platform/framework/component.h"

#include <algorithm>

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (!owner) return;
  owner->InsertComponent(this);
  // A component made while its owner loads joins the same loading pass, so the root's EndLoading
  // will call its Loaded.
  if (owner->state_.Contains(csLoading) && owner->loading_root_) {
    state_.Include(csLoading);
    loading_root_ = owner->loading_root_;
    loading_root_->loading_list_.push_back(this);
  }
}

TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
  // Tell the components that asked, and forget each other.
  std::vector<TComponent*> notifies;
  notifies.swap(free_notifies_);
  for (TComponent* other : notifies) {
    Erase(other->free_notifies_, this);
    other->Notification(this, opRemove);
  }
  // The root needs no forgetting; for any other component its entry is blanked, so EndLoading
  // skips it.
  if (loading_root_ && loading_root_ != this) loading_root_->ForgetLoading(this);
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) { name_ = name; }

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= int(components_.size())) return nullptr;
  return components_[std::size_t(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (c->name_ == name) return c;
  return nullptr;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Links go both ways and duplicates are not added, so each partner hears of the other's
  // destruction once.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end())
    free_notifies_.push_back(component);
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end())
    component->free_notifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  Erase(free_notifies_, component);
  Erase(component->free_notifies_, this);
}

void TComponent::BeginLoading() {
  if (state_.Contains(csLoading)) return;
  state_.Include(csLoading);
  loading_root_ = this;
  loading_list_.clear();
}

void TComponent::EndLoading() {
  // Only the root ends the loading pass; a call on any other component does nothing.
  if (loading_root_ != this) return;
  Loaded();
  state_.Exclude(csLoading);
  // A Loaded may make components (they join while their owner still loads) or delete some
  // (ForgetLoading blanks their entry), so walk by index over the live list.
  for (std::size_t i = 0; i < loading_list_.size(); ++i) {
    TComponent* c = loading_list_[i];
    if (!c) continue;
    c->loading_root_ = nullptr;
    c->Loaded();
    c->state_.Exclude(csLoading);
  }
  loading_list_.clear();
  loading_root_ = nullptr;
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // The loop relies on the destructor's RemoveComponent to shrink the list; deleting from the
    // back removes the most recently added first.
    delete last;  // its destructor takes it out of the list
  }
}

void TComponent::Destroying() {
  state_.Include(csDestroying);
  // Its own flag: csDestroying may have been set by hand, without the first step.
  if (destruction_begun_) return;
  // This flag stops a second Destroying call, such as the owner's pass followed by the
  // destructor's own, from running BeginDestruction again.
  destruction_begun_ = true;
  BeginDestruction();
  // By index: what BeginDestruction releases may delete components.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Destroying();
}

void TComponent::SetComponentState(TComponentStateFlag flag, bool on) {
  if (on)
    state_.Include(flag);
  else
    state_.Exclude(flag);
}

void TComponent::InsertComponent(TComponent* component) {
  Notification(component, opInsert);
  component->owner_ = this;
  components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end()) return;
  components_.erase(it);
  component->owner_ = nullptr;
  Notification(component, opRemove);
}

void TComponent::ForgetLoading(TComponent* component) {
  std::replace(loading_list_.begin(), loading_list_.end(), component, static_cast<TComponent*>(nullptr));
}
