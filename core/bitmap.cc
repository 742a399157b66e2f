// Sparse bitmaps.
#include "core/bitmap.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "support/xmalloc.h"

// Chunks come from pages of bitmap_page_bytes, aligned to their size so
// that a chunk finds its page by its address; each page opens with a
// header the size of a chunk.
namespace {
constexpr size_t bitmap_page_bytes = 4096;
// With 8-byte pointers a chunk takes 32 bytes, so a page has 128 slots; the header uses slot 0 and
// 127 are left for chunks.
constexpr int chunks_per_page = int(bitmap_page_bytes / sizeof(bitmap_chunk)) - 1;
struct bitmap_page {
  bitmap_page *next;
  int free_count;  // used while bitmap_release_free_pages counts
};
// page_chunk skips exactly one chunk-sized slot, so a header that outgrew a chunk would overlap
// chunk 0.
static_assert(sizeof(bitmap_page) <= sizeof(bitmap_chunk));
bitmap_page *page_of(bitmap_chunk *chunk) {
  // Clearing the low 12 bits gives the page start: a chunk at 0x5040 belongs to the page at
  // 0x5000. This holds only because each page is allocated on a multiple of its own size.
  return reinterpret_cast<bitmap_page *>(reinterpret_cast<uintptr_t>(chunk) & ~uintptr_t(bitmap_page_bytes - 1));
}
bitmap_chunk *page_chunk(bitmap_page *page, int i) { return reinterpret_cast<bitmap_chunk *>(page) + 1 + i; }
}  // namespace

// Unused chunks of every bitmap, linked through next.
static bitmap_chunk *bitmap_free_list;
static bitmap_page *bitmap_pages;      // every page, the newest first
static int bitmap_page_unissued;       // chunks of the newest page never handed out

// Takes a recycled chunk first, then the next unissued one of the newest page, and only then a new
// page. The chunk comes back unlinked, with index 0 and no bits; the caller must set the index and
// at least one bit before leaving it in a bitmap.
static bitmap_chunk *bitmap_new_chunk() {
  bitmap_chunk *chunk = bitmap_free_list;
  if (chunk) {
    bitmap_free_list = chunk->next;
  } else {
    // One counter serves all pages, so a page may be added only when the newest one is fully
    // issued; otherwise its remaining chunks would be lost.
    if (bitmap_page_unissued == 0) {
      void *memory = std::aligned_alloc(bitmap_page_bytes, bitmap_page_bytes);
      if (!memory) xmalloc_failed(bitmap_page_bytes);
      bitmap_page *page = static_cast<bitmap_page *>(memory);
      page->next = bitmap_pages;
      page->free_count = 0;
      bitmap_pages = page;
      bitmap_page_unissued = chunks_per_page;
    }
    // The count runs down while the positions run up: with 127 unissued this is chunk 0, with 1
    // left it is chunk 126.
    chunk = page_chunk(bitmap_pages, chunks_per_page - bitmap_page_unissued--);
  }
  chunk->next = chunk->prev = nullptr;
  chunk->index = 0;
  chunk->bits[0] = chunk->bits[1] = 0;
  return chunk;
}

// Works in three passes: count the free chunks of each page, unlink those of wholly free pages
// from the free list, then free the pages. Pages are freed last because the free list's links are
// stored inside them.
void bitmap_release_free_pages() {
  // The newest page keeps its unissued chunks for the next requests.
  auto all_free = [](bitmap_page *page) { return page != bitmap_pages && page->free_count == chunks_per_page; };
  bool some_all_free = false;
  // The counts start at zero because the last pass of the previous call, or the page's creation,
  // left them so.
  for (bitmap_chunk *c = bitmap_free_list; c; c = c->next) {
    bitmap_page *page = page_of(c);
    if (++page->free_count == chunks_per_page && page != bitmap_pages) some_all_free = true;
  }
  // Without a page to give back the free list stays as it is.
  if (some_all_free) {
    bitmap_chunk **link = &bitmap_free_list;
    // After an unlink the link stays where it is, since it now leads to the following chunk, which
    // may have to go too.
    while (bitmap_chunk *c = *link) {
      if (all_free(page_of(c)))
        *link = c->next;
      else
        link = &c->next;
    }
  }
  for (bitmap_page **at = &bitmap_pages; bitmap_page *page = *at;) {
    if (all_free(page)) {
      *at = page->next;
      std::free(page);
    } else {
      // Surviving pages get their count cleared for the next call; a leftover count would make a
      // page still in use look wholly free.
      page->free_count = 0;
      at = &page->next;
    }
  }
}

