// Dense bit vectors of a size fixed at allocation, and vectors of them.
#ifndef QUELM_RTL_FIXED_BITSET_H
#define QUELM_RTL_FIXED_BITSET_H

#include <cstdint>
#include <cstdio>

struct cfg_block;

struct fixed_bitset {
  unsigned n_bits;
  unsigned size;   // words: (n_bits + 31) / 32
  unsigned bytes;  // size * 4
  uint32_t elms[];  // bit i is bit i % 32 of word i / 32
};

// Allocated with the ordinary heap (free with std::free); every word starts
// cleared.  A vector is an array of pointers followed, in the same
// allocation, by the bitsets.
fixed_bitset *fixed_bitset_alloc(unsigned n_bits);
fixed_bitset **fixed_bitset_vector_alloc(unsigned count, unsigned n_bits);

inline bool fixed_bitset_test(const fixed_bitset *b, unsigned bit) { return (b->elms[bit / 32] >> (bit % 32)) & 1; }
inline void fixed_bitset_set(fixed_bitset *b, unsigned bit) { b->elms[bit / 32] |= uint32_t(1) << (bit % 32); }
inline void fixed_bitset_reset(fixed_bitset *b, unsigned bit) { b->elms[bit / 32] &= ~(uint32_t(1) << (bit % 32)); }

void fixed_bitset_copy(fixed_bitset *dst, const fixed_bitset *src);
int fixed_bitset_equal(const fixed_bitset *a, const fixed_bitset *b);
void fixed_bitset_zero(fixed_bitset *b);
void fixed_bitset_ones(fixed_bitset *b);
void fixed_bitset_vector_zero(fixed_bitset **v, unsigned count);
void fixed_bitset_vector_ones(fixed_bitset **v, unsigned count);
void fixed_bitset_not(fixed_bitset *dst, const fixed_bitset *src);
void fixed_bitset_andnot(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b);
int fixed_bitset_and(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b);
int fixed_bitset_xor(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b);
int fixed_bitset_or(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b);
int fixed_bitset_or_and(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c);
int fixed_bitset_and_or(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c);
int fixed_bitset_or_andnot(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c);
int fixed_bitset_first_set_bit(const fixed_bitset *b);
int fixed_bitset_last_set_bit(const fixed_bitset *b);
void fixed_bitset_dump(FILE *stream, const fixed_bitset *b);
void fixed_bitset_debug(const fixed_bitset *b);
void fixed_bitset_vector_dump(FILE *stream, const char *title, const char *subtitle, fixed_bitset **v,
                              unsigned count);

// Over the neighbours of a block (vector members indexed by block index):
// the AND of the successors' members, the exit block skipped, all ones
// when none is left; of the predecessors', the entry block skipped; and
// the ORs, zero when none is left.
void fixed_bitset_intersect_succs(fixed_bitset *dst, fixed_bitset **v, cfg_block *block);
void fixed_bitset_intersect_preds(fixed_bitset *dst, fixed_bitset **v, cfg_block *block);
void fixed_bitset_union_succs(fixed_bitset *dst, fixed_bitset **v, cfg_block *block);
void fixed_bitset_union_preds(fixed_bitset *dst, fixed_bitset **v, cfg_block *block);

#endif
