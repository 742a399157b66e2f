// The RTL simplifier: the value of an operation on operands that are
// already simplified, or a simpler equivalent expression.  It never
// changes an insn.  The "simplify" functions answer null when they know
// nothing simpler; the "gen" functions build the operation in that case.
//
// Integer arithmetic works on 32-bit words (a const_int holds one signed
// word) or on double words for 64-bit modes; wider modes are not folded.
// Floating-point constants are folded with the target arithmetic of
// tree/real under the floating-point trap guard; a trap makes the
// simplifier give up.  Comparisons that hold give const_true (the
// const_int 1).
#ifndef QUELM_RTL_SIMPLIFY_RTX_H
#define QUELM_RTL_SIMPLIFY_RTX_H

#include "rtl/rtl.h"

rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode);
rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);
// mode is the mode of the operands; VOID only when both have VOID mode.
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx simplify_ternary_operation(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0, rtx op1,
                               rtx op2);
rtx simplify_subreg(machine_mode outer, rtx op, machine_mode inner, int byte);

// Never null, except simplify_gen_subreg, which gives null for a queued
// operand and where no subreg can be made (op a subreg or of VOID mode).
rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner, int byte);
rtx simplify_gen_unary(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode);
rtx simplify_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx simplify_gen_ternary(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0, rtx op1,
                         rtx op2);
rtx simplify_gen_relational(rtx_code code, machine_mode mode, machine_mode op_mode, rtx op0, rtx op1);

// x simplified by its class; may put the operands of a commutative x in
// canonical order in place.
rtx simplify_by_rtx_class(rtx x);
// x with every occurrence (by identity) of old replaced by new_value and
// the result simplified.
rtx replace_and_simplify_rtx(rtx x, rtx old, rtx new_value);

// Sums and differences flattened into signed terms and rebuilt; without
// force only a result with fewer terms than the input.
rtx combine_plus_minus_operands(rtx_code code, machine_mode mode, rtx op0, rtx op1, bool force);

// The const_int of -c wrapped to the width of mode.
rtx negated_const_int(machine_mode mode, rtx c);
// The constant a mem of a constant-pool address holds (in the mem's
// mode), else x itself.
rtx pool_constant_of(rtx x);

#endif
