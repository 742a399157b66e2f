// Simplifying the control-flow graph and the insn chain together:
// unreachable and empty blocks, unused labels, block merging, jumps around
// jumps, forwarder chains, jump threading and cross-jumping.
#ifndef QUELM_RTL_CFGCLEANUP_H
#define QUELM_RTL_CFGCLEANUP_H

#include "rtl/cfg.h"

enum : int {
  CLEANUP_EXPENSIVE = 1,      // jumps around jumps; merging by moving a block
  CLEANUP_CROSSJUMP = 2,      // cross-jumping (with fake exit edges meanwhile)
  CLEANUP_POST_REGSTACK = 4,  // matching compares the deaths of stack registers
  CLEANUP_PRE_SIBCALL = 8,    // tail-recursion labels keep their blocks
  CLEANUP_PRE_LOOP = 16,      // loop pre-headers survive forwarding
  CLEANUP_UPDATE_LIFE = 32,   // life is updated afterwards
  CLEANUP_THREADING = 64,     // jump threading
};

bool cleanup_flow_graph(int mode);
bool remove_unreachable_blocks();
bool try_optimize_cfg(int mode);
bool note_changed_block(cfg_block *block);
void refresh_forwarder_mark(cfg_block *block);
bool simplify_condjump_around_jump(cfg_block *block);
bool try_merge_blocks(cfg_edge *edge, cfg_block *b, cfg_block *c, int mode);
void merge_blocks_move_predecessor_nojumps(cfg_block *a, cfg_block *b);
void merge_blocks_move_successor_nojumps(cfg_block *a, cfg_block *b);
bool jump_targets_label(rtx label, rtx jump);
bool label_in_tail_recursion_list(rtx label);

// Edge forwarding and jump threading.
bool try_forward_edges(int mode, cfg_block *block);
cfg_edge *thread_jump_target(int mode, cfg_edge *edge, cfg_block *block);
bool note_insn_effect(rtx x, bitmap nonequal);

// Cross-jumping.
bool try_cross_jumping(int mode, cfg_block *block);
bool crossjump_edges(int mode, cfg_edge *e1, cfg_edge *e2);
bool successors_match(int mode, cfg_block *b1, cfg_block *b2);
int find_common_tail(int mode, cfg_block *b1, cfg_block *b2, rtx *first1, rtx *first2);
bool insns_equivalent_for_crossjump(int mode, rtx i1, rtx i2);

#endif
