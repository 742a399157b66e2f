// Checked allocation and string building.
//
// Every routine here either succeeds or ends the program: on exhaustion it
// prints "<program>: out of memory allocating <n> bytes after a total of
// <m> bytes" to the error stream and exits with status 1.
#ifndef QUELM_SUPPORT_XMALLOC_H
#define QUELM_SUPPORT_XMALLOC_H

#include <cstdarg>
#include <cstddef>

// Name used in the out-of-memory message (default "compiler").
void xmalloc_set_program_name(const char *name);
[[noreturn]] void xmalloc_failed(size_t size);

void *xmalloc(size_t size);
void *xcalloc(size_t count, size_t size);
void *xrealloc(void *old, size_t size);
char *xstrdup(const char *text);
char *xstrndup(const char *text, size_t length);  // copies at most length bytes, adds a NUL
void *xmemdup(const void *data, size_t copy_size, size_t alloc_size);  // rest zeroed

// Concatenates the strings up to the first null argument into new storage.
char *concat(const char *first, ...);

// printf into new storage.
char *xasprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
char *xvasprintf(const char *format, va_list args);

#endif
