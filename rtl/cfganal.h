// Queries and walks over the control-flow graph: forwarder blocks,
// fall-through, reachability, depth-first orders and back edges, the
// numbered edge list, fake edges to the exit block and list printers.
#ifndef QUELM_RTL_CFGANAL_H
#define QUELM_RTL_CFGANAL_H

#include <cstdio>

#include "rtl/cfg.h"

// The numbered edges: those of the entry block first, then those of every
// block in index order.
struct edge_index {
  int num_blocks;  // blocks, the entry and exit blocks included
  int num_edges;
  cfg_edge **edges;
};

bool is_forwarder_block(cfg_block *block);
bool blocks_can_fall_through(cfg_block *a, cfg_block *b);
void mark_reachable_blocks();
bool flag_dfs_back_edges();
int flow_depth_first_order_compute(int *dfs_order, int *rc_order);
int postorder_compute(int *order);

edge_index *build_edge_index();
void release_edge_index(edge_index *index);
int edge_index_lookup(edge_index *index, cfg_block *src, cfg_block *dest);

void add_fake_exit_edges();
void remove_all_fake_edges();
void connect_endless_loops_to_exit();
int add_fake_edges_for_calls(fixed_bitset *blocks);

void print_block_set(const char *title, fixed_bitset *blocks, FILE *stream);
void print_edge_array(const char *title, cfg_edge **edges, int count, FILE *stream);

#endif
