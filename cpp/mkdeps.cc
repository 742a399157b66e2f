// Make-style dependency rules.
#include "cpp/mkdeps.h"

#include <cstdlib>
#include <cstring>

#include "support/filenames.h"
#include "support/xmalloc.h"

// Quotes text for make: a space, tab or '#' gets a backslash (and every
// backslash directly before it is doubled), '$' becomes "$$".
static char *munge(const char *text) {
  size_t len = 0;
  for (const char *p = text; *p; p++) {
    switch (*p) {
      case ' ':
      case '\t':
      case '#':
        for (const char *q = p - 1; q >= text && *q == '\\'; q--) len++;
        len += 2;
        break;
      case '$':
        len += 2;
        break;
      default:
        len++;
    }
  }
  char *result = static_cast<char *>(xmalloc(len + 1));
  char *out = result;
  for (const char *p = text; *p; p++) {
    switch (*p) {
      case ' ':
      case '\t':
      case '#':
        for (const char *q = p - 1; q >= text && *q == '\\'; q--) *out++ = '\\';
        *out++ = '\\';
        break;
      case '$':
        *out++ = '$';
        break;
      default:
        break;
    }
    *out++ = *p;
  }
  *out = 0;
  return result;
}

// Zeroed memory makes count equal capacity in both lists, so the first add to either one allocates
// its array.
deps_record *deps_init() { return static_cast<deps_record *>(xcalloc(1, sizeof(deps_record))); }

void deps_free(deps_record *d) {
  for (unsigned int i = 0; i < d->ntargets; i++) free(d->targets[i]);
  for (unsigned int i = 0; i < d->ndeps; i++) free(d->deps[i]);
  free(d->targets);
  free(d->deps);
  free(d);
}

// The record keeps its own copy of the text either way, so the caller may free its string.
// Capacity grows 0, 4, 12, 28.
void deps_add_target(deps_record *d, const char *text, bool quote) {
  if (d->ntargets == d->targets_size) {
    d->targets_size = d->targets_size * 2 + 4;
    d->targets = static_cast<char **>(xrealloc(d->targets, d->targets_size * sizeof(char *)));
  }
  d->targets[d->ntargets++] = quote ? munge(text) : xstrdup(text);
}

void deps_add_default_target(deps_record *d, const char *source) {
  if (d->ntargets) return;
  if (!*source) {
    deps_add_target(d, "-", true);
    return;
  }
  const char *base = lbasename(source);
  // Searching the base name keeps a dot in a directory from counting: `a.b/foo` gives `foo.o`, and
  // so does `dir/foo.c`.
  const char *dot = strrchr(base, '.');
  size_t stem = dot ? size_t(dot - base) : strlen(base);
  char *object = static_cast<char *>(xmalloc(stem + 3));
  memcpy(object, base, stem);
  // Three bytes, because the terminating null is copied along with `.o`.
  memcpy(object + stem, ".o", 3);
  deps_add_target(d, object, true);
  free(object);
}

void deps_add_dep(deps_record *d, const char *path) {
  if (d->ndeps == d->deps_size) {
    d->deps_size = d->deps_size * 2 + 8;
    d->deps = static_cast<char **>(xrealloc(d->deps, d->deps_size * sizeof(char *)));
  }
  d->deps[d->ndeps++] = munge(path);
}

// Writes the words of a list after `column`, breaking lines past colmax.
static unsigned int write_words(char *const *words, unsigned int count, FILE *stream,
                                unsigned int column, unsigned int colmax) {
  for (unsigned int i = 0; i < count; i++) {
    size_t size = strlen(words[i]);
    column += size;
    // With colmax 34, column 30 and a 10-character word, 40 is too far: the word moves to a new
    // line and column restarts at 11, then becomes 12 with the separating space below.
    if (colmax && column > colmax) {
      fputs(" \\\n ", stream);
      column = size + 1;
    }
    if (i) {
      putc(' ', stream);
      column++;
    }
    fputs(words[i], stream);
  }
  return column;
}

void deps_write(const deps_record *d, FILE *stream, unsigned int colmax) {
  if (colmax && colmax < 34) colmax = 34;
  // The returned column lets the dependencies continue on the same line as the targets.
  unsigned int column = write_words(d->targets, d->ntargets, stream, 0, colmax);
  fputs(": ", stream);
  column += 2;
  write_words(d->deps, d->ndeps, stream, column, colmax);
  putc('\n', stream);
}

// Paths were quoted when added, so they are printed as stored. With no dependency or just one,
// nothing is written.
void deps_phony_targets(const deps_record *d, FILE *stream) {
  for (unsigned int i = 1; i < d->ndeps; i++) fprintf(stream, "\n%s:\n", d->deps[i]);
}
