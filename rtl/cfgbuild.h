// Building the control-flow graph from the insn chain, and rebuilding it
// locally after insns were split.
#ifndef QUELM_RTL_CFGBUILD_H
#define QUELM_RTL_CFGBUILD_H

#include <cstdint>

#include "rtl/cfg.h"

// Labels referred to other than by jumps, and the tail-recursion labels
// of call placeholders: expr_list chains rebuilt with the blocks.
extern rtx label_value_list;
extern rtx tail_recursion_label_list;

bool inside_basic_block_p(rtx insn);
bool control_flow_insn_p(rtx insn);

void build_cfg(rtx first);
void find_basic_blocks_1(rtx first);
void make_edges(rtx label_list, int first, int last, bool update);
void make_label_edge(fixed_bitset **cache, cfg_block *block, rtx label, uint32_t flags);
void make_handler_edges(fixed_bitset **cache, cfg_block *block, rtx insn);
rtx collect_nonjump_label_refs(rtx first, rtx list);

void split_block_at_boundaries(cfg_block *block);
void set_outgoing_probabilities(cfg_block *block);
void rescan_split_blocks(fixed_bitset *blocks);

void tidy_block_fallthrus();
void make_edge_fallthru(cfg_edge *edge, cfg_block *block, cfg_block *next);

#endif
