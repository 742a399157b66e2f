// Aggressive dead-code elimination on SSA form.
#ifndef QUELM_OPT_SSA_DCE_H
#define QUELM_OPT_SSA_DCE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct cfg_block;
struct edge_index;

void ssa_eliminate_dead_code();

// The pieces of the pass, open to tests.  find_pdom: the post-dominator of
// block in pdom (immediate post-dominator by block index, -2 the exit);
// the entry block gives block 0.  find_control_dependence: within the
// running pass, the depth in the post-dominator tree where the walk of
// edge number e stops: e decides its destination and the blocks above it
// that lie deeper than that.  find_inherently_necessary: whether insn must
// stay whatever its results feed.
cfg_block *find_pdom(int *pdom, cfg_block *block);
int find_control_dependence(edge_index *edges, int e, int *pdom);
int find_inherently_necessary(rtx insn);

#endif
