// Arithmetic expansion that chooses between insns by their cost: shifts
// and rotates, multiplication by constants, the high half of products,
// division and remainder, store-flag values, word-wise compare-and-jump,
// bit fields, and the rebuilding of trees from RTL values.
#ifndef QUELM_EXPAND_EXPMED_H
#define QUELM_EXPAND_EXPMED_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h
enum tree_code : uint8_t;     // tree/tree.h

// ---------------------------------------------------------------------
// Costs, measured once at back-end initialisation in the units of
// rtx_cost_estimate.

extern int zero_cost;
extern int add_cost;
extern int negate_cost;
extern int shift_cost[32];
extern int shiftadd_cost[32];
extern int shiftsub_cost[32];
extern int div_pow2_cheap;
extern int mod_pow2_cheap;
extern int div_cost[59];
extern int mul_cost[59];
extern int mul_widen_cost[59];
extern int mul_highpart_cost[59];

void init_arith_costs();

// ---------------------------------------------------------------------
// Shifts and multiplication by constants.

// The steps of a multiplication plan.
enum multiply_step {
  PLAN_ZERO = 0,        // total = 0
  PLAN_M = 1,           // total = x
  PLAN_SHIFT = 2,       // total = total << log
  PLAN_ADD_T_M2 = 3,    // total = total + (x << log)
  PLAN_SUB_T_M2 = 4,    // total = total - (x << log)
  PLAN_ADD_FACTOR = 5,  // total = total + (total << log)
  PLAN_SUB_FACTOR = 6,  // total = (total << log) - total
  PLAN_ADD_T2_M = 7,    // total = (total << log) + x
  PLAN_SUB_T2_M = 8,    // total = (total << log) - x
};

struct multiply_plan {
  int16_t cost;         // on failure the limit it was given
  int16_t ops;
  uint8_t op[32];       // multiply_step values, in execution order
  uint8_t log[32];
};

rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target, int unsigned_p);
void synth_mult_plan(multiply_plan *out, uint32_t t, int cost_limit);
// Whether t is a multiple of 2^m + 1 (plus) or 2^m - 1, for m from 2 to 31.
bool multiple_of_step_factor(uint32_t t, int m, bool plus);
rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int unsigned_p);
rtx expand_mult_highpart(machine_mode mode, rtx op0, uint32_t constant, rtx target, int unsigned_p, int max_cost);
rtx adjust_highpart_signedness(machine_mode mode, rtx value, rtx op0, rtx op1, rtx target, int unsigned_p);
rtx expand_multiply_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode, int unsigned_p);
void expand_increment_by(rtx target, rtx amount);
void expand_decrement_by(rtx target, rtx amount);
rtx mask_constant(machine_mode mode, int bitpos, int bitsize, int complement);
rtx shifted_constant(machine_mode mode, rtx value, int bitpos, int bitsize);

// ---------------------------------------------------------------------
// Division and remainder.

// The divisor of the last quotient by a constant, 0 otherwise.
extern int32_t last_div_constant;

rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1, rtx target, int unsigned_p);
int choose_multiplier(uint32_t d, int n, int precision, uint32_t *multiplier, int *post_shift, int *lgup);
int ceil_log2_of(uint32_t x);
uint32_t inverse_mod_power_of_two(uint32_t x, int n);

// ---------------------------------------------------------------------
// Bit fields.

// The mode that operand k of the target's insert (pattern 0), signed
// extract (1) or unsigned extract (2) insn wants; VOID for operand -1.
machine_mode mode_for_extraction(int pattern, int operand);
// Stores value into the bitsize bits at bit bitnum of str_rtx; total_size
// is the size in bytes of the object (-1 unknown).  Returns value.
rtx store_bit_field(rtx str_rtx, int bitsize, int bitnum, machine_mode field_mode, rtx value, int total_size);
// The bitsize bits at bit bitnum of str_rtx as a value of tmode (VOID:
// mode), extended as unsigned_p says.
rtx extract_bit_field(rtx str_rtx, int bitsize, int bitnum, int unsigned_p, rtx target, machine_mode mode,
                      machine_mode tmode, int total_size);
// The shift-and-mask forms on an aligned unit of op0, offset bytes in
// (0 for a register).
void store_fixed_bit_field(rtx op0, int offset, int bitsize, int bitpos, rtx value);
rtx extract_fixed_bit_field(machine_mode tmode, rtx op0, int offset, int bitsize, int bitpos, rtx target,
                            int unsigned_p);

// ---------------------------------------------------------------------
// Store-flag values, word-wise compare-and-jump, RTL to trees.

rtx emit_compare_flag(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsigned_p,
                      int normalizep);
rtx emit_compare_flag_force(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsigned_p,
                            int normalizep);
void do_cmp_and_jump(rtx arg1, rtx arg2, rtx_code code, machine_mode mode, rtx label);
tree rtx_to_tree(tree type, rtx x);
rtx expand_negation(machine_mode mode, rtx x);
rtx expand_bitwise_and(machine_mode mode, rtx op0, rtx op1, rtx target);

#endif
