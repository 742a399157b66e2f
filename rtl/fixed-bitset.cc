// Dense bit vectors: word loops without allocation, most reporting whether
// the destination changed.
#include "rtl/fixed-bitset.h"

#include <cstring>

#include "rtl/cfg.h"
#include "support/xmalloc.h"

// Implements fixed-size bit sets stored as arrays of 32-bit words, in which set operations are
// plain loops over whole words. Allocation clears the words and fills in the header, whose word
// count then drives the loops. Two-operand and three-operand results mostly go through one
// template that also tells the caller whether the destination changed, as iterative solvers need.
// The destination's size governs these loops, so operands must have at least as many words. Bits
// past the size in the last word are kept zero by masking wherever an operation would set them.
// The closing functions merge the sets of a block's neighbours in the flow graph.
static unsigned words_for(unsigned n_bits) { return (n_bits + 31) / 32; }
// The words follow the header directly, so the size is the header plus whole words: 70 bits need 3
// words, 12 bytes beyond the header.
static size_t bitset_bytes(unsigned n_bits) { return sizeof(fixed_bitset) + size_t(words_for(n_bits)) * sizeof(uint32_t); }

static void init_bitset(fixed_bitset *b, unsigned n_bits) {
  b->n_bits = n_bits;
  b->size = words_for(n_bits);
  b->bytes = b->size * 4;
}

fixed_bitset *fixed_bitset_alloc(unsigned n_bits) {
  fixed_bitset *b = static_cast<fixed_bitset *>(xcalloc(1, bitset_bytes(n_bits)));
  init_bitset(b, n_bits);
  return b;
}

// Pointers and bitsets share one block, so a single free of the returned pointer releases
// everything and a member must not be freed on its own.
fixed_bitset **fixed_bitset_vector_alloc(unsigned count, unsigned n_bits) {
  size_t align = alignof(fixed_bitset);
  // Rounding both the stride and the pointer area up to the header's alignment keeps each bitset
  // in the block aligned.
  size_t one = (bitset_bytes(n_bits) + align - 1) / align * align;
  size_t head = (count * sizeof(fixed_bitset *) + align - 1) / align * align;
  char *block = static_cast<char *>(xcalloc(1, head + count * one));
  fixed_bitset **v = reinterpret_cast<fixed_bitset **>(block);
  for (unsigned i = 0; i < count; i++) {
    v[i] = reinterpret_cast<fixed_bitset *>(block + head + i * one);
    init_bitset(v[i], n_bits);
  }
  return v;
}

// The bits of the last word that lie within the size.
static uint32_t last_word_mask(const fixed_bitset *b) {
  // With 70 bits, rest is 6 and the mask 0x3f. A multiple of 32 fills its last word, where the
  // shift formula would wrongly give an empty mask.
  unsigned rest = b->n_bits % 32;
  return rest ? (uint32_t(1) << rest) - 1 : ~uint32_t(0);
}

void fixed_bitset_copy(fixed_bitset *dst, const fixed_bitset *src) {
  std::memcpy(dst->elms, src->elms, dst->size * sizeof(uint32_t));
}

int fixed_bitset_equal(const fixed_bitset *a, const fixed_bitset *b) {
  // Whole words are compared, unused tail bits included, so equal members compare equal only while
  // both tails match. Only the size of a is consulted.
  return std::memcmp(a->elms, b->elms, a->size * sizeof(uint32_t)) == 0;
}

void fixed_bitset_zero(fixed_bitset *b) { std::memset(b->elms, 0, b->size * sizeof(uint32_t)); }

void fixed_bitset_ones(fixed_bitset *b) {
  std::memset(b->elms, 0xff, b->size * sizeof(uint32_t));
  // An empty set has no last word, hence the test before indexing size - 1.
  if (b->size) b->elms[b->size - 1] &= last_word_mask(b);
}

void fixed_bitset_vector_zero(fixed_bitset **v, unsigned count) {
  for (unsigned i = 0; i < count; i++) fixed_bitset_zero(v[i]);
}

void fixed_bitset_vector_ones(fixed_bitset **v, unsigned count) {
  for (unsigned i = 0; i < count; i++) fixed_bitset_ones(v[i]);
}

void fixed_bitset_not(fixed_bitset *dst, const fixed_bitset *src) {
  for (unsigned i = 0; i < dst->size; i++) dst->elms[i] = ~src->elms[i];
  // Complementing turns the zero tail into ones, which would upset whole-word comparison.
  if (dst->size) dst->elms[dst->size - 1] &= last_word_mask(dst);
}

void fixed_bitset_andnot(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b) {
  for (unsigned i = 0; i < dst->size; i++) dst->elms[i] = a->elms[i] & ~b->elms[i];
}

// Stores word(i) into each destination word and gathers the differing bits by XOR, returning 1 if
// any bit changed. Each value is computed before its own word is written and depends on that index
// alone, so the destination may also be an operand.
template <class F>
static int combine(fixed_bitset *dst, F word) {
  uint32_t changed = 0;
  for (unsigned i = 0; i < dst->size; i++) {
    uint32_t value = word(i);
    changed |= dst->elms[i] ^ value;
    dst->elms[i] = value;
  }
  return changed != 0;
}

int fixed_bitset_and(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b) {
  return combine(dst, [=](unsigned i) { return a->elms[i] & b->elms[i]; });
}

int fixed_bitset_xor(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b) {
  return combine(dst, [=](unsigned i) { return a->elms[i] ^ b->elms[i]; });
}

