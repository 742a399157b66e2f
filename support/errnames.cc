// Names and texts of error numbers, from our own table.
#include "support/errnames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Translates between error numbers, their symbolic names and their message texts by linear scans
// of one constant table built from errnames.def. Lookups by number share a helper whose null
// result makes the caller format a fallback; lookup by name compares strings and falls back to 0.
struct errno_entry {
  const char *name;
  int number;
  const char *text;
};

constexpr errno_entry errno_table[] = {
#define ERRNO(name, number, text) {#name, number, text},
#include "support/errnames.def"
#undef ERRNO
};
static_assert(sizeof errno_table / sizeof errno_table[0] == 131);

#ifdef __linux__
// The host's numbers are the ones the table describes.
#define ERRNO(name, number, text) static_assert(name == number, #name);
#include "support/errnames.def"
#undef ERRNO
#endif

const errno_entry *lookup(int errnum) {
  for (const errno_entry &e : errno_table)
    if (e.number == errnum) return &e;
  return nullptr;
}

}  // namespace

const char *xstrerror(int errnum) {
  if (const errno_entry *e = lookup(errnum)) return e->text;
  // Shared by later calls: the next unknown number overwrites the text returned here.
  static char buffer[32];
  std::snprintf(buffer, sizeof buffer, "Error %d", errnum);
  return buffer;
}

const char *strerrno(int errnum) {
  if (const errno_entry *e = lookup(errnum)) return e->name;
  static char buffer[32];
  std::snprintf(buffer, sizeof buffer, "error %d", errnum);
  return buffer;
}

int strtoerrno(const char *name) {
  // A null name counts as unknown.
  if (name)
    for (const errno_entry &e : errno_table)
      if (std::strcmp(e.name, name) == 0) return e.number;
  return 0;
}
