// Sparse bitmaps: sets of non-negative integers (register numbers above
// all) kept as a sorted, doubly linked list of 64-bit chunks, with a
// cursor that makes neighbouring accesses cheap.  No chunk of a bitmap is
// all zero once an operation has finished.  Chunks are recycled through
// one free list shared by all bitmaps; the pages whose chunks are all on
// it go back to the system when a pass that made many asks for it.
#ifndef QUELM_CORE_BITMAP_H
#define QUELM_CORE_BITMAP_H

#include <cstdint>
#include <cstdio>

constexpr unsigned bitmap_chunk_bits = 64;

struct bitmap_chunk {
  bitmap_chunk *next;
  bitmap_chunk *prev;
  unsigned index;       // covers bits index * 64 .. index * 64 + 63
  uint32_t bits[2];     // word 0: bits 0-31 of the chunk, word 1: bits 32-63
};

struct bitmap_head {
  bitmap_chunk *first;
  bitmap_chunk *current;  // the cursor
  unsigned index;         // index of the cursor's chunk
};
using bitmap = bitmap_head *;

// The operations of bitmap_operation.
enum bitmap_op {
  bitmap_op_and = 0,      // a AND b
  bitmap_op_and_not = 1,  // a AND NOT b
  bitmap_op_ior = 2,      // a OR b
  bitmap_op_xor = 3,      // a XOR b
  bitmap_op_ior_not = 4,  // a OR NOT b
};

// Makes `head` an empty bitmap (nothing is freed) and returns it.
bitmap bitmap_init_head(bitmap_head *head);
// Puts every chunk on the free list and empties the bitmap.
void bitmap_make_empty(bitmap b);
// Gives back to the system every page of chunks that holds only free
// chunks (the free list keeps its order otherwise).
void bitmap_release_free_pages();
// Makes `to` a copy of `from`.
void bitmap_assign(bitmap to, bitmap from);
// The same, writing over the chunks that `to` has before taking more from
// the free list (a bitmap copied onto itself stays as it is).
void bitmap_copy(bitmap to, bitmap from);

void bitmap_add_bit(bitmap b, int n);
// Adds the members index * 64 + i for each bit i of `bits`: the same set
// and chunks as adding them one by one.
void bitmap_add_chunk_bits(bitmap b, unsigned index, uint64_t bits);
void bitmap_remove_bit(bitmap b, int n);
int bitmap_test_bit(bitmap b, int n);  // 0 or 1

// bitmap_test_bit and bitmap_add_bit done inline when the cursor's chunk
// is the chunk of n, the usual case of neighbouring accesses, and by the
// calls otherwise: the same results and the same cursor.
inline int bitmap_quick_test_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  bitmap_chunk *c = b->current;
  if (c && c->index == bit / bitmap_chunk_bits) return int((c->bits[(bit / 32) & 1] >> (bit % 32)) & 1);
  return bitmap_test_bit(b, n);
}
inline void bitmap_quick_add_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  bitmap_chunk *c = b->current;
  if (c && c->index == bit / bitmap_chunk_bits) {
    c->bits[(bit / 32) & 1] |= uint32_t(1) << (bit % 32);
    return;
  }
  bitmap_add_bit(b, n);
}
// bitmap_remove_bit done inline when the cursor's chunk is the chunk of n
// and keeps another member: the same set, chunks and cursor.
inline void bitmap_quick_remove_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  bitmap_chunk *c = b->current;
  if (c && c->index == bit / bitmap_chunk_bits) {
    unsigned w = (bit / 32) & 1;
    uint32_t word = c->bits[w] & ~(uint32_t(1) << (bit % 32));
    if (word || c->bits[w ^ 1]) {
      c->bits[w] = word;
      return;
    }
  }
  bitmap_remove_bit(b, n);
}
// The first or last member, -1 when empty.
int bitmap_lowest_bit(bitmap b);
int bitmap_highest_bit(bitmap b);

// to = a OP b (see bitmap_op); `to` may be `a` or `b`.  Returns 1 when
// `to` changed.  Any other operation is an internal error.
int bitmap_operation(bitmap to, bitmap a, bitmap b, int op);
// Whether the two sets are equal.
bool bitmap_same_p(bitmap a, bitmap b);
// Whether a AND b has a member.
bool bitmap_intersect_p(bitmap a, bitmap b);
// Whether a AND NOT b has a member.
bool bitmap_and_not_any_p(bitmap a, bitmap b);
// Whether (a XOR b) AND c has a member.
bool bitmap_xor_and_any_p(bitmap a, bitmap b, bitmap c);
// to = to OR (a AND NOT b); returns whether `to` changed.
int bitmap_or_and_not(bitmap to, bitmap a, bitmap b);
// to = a OR (b AND NOT c); returns whether `to` changed.
int bitmap_or_of_difference(bitmap to, bitmap a, bitmap b, bitmap c);

// Writes prefix, the members separated by ", ", then suffix.
void bitmap_print_members(FILE *stream, bitmap b, const char *prefix, const char *suffix);
// The chunk list with addresses, for debugging; bitmap_dump writes to
// the error stream.
void bitmap_dump_to_stream(FILE *stream, bitmap b);
void bitmap_dump(bitmap b);

// Calls fn (n) for every member n in increasing order.  fn must not
// change the bitmap.
template <typename Fn>
inline void bitmap_for_each_bit(bitmap b, Fn fn) {
  for (bitmap_chunk *c = b->first; c; c = c->next)
    for (unsigned w = 0; w < 2; w++)
      for (uint32_t word = c->bits[w]; word; word &= word - 1)
        fn(int(c->index * bitmap_chunk_bits + w * 32 + unsigned(__builtin_ctz(word))));
}

#endif