int fixed_bitset_or(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b) {
  return combine(dst, [=](unsigned i) { return a->elms[i] | b->elms[i]; });
}

int fixed_bitset_or_and(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c) {
  return combine(dst, [=](unsigned i) { return a->elms[i] | (b->elms[i] & c->elms[i]); });
}

int fixed_bitset_and_or(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c) {
  return combine(dst, [=](unsigned i) { return a->elms[i] & (b->elms[i] | c->elms[i]); });
}

int fixed_bitset_or_andnot(fixed_bitset *dst, const fixed_bitset *a, const fixed_bitset *b, const fixed_bitset *c) {
  return combine(dst, [=](unsigned i) { return a->elms[i] | (b->elms[i] & ~c->elms[i]); });
}

// Bits at or beyond the size are not members, whatever the last word holds.
int fixed_bitset_first_set_bit(const fixed_bitset *b) {
  for (unsigned i = 0; i < b->size; i++) {
    uint32_t w = b->elms[i];
    if (i == b->size - 1) w &= last_word_mask(b);
    // The zero test matters because __builtin_ctz is undefined for 0. Word 2 with lowest bit 3
    // gives 67.
    if (w) return int(i * 32 + unsigned(__builtin_ctz(w)));
  }
  return -1;
}

int fixed_bitset_last_set_bit(const fixed_bitset *b) {
  // The decrement inside the test lets the unsigned index reach 0 without wrapping, and skips the
  // loop for an empty set.
  for (unsigned i = b->size; i-- > 0;) {
    uint32_t w = b->elms[i];
    if (i == b->size - 1) w &= last_word_mask(b);
    // For word 2 holding 0x28, clz is 26, so the result is 64 + 31 - 26 = 69.
    if (w) return int(i * 32 + 31 - unsigned(__builtin_clz(w)));
  }
  return -1;
}

void fixed_bitset_dump(FILE *stream, const fixed_bitset *b) {
  std::fputs("  ", stream);
  for (unsigned i = 0; i < b->n_bits; i++) {
    if (i != 0 && i % 10 == 0) std::fputc(' ', stream);
    std::fprintf(stream, "%d", fixed_bitset_test(b, i) ? 1 : 0);
  }
  std::fputc('\n', stream);
}

void fixed_bitset_debug(const fixed_bitset *b) {
  int column = std::fprintf(stderr, "n_bits = %d, set = {", int(b->n_bits));
  for (unsigned i = 0; i < b->n_bits; i++) {
    if (!fixed_bitset_test(b, i)) continue;
    // The width is tested before printing, so a line may run slightly past 70 columns but no
    // number is split.
    if (column > 70) {
      std::fputc('\n', stderr);
      column = 0;
    }
    column += std::fprintf(stderr, "%d ", int(i));
  }
  std::fputs("}\n", stderr);
}

void fixed_bitset_vector_dump(FILE *stream, const char *title, const char *subtitle, fixed_bitset **v,
                              unsigned count) {
  std::fprintf(stream, "%s\n", title);
  for (unsigned i = 0; i < count; i++) {
    std::fprintf(stream, "%s %d\n", subtitle, int(i));
    fixed_bitset_dump(stream, v[i]);
  }
  std::fputc('\n', stream);
}

// ---------------------------------------------------------------------
// Combinations over the neighbours of a block: the members of the vector
// indexed by the neighbours' block indexes; the first contributing
// neighbour is copied, the others combined.

// With no neighbour: all ones for AND, zero for OR.
template <bool successors>
static void combine_neighbours(fixed_bitset *dst, fixed_bitset **v, cfg_block *block, bool union_of) {
  cfg_edge *e = successors ? block->succ : block->pred;
  auto next = [](cfg_edge *edge) { return successors ? edge->succ_next : edge->pred_next; };
  auto skipped = [](cfg_edge *edge) { return successors ? edge->dest == exit_block : edge->src == entry_block; };
  auto other = [](cfg_edge *edge) { return successors ? edge->dest : edge->src; };
  while (e && skipped(e)) e = next(e);
  if (!e) {
    if (union_of)
      fixed_bitset_zero(dst);
    else
      fixed_bitset_ones(dst);
    return;
  }
  // The destination is overwritten before later neighbours are read, so it must not be the vector
  // member of one of those.
  fixed_bitset_copy(dst, v[other(e)->index]);
  for (e = next(e); e; e = next(e)) {
    if (skipped(e)) continue;
    const fixed_bitset *b = v[other(e)->index];
    // Parallel edges to one block do no harm, since repeating an AND or OR with the same set
    // changes nothing.
    for (unsigned i = 0; i < dst->size; i++) dst->elms[i] = union_of ? dst->elms[i] | b->elms[i] : dst->elms[i] & b->elms[i];
  }
}

// With successors 3, 5 and the exit block, the result is v[3] & v[5]: the exit edge does not force
// it empty.
void fixed_bitset_intersect_succs(fixed_bitset *dst, fixed_bitset **v, cfg_block *block) {
  combine_neighbours<true>(dst, v, block, false);
}
void fixed_bitset_intersect_preds(fixed_bitset *dst, fixed_bitset **v, cfg_block *block) {
  combine_neighbours<false>(dst, v, block, false);
}
void fixed_bitset_union_succs(fixed_bitset *dst, fixed_bitset **v, cfg_block *block) {
  combine_neighbours<true>(dst, v, block, true);
}
void fixed_bitset_union_preds(fixed_bitset *dst, fixed_bitset **v, cfg_block *block) {
  combine_neighbours<false>(dst, v, block, true);
}
