#include "platform/gdi/object_table.h"

namespace gdi {

static_assert(sizeof(void*) == 8, "handles pack a slot and a generation into 64 bits");

ObjectTable& ObjectTable::Instance() {
  // Never destroyed: objects still alive at exit (a DC held by some static) must not be torn
  // down while the table itself is being taken apart.
  static ObjectTable* table = new ObjectTable();
  return *table;
}

void* ObjectTable::Add(std::unique_ptr<GdiObject> object) {
  if (!object) return nullptr;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::move(object);
  if (!slot.object->stock) ++live_;
  const std::uintptr_t value =
      (std::uintptr_t(slot.generation) << 32) | (std::uintptr_t(index) + kSlotBase);
  return reinterpret_cast<void*>(value);
}

bool ObjectTable::Decode(const void* handle, std::uint32_t& slot) const {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  const std::uintptr_t low = value & 0xFFFFFFFFu;
  if (low < kSlotBase) return false;
  const std::uintptr_t index = low - kSlotBase;
  if (index >= slots_.size()) return false;
  const Slot& s = slots_[index];
  if (!s.object || s.generation != std::uint32_t(value >> 32)) return false;
  slot = std::uint32_t(index);
  return true;
}

GdiObject* ObjectTable::Find(const void* handle) const {
  std::uint32_t index;
  return Decode(handle, index) ? slots_[index].object.get() : nullptr;
}

bool ObjectTable::Remove(const void* handle) {
  std::uint32_t index;
  if (!Decode(handle, index)) return false;
  Slot& slot = slots_[index];
  if (slot.object->stock) return false;
  // Move the object out first: its destructor may look handles up again.
  std::unique_ptr<GdiObject> dying = std::move(slot.object);
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(index);
  --live_;
  return true;
}

}  // namespace gdi
