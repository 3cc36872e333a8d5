#pragma once
// The one table behind every drawing handle. A handle value packs a slot number and the
// slot's generation; freeing a slot bumps its generation, so an old handle no longer
// matches and is refused instead of reaching whatever took its place.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/win32_types.h"

namespace gdi {

enum class ObjectKind : std::uint8_t { kNone, kDc, kRegion, kBrush, kPen, kBitmap, kFont };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  bool stock = false;
};

class ObjectTable {
 public:
  static ObjectTable& Instance();

  void* Add(std::unique_ptr<GdiObject> object);
  // The live object behind a handle, or nullptr for a stale, foreign or empty handle.
  GdiObject* Find(const void* handle) const;
  template <class T>
  T* Find(const void* handle) const {
    GdiObject* o = Find(handle);
    return o != nullptr && o->kind == T::kKind ? static_cast<T*>(o) : nullptr;
  }
  // Frees the object; stale handles and stock objects are ignored. Returns whether it was freed.
  bool Remove(const void* handle);
  std::size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<GdiObject> object;
  };
  static constexpr std::uintptr_t kSlotBase = 0x10000;  // keeps handles clear of small integers
  bool Decode(const void* handle, std::uint32_t& slot) const;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

template <class Handle>
Handle ToHandle(void* raw) {
  return static_cast<Handle>(raw);
}

}  // namespace gdi
