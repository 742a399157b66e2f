// Checked allocation and string building.
#include "support/xmalloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Wraps the C allocator so that callers need no null check: each result passes through one
// function that adds its size to a running total, or reports exhaustion and exits. The string
// builders measure first, then allocate once and fill the block. The program name and the total
// are plain globals, updated without locking.
const char *xmalloc_program_name = "compiler";

// Bytes handed out so far by these routines, for the out-of-memory report.
size_t xmalloc_total_allocated = 0;

// The total never goes down, and a resize counts its whole new size: 64 bytes grown to 128 count
// as 192.
void *note_allocation(void *p, size_t size) {
  if (!p) xmalloc_failed(size);
  xmalloc_total_allocated += size;
  return p;
}

}  // namespace

// Only the pointer is kept, so the text must outlive later reports.
void xmalloc_set_program_name(const char *name) { xmalloc_program_name = name; }

void xmalloc_failed(size_t size) {
  std::fprintf(stderr, "%s: out of memory allocating %zu bytes after a total of %zu bytes\n",
               xmalloc_program_name, size, xmalloc_total_allocated);
  std::exit(1);
}

void *xmalloc(size_t size) {
  // malloc may return null for zero bytes, which would look like exhaustion.
  if (size == 0) size = 1;
  return note_allocation(std::malloc(size), size);
}

void *xcalloc(size_t count, size_t size) {
  if (count == 0 || size == 0) count = size = 1;
  // The product is tested by division, before it can wrap; size is non-zero by now.
  if (count > SIZE_MAX / size) xmalloc_failed(SIZE_MAX);
  return note_allocation(std::calloc(count, size), count * size);
}

void *xrealloc(void *old, size_t size) {
  if (size == 0) size = 1;
  return note_allocation(old ? std::realloc(old, size) : std::malloc(size), size);
}

char *xstrdup(const char *text) {
  size_t length = std::strlen(text);
  return static_cast<char *>(std::memcpy(xmalloc(length + 1), text, length + 1));
}

char *xstrndup(const char *text, size_t length) {
  // The search stops at `length`, so the text needs no NUL within that range.
  const void *nul = std::memchr(text, 0, length);
  if (nul) length = static_cast<const char *>(nul) - text;
  char *copy = static_cast<char *>(xmalloc(length + 1));
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

// copy_size must not exceed alloc_size.
void *xmemdup(const void *data, size_t copy_size, size_t alloc_size) {
  void *copy = xcalloc(1, alloc_size);
  if (copy_size) std::memcpy(copy, data, copy_size);
  return copy;
}

// The list must end with a null pointer; a null `first` gives an empty string.
char *concat(const char *first, ...) {
  size_t length = 0;
  va_list args;
  va_start(args, first);
  for (const char *s = first; s; s = va_arg(args, const char *)) length += std::strlen(s);
  va_end(args);

  char *result = static_cast<char *>(xmalloc(length + 1));
  char *end = result;
  va_start(args, first);
  for (const char *s = first; s; s = va_arg(args, const char *)) {
    size_t n = std::strlen(s);
    std::memcpy(end, s, n);
    end += n;
  }
  va_end(args);
  *end = 0;
  return result;
}

char *xvasprintf(const char *format, va_list args) {
  va_list again;
  // The measuring call uses up `args`, so the second one needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  if (length < 0) {
    // Only an invalid format or conversion gets here; give an empty string
    // rather than text that was never formatted.
    va_end(again);
    return xstrdup("");
  }
  char *result = static_cast<char *>(xmalloc(static_cast<size_t>(length) + 1));
  std::vsnprintf(result, static_cast<size_t>(length) + 1, format, again);
  va_end(again);
  return result;
}

char *xasprintf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  char *result = xvasprintf(format, args);
  va_end(args);
  return result;
}
