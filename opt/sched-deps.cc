// Stand-in: the dependence analysis is being built.
#include "opt/sched-deps.h"

bitmap pending_reg_sets{};
bitmap pending_reg_clobbers{};
bitmap pending_reg_uses{};
bool pending_barrier{};
fixed_bitset ** true_dep_cache{};
fixed_bitset ** anti_dep_cache{};
fixed_bitset ** output_dep_cache{};
void add_dependence(rtx, rtx, int) {  }
void remove_dependence(rtx, rtx) {  }
void add_dependences_on_list(rtx, rtx, int) {  }
void add_dependences_and_release(rtx, rtx *, int) {  }
void mark_issue_with_previous(rtx) {  }
void sched_analyze_block(dep_context *, rtx, rtx) {  }
void build_forward_dependences(rtx, rtx) {  }
void dep_context_init(dep_context *) {  }
void dep_context_free(dep_context *) {  }
void setup_dependence_caches(int) {  }
void release_dependence_caches() {  }
void deps_global_start() {  }
void deps_global_end() {  }
rtx find_insn_in_list(rtx, rtx) { return nullptr; }
rtx group_last_insn(rtx) { return nullptr; }
bool insn_in_group_p(rtx) { return {}; }
