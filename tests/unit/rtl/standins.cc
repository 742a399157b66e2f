// Stand-ins for the services of later subsystems that the RTL code calls:
// a small target with four insn patterns and a base-plus-offset address
// rule, operand matching of reload, address arithmetic and the jump and
// operation tables of expansion, and double-word constants of the
// assembler output.  They
// take the place of the seams in the libraries (see unit.cmake).
#include "tests/unit/rtl/rtl_test.h"

#include "core/diagnostic.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "regalloc/reload.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

int standin_added_clobbers_hard_reg;

// ---------------------------------------------------------------------
// Registers and classes (the target's register description).

namespace {
constexpr uint64_t bit(int r) { return uint64_t(1) << r; }
constexpr uint64_t range(int from, int to) {
  uint64_t m = 0;
  for (int r = from; r <= to; r++) m |= bit(r);
  return m;
}
constexpr uint64_t legacy = range(0, 7) | bit(16) | bit(20);
constexpr uint64_t sse = range(21, 28) | range(45, 52);
const uint64_t class_contents[25] = {
    0, bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(0) | bit(1), range(0, 3),
    range(4, 7) | bit(16) | bit(20) | range(37, 44), range(0, 6) | range(37, 44), legacy,
    legacy | range(37, 44), bit(8), bit(9), range(8, 15), sse, range(29, 36), bit(8) | sse, bit(9) | sse,
    range(8, 15) | sse, range(0, 7) | bit(16) | range(8, 15) | range(37, 44),
    range(0, 7) | bit(16) | range(37, 44) | sse, range(0, 7) | bit(16) | range(8, 15) | range(37, 44) | sse,
    range(0, 52)};
}  // namespace

int hard_reg_class(int regno) {
  static const int single[] = {AREG, DREG, CREG, BREG, SIREG, DIREG};
  if (regno <= 5) return single[regno];
  if (regno == 6 || regno == 7 || regno == 16 || regno == 20 || (regno >= 37 && regno <= 44)) return 9;
  if (regno == 8) return FP_TOP_REG;
  if (regno == 9) return FP_SECOND_REG;
  if (regno >= 10 && regno <= 15) return FLOAT_REGS;
  if ((regno >= 21 && regno <= 28) || regno >= 45) return SSE_REGS;
  if (regno >= 29 && regno <= 36) return MMX_REGS;
  return NO_REGS;  // flags, fpsr, dirflag
}

int reg_class_contains_p(int reg_class, int regno) { return (class_contents[reg_class] & bit(regno)) != 0; }

int reg_class_subunion(int class1, int class2) {
  uint64_t both = class_contents[class1] | class_contents[class2];
  int best = ALL_REGS;
  for (int c = 0; c < 25; c++)
    if ((class_contents[c] & both) == both && __builtin_popcountll(class_contents[c]) < __builtin_popcountll(class_contents[best]))
      best = c;
  return best;
}

int hard_reg_mode_valid_p(int, machine_mode) { return 1; }
int ix86_function_arg_regno_p(int regno) { return regno <= 2; }
int sign_extended_imm32_p(rtx x) { return code_of(x) == CONST_INT; }

// Addresses: a register, a constant, or a register plus a register or a
// constant; the strict form takes only hard base registers.
static bool base_reg_ok(rtx x, int strict) {
  return code_of(x) == REG && (!strict || reg_number(x) < first_pseudo_register);
}