// Overwrites the chunk's next link, so a caller walking a list must read that link first. The bits
// are left as they are; bitmap_new_chunk clears them.
static void bitmap_release_chunk(bitmap_chunk *chunk) {
  chunk->next = bitmap_free_list;
  bitmap_free_list = chunk;
}

// Puts a whole chain on the free list.
static void bitmap_release_chain(bitmap_chunk *chunk) {
  while (chunk) {
    bitmap_chunk *next = chunk->next;
    bitmap_release_chunk(chunk);
    chunk = next;
  }
}

// Drops whatever chunks the head had without recycling them, so a bitmap in use should go through
// bitmap_make_empty, unless its chunks are held elsewhere as in bitmap_operation.
bitmap bitmap_init_head(bitmap_head *head) {
  head->first = head->current = nullptr;
  head->index = 0;
  return head;
}

void bitmap_make_empty(bitmap b) {
  bitmap_release_chain(b->first);
  bitmap_init_head(b);
}

// Links `chunk` into the sorted list, walking from the cursor, and makes
// it the cursor.
static void bitmap_insert_chunk(bitmap b, bitmap_chunk *chunk) {
  // The cursor must be set whenever the list is not empty, and no chunk with the same index may be
  // present: the walks look for a gap, not for a match.
  bitmap_chunk *cursor = b->current;
  unsigned index = chunk->index;
  if (!b->first) {
    chunk->next = chunk->prev = nullptr;
    b->first = chunk;
  } else if (index < cursor->index) {
    while (cursor->prev && cursor->prev->index > index) cursor = cursor->prev;
    // chunk goes before cursor
    chunk->next = cursor;
    chunk->prev = cursor->prev;
    if (cursor->prev)
      cursor->prev->next = chunk;
    else
      b->first = chunk;
    cursor->prev = chunk;
  } else {
    while (cursor->next && cursor->next->index < index) cursor = cursor->next;
    // chunk goes after cursor
    chunk->prev = cursor;
    chunk->next = cursor->next;
    if (cursor->next) cursor->next->prev = chunk;
    cursor->next = chunk;
  }
  // Leaving the cursor on the new chunk makes a run of insertions in increasing order cheap, as
  // each one lands right after the last.
  b->current = chunk;
  b->index = index;
}

// The two must be distinct bitmaps, because the target is emptied before the source is read.
void bitmap_assign(bitmap to, bitmap from) {
  bitmap_make_empty(to);
  bitmap_chunk *tail = nullptr;
  for (bitmap_chunk *c = from->first; c; c = c->next) {
    bitmap_chunk *copy = bitmap_new_chunk();
    copy->index = c->index;
    copy->bits[0] = c->bits[0];
    copy->bits[1] = c->bits[1];
    copy->prev = tail;
    if (tail)
      tail->next = copy;
    else
      to->first = copy;
    tail = copy;
  }
  to->current = to->first;
  to->index = to->first ? to->first->index : 0;
}

