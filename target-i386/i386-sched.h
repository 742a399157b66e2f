// The scheduling hooks of the i386 target: the issue rate of the tuned
// processor, the correction of each dependence's latency, and the
// reordering of the ready list once per cycle with the count of what was
// issued.  The list scheduler reaches them through the scheduler slots of
// target_hooks; the function units they build on are insn-units.h.
#ifndef QUELM_TARGET_I386_I386_SCHED_H
#define QUELM_TARGET_I386_I386_SCHED_H

#include <cstdio>

#include "core/coretypes.h"

// Insns issued per cycle: 1, 2 or 3 by the tuned processor.
int ix86_issue_rate();
// The latency of the dependence `link` of insn on dep_insn, from cost: an
// anti or output dependence costs 0, the rest by the tuned processor's
// rules; an insn that cannot be recognised leaves cost as it is.
int ix86_adjust_cost(rtx insn, rtx link, rtx dep_insn, int cost);
// Opens a block: clears the Pentium Pro decoder state and empties the
// attribute cache of the reorder and issue hooks, which hold each insn's
// attributes for the block (its pattern and code must not change while
// the block is scheduled).  The scheduler calls it before every block.
void ix86_sched_init(FILE *dump, int verbose, int max_ready);
// Reorders ready[0 .. *n_readyp - 1] (the insn to issue first at its end)
// for the Pentium pairing or the Pentium Pro decoders; answers the issue
// rate.
int ix86_sched_reorder(FILE *dump, int verbose, rtx *ready, int *n_readyp, int clock);
// Counts insn as issued; answers how many more may issue in this cycle.
// On the Pentium Pro it places insn in a decoder and, with verbose set,
// writes each completed packet to dump.
int ix86_variable_issue(FILE *dump, int verbose, rtx insn, int can_issue_more);

// The attribute readers of the hooks: fixed answers (length 128, prefix
// length 0, memory unspecified, no pairing, many micro-operations) for an
// insn that cannot be recognised.
int ix86_safe_length(rtx insn);
int ix86_safe_length_prefix(rtx insn);
int ix86_safe_memory(rtx insn);
int ix86_safe_pent_pair(rtx insn);
int ix86_safe_ppro_uops(rtx insn);

// The attributes the reorder and issue hooks read of insn, as their cache
// for the current block holds them: the answers of the readers above and
// of result_ready_cost.
struct ix86_sched_attributes {
  int length, length_prefix, memory, pent_pair, ppro_uops, ready_cost;
};
ix86_sched_attributes ix86_sched_cached_attributes(rtx insn);

#endif
