// CSE.  Until it is built nothing changes.  The cost model is built, and
// so is the answer 0 that every __builtin_constant_p left undecided by the
// CSE passes gets once they are over (purge_builtin_constant_p, called by
// the pass driver where it notes that no CSE is expected any more).

#include "opt/cse.h"

#include <climits>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/i386.h"

int cse_pass(rtx, int, int, FILE *) { return 0; }
void delete_dead_insns(rtx, int, int) {}

// =====================================================================
// Undecided __builtin_constant_p.

namespace {

int queue_constant_p_zero(rtx *location, void *insn) {
  if (!*location || code_of(*location) != CONSTANT_P_RTX) return 0;
  validate_change(static_cast<rtx>(insn), location, const_int_0, true);
  return -1;
}

int replace_constant_p_zero(rtx *location, void *) {
  if (!*location || code_of(*location) != CONSTANT_P_RTX) return 0;
  *location = const_int_0;
  return -1;
}

}  // namespace

// Wherever the node was accepted an integer constant is too, except in an
// asm whose constraint takes symbolic or floating constants only: such an
// asm gets its 0 all the same and is refused as at -O0, where the answer
// is 0 from the start.
void purge_builtin_constant_p(rtx insns) {
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    walk_rtx_subexprs(&insn_pattern(insn), queue_constant_p_zero, insn);
    if (pending_change_count() && !apply_pending_changes()) {
      if (count_asm_operands(insn_pattern(insn)) < 0)
        report_internal_abort("cse.c", 7440, "purge_builtin_constant_p");
      walk_rtx_subexprs(&insn_pattern(insn), replace_constant_p_zero, nullptr);
      insn_icode(insn) = -1;
    }
    for (rtx note = insn_reg_notes(insn); note; note = rtx_op(note, 1))
      if (code_of(note) == EXPR_LIST) walk_rtx_subexprs(&rtx_op(note, 0), replace_constant_p_zero, nullptr);
  }
}

// =====================================================================
// The cost model.

// The sum of the costs of every operand, the last first.
static int operands_cost(rtx x) {
  const char *format = rtx_format(code_of(x));
  int total = 0;
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      total += rtx_cost_estimate(rtx_op(x, i), code_of(x));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) total += rtx_cost_estimate(rtx_vec_elt(x, i, j), code_of(x));
    }
  }
  return total;
}

static bool integer_like_mode_p(machine_mode m) {
  mode_class c = mode_class_of(m);
  return c == MODE_INT || c == MODE_PARTIAL_INT || c == MODE_COMPLEX_INT || c == MODE_VECTOR_INT;
}

// An address computation of one lea: the cost, or -1 when x has no such
// shape (a scaled index by a factor other than 2, 4 or 8 is costed as
// arithmetic, -2).
static int lea_shape_cost(rtx x) {
  const processor_cost_table &c = *active_cost_table;
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  auto scale_ok = [](rtx s) {
    return code_of(s) == CONST_INT && (int_value(s) == 2 || int_value(s) == 4 || int_value(s) == 8);
  };
  if (code_of(op0) == PLUS && code_of(rtx_op(op0, 0)) == MULT && code_of(rtx_op(rtx_op(op0, 0), 1)) == CONST_INT &&
      constant_p(op1)) {
    rtx mult = rtx_op(op0, 0);
    if (!scale_ok(rtx_op(mult, 1))) return -2;
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(mult, 0), PLUS) + rtx_cost_estimate(rtx_op(op0, 1), PLUS) +
           rtx_cost_estimate(op1, PLUS);
  }
  if (code_of(op0) == PLUS)
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(op0, 0), PLUS) + rtx_cost_estimate(rtx_op(op0, 1), PLUS) +
           rtx_cost_estimate(op1, PLUS);
  if (code_of(op0) == MULT && scale_ok(rtx_op(op0, 1)))
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(op0, 0), PLUS) + rtx_cost_estimate(op1, PLUS);
  return -1;
}

static int significant_bits(uint32_t v) {
  int n = 0;
  while (v) {
    n++;
    v >>= 1;
  }
  return n;
}

static int shift_cost_of(rtx x) {
  const processor_cost_table &c = *active_cost_table;
  rtx count = rtx_op(x, 1);
  if (mode_of(rtx_op(x, 0)) == DI) {
    if (code_of(count) == CONST_INT)
      return int_value(count) > 32 ? 4 * c.shift_const_cost + 8 : 8 * c.shift_const_cost;
    if (code_of(count) == AND) return 8 * c.shift_var_cost;
    return 24 * c.shift_var_cost + 8;
  }
  return code_of(count) == CONST_INT ? 4 * c.shift_const_cost : 4 * c.shift_var_cost;
}

