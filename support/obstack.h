// Obstacks: stack-like allocation in chunks.
//
// An object is grown at the top of the current chunk (obstack_grow and
// friends) and finished with obstack_finish, which returns its address and
// starts the next object after it, aligned.  obstack_free (ob, p) releases p
// and everything allocated after it; obstack_free (ob, nullptr) releases
// everything.  A growing object that outgrows its chunk moves to a new
// chunk, so addresses of the growing object are valid only until the next
// growth.
#ifndef QUELM_SUPPORT_OBSTACK_H
#define QUELM_SUPPORT_OBSTACK_H

#include <cstddef>
#include <cstring>

struct obstack_chunk {
  char *limit;            // one past the end of this chunk
  obstack_chunk *prev;    // the previous chunk, or null
  // contents follow
};

struct obstack {
  size_t chunk_size;              // preferred size of a new chunk
  obstack_chunk *chunk;           // current chunk
  char *object_base;              // start of the growing object
  char *next_free;                // where the next byte goes
  char *chunk_limit;              // end of the current chunk
  size_t alignment_mask;          // objects start at multiples of mask + 1
  void *(*chunk_alloc)(size_t);   // allocation of chunks
  void (*chunk_free)(void *);     // release of chunks
  bool maybe_empty_object;        // a zero-sized object may sit at a chunk start
};

// Default chunk size (4064 bytes, so a chunk with its header fits a page
// of the system allocator) and default alignment (that of a double or a
// pointer, whichever is larger).
constexpr size_t obstack_default_chunk_size = 4064;

// Starts an obstack.  A chunk size of 0 means the default; an alignment of
// 0 means the default.  Allocation failures end the program (xmalloc).
void obstack_begin(obstack *ob, size_t chunk_size, size_t alignment = 0);
void obstack_specify_allocation(obstack *ob, size_t chunk_size, size_t alignment,
                                void *(*chunk_alloc)(size_t), void (*chunk_free)(void *));
void obstack_init(obstack *ob);  // default chunk size and alignment

// Makes room for at least `length` more bytes of the growing object.
void obstack_newchunk(obstack *ob, size_t length);

inline size_t obstack_object_size(const obstack *ob) { return ob->next_free - ob->object_base; }
inline size_t obstack_room(const obstack *ob) { return ob->chunk_limit - ob->next_free; }
inline void *obstack_base(const obstack *ob) { return ob->object_base; }
inline void *obstack_next_free(const obstack *ob) { return ob->next_free; }
inline size_t obstack_alignment_mask(const obstack *ob) { return ob->alignment_mask; }
inline size_t obstack_chunk_size(const obstack *ob) { return ob->chunk_size; }

inline void obstack_make_room(obstack *ob, size_t length) {
  if (obstack_room(ob) < length) obstack_newchunk(ob, length);
}
inline void obstack_grow(obstack *ob, const void *data, size_t length) {
  obstack_make_room(ob, length);
  if (length) std::memcpy(ob->next_free, data, length);
  ob->next_free += length;
}
// Grows by `length` bytes and a NUL.
inline void obstack_grow0(obstack *ob, const void *data, size_t length) {
  obstack_make_room(ob, length + 1);
  if (length) std::memcpy(ob->next_free, data, length);
  ob->next_free += length;
  *ob->next_free++ = 0;
}
inline void obstack_1grow(obstack *ob, char c) {
  obstack_make_room(ob, 1);
  *ob->next_free++ = c;
}
inline void obstack_ptr_grow(obstack *ob, const void *p) { obstack_grow(ob, &p, sizeof p); }
inline void obstack_int_grow(obstack *ob, int i) { obstack_grow(ob, &i, sizeof i); }
// Grows by `length` uninitialised bytes.
inline void obstack_blank(obstack *ob, size_t length) {
  obstack_make_room(ob, length);
  ob->next_free += length;
}
// Shrinks the growing object by `length` bytes (at most its size).
void obstack_shrink(obstack *ob, size_t length);

// Ends the growing object and returns its address.
void *obstack_finish(obstack *ob);

inline void *obstack_alloc(obstack *ob, size_t length) {
  obstack_blank(ob, length);
  return obstack_finish(ob);
}
inline void *obstack_copy(obstack *ob, const void *data, size_t length) {
  obstack_grow(ob, data, length);
  return obstack_finish(ob);
}
inline void *obstack_copy0(obstack *ob, const void *data, size_t length) {
  obstack_grow0(ob, data, length);
  return obstack_finish(ob);
}

// Releases `object` and everything allocated after it; null releases all
// (the obstack stays usable and takes a new chunk when it next grows).  A
// mark for a later release is obstack_alloc (ob, 0) or the base of the
// growing object.  Freeing an address that the obstack never gave out ends
// the program.
void obstack_free(obstack *ob, void *object);

// Total bytes of the chunks in use, and their number (for statistics).
size_t obstack_memory_used(const obstack *ob);
size_t obstack_chunk_count(const obstack *ob);

// True when `p` lies in the current chunk.
bool obstack_in_current_chunk(const obstack *ob, const void *p);

#endif