void bitmap_copy(bitmap to, bitmap from) {
  if (to == from) return;
  // Chunks still to be overwritten; they stay linked to each other and to the copied part until
  // the end, so a reused chunk needs no relinking.
  bitmap_chunk *reuse = to->first, *tail = nullptr;
  for (bitmap_chunk *c = from->first; c; c = c->next) {
    bitmap_chunk *copy = reuse;
    if (copy) {
      reuse = reuse->next;
    } else {
      copy = bitmap_new_chunk();
      copy->prev = tail;
      if (tail)
        tail->next = copy;
      else
        to->first = copy;
    }
    copy->index = c->index;
    copy->bits[0] = c->bits[0];
    copy->bits[1] = c->bits[1];
    tail = copy;
  }
  // Cuts the copied part off from the leftover chunks before those are released. An empty source
  // leaves no tail, and then the whole old list is released.
  if (tail)
    tail->next = nullptr;
  else
    to->first = nullptr;
  bitmap_release_chain(reuse);
  to->current = to->first;
  to->index = to->first ? to->first->index : 0;
}

// Moves the cursor towards the chunk of bit n; returns that chunk, or null
// when the bitmap has none.
static bitmap_chunk *bitmap_find_chunk(bitmap b, unsigned n) {
  // Even a miss moves the cursor, to a chunk near the gap. With chunks 1, 4 and 9 and the cursor
  // on 9, bit 200 (index 3) moves it to chunk 1, from where bitmap_insert_chunk links the new
  // chunk at once.
  unsigned index = n / bitmap_chunk_bits;
  bitmap_chunk *c = b->current;
  if (!c) return nullptr;
  if (c->index != index) {
    if (index < c->index)
      while (c->prev && index < c->index) c = c->prev;
    else
      while (c->next && c->index < index) c = c->next;
    b->current = c;
    b->index = c->index;
  }
  return c->index == index ? c : nullptr;
}

void bitmap_add_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  uint32_t mask = uint32_t(1) << (bit % 32);
  // Bit 100 lies in chunk 1, word (100 / 32) & 1 = 1, at position 100 % 32 = 4.
  unsigned word = (bit / 32) & 1;
  if (bitmap_chunk *c = bitmap_find_chunk(b, bit)) {
    c->bits[word] |= mask;
    return;
  }
  bitmap_chunk *c = bitmap_new_chunk();
  c->index = bit / bitmap_chunk_bits;
  c->bits[word] = mask;
  bitmap_insert_chunk(b, c);
}

void bitmap_add_chunk_bits(bitmap b, unsigned index, uint64_t bits) {
  static_assert(bitmap_chunk_bits == 64);
  // Without this an empty mask would create an all-zero chunk, which bitmap_lowest_bit and others
  // rely on not meeting.
  if (!bits) return;
  bitmap_chunk *c = bitmap_find_chunk(b, index * bitmap_chunk_bits);
  if (!c) {
    c = bitmap_new_chunk();
    c->index = index;
    bitmap_insert_chunk(b, c);
  }
  c->bits[0] |= uint32_t(bits);
  c->bits[1] |= uint32_t(bits >> 32);
}

void bitmap_remove_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  bitmap_chunk *c = bitmap_find_chunk(b, bit);
  if (!c) return;
  c->bits[(bit / 32) & 1] &= ~(uint32_t(1) << (bit % 32));
  // A chunk that still has a member stays; one that has become zero must leave the list.
  if (c->bits[0] || c->bits[1]) return;

  if (c->prev)
    c->prev->next = c->next;
  else
    b->first = c->next;
  if (c->next) c->next->prev = c->prev;
  // Falls back to the previous chunk when the last one goes, so the cursor is null only when the
  // bitmap is empty.
  b->current = c->next ? c->next : c->prev;
  b->index = b->current ? b->current->index : 0;
  // Comes last because releasing the chunk overwrites the next link used above.
  bitmap_release_chunk(c);
}

// Not a pure read: the lookup may move the cursor, so the bitmap's head changes even though its
// set does not.
int bitmap_test_bit(bitmap b, int n) {
  unsigned bit = unsigned(n);
  bitmap_chunk *c = bitmap_find_chunk(b, bit);
  return c ? int((c->bits[(bit / 32) & 1] >> (bit % 32)) & 1) : 0;
}

