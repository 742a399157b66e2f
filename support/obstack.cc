// Obstacks: stack-like allocation in chunks.
#include "support/obstack.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/xmalloc.h"

namespace {

constexpr size_t obstack_default_alignment =
    alignof(double) > alignof(void *) ? alignof(double) : alignof(void *);

char *align_up(char *p, size_t mask) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return p + (((a + mask) & ~static_cast<uintptr_t>(mask)) - a);
}

// Where the contents of a chunk begin: after its header, aligned.
char *chunk_contents(const obstack *ob, obstack_chunk *chunk) {
  return align_up(reinterpret_cast<char *>(chunk + 1), ob->alignment_mask);
}

bool chunk_holds(const obstack *ob, obstack_chunk *chunk, const void *p) {
  const char *q = static_cast<const char *>(p);
  return q >= chunk_contents(ob, chunk) && q <= chunk->limit;
}

obstack_chunk *allocate_chunk(obstack *ob, size_t size) {
  void *memory = ob->chunk_alloc(size);
  if (!memory) xmalloc_failed(size);
  obstack_chunk *chunk = static_cast<obstack_chunk *>(memory);
  chunk->limit = static_cast<char *>(memory) + size;
  chunk->prev = nullptr;
  return chunk;
}

void *default_chunk_alloc(size_t size) { return xmalloc(size); }

[[noreturn]] void obstack_misuse(const char *what) {
  std::fprintf(stderr, "obstack: %s\n", what);
  std::abort();
}

}  // namespace

void obstack_specify_allocation(obstack *ob, size_t chunk_size, size_t alignment,
                                void *(*chunk_alloc)(size_t), void (*chunk_free)(void *)) {
  if (alignment == 0) alignment = obstack_default_alignment;
  // Alignments are powers of two; round any other request up to one.
  size_t align = 1;
  while (align < alignment) align <<= 1;
  ob->alignment_mask = align - 1;
  ob->chunk_size = chunk_size ? chunk_size : obstack_default_chunk_size;
  ob->chunk_alloc = chunk_alloc;
  ob->chunk_free = chunk_free;

  size_t first = sizeof(obstack_chunk) + ob->alignment_mask;
  obstack_chunk *chunk = allocate_chunk(ob, ob->chunk_size > first ? ob->chunk_size : first);
  ob->chunk = chunk;
  ob->object_base = ob->next_free = chunk_contents(ob, chunk);
  ob->chunk_limit = chunk->limit;
  ob->maybe_empty_object = false;
}

void obstack_begin(obstack *ob, size_t chunk_size, size_t alignment) {
  obstack_specify_allocation(ob, chunk_size, alignment, default_chunk_alloc, std::free);
}

void obstack_init(obstack *ob) { obstack_begin(ob, 0, 0); }

void obstack_newchunk(obstack *ob, size_t length) {
  size_t object_size = obstack_object_size(ob);
  // Room for the object, the new bytes, the header and its alignment, and
  // an eighth more so that an object growing byte by byte moves rarely.
  size_t overhead = sizeof(obstack_chunk) + ob->alignment_mask + 100;
  if (length > SIZE_MAX - overhead - object_size || object_size > (SIZE_MAX - overhead) / 2)
    xmalloc_failed(SIZE_MAX);
  size_t size = object_size + length + (object_size >> 3) + overhead;
  if (size < ob->chunk_size) size = ob->chunk_size;

  obstack_chunk *old = ob->chunk;
  obstack_chunk *chunk = allocate_chunk(ob, size);
  chunk->prev = old;
  char *base = chunk_contents(ob, chunk);
  if (object_size) std::memcpy(base, ob->object_base, object_size);

  // The old chunk goes when the moving object was all it held (a finished
  // empty object may sit at its start: then it must stay).
  if (old && ob->object_base == chunk_contents(ob, old) && !ob->maybe_empty_object) {
    chunk->prev = old->prev;
    ob->chunk_free(old);
  }
  ob->chunk = chunk;
  ob->object_base = base;
  ob->next_free = base + object_size;
  ob->chunk_limit = chunk->limit;
  ob->maybe_empty_object = false;
}

void obstack_shrink(obstack *ob, size_t length) {
  size_t size = obstack_object_size(ob);
  ob->next_free -= length < size ? length : size;
}

void *obstack_finish(obstack *ob) {
  char *object = ob->object_base;
  if (ob->next_free == object) ob->maybe_empty_object = true;
  char *next = object ? align_up(ob->next_free, ob->alignment_mask) : nullptr;
  if (next > ob->chunk_limit) next = ob->chunk_limit;
  ob->object_base = ob->next_free = next;
  return object;
}

void obstack_free(obstack *ob, void *object) {
  obstack_chunk *chunk = ob->chunk;
  while (chunk && !(object && chunk_holds(ob, chunk, object))) {
    obstack_chunk *prev = chunk->prev;
    ob->chunk_free(chunk);
    chunk = prev;
    // The chunk now current may end with an empty object of its own.
    ob->maybe_empty_object = true;
  }
  ob->chunk = chunk;
  if (chunk) {
    ob->object_base = ob->next_free = static_cast<char *>(object);
    ob->chunk_limit = chunk->limit;
  } else {
    if (object) obstack_misuse("freeing an address that was never allocated");
    // Everything released: the obstack stays usable and takes a new chunk
    // at the next growth.
    ob->object_base = ob->next_free = ob->chunk_limit = nullptr;
    ob->maybe_empty_object = false;
  }
}

size_t obstack_memory_used(const obstack *ob) {
  size_t total = 0;
  for (obstack_chunk *chunk = ob->chunk; chunk; chunk = chunk->prev)
    total += chunk->limit - reinterpret_cast<char *>(chunk);
  return total;
}

size_t obstack_chunk_count(const obstack *ob) {
  size_t count = 0;
  for (obstack_chunk *chunk = ob->chunk; chunk; chunk = chunk->prev) ++count;
  return count;
}

bool obstack_in_current_chunk(const obstack *ob, const void *p) {
  return ob->chunk && chunk_holds(ob, ob->chunk, p);
}
