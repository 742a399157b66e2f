// Stand-ins for induction variables and giv recognition.
#include "opt/loop.h"

#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

void walk_loop_insns(cfg_loop *, loop_insn_callback) {}
void find_basic_ivs(cfg_loop *) {}
void find_biv_initial_values(cfg_loop *) {}
void check_biv_initial_values(cfg_loop *) {}
void find_general_ivs(cfg_loop *) {}
void check_giv_final_values(cfg_loop *) {}
void record_giv(cfg_loop *, induction_record *, rtx, rtx, rtx, rtx, rtx, rtx, int, int, int, int, rtx *) {}
void check_ext_dependent_givs(biv_class_record *, loop_info_record *) {}
void compute_giv_final_value(cfg_loop *, induction_record *) {}
int last_use_in_same_block(rtx, rtx) { return 0; }
int reg_iv_kind(cfg_loop *, int) { return IV_NOT_BASIC; }
biv_class_record *reg_biv_class(cfg_loop *, int) { return nullptr; }
induction_record *reg_giv_info(cfg_loop *, int) { return nullptr; }
void dump_biv_increment(const induction_record *, FILE *, int) {}
void loop_giv_dump(const induction_record *, FILE *, int) {}
void dump_iv_class(const biv_class_record *, FILE *) {}
void dump_loop_iv_classes(cfg_loop *, FILE *) {}
void debug_dump_iv_classes(cfg_loop *) {}
void debug_dump_iv_class(const biv_class_record *) {}
void debug_dump_biv(const induction_record *) {}
void debug_dump_giv(const induction_record *) {}
int general_induction_var(cfg_loop *, rtx, rtx *, rtx *, rtx *, rtx *, int, int *, machine_mode) { return 0; }
rtx simplify_giv_expr(cfg_loop *, rtx, rtx *, int *) { return nullptr; }
rtx fold_constant_into_sum(rtx sum, int64_t) { return sum; }
rtx append_to_sum(machine_mode, rtx sum, rtx) { return sum; }
