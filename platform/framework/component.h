#pragma once
// TObject, TPersistent and TComponent: the object model's root, ownership, names, loading
// state and free notification.
//
// Ownership: a component made with an owner is deleted by that owner, the last made first,
// unless something deletes it earlier; deleting it earlier takes it out of its owner's list.
// A component without an owner belongs to whoever made it (a std::unique_ptr or a local).
// Being a control's parent is not ownership: a parent going away only detaches its children.
//
// Loading: BeginLoading sets csLoading on a component (a form at the start of its layout);
// every component then made with it, or with a loading component it owns, as owner is loading
// too and joins its list. EndLoading runs Loaded on each of them in creation order, the root
// first; Loaded clears csLoading.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  // The name of the object's most derived class, as written in its declaration.
  virtual std::string_view ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  std::string_view ClassName() const override { return "TPersistent"; }
};

// A set of the values of a small enumeration (at most 32), like TFontStyles.
template <typename E>
class TFlagSet {
 public:
  constexpr TFlagSet() = default;
  constexpr TFlagSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= Bit(v);
  }
  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  constexpr TFlagSet& Include(E v) {
    bits_ |= Bit(v);
    return *this;
  }
  constexpr TFlagSet& Exclude(E v) {
    bits_ &= ~Bit(v);
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TFlagSet, TFlagSet) = default;

 private:
  static constexpr std::uint32_t Bit(E v) { return std::uint32_t(1) << unsigned(v); }
  std::uint32_t bits_ = 0;
};

enum class TComponentStateFlag : std::uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
inline constexpr TComponentStateFlag csLoading = TComponentStateFlag::csLoading;
inline constexpr TComponentStateFlag csReading = TComponentStateFlag::csReading;
inline constexpr TComponentStateFlag csWriting = TComponentStateFlag::csWriting;
inline constexpr TComponentStateFlag csDestroying = TComponentStateFlag::csDestroying;
inline constexpr TComponentStateFlag csDesigning = TComponentStateFlag::csDesigning;  // never set: no designer
inline constexpr TComponentStateFlag csUpdating = TComponentStateFlag::csUpdating;
using TComponentState = TFlagSet<TComponentStateFlag>;

enum class TOperation { opInsert, opRemove };
inline constexpr TOperation opInsert = TOperation::opInsert;
inline constexpr TOperation opRemove = TOperation::opRemove;

// Bit of Tag the engine reserves for its own marks.
inline constexpr std::intptr_t ExceptTag = 256;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  std::string_view ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }
  TComponentState ComponentState() const { return state_; }

  // The components this one owns, in creation order.
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int index) const;  // nullptr out of range
  TComponent* FindComponent(std::string_view name) const;
  // Called before an owned component is added to the list (opInsert) and after one is taken
  // out (opRemove), and on every component registered with FreeNotification when one of them
  // is destroyed.
  virtual void Notification(TComponent* component, TOperation operation);

  // Asks to be told (Notification opRemove) when `component` is destroyed; both sides
  // forget each other when either goes.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // The loading protocol described above.
  void BeginLoading();
  void EndLoading();
  virtual void Loaded();

  // Deletes the owned components, the last made first.
  void DestroyComponents();

 protected:
  // Sets csDestroying here and in every owned component, running BeginDestruction on each the
  // first time. Derived destructors call it first.
  void Destroying();
  // The first step of destruction, run once, before anything of the component is torn down; for
  // an owned component, as soon as its owner's destruction begins.
  virtual void BeginDestruction() {}
  void SetComponentState(TComponentStateFlag flag, bool on);

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void ForgetLoading(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
  bool destruction_begun_ = false;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  // The component whose BeginLoading made this one loading (itself for the root).
  TComponent* loading_root_ = nullptr;
  std::vector<TComponent*> loading_list_;  // only on a root: components to load, in order
};