int rtx_cost_estimate(rtx x, int) {
  if (!x) return 0;
  const processor_cost_table &c = *active_cost_table;
  machine_mode mode = mode_of(x);
  switch (code_of(x)) {
    case REG:
      return 0;
    case CONST_INT:
      return 0;
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
      if (pic_level && (code_of(x) != CONST || mentions_symbolic_reference_p(x))) return 1;
      return 0;
    case CONST_DOUBLE:
      if (mode == VOID) return 0;
      switch (classify_387_constant(x)) {
        case 1:
          return 1;
        case 2:
          return 2;
        default:
          return 3;
      }
    case SUBREG:
      if (mode != mode_of(subreg_inner(x)) && !modes_tieable_p(mode, mode_of(subreg_inner(x))))
        return 4 * (2 + int(mode_size(mode)) / 4);
      return 4 + operands_cost(x);
    case PLUS:
      if (!tune_mask_p(tune_avoid_lea) && integer_like_mode_p(mode) && mode_bitsize(mode) <= mode_bitsize(SI)) {
        int cost = lea_shape_cost(x);
        if (cost >= 0) return cost;
      }
      [[fallthrough]];
    case MINUS:
    case AND:
    case IOR:
    case XOR:
      if (mode == DI) {
        int k0 = mode_of(rtx_op(x, 0)) == DI ? 1 : 2;
        int k1 = mode_of(rtx_op(x, 1)) == DI ? 1 : 2;
        return 8 * c.add_cost + rtx_cost_estimate(rtx_op(x, 0), code_of(x)) * k0 +
               rtx_cost_estimate(rtx_op(x, 1), code_of(x)) * k1;
      }
      return 4 * c.add_cost + operands_cost(x);
    case NEG:
    case NOT:
      return (mode == DI ? 8 : 4) * c.add_cost + operands_cost(x);
    case MULT:
      if (code_of(rtx_op(x, 1)) == CONST_INT)
        return 4 * (c.mult_init_cost + c.mult_bit_cost * significant_bits(uint32_t(int_value(rtx_op(x, 1))))) +
               operands_cost(x);
      return 4 * (c.mult_init_cost + 7 * c.mult_bit_cost) + operands_cost(x);
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
      return 4 * c.divide_cost + operands_cost(x);
    case ASHIFT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && mode_of(rtx_op(x, 0)) != DI) {
        int32_t count = int_value(rtx_op(x, 1));
        if (count == 1) return 4 * c.add_cost + operands_cost(x);
        if ((count == 2 || count == 3) && !tune_mask_p(tune_avoid_lea) && c.lea_cost <= c.shift_const_cost)
          return 4 * c.lea_cost + operands_cost(x);
      }
      [[fallthrough]];
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT:
    case ROTATERT:
      return shift_cost_of(x) + operands_cost(x);
    case SIGN_EXTEND:
      return 4 * c.movsx_cost + operands_cost(x);
    case ZERO_EXTEND:
      return 4 * (tune_mask_p(tune_zero_extend_with_and) ? c.add_cost : c.movzx_cost) + operands_cost(x);
    case USE:
      return operands_cost(x);
    default:
      return 4 + operands_cost(x);
  }
}

int address_cost_estimate(rtx address, machine_mode mode) {
  if (code_of(address) == ADDRESSOF && code_of(rtx_op(address, 0)) == REG) return -1;
  if (!valid_address_for_mode(mode, address)) return 1000;
  return ix86_address_cost(address);
}

int cse_expr_cost(rtx x, int outer) {
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG) {
    machine_mode inner = mode_of(subreg_inner(x));
    if (mode_class_of(mode_of(x)) == MODE_INT && mode_class_of(inner) == MODE_INT &&
        mode_size(mode_of(x)) < mode_size(inner) && subreg_lowpart_p(x))
      return 0;
  }
  return 2 * rtx_cost_estimate(x, outer);
}

static void collect_registers(rtx x, std::vector<int> &regs) {
  if (!x) return;
  if (code_of(x) == REG) {
    int regno = reg_number(x);
    for (int r : regs)
      if (r == regno) return;
    regs.push_back(regno);
    return;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      collect_registers(rtx_op(x, i), regs);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) collect_registers(rtx_vec_elt(x, i, j), regs);
    }
  }
}

int cse_register_cost(rtx x) {
  std::vector<int> regs;
  collect_registers(x, regs);
  int cost = 0;
  for (int regno : regs) {
    if (regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum ||
        regno == arg_pointer_regnum || (regno >= virtual_incoming_args_regnum && regno <= last_virtual_register))
      continue;
    if (regno >= first_expansion_pseudo) {
      cost++;
    } else if (!((hard_reg_is_fixed[regno] || hard_reg_is_global[regno]) && hard_reg_class(regno) != NO_REGS)) {
      return INT_MAX;
    }
  }
  return cost;
}

int cse_cost_order(int ca, int ra, int cb, int rb) {
  if (ca != cb && (ca == INT_MAX || cb == INT_MAX)) return ca == INT_MAX ? 1 : -1;
  if (ra != rb && (ra == INT_MAX || rb == INT_MAX)) return ra == INT_MAX ? 1 : -1;
  if (ca != cb) return ca - cb;
  return ra - rb;
}
