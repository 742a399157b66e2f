// Arithmetic expansion.  Until it is built these services do nothing and
// answer 0, null or their argument.

#include "expand/expmed.h"

#include "rtl/rtl.h"

int zero_cost;
int add_cost;
int negate_cost;
int shift_cost[32];
int shiftadd_cost[32];
int shiftsub_cost[32];
int div_pow2_cheap;
int mod_pow2_cheap;
int div_cost[59];
int mul_cost[59];
int mul_widen_cost[59];
int mul_highpart_cost[59];
int32_t last_div_constant;

void init_arith_costs() {}
rtx expand_shift(tree_code, machine_mode, rtx shifted, tree, rtx, int) { return shifted; }
void synth_mult_plan(multiply_plan *out, uint32_t, int cost_limit) {
  out->cost = int16_t(cost_limit);
  out->ops = 0;
}
rtx expand_mult(machine_mode, rtx op0, rtx, rtx, int) { return op0; }
rtx expand_mult_highpart(machine_mode, rtx, uint32_t, rtx, int, int) { return nullptr; }
rtx adjust_highpart_signedness(machine_mode, rtx value, rtx, rtx, rtx, int) { return value; }
rtx expand_multiply_add(rtx x, rtx, rtx, rtx, machine_mode, int) { return x; }
void expand_increment_by(rtx, rtx) {}
void expand_decrement_by(rtx, rtx) {}
rtx mask_constant(machine_mode, int, int, int) { return nullptr; }
rtx shifted_constant(machine_mode, rtx, int, int) { return nullptr; }
rtx expand_divmod(int, tree_code, machine_mode, rtx op0, rtx, rtx, int) { return op0; }
int choose_multiplier(uint32_t, int, int, uint32_t *multiplier, int *post_shift, int *lgup) {
  *multiplier = 0;
  *post_shift = *lgup = 0;
  return 0;
}
int ceil_log2_of(uint32_t) { return 0; }
uint32_t inverse_mod_power_of_two(uint32_t x, int) { return x; }
machine_mode mode_for_extraction(int, int) { return machine_mode(0); }
rtx emit_compare_flag(rtx, rtx_code, rtx, rtx, machine_mode, int, int) { return nullptr; }
rtx emit_compare_flag_force(rtx target, rtx_code, rtx, rtx, machine_mode, int, int) { return target; }
void do_cmp_and_jump(rtx, rtx, rtx_code, machine_mode, rtx) {}
tree rtx_to_tree(tree, rtx) { return nullptr; }
rtx expand_negation(machine_mode, rtx x) { return x; }
rtx expand_bitwise_and(machine_mode, rtx op0, rtx, rtx) { return op0; }

// Bit-field stores and extraction: not built yet.
rtx store_bit_field(rtx, int, int, machine_mode, rtx value, int) { return value; }
rtx extract_bit_field(rtx str_rtx, int, int, int, rtx, machine_mode, machine_mode, int) { return str_rtx; }
