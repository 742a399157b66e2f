// The i386 operand predicates that the insn patterns name, the constant
// classes of the G and H constraints, and the condition services that
// pattern conditions call: the operand tests of the two-address
// operations and the flags modes of comparisons.
#ifndef QUELM_TARGET_I386_I386_PREDICATES_H
#define QUELM_TARGET_I386_I386_PREDICATES_H

#include "rtl/rtl.h"

// ---------------------------------------------------------------------
// Operand predicates: 1 when the operand is acceptable in the mode (VOID:
// any mode).  They read only the operand, the shared rtx objects, the
// target flags and tuning and whether the run optimises for size.

int rex64_general_operand(rtx op, machine_mode mode);
int rex64_szext_general_operand(rtx op, machine_mode mode);
int rex64_nonmemory_operand(rtx op, machine_mode mode);
int movabs_address_operand(rtx op, machine_mode mode);
int rex64_szext_nonmemory_operand(rtx op, machine_mode mode);
int rex64_immediate_operand(rtx op, machine_mode mode);
int zext_imm32_operand(rtx op, machine_mode mode);
int const_int_1_operand(rtx op, machine_mode mode);
int const_1_to_31_operand(rtx op, machine_mode mode);
int symbolic_operand(rtx op, machine_mode mode);
int pic_symbolic_operand(rtx op, machine_mode mode);
int call_insn_operand(rtx op, machine_mode mode);
int symbol_address_operand(rtx op, machine_mode mode);
int const0_operand(rtx op, machine_mode mode);
int const1_operand(rtx op, machine_mode mode);
int const248_operand(rtx op, machine_mode mode);
int inc_dec_operand(rtx op, machine_mode mode);
int doubleword_shift_operand(rtx op, machine_mode mode);
int general_no_elim_operand(rtx op, machine_mode mode);
int nonmemory_no_elim_operand(rtx op, machine_mode mode);
int byte_reg_operand(rtx op, machine_mode mode);
int ext_register_operand(rtx op, machine_mode mode);
int fp_compare_expander_operand(rtx op, machine_mode mode);
int compare_si_operand(rtx op, machine_mode mode);
int memory_displacement_operand(rtx op, machine_mode mode);
int long_memory_operand(rtx op, machine_mode mode);
int aligned_operand(rtx op, machine_mode mode);

// Operator predicates: the code (and, where said, the mode) of the rtx a
// match_operator stands for.
int sse_comparison_operator(rtx op, machine_mode mode);
int flags_comparison_operator(rtx op, machine_mode mode);
int fcmov_comparison_operator(rtx op, machine_mode mode);
int promotable_binary_operator(rtx op, machine_mode mode);
int binary_fp_operator(rtx op, machine_mode mode);
int arith_or_logical_operator(rtx op, machine_mode mode);
int mult_operator(rtx op, machine_mode mode);
int div_operator(rtx op, machine_mode mode);

// classify_387_constant, classify_sse_constant and
// mentions_symbolic_reference_p are declared in target-i386/i386.h.

// ---------------------------------------------------------------------
// Condition services.

// Whether one two-address insn performs operands[0] = operands[1] CODE
// operands[2] (or CODE operands[1]) on these operands.
int ix86_binary_operator_ok(rtx_code code, machine_mode mode, rtx *operands);
int ix86_unary_operator_ok(rtx_code code, machine_mode mode, rtx *operands);

// Whether conditional moves (and fcomi) may be used: the arch has cmov or
// SSE is on.
bool ix86_cmove_available_p();
// The flags mode of comparing op0 with op1 by code.
machine_mode ix86_cc_mode(rtx_code code, rtx op0, rtx op1);
// Whether the compare of the insn's pattern sets the flags in a mode that
// serves the requested one.  ix86_match_ccmode_of is the recogniser's
// test: it reads the pattern being recognised when there is no insn, and
// answers 0 where the interface reports an internal error (no compare, or
// a destination in no flags mode), since recognition never fails so.
int ix86_match_ccmode(rtx insn, machine_mode requested);
int ix86_match_ccmode_of(rtx insn, rtx pattern, machine_mode requested);
// The flags mode of a floating compare: CCFPU under ieee-fp, else CCFP.
machine_mode ix86_fp_flags_mode(rtx_code code);
// ix86_fp_comparison_codes and ix86_fp_code_as_int_code are declared in
// target-i386/i386.h.

// The costs of the three ways of testing a floating comparison, the best
// of them, and the tests of the floating compare patterns.
int ix86_fp_comparison_arithmetics_cost(rtx_code code);
int ix86_fp_fcomi_strategy_cost(rtx_code code);
int ix86_fp_sahf_strategy_cost(rtx_code code);
int ix86_fp_best_strategy_cost(rtx_code code);
int ix86_fp_compare_prefers_fcomi_p(rtx_code code);
int ix86_fp_compare_nontrivial_p(rtx_code code);
// Whether a code is one the floating services accept (a comparison code
// other than the unsigned ones): the recogniser asks them nothing else.
bool ix86_fp_comparison_code_p(rtx_code code);

#endif
