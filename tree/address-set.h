// A set of heap addresses for walks that must enter each node once: open
// addressing with linear probing over a power-of-two slot array kept at
// most half full.  clear() empties only the slots in use and keeps the
// array, so that a set reused walk after walk (one per function) grows
// once to the largest walk and then neither allocates nor rehashes.
// Membership is all it answers: nothing iterates over it, so the host's
// addresses never order anything.
#ifndef QUELM_TREE_ADDRESS_SET_H
#define QUELM_TREE_ADDRESS_SET_H

#include <cstddef>
#include <cstdint>
#include <vector>

class address_set {
 public:
  // Whether `p` (not null) was new to the set; adds it.
  bool insert(const void *p) {
    if (2 * (used_.size() + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = slot_of(p, mask);; i = (i + 1) & mask) {
      const void *s = slots_[i];
      if (s == p) return false;
      if (!s) {
        slots_[i] = p;
        used_.push_back(uint32_t(i));
        return true;
      }
    }
  }

  bool contains(const void *p) const {
    if (slots_.empty()) return false;
    size_t mask = slots_.size() - 1;
    for (size_t i = slot_of(p, mask);; i = (i + 1) & mask) {
      if (slots_[i] == p) return true;
      if (!slots_[i]) return false;
    }
  }

  size_t size() const { return used_.size(); }

  // Empties the set; the slot array stays for the next use.
  void clear() {
    for (uint32_t i : used_) slots_[i] = nullptr;
    used_.clear();
  }

 private:
  static size_t slot_of(const void *p, size_t mask) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9e3779b97f4a7c15u) >> 32) & mask;
  }

  void grow() {
    std::vector<const void *> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    used_.clear();
    for (const void *p : old)
      if (p) {
        size_t i = slot_of(p, mask);
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = p;
        used_.push_back(uint32_t(i));
      }
  }

  std::vector<const void *> slots_;
  std::vector<uint32_t> used_;  // the slots in use
};

#endif  // QUELM_TREE_ADDRESS_SET_H
