// The scheduler's dependence analysis: for each insn of a block, the
// backward links (in its log-links field) to the earlier insns it must
// follow, each with its kind (true, REG_DEP_ANTI, REG_DEP_OUTPUT), then
// the forward links and unresolved counts the list scheduler works from.
// Registers are tracked exactly; memory through two pending lists bounded
// by max-pending-list-length.
#ifndef QUELM_OPT_SCHED_DEPS_H
#define QUELM_OPT_SCHED_DEPS_H

#include <cstdint>

#include "core/bitmap.h"
#include "core/coretypes.h"

// Per register: the insns that used, set and clobbered it since its last
// set.
struct reg_history_entry {
  rtx used_by;
  rtx set_by;
  rtx clobbered_by;
  int32_t use_count;
  int32_t clobber_count;
};

// The analysis state of one block; the region scheduler copies it into
// the later blocks of a region.
struct dep_context {
  rtx pending_load_insns;
  rtx pending_load_mems;
  rtx pending_store_insns;
  rtx pending_store_mems;
  int32_t pending_count;
  int32_t flush_count;
  rtx flush_points;
  rtx recent_calls;
  rtx before_next_call;
  unsigned char after_call_group;
  int32_t reg_limit;  // 53 after reload, else the pseudo limit
  reg_history_entry *reg_history;
  bitmap regs_touched;
  // The last barrier, while every register below reg_limit outside
  // regs_touched has the history it left (set by the barrier alone, its
  // entry in reg_history empty); null when such registers have none.
  rtx barrier_insn;
};

// The per-insn scratch of the analysis (made by deps_global_start).
extern bitmap pending_reg_sets;
extern bitmap pending_reg_clobbers;
extern bitmap pending_reg_uses;
extern bool pending_barrier;

// The dependence cache (made by setup_dependence_caches when blocks
// average over 500 insns): the kind of every existing link, by the uids
// of the two insns, so that add_dependence need not search log links.
// Its size follows the number of links.  Whether it exists now:
bool dependence_caches_exist();

void add_dependence(rtx insn, rtx earlier, int kind);
void remove_dependence(rtx insn, rtx earlier);
void add_dependences_on_list(rtx insn, rtx list, int kind);
void add_dependences_and_release(rtx insn, rtx *list, int kind);
void mark_issue_with_previous(rtx insn);
void sched_analyze_block(dep_context *context, rtx head, rtx tail);
void build_forward_dependences(rtx head, rtx tail);
// dep_context_init allocates reg_history and the head of regs_touched;
// dep_context_free releases the lists and frees both, so a context and
// its by-value copies are freed once between them.
void dep_context_init(dep_context *context);
// Gives every register the barrier left alone its history in reg_history
// and regs_touched, as a copy of the context into another needs.
void dep_context_expand_barrier(dep_context *context);
void dep_context_free(dep_context *context);
void setup_dependence_caches(int insn_count);
void release_dependence_caches();
void deps_global_start();
void deps_global_end();
rtx find_insn_in_list(rtx insn, rtx list);
rtx group_last_insn(rtx insn);
// The insn's group flag: it must issue together with the previous insn.
bool insn_in_group_p(rtx insn);

#endif
