// A set of heap addresses for walks that must enter each node once: open
// addressing with linear probing over a power-of-two slot array kept at
// most half full.  clear() empties only the slots in use and keeps the
// array, so that a set reused walk after walk (one per function) grows
// once to the largest walk and then neither allocates nor rehashes;
// clear_keeping() gives back an array grown past a bound instead, so that
// one huge walk does not hold its memory through the rest of the run.
// Membership is all it answers: nothing iterates over it, so the host's
// addresses never order anything.
#ifndef QUELM_TREE_ADDRESS_SET_H
#define QUELM_TREE_ADDRESS_SET_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest slot array a walk's set keeps for the next walk (a body of
// up to 32,768 nodes): 512 KB.
constexpr size_t visited_slots_kept = size_t(1) << 16;

class address_set {
 public:
  // Whether `p` (not null) was new to the set; adds it.  Allocates only
  // when the set grows.
  bool insert(const void *p) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = slot_of(p, mask);; i = (i + 1) & mask) {
      const void *s = slots_[i];
      if (s == p) return false;
      if (!s) {
        slots_[i] = p;
        used_[count_++] = uint32_t(i);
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

  size_t size() const { return count_; }

  // Empties the set; the slot array stays for the next use.
  void clear() {
    for (size_t k = 0; k < count_; k++) slots_[used_[k]] = nullptr;
    count_ = 0;
  }

  // Empties the set; a slot array larger than max_slots goes back to the
  // system (the next use grows it again), a smaller one stays.
  void clear_keeping(size_t max_slots) {
    if (slots_.size() <= max_slots) return clear();
    std::vector<const void *>().swap(slots_);
    std::vector<uint32_t>().swap(used_);
    count_ = 0;
  }

 private:
  static size_t slot_of(const void *p, size_t mask) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9e3779b97f4a7c15u) >> 32) & mask;
  }

  // Doubles the slots (64 at first) and places the members again.
  void grow();

  std::vector<const void *> slots_;
  std::vector<uint32_t> used_;  // [0, count_): the slots in use; room for half the slots
  size_t count_ = 0;
};

#endif  // QUELM_TREE_ADDRESS_SET_H
