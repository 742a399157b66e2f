// The natural loops of the control-flow graph: one loop per edge from a
// block (the latch) to a block that dominates it (the header), with the
// blocks that reach the latch without passing the header, entry and exit
// edges, pre-header, and the loop nesting tree.
#ifndef QUELM_RTL_CFGLOOP_H
#define QUELM_RTL_CFGLOOP_H

#include <cstdio>

#include "rtl/cfg.h"
#include "rtl/dominance.h"

struct cfg_loop {
  int number;  // index in the set's array
  cfg_block *header;
  cfg_block *latch;
  cfg_block *pre_header;
  // The edges from the root of the pre-header's extended block to the
  // header, in the order they are followed.
  cfg_edge **pre_header_edges;
  int num_pre_header_edges;
  cfg_block *first;  // the blocks of lowest and highest number
  cfg_block *last;
  // The blocks of the loop: bit i stands for block first->index + i, so
  // that a loop's set is as long as its span, not the function.
  fixed_bitset *nodes_from_first;
  int num_nodes;
  cfg_edge **entry_edges;
  int num_entries;
  cfg_edge **exit_edges;
  int num_exits;
  fixed_bitset *exit_dominators;  // the blocks that dominate every exit, or null
  int depth;                      // 1 for an outermost loop
  int level;                      // 1 plus the highest level inside
  cfg_loop *outer;
  cfg_loop *inner;
  cfg_loop *next;
  int shared;   // the header heads another loop too
  int invalid;  // set by later passes
  void *aux;
  // Kept for the RTL loop optimiser.
  rtx vtop;
  rtx continue_note;
  rtx continue_dominator;
  rtx start;
  rtx end;
  rtx top;
  rtx scan_start;
  rtx sink;
  rtx exit_labels;
  int exit_count;
  int inner_loop_count;            // 1 plus the loop-begin notes inside
  struct loop_info_record *info;   // the loop optimiser's record
};

struct cfg_loop_set {
  int num;
  int levels;
  cfg_loop *array;      // scanned backwards, inner loops come before their outer loops
  cfg_loop *tree_root;  // the first outermost loop
  dominator_tree *dominators;
  int *dfs_order;
  int *rc_order;
  fixed_bitset *shared_headers;
};

// What flow_loops_find and flow_loop_scan compute.
enum : int {
  LOOP_TREE = 1,          // required
  LOOP_PRE_HEADER = 2,
  LOOP_ENTRY_EDGES = 4,
  LOOP_EXIT_EDGES = 8,
  LOOP_EXIT_DOMINATORS = 16,  // implies the exit edges
};

int flow_loops_find(cfg_loop_set *loops, int flags);
void flow_loops_free(cfg_loop_set *loops);
int flow_loops_rebuild(cfg_loop_set *loops, int flags);
int flow_loop_scan(cfg_loop_set *loops, cfg_loop *loop, int flags);
int flow_loop_entry_edges_find(cfg_loop *loop, cfg_edge ***entry_edges);
// Whether block b (the entry and exit blocks never) is one of the loop's.
inline bool flow_bb_inside_loop_p(const cfg_loop *loop, const cfg_block *b) {
  int i = b->index - loop->first->index;
  return i >= 0 && unsigned(i) < loop->nodes_from_first->n_bits && fixed_bitset_test(loop->nodes_from_first, unsigned(i));
}
bool flow_loop_outside_edge_p(cfg_loop *loop, cfg_edge *edge);
bool loop_nested_p(cfg_loop *outer, cfg_loop *loop);
void dump_natural_loops(cfg_loop_set *loops, FILE *stream, void (*dump_loop)(cfg_loop *, FILE *, int),
                        int verbose);

#endif
