// Stand-ins for strength reduction, biv elimination and loop reversal.
#include "opt/loop.h"

#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

void reduce_loop_strength(cfg_loop *, int) {}
void merge_equivalent_givs(loop_register_table *, biv_class_record *) {}
rtx build_mult_add_sequence(rtx, rtx, rtx, rtx) { return nullptr; }
void emit_mult_add_before(cfg_loop *, rtx, rtx, rtx, rtx, rtx) {}
void emit_mult_add_in_preheader(cfg_loop *, rtx, rtx, rtx, rtx) {}
void emit_mult_add_at_sink(cfg_loop *, rtx, rtx, rtx, rtx) {}
int mult_add_cost(rtx, rtx, rtx, rtx) { return 0; }
int multiply_is_cheap(rtx, rtx) { return 0; }
int giv_reduction_benefit(cfg_loop *, biv_class_record *, induction_record *, rtx) { return 0; }
rtx apply_giv_extension(induction_record *, rtx value) { return value; }
int loop_biv_eliminable_p(cfg_loop *, biv_class_record *, int, int) { return 0; }
int eliminate_biv_uses(cfg_loop *, biv_class_record *, int, int, int) { return 0; }
int eliminate_biv_in_expr(cfg_loop *, rtx, rtx, biv_class_record *, int, rtx) { return 0; }
int try_reverse_loop(cfg_loop *, int) { return 0; }
void emit_prefetches(cfg_loop *) {}
