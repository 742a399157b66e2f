// Arc profiling: instrumentation of the arcs off a spanning tree of each
// function's graph, branch probabilities from the counts of an
// instrumented run, the profile files ".bb", ".bbg" and ".da", the
// counter block and its constructor.
#ifndef QUELM_OUTPUT_PROFILE_H
#define QUELM_OUTPUT_PROFILE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct cfg_block;   // rtl/cfg.h
struct cfg_edge;
struct edge_index;  // rtl/cfganal.h

void init_branch_profiling(const char *dump_base);
void end_branch_profiling();
// The pass over the current function's graph ("bp").
void branch_prob();
void create_profiler_constructor();
// The counter block of the unit, at its end (-fprofile-arcs).
void output_arc_profile_block(const char *dump_base);

void instrument_edges(edge_index *edges);
void compute_branch_probabilities();
void build_profile_spanning_tree(edge_index *edges);
cfg_block *find_edge_group(cfg_block *block);
void union_groups(cfg_block *first, cfg_block *second);
rtx gen_arc_counter_increment(int number);
void init_arc_counter_label();

// Arcs instrumented so far in the unit: the counters of the block.
extern int unit_instrumented_edge_count;
extern int profiler_constructor_needed;

// The number encoding of the profile files: sign and magnitude in `n`
// bytes, least significant first.  Each answers 1 on failure.
int profile_write_number(int64_t value, FILE *stream, int n);
int profile_read_number(int64_t *result, FILE *stream, int n);
int profile_read_count(int64_t *result, FILE *stream, int n);
void write_bb_string_record(const char *text, int tag);

// Puts the unit-wide state back to its start (tests).
void profile_reset();

#endif