// The lowest or highest set bit of a non-zero word, by halving.
static unsigned lowest_in_word(uint32_t word) {
  unsigned bit = 0;
  for (unsigned half = 16; half; half /= 2)
    if (!(word & ((uint32_t(1) << half) - 1))) {
      word >>= half;
      bit += half;
    }
  return bit;
}

// For 0x50 the step of 4 leaves 0x5 and the step of 2 leaves 0x1, giving bit 6.
static unsigned highest_in_word(uint32_t word) {
  unsigned bit = 0;
  for (unsigned half = 16; half; half /= 2)
    if (word >> half) {
      word >>= half;
      bit += half;
    }
  return bit;
}

int bitmap_lowest_bit(bitmap b) {
  bitmap_chunk *c = b->first;
  if (!c) return -1;
  // If word 0 is zero then word 1 must hold a member, because no chunk is all zero.
  unsigned word = c->bits[0] ? 0 : 1;
  return int(c->index * bitmap_chunk_bits + word * 32 + lowest_in_word(c->bits[word]));
}

int bitmap_highest_bit(bitmap b) {
  bitmap_chunk *c = b->first;
  if (!c) return -1;
  while (c->next) c = c->next;
  unsigned word = c->bits[1] ? 1 : 0;
  return int(c->index * bitmap_chunk_bits + word * 32 + highest_in_word(c->bits[word]));
}

// to = to OR from for two distinct bitmaps, the usual operation: the
// chunks of `from` that `to` lacks are linked in where they belong and the
// others are or-ed in place.  Neither list has an all-zero chunk, so the
// list is the one the general walk builds.
static int bitmap_ior_into(bitmap to, bitmap from) {
  bool changed = false;
  // prev trails c by one chunk, so a missing chunk can be linked between them without a search;
  // both lists are sorted, so one pass is enough.
  bitmap_chunk *prev = nullptr, *c = to->first;
  for (bitmap_chunk *y = from->first; y; y = y->next) {
    while (c && c->index < y->index) {
      prev = c;
      c = c->next;
    }
    if (c && c->index == y->index) {
      uint32_t r0 = c->bits[0] | y->bits[0], r1 = c->bits[1] | y->bits[1];
      if (r0 != c->bits[0] || r1 != c->bits[1]) {
        c->bits[0] = r0;
        c->bits[1] = r1;
        changed = true;
      }
      prev = c;
      c = c->next;
      continue;
    }
    // Skipped so that no all-zero chunk is copied into the target.
    if (!(y->bits[0] | y->bits[1])) continue;
    bitmap_chunk *chunk = bitmap_new_chunk();
    chunk->index = y->index;
    chunk->bits[0] = y->bits[0];
    chunk->bits[1] = y->bits[1];
    chunk->prev = prev;
    chunk->next = c;
    if (prev)
      prev->next = chunk;
    else
      to->first = chunk;
    if (c) c->prev = chunk;
    prev = chunk;
    changed = true;
  }
  to->current = prev ? prev : to->first;
  to->index = to->current ? to->current->index : 0;
  return changed;
}

