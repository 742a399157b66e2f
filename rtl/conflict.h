// Register conflict graphs: which registers are live at the same time and
// so cannot share a location, queried and merged while registers are
// coalesced.
#ifndef QUELM_RTL_CONFLICT_H
#define QUELM_RTL_CONFLICT_H

#include <cstdio>

#include "core/bitmap.h"
#include "support/hashtab.h"
#include "support/obstack.h"
#include "support/partition.h"

// One conflict, on the lists of both its registers.
struct conflict_arc {
  conflict_arc *smaller_next;  // next arc of the smaller register
  conflict_arc *larger_next;   // next arc of the larger register
  int smaller;
  int larger;
};

struct reg_conflict_graph {
  htab_t arcs;
  int register_count;
  conflict_arc **heads;  // per register, newest arc first
  obstack arc_obstack;
};

reg_conflict_graph *conflict_graph_create(int count);
void conflict_graph_destroy(reg_conflict_graph *graph);
int conflict_graph_add(reg_conflict_graph *graph, int r1, int r2);
bool conflict_graph_has_conflict(reg_conflict_graph *graph, int r1, int r2);
// Calls fn (smaller, larger, data) for each arc of reg, newest first,
// until it returns non-zero.
void conflict_graph_enum(reg_conflict_graph *graph, int reg, int (*fn)(int smaller, int larger, void *data),
                         void *data);
// Target gains a conflict with every register that conflicts with source.
void conflict_graph_merge(reg_conflict_graph *graph, int target, int source);
void conflict_graph_print(reg_conflict_graph *graph, FILE *stream);
// The conflicts among the registers of the set, from register life, in
// terms of the canonical members of the partition.
reg_conflict_graph *conflict_graph_build(bitmap registers, partition part);

#endif
