// Editing the control-flow graph and the insn chain together: splitting
// and merging blocks, redirecting edges, splitting edges, insns queued on
// edges, branch-probability notes, dead edges and the consistency check.
#ifndef QUELM_RTL_CFGRTL_H
#define QUELM_RTL_CFGRTL_H

#include "rtl/cfg.h"

cfg_edge *split_block_after_insn(cfg_block *block, rtx insn);
void merge_blocks_in_place(cfg_block *a, cfg_block *b);
rtx get_block_label(cfg_block *block);

bool try_redirect_by_replacing_jump(cfg_edge *edge, cfg_block *target);
bool redirect_edge_and_branch(cfg_edge *edge, cfg_block *target);
cfg_block *force_nonfallthru_and_redirect(cfg_edge *edge, cfg_block *target);
cfg_block *make_edge_explicit_jump(cfg_edge *edge);
cfg_block *redirect_edge_forcing_jump(cfg_edge *edge, cfg_block *target);

cfg_block *split_edge(cfg_edge *edge);
bool is_loop_back_edge_in_layout(cfg_block *b1, cfg_block *b2);
// The last loop-begin note among the notes directly after insn, or insn.
rtx last_loop_begin_note_after(rtx insn);

void insert_insn_on_edge(rtx pattern, cfg_edge *edge);
void commit_one_edge_insertion(cfg_edge *edge);
void commit_pending_edge_insertions();

void sync_branch_probability_note(cfg_block *block);
bool purge_dead_edges(cfg_block *block);
bool purge_dead_edges_everywhere(bool update_life);

void verify_flow_info();

#endif