// Merges the two sorted lists by chunk index, reading a missing chunk as zero. For {3, 70} AND
// {70}, chunk 0 gives zero and is dropped, and chunk 1 keeps bit 6, so {70} remains.
int bitmap_operation(bitmap to, bitmap a, bitmap b, int op) {
  if (op < bitmap_op_and || op > bitmap_op_ior_not)
    report_internal_abort("bitmap.c", 617, "bitmap_operation");
  if (op == bitmap_op_ior && to == a && to != b) return bitmap_ior_into(to, b);

  // The chunks of `to` are reused where their index comes again.  When
  // `to` is `a` or `b` this is also the list being read, so each chunk is
  // read before it can be reused.
  bitmap_chunk *reuse = to->first;
  bitmap_chunk *a_chunk = a->first, *b_chunk = b->first;
  // The head is cleared only after the list starts are saved, since the target may also be an
  // operand. Its old chunks are now reachable only through the saved pointers.
  bitmap_init_head(to);
  bool changed = false;

  while (a_chunk || b_chunk) {
    unsigned index;
    if (a_chunk && (!b_chunk || a_chunk->index <= b_chunk->index))
      index = a_chunk->index;
    else
      index = b_chunk->index;
    uint32_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    if (a_chunk && a_chunk->index == index) {
      a0 = a_chunk->bits[0];
      a1 = a_chunk->bits[1];
      a_chunk = a_chunk->next;
    }
    if (b_chunk && b_chunk->index == index) {
      b0 = b_chunk->bits[0];
      b1 = b_chunk->bits[1];
      b_chunk = b_chunk->next;
    }

    // Old target chunks below this index match nothing in either operand, so their members vanish
    // and the target has changed.
    while (reuse && reuse->index < index) {
      bitmap_chunk *next = reuse->next;
      bitmap_release_chunk(reuse);
      reuse = next;
      changed = true;
    }
    bitmap_chunk *target;
    uint32_t old0 = 0, old1 = 0;
    if (reuse && reuse->index == index) {
      target = reuse;
      reuse = reuse->next;
      old0 = target->bits[0];
      old1 = target->bits[1];
    } else {
      target = bitmap_new_chunk();
    }

    uint32_t r0, r1;
    switch (op) {
    case bitmap_op_and: r0 = a0 & b0, r1 = a1 & b1; break;
    case bitmap_op_and_not: r0 = a0 & ~b0, r1 = a1 & ~b1; break;
    case bitmap_op_ior: r0 = a0 | b0, r1 = a1 | b1; break;
    case bitmap_op_xor: r0 = a0 ^ b0, r1 = a1 ^ b1; break;
    // The complement covers only chunks that one of the operands has; an index absent from both is
    // never visited and adds nothing.
    default: r0 = a0 | ~b0, r1 = a1 | ~b1; break;
    }
    // A new chunk compares against zero, so an empty result there is not counted as a change.
    if (r0 != old0 || r1 != old1) changed = true;

    if (r0 | r1) {
      target->index = index;
      target->bits[0] = r0;
      target->bits[1] = r1;
      // Indexes arrive in increasing order and the cursor is on the last insertion, so this
      // appends. It rewrites the chunk's links, which is why the operand and reuse pointers were
      // advanced beforehand.
      bitmap_insert_chunk(to, target);
    } else {
      bitmap_release_chunk(target);
    }
  }

  if (reuse) changed = true;
  bitmap_release_chain(reuse);
  return changed;
}

// The predicates below walk the chunk lists side by side and build
// nothing.  A chunk missing from a list reads as zero, so they answer for
// the sets whether or not some list holds an all-zero chunk.

bool bitmap_same_p(bitmap a, bitmap b) {
  bitmap_chunk *x = a->first, *y = b->first;
  while (x || y) {
    if (x && y && x->index == y->index) {
      if (x->bits[0] != y->bits[0] || x->bits[1] != y->bits[1]) return false;
      x = x->next;
      y = y->next;
    } else if (x && (!y || x->index < y->index)) {
      if (x->bits[0] | x->bits[1]) return false;
      x = x->next;
    } else {
      if (y->bits[0] | y->bits[1]) return false;
      y = y->next;
    }
  }
  return true;
}

bool bitmap_intersect_p(bitmap a, bitmap b) {
  bitmap_chunk *x = a->first, *y = b->first;
  while (x && y) {
    if (x->index < y->index) {
      x = x->next;
    } else if (y->index < x->index) {
      y = y->next;
    } else {
      // Bitwise OR joins the two word tests, so a common member in either half is enough.
      if ((x->bits[0] & y->bits[0]) | (x->bits[1] & y->bits[1])) return true;
      x = x->next;
      y = y->next;
    }
  }
  return false;
}

