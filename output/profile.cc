// Arc profiling.
//
// Not built yet: nothing is instrumented, no file is read or written.

#include "output/profile.h"

int unit_instrumented_edge_count;
int profiler_constructor_needed;

void init_branch_profiling(const char *) {}
void end_branch_profiling() {}
void branch_prob() {}
void create_profiler_constructor() {}
void output_arc_profile_block(const char *) {}
void instrument_edges(edge_index *) {}
void compute_branch_probabilities() {}
void build_profile_spanning_tree(edge_index *) {}
cfg_block *find_edge_group(cfg_block *block) { return block; }
void union_groups(cfg_block *, cfg_block *) {}
rtx gen_arc_counter_increment(int) { return nullptr; }
void init_arc_counter_label() {}
int profile_write_number(int64_t, FILE *, int) { return 1; }
int profile_read_number(int64_t *, FILE *, int) { return 1; }
int profile_read_count(int64_t *, FILE *, int) { return 1; }
void write_bb_string_record(const char *, int) {}
void profile_reset() {}
