#pragma once
// Native item handle -> node, for TTreeNodes. One flat array with linear probing: a tree
// refilled on every keystroke adds and drops thousands of entries, and a node-per-entry map
// would allocate and free each of them. Clearing keeps the array for the next fill.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/controls/tree_view.h"

class TTreeNode;

class TreeItemMap {
 public:
  TTreeNode* Find(HTREEITEM item) const {
    if (item == nullptr || slots_.empty()) return nullptr;
    for (std::size_t i = Home(item);; i = Next(i)) {
      if (slots_[i].item == item) return slots_[i].node;
      if (slots_[i].item == nullptr) return nullptr;
    }
  }

  void Set(HTREEITEM item, TTreeNode* node) {
    if (item == nullptr) return;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(item);
    while (slots_[i].item != nullptr && slots_[i].item != item) i = Next(i);
    if (slots_[i].item == nullptr) ++used_;
    slots_[i] = Slot{item, node};
  }

  void Erase(HTREEITEM item) {
    if (item == nullptr || slots_.empty()) return;
    std::size_t i = Home(item);
    while (slots_[i].item != item) {
      if (slots_[i].item == nullptr) return;
      i = Next(i);
    }
    // Backward shift: later entries of the same probe run move into the hole, so a look-up
    // never stops early at it.
    for (std::size_t j = Next(i);; j = Next(j)) {
      if (slots_[j].item == nullptr) break;
      const std::size_t home = Home(slots_[j].item);
      // Entry j may fill the hole at i unless its home lies cyclically in (i, j].
      const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
    --used_;
  }

  void Clear() {
    if (used_ == 0) return;
    for (Slot& slot : slots_) slot = Slot{};
    used_ = 0;
  }

  std::size_t Size() const { return used_; }

 private:
  struct Slot {
    HTREEITEM item = nullptr;
    TTreeNode* node = nullptr;
  };

  std::size_t Home(HTREEITEM item) const {
    // The tree view numbers its items densely in the low word and counts reuse in the high
    // one: the low word as it is keeps a fill's entries apart and its accesses in order (a
    // scattered table costs a cache miss per node), the high word shifts a whole generation.
    const auto value = std::uint64_t(reinterpret_cast<std::uintptr_t>(item));
    const auto low = std::uint32_t(value);
    const auto high = std::uint32_t(value >> 32);
    return std::size_t(low + high * 0x9E3779B9u) & (slots_.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.item != nullptr) Set(slot.item, slot.node);
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t used_ = 0;
};