bool bitmap_and_not_any_p(bitmap a, bitmap b) {
  // y never moves back: the chunks of a come in increasing order, so those of b already passed
  // cannot match later ones.
  bitmap_chunk *y = b->first;
  for (bitmap_chunk *x = a->first; x; x = x->next) {
    while (y && y->index < x->index) y = y->next;
    uint32_t b0 = 0, b1 = 0;
    if (y && y->index == x->index) b0 = y->bits[0], b1 = y->bits[1];
    if ((x->bits[0] & ~b0) | (x->bits[1] & ~b1)) return true;
  }
  return false;
}

bool bitmap_xor_and_any_p(bitmap a, bitmap b, bitmap c) {
  bitmap_chunk *x = a->first, *y = b->first, *z = c->first;
  while (x || y) {
    unsigned index;
    if (x && (!y || x->index <= y->index))
      index = x->index;
    else
      index = y->index;
    uint32_t d0 = 0, d1 = 0;
    if (x && x->index == index) {
      d0 = x->bits[0], d1 = x->bits[1];
      x = x->next;
    }
    if (y && y->index == index) {
      d0 ^= y->bits[0], d1 ^= y->bits[1];
      y = y->next;
    }
    // Where the first two sets agree there is nothing to look for, so the third list is not
    // advanced.
    if (!(d0 | d1)) continue;
    while (z && z->index < index) z = z->next;
    if (z && z->index == index && ((d0 & z->bits[0]) | (d1 & z->bits[1]))) return true;
  }
  return false;
}

int bitmap_or_of_difference(bitmap to, bitmap a, bitmap b, bitmap c) {
  // Computing the difference apart, before the target is written, lets the target be any of the
  // three operands.
  bitmap_head difference;
  bitmap_init_head(&difference);
  bitmap_operation(&difference, b, c, bitmap_op_and_not);
  int changed = bitmap_operation(to, a, &difference, bitmap_op_ior);
  // The head is a local, so its chunks must go back to the free list here or they would be lost.
  bitmap_make_empty(&difference);
  return changed;
}

int bitmap_or_and_not(bitmap to, bitmap a, bitmap b) {
  return bitmap_or_of_difference(to, to, a, b);
}

void bitmap_print_members(FILE *stream, bitmap b, const char *prefix, const char *suffix) {
  const char *separator = "";
  fputs(prefix, stream);
  bitmap_for_each_bit(b, [&](int n) {
    fprintf(stream, "%s%d", separator, n);
    separator = ", ";
  });
  fputs(suffix, stream);
}

void bitmap_dump_to_stream(FILE *stream, bitmap b) {
  fprintf(stream, "\nfirst = %p current = %p indx = %u\n", static_cast<void *>(b->first),
          static_cast<void *>(b->current), b->index);
  for (bitmap_chunk *c = b->first; c; c = c->next) {
    fprintf(stream, "\t%p next = %p prev = %p indx = %u\n\t\tbits = {", static_cast<void *>(c),
            static_cast<void *>(c->next), static_cast<void *>(c->prev), c->index);
    int column = 26;
    for (unsigned i = 0; i < bitmap_chunk_bits; i++) {
      if (!((c->bits[i / 32] >> (i % 32)) & 1)) continue;
      if (column > 70) {
        fputs("\n\t\t\t", stream);
        column = 24;
      }
      fprintf(stream, " %u", c->index * bitmap_chunk_bits + i);
      // The width is an estimate of four columns per member whatever its digits, which breaks the
      // line after twelve members.
      column += 4;
    }
    fputs(" }\n", stream);
  }
}

void bitmap_dump(bitmap b) {
  bitmap_dump_to_stream(stderr, b);
}
