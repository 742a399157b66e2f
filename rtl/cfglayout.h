// The layout layer: a pass describes a new order of the blocks as a chain
// through their auxiliary records, independent of the insn chain; the
// end of the layout rewrites the insn chain, the jumps and the lexical
// scope notes to match.
#ifndef QUELM_RTL_CFGLAYOUT_H
#define QUELM_RTL_CFGLAYOUT_H

#include "rtl/cfg.h"

struct layout_block_aux {
  rtx header;       // first insn of the block's extent
  rtx footer;       // last insn of its extent
  cfg_block *next;  // in the new order
  int visited;
};

inline layout_block_aux *layout_aux(cfg_block *b) { return static_cast<layout_block_aux *>(b->aux); }

void cfg_layout_start();
// The scope of every active insn, recorded while the block notes leave
// the chain (a pass that moves insns past one another takes them out);
// then the block notes made anew around each insn's scope, nesting
// properly, and the table freed.  The layout does both; so does the
// scheduler, which keeps the block order.
void build_insn_scope_table();
void restore_insn_scope_notes();
void cfg_layout_end();
// Checks the back links and the last-insn pointer of the insn chain.
void verify_insn_chain();

// The block reordering pass: likely paths fall through.
void reorder_blocks_pass();

#endif
