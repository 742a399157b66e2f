// Stand-ins for the loop optimiser's driver and loop discovery.
#include "opt/loop.h"

#include "opt/cse.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

FILE *loop_dump_file;
int *uid_to_luid;
cfg_loop **uid_to_loop;
int luid_map_size;
int regs_before_loop;
int regs_scanned_limit;
int last_luid;
int loop_count;
int function_has_computed_jump;
int loop_reg_address_cost;
int loop_copy_cost;
rtx shareable_reg_pairs;

void loop_optimize(rtx, FILE *, int) {}
void init_loop_costs() {
  loop_reg_address_cost = address_cost_estimate(gen_rtx_REG(word_mode, first_expansion_pseudo), word_mode);
  loop_copy_cost = 4;
}
int number_insns_for_loop(rtx, rtx, int luid) { return luid; }
void find_and_verify_loops(rtx, cfg_loop_set *) {}
bool labels_in_range_p(rtx, int) { return false; }
rtx next_scanned_insn(cfg_loop *, rtx) { return nullptr; }
int loop_insn_count(cfg_loop *) { return 0; }
bool insn_precedes_in_loop(rtx, rtx) { return false; }
bool any_computed_jump(rtx) { return false; }
void invalidate_loops_of_label(rtx) {}
bool insn_has_luid(rtx insn) { return insn_uid(insn) < luid_map_size; }
int insn_luid(rtx insn) { return uid_to_luid[insn_uid(insn)]; }
cfg_loop *insn_loop(rtx insn) { return insn_has_luid(insn) ? uid_to_loop[insn_uid(insn)] : nullptr; }
int reg_first_luid(int) { return 0; }
int reg_last_luid(int) { return 0; }
rtx loop_emit_after(cfg_loop *, rtx, rtx) { return nullptr; }
rtx loop_emit_before(cfg_loop *, rtx, rtx) { return nullptr; }
rtx loop_emit_call_before(cfg_loop *, rtx, rtx) { return nullptr; }
rtx emit_in_preheader(cfg_loop *, rtx) { return nullptr; }
rtx emit_call_in_preheader(cfg_loop *, rtx) { return nullptr; }
rtx emit_at_loop_exit(cfg_loop *, rtx) { return nullptr; }
rtx emit_after_or_before_loop(cfg_loop *, rtx) { return nullptr; }
void dump_loop_positions(cfg_loop *, FILE *, int) {}
void debug_dump_loop(cfg_loop *) {}
void debug_dump_loops(cfg_loop_set *) {}
