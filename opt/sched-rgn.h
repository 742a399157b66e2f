// The region scheduler: the "sched" and "sched2" passes.  Blocks are
// grouped into regions (before reload, small innermost loops or the
// blocks leading to the exit of a function without loops; otherwise one
// block each); each region's dependences are analysed and each of its
// blocks scheduled by the list scheduler, insns of later blocks of a
// region moving into earlier ones where that is safe (interblock and
// speculative motion).  This header holds the state the two halves of
// opt/sched-rgn.cc share, so that the unit tests can reach it.
#ifndef QUELM_OPT_SCHED_RGN_H
#define QUELM_OPT_SCHED_RGN_H

#include <cstdint>
#include <cstdio>

#include "core/bitmap.h"
#include "core/coretypes.h"

struct fixed_bitset;  // rtl/fixed-bitset.h
struct dep_context;   // opt/sched-deps.h
struct ready_vector;  // opt/haifa-sched.h
struct edge_index;    // rtl/cfganal.h

void schedule_insns(FILE *dump);

// ---------------------------------------------------------------------
// Regions.

struct region_record {
  int32_t block_count;
  int32_t first_index;  // in region_block_list
};
extern int region_count;
extern region_record *region_table;
extern int *region_block_list;
extern int *block_position;
extern int *block_region;
extern int current_region_size;
extern int current_region_start;
// The block at position p of the current region.
inline int region_block(int p) { return region_block_list[current_region_start + p]; }

// Region edges, numbered from 1 (0 = none); the in- and out-lists of a
// block are circular.
struct region_edge {
  int from_block;
  int to_block;
  int next_in;
  int next_out;
};
extern region_edge *region_edge_table;
extern int *block_in_edge;
extern int *block_out_edge;
extern int region_edge_count;

extern dep_context *region_deps;

extern int target_position;
extern int target_insn_total;
extern int target_insns_scheduled;
extern int insns_scheduled;
extern int jump_scheduled;
extern int interblock_moves;
extern int speculative_moves;

void schedule_region(int region);
void build_regions();
// idom: per block its immediate dominator, -1 for none.
void find_loop_regions(edge_index *edges, const int *idom);
void one_block_regions();
bool region_too_large(int block, int *block_count, int *insn_estimate);
bool cfg_is_irregular();
bool build_region_edges(edge_index *edges);
void debug_regions();
void dump_forward_dependences();
void pin_block_end_insns(rtx head, rtx tail);
// Before reload: each span of a block from a set of a hard register of a
// single-register class to its last use becomes one issue group.
void glue_small_class_spans(int block_index, rtx head, rtx tail);
void propagate_block_deps(int position, dep_context *context);

// The region scheduler's operations of the hook record.
void region_init_ready_list(ready_vector *ready);
int region_can_schedule_ready_p(rtx insn);
int region_schedule_more_p();
int region_new_ready(rtx insn);
int region_rank(rtx insn_a, rtx insn_b);
const char *region_print_insn(rtx insn, int aligned);
int region_contributes_to_priority(rtx next, rtx insn);
void region_jump_reg_dependences(rtx insn, bitmap set);

// ---------------------------------------------------------------------
// Interblock and speculative motion, for a region of several blocks.

extern float *block_probability;
extern fixed_bitset **block_dominators;
extern fixed_bitset **ancestor_edge_set;
extern fixed_bitset **potential_escape_edges;
extern int *edge_bit;          // region edge -> bit, -1 outside the region
extern int *region_edge_list;  // bit -> region edge
extern int region_edge_bits;   // k

struct candidate_record {
  unsigned char valid;
  unsigned char speculative;
  int32_t probability;
  int *escape_blocks;
  int escape_count;
  int *update_blocks;
  int update_count;
};
extern candidate_record *candidate_table;

enum trap_class { trap_free, load_free, load_maybe_free, load_maybe_risky, load_risky, trap_risky };

// Sets up the per-region data (step 4 of schedule_region) and frees it.
void interblock_region_start();
void interblock_region_end();
// Frees the candidate table of one target.
void interblock_target_end();
void block_dominance_and_probability(int position);
void compute_trg_info(int target);
bool position_reaches_p(int a, int b);
bool insn_sets_dead_regs_only(rtx insn, int source);
void mark_insn_sets_live(rtx insn, int source);
int classify_insn_trap(rtx insn);
bool load_has_free_twin(rtx load, int source, int target);
bool load_is_risky(rtx load, int source, int target);
bool load_conditionally_protected(rtx load, int source, int target);
bool motion_is_exception_free(rtx insn, int source, int target);

#endif
