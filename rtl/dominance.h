// Dominators and post-dominators of the blocks of the current function,
// by the Lengauer-Tarjan algorithm with path compression and balanced
// linking over a depth-first numbering.
#ifndef QUELM_RTL_DOMINANCE_H
#define QUELM_RTL_DOMINANCE_H

#include "rtl/fixed-bitset.h"

// idom: null, or one entry per block; an entry is set to the number of
// the block's immediate dominator when that is a real block other than
// the block itself, and left alone otherwise.  doms: null, or one bitset
// per block; each receives the blocks that dominate it, itself included
// (the entry and exit blocks never).  reverse: post-dominators.
void compute_dominators(int *idom, fixed_bitset **doms, int reverse);

#endif
