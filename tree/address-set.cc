// The growth of the address set (tree/address-set.h).
#include "tree/address-set.h"

// Moves the members into a doubled slot array; a member's slot depends on the mask, so used_ is
// rebuilt along with the slots.
void address_set::grow() {
  std::vector<const void *> old(slots_.empty() ? 64 : slots_.size() * 2);
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  used_.assign(slots_.size() / 2, 0);
  count_ = 0;
  for (const void *p : old)
    if (p) {
      size_t i = slot_of(p, mask);
      while (slots_[i]) i = (i + 1) & mask;
      slots_[i] = p;
      used_[count_++] = uint32_t(i);
    }
}
