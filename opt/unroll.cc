// Stand-ins for the splitting of induction variables, final values and
// iteration counts; the unroller itself.
#include "opt/loop.h"

#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

rtx *splittable_value;
int *split_update_count;
induction_record **combined_address_giv;

int find_splittable_regs(cfg_loop *, int, int) { return 0; }
int find_splittable_givs(cfg_loop *, biv_class_record *, int, rtx, int) { return 0; }
int verify_addresses(induction_record *, rtx, int) { return 0; }
rtx biv_final_value(cfg_loop *, biv_class_record *) { return nullptr; }
rtx final_giv_value(cfg_loop *, induction_record *) { return nullptr; }
int reg_unused_after_loop(cfg_loop *, rtx) { return 0; }
uint32_t loop_iterations(cfg_loop *) { return 0; }
rtx biv_class_total_increment(const biv_class_record *) { return nullptr; }
rtx fold_rtx_mult_add(rtx, rtx, rtx, machine_mode) { return nullptr; }
rtx equiv_value_before_loop(cfg_loop *, rtx reg) { return reg; }
rtx common_register_term(rtx, rtx) { return nullptr; }
rtx subtract_reg_term(rtx x, rtx) { return x; }
int jump_back_after_insn(cfg_loop *, rtx) { return 0; }
void unroll_loop(cfg_loop *, int, int) {}
