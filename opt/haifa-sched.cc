// The list scheduler.  Stand-in: the core is being built; the verbosity
// that -fsched-verbose asks for is recorded.

#include "opt/haifa-sched.h"

#include <cstring>

#include "core/diagnostic.h"
#include "support/safe-ctype.h"

int sched_verbosity_param = 0;

void fix_sched_param(const char *param, const char *value) {
  if (std::strcmp(param, "verbose") != 0) {
    diag_warning("fix_sched_param: unknown param: %s", param);
    return;
  }
  // The decimal value, saturated rather than overflowing.
  int n = 0;
  for (const char *p = value; ISDIGIT(*p); p++) n = n > 100000000 ? n : n * 10 + (*p - '0');
  sched_verbosity_param = n;
}

scheduler_hooks * current_sched_hooks{};
sched_insn_info * sched_insn_table{};
int insn_uid_bound{};
bool link_cost_is_free(rtx) { return {}; }
void set_link_cost_is_free(rtx) {  }
bool link_cost_is_plain(rtx) { return {}; }
void set_link_cost_is_plain(rtx) {  }
void ready_add_insn(ready_vector *, rtx) {  }
rtx ready_remove_first(ready_vector *) { return nullptr; }
rtx * ready_lastpos(ready_vector *) { return nullptr; }
void ready_sort(ready_vector *) {  }
int ready_compare(rtx, rtx) { return {}; }
void dump_ready_list(ready_vector *) {  }
int sched_clock{};
int last_issue_clock{};
rtx last_scheduled{};
int sched_issue_rate{};
int sched_verbosity{};
FILE * sched_dump_stream{};
rtx saved_notes{};
rtx * block_line_notes{};
void sched_start(FILE *) {  }
void sched_end() {  }
void schedule_block(int, int) {  }
int block_priorities(rtx, rtx) { return {}; }
int compute_priority(rtx) { return {}; }
int dependence_cost(rtx, rtx, rtx) { return {}; }
int insn_function_unit(rtx) { return {}; }
int insn_self_blockage(rtx) { return {}; }
int unit_instance_hazard(int, int, rtx, int, int) { return {}; }
int unit_hazard(int, rtx, int, int) { return {}; }
void occupy_units(int, rtx, int) {  }
void real_block_bounds(int, rtx *, rtx *) {  }
int block_has_no_real_insns(rtx, rtx) { return {}; }
void record_line_notes(int, rtx, rtx) {  }
void rm_line_notes(rtx, rtx) {  }
void reinsert_line_notes(rtx, rtx) {  }
void rm_other_notes(rtx, rtx) {  }
void drop_redundant_line_notes() {  }
sched_insn_info &sched_info(rtx) { return sched_insn_table[0]; }
int unit_busy_until[sched_unit_instances];
rtx unit_last_issued[sched_unit_instances];