int ix86_legitimate_address_p(machine_mode, rtx address, int strict) {
  switch (code_of(address)) {
    case REG:
      return base_reg_ok(address, strict);
    case CONST_INT:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
      return 1;
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
      return base_reg_ok(rtx_op(address, 0), strict);
    case PLUS:
      return base_reg_ok(rtx_op(address, 0), strict) &&
             (code_of(rtx_op(address, 1)) == CONST_INT || base_reg_ok(rtx_op(address, 1), strict));
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------
// Four patterns: a move, an add that clobbers the flags, a negation with
// an early-clobbered output, and a jump; and a row whose counts overflow
// the operand record.

static const operand_table_row operand_rows[] = {
    {nullptr, "=r,m", SI, 0, 1}, {nullptr, "g,r", SI, 0, 1},                                  // movsi
    {nullptr, "=r", SI, 0, 1},   {nullptr, "%0", SI, 0, 1},   {nullptr, "ri", SI, 0, 1},      // addsi3
    {nullptr, "=&r", HI, 0, 1},  {nullptr, "r", HI, 0, 1},                                    // neghi2
};

const insn_table_row insn_pattern_table[5] = {
    {"movsi", nullptr, nullptr, &operand_rows[0], 2, 0, 2, 1},
    {"addsi3", nullptr, nullptr, &operand_rows[2], 3, 0, 1, 1},
    {"*neghi2", nullptr, nullptr, &operand_rows[5], 2, 0, 1, 1},
    {"jump", nullptr, nullptr, &operand_rows[0], 0, 0, 0, 1},
    {"*too_many_dups", nullptr, nullptr, &operand_rows[0], 0, 7, 1, 1},
};

const char *insn_name_of_code(int icode) {
  return icode >= 0 && icode < 4 ? insn_pattern_table[icode].name : nullptr;
}

static bool simple_operand_p(rtx x) {
  return code_of(x) == REG || code_of(x) == MEM || code_of(x) == CONST_INT || code_of(x) == SUBREG;
}

static bool add_set_p(rtx set) {
  rtx src = set_src(set);
  return code_of(set) == SET && code_of(set_dest(set)) == REG && code_of(src) == PLUS && mode_of(src) == SI &&
         code_of(rtx_op(src, 0)) == REG && (code_of(rtx_op(src, 1)) == REG || code_of(rtx_op(src, 1)) == CONST_INT);
}

int recognize_insn_pattern(rtx pattern, rtx, int *num_clobbers) {
  // A conversion with truncation (the x87 kind, see get_attr_type).
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == FIX) return 0;
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == CONST_INT && int_value(set_src(pattern)) == 99)
    return 4;
  if (code_of(pattern) == PARALLEL && rtx_vec_len(pattern, 0) == 2 && add_set_p(rtx_vec_elt(pattern, 0, 0)) &&
      code_of(rtx_vec_elt(pattern, 0, 1)) == CLOBBER)
    return 1;
  if (code_of(pattern) != SET) return -1;
  rtx dest = set_dest(pattern), src = set_src(pattern);
  if (add_set_p(pattern)) {
    if (!num_clobbers) return -1;
    *num_clobbers = 1;
    return 1;
  }
  if (code_of(dest) == PC && code_of(src) == LABEL_REF) return 3;
  // A conditional jump to a label; there is no conditional return.
  if (code_of(dest) == PC && code_of(src) == IF_THEN_ELSE && rtx_class_of(rtx_op(src, 0)) == '<' &&
      ((code_of(rtx_op(src, 1)) == LABEL_REF && code_of(rtx_op(src, 2)) == PC) ||
       (code_of(rtx_op(src, 1)) == PC && code_of(rtx_op(src, 2)) == LABEL_REF)))
    return 3;
  if (code_of(src) == NEG && mode_of(src) == HI && code_of(dest) == REG && code_of(rtx_op(src, 0)) == REG) return 2;
  if (mode_of(dest) == SI && simple_operand_p(dest) && simple_operand_p(src) &&
      !(code_of(dest) == MEM && code_of(src) == MEM) && code_of(dest) != CONST_INT)
    return 0;
  return -1;
}

void insn_extract(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
  recog_operand_data &r = recog_operands;
  auto store = [&](int n, rtx *loc) {
    r.operand_loc[n] = loc;
    r.operand[n] = *loc;
  };
  switch (insn_icode(insn)) {
    case 0:
      store(0, &set_dest(pattern));
      store(1, &set_src(pattern));
      break;
    case 1:
      store(0, &set_dest(pattern));
      store(1, &rtx_op(set_src(pattern), 0));
      store(2, &rtx_op(set_src(pattern), 1));
      break;
    case 2:
      store(0, &set_dest(pattern));
      store(1, &rtx_op(set_src(pattern), 0));
      break;
    default:
      break;
  }
}

void add_clobbers(rtx pattern, int icode) {
  if (icode == 1) rtx_vec_elt(pattern, 0, 1) = gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17));
}

