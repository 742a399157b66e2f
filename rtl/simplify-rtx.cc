// Entry points of the RTL simplifier.  Until the folding rules are in, the
// simplifiers know nothing simpler (null) and the "gen" forms build the
// operation as it is.
#include "rtl/rtl.h"

rtx simplify_unary_operation(rtx_code, machine_mode, rtx, machine_mode) { return nullptr; }
rtx simplify_binary_operation(rtx_code, machine_mode, rtx, rtx) { return nullptr; }
rtx simplify_subreg(machine_mode, rtx, machine_mode, int) { return nullptr; }

rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner, int byte) {
  if (code_of(op) == QUEUED) return nullptr;
  if (rtx simple = simplify_subreg(outer, op, inner, byte)) return simple;
  if (code_of(op) == SUBREG || mode_of(op) == VOID) return nullptr;
  return gen_rtx_SUBREG(outer, op, byte);
}

rtx simplify_gen_unary(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode) {
  if (rtx simple = simplify_unary_operation(code, mode, op, op_mode)) return simple;
  return gen_rtx_fmt_e(code, mode, op);
}

rtx simplify_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  if (rtx_class(code) == 'c' && swap_commutative_operands_p(op0, op1)) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
  }
  if (rtx simple = simplify_binary_operation(code, mode, op0, op1)) return simple;
  return gen_rtx_fmt_ee(code, mode, op0, op1);
}
