// Make-style dependency rules: the targets and the files a translation
// unit depends on, written as one rule (and optionally an empty rule for
// each header).
#ifndef QUELM_CPP_MKDEPS_H
#define QUELM_CPP_MKDEPS_H

#include <cstdio>

struct deps_record {
  char **targets;
  unsigned int ntargets;
  unsigned int targets_size;
  char **deps;
  unsigned int ndeps;
  unsigned int deps_size;
};

deps_record *deps_init();
void deps_free(deps_record *d);
// Adds a target, make-quoted when quote is set (-MQ), as given otherwise
// (-MT).
void deps_add_target(deps_record *d, const char *text, bool quote);
// When there is no target yet: the object file of the source ("-" for an
// empty name).
void deps_add_default_target(deps_record *d, const char *source);
void deps_add_dep(deps_record *d, const char *path);
// Writes the rule, breaking lines after column `colmax` (0: no limit).
void deps_write(const deps_record *d, FILE *stream, unsigned int colmax);
// An empty rule for every dependency but the first.
void deps_phony_targets(const deps_record *d, FILE *stream);

#endif