int added_clobbers_hard_reg_p(int) { return standin_added_clobbers_hard_reg; }

// ---------------------------------------------------------------------
// Reload and expansion.

int operands_match_p(rtx x, rtx y) { return rtx_equal_p(x, y) ? 1 : 0; }
bool immune_to_clobber(rtx operand, rtx clobbered) { return !reg_overlap_mentioned_p(clobbered, operand); }
int strict_valid_address_for_mode(machine_mode mode, rtx address) { return ix86_legitimate_address_p(mode, address, 1); }

rtx rtx_add_constant(rtx x, int32_t c) {
  if (c == 0) return x;
  switch (code_of(x)) {
    case CONST_INT:
      return gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(x)) + uint32_t(c)));
    case SYMBOL_REF:
    case LABEL_REF:
      return gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(PLUS, SI, x, gen_rtx_CONST_INT(VOID, c)));
    case PLUS:
      if (code_of(rtx_op(x, 1)) == CONST_INT)
        return gen_rtx_fmt_ee(PLUS, mode_of(x), rtx_op(x, 0),
                              gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(rtx_op(x, 1))) + uint32_t(c))));
      [[fallthrough]];
    default:
      return gen_rtx_fmt_ee(PLUS, SI, x, gen_rtx_CONST_INT(VOID, c));
  }
}

rtx gen_move_insn(rtx destination, rtx source) { return set(destination, source); }

rtx gen_jump(rtx label) { return gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)); }

// The tree codes of the real operations.
int tree_code_for_rtx_code(int code) {
  switch (code) {
    case PLUS: return PLUS_EXPR;
    case MINUS: return MINUS_EXPR;
    case MULT: return MULT_EXPR;
    case DIV: return RDIV_EXPR;
    case SMIN: return MIN_EXPR;
    case SMAX: return MAX_EXPR;
    default: return LAST_AND_UNUSED_TREE_CODE;
  }
}

// ---------------------------------------------------------------------
// Assembler output: double-word integer constants.

rtx immed_double_const(uint32_t low, int32_t high, machine_mode mode) {
  if (mode_bitsize(mode) <= 32 || high == (int32_t(low) < 0 ? -1 : 0))
    return gen_rtx_CONST_INT(VOID, mode_width_truncate(int32_t(low), mode));
  return gen_rtx_CONST_DOUBLE(VOID, int32_t(low), high);
}

// ---------------------------------------------------------------------
// Splitters and peephole2 patterns: whatever the test installs.

rtx (*standin_splitter)(rtx pattern, rtx insn);
rtx (*standin_peephole2)(rtx pattern, rtx insn, int *match_length);

rtx split_insn_pattern(rtx pattern, rtx insn) { return standin_splitter ? standin_splitter(pattern, insn) : nullptr; }

rtx match_peephole2_pattern(rtx pattern, rtx insn, int *match_length) {
  return standin_peephole2 ? standin_peephole2(pattern, insn, match_length) : nullptr;
}

// ---------------------------------------------------------------------
// The x87 control word: conversions with truncation have the insn type
// of the truncating patterns; the control-word setting is a volatile
// marker that names its two stack slots.

int get_attr_type(rtx insn) {
  rtx pattern = insn_pattern(insn);
  return code_of(pattern) == SET && code_of(set_src(pattern)) == FIX ? 35 : 0;
}

rtx assign_386_stack_local(machine_mode mode, int slot) {
  return gen_rtx_MEM(mode, gen_rtx_fmt_ee(PLUS, SI, frame_pointer_reg, gen_rtx_CONST_INT(VOID, -2 * slot)));
}

void emit_387_truncating_cw(rtx saved_slot, rtx truncating_slot) {
  emit_insn(gen_rtx_fmt_Ei(UNSPEC_VOLATILE, VOID, make_rtvec_va(2, saved_slot, truncating_slot), 87));
}

// ---------------------------------------------------------------------
// The register stack: an insn mentions stack registers when its pattern
// names one of the hard registers 8-15.

int stack_regs_mentioned(rtx insn) { return insn_p(insn) && refers_to_regno_range_p(8, 16, insn_pattern(insn), nullptr); }
