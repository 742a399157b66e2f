// The hand-written side of the split rules: the operand tests of their
// conditions and their preparations.  A preparation works on the operand
// array of the matched rule (the operands, then slots it fills), may emit
// insns, and answers BODY (the rule's replacement follows), DONE (what it
// emitted is the replacement) or FAIL (the rule declines and the insn
// stays).  An operand that a preparation changes is copied first: the
// insn being split still holds the original.
#include "target-i386/i386-split.h"

#include <cassert>

#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-split.h"
#include "tree/stor-layout.h"

// ---------------------------------------------------------------------
// Operand tests.

namespace {

// The hard register number of a REG, or of a SUBREG of a hard register;
// -1 for anything else.
int hard_number(rtx x) {
  if (code_of(x) == REG) return reg_number(x);
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG && hard_regno_p(reg_number(subreg_inner(x))))
    return subreg_regno(x);
  return -1;
}

rtx pool_constant_of(rtx mem) { return pool_constant_of_address(mem_address(mem)); }

}  // namespace

int split_operand_in_regs(rtx op, unsigned classes, bool through_subreg) {
  if (through_subreg && code_of(op) == SUBREG) op = subreg_inner(op);
  if (code_of(op) != REG) return 0;
  int r = reg_number(op);
  return ((classes & SPLIT_REGS_X87) && x87_regno_p(r)) || ((classes & SPLIT_REGS_SSE) && sse_regno_p(r)) ||
         ((classes & SPLIT_REGS_MMX) && mmx_regno_p(r));
}

int split_same_hard_reg_p(rtx a, rtx b) {
  int n = hard_number(a);
  return n >= 0 && n == hard_number(b);
}

int split_low_byte_reg_p(rtx op) { return code_of(op) == REG && reg_number(op) < 4; }

int split_promotable_mode_p(rtx op0) {
  if (tune_mask_p(tune_partial_reg_stall)) return 0;
  machine_mode m = mode_of(op0);
  return m == HI || (m == QI && (tune_mask_p(tune_promote_qimode) || opt_size));
}

int split_promotable_p(rtx op0) { return reload_done && split_promotable_mode_p(op0); }

int split_pool_constant_p(rtx op) {
  return code_of(op) == MEM && code_of(mem_address(op)) == SYMBOL_REF && symbol_pool_p(mem_address(op));
}

int split_pool_constant_loadable_p(rtx op0, rtx op1) {
  if (!split_pool_constant_p(op1)) return 0;
  rtx c = pool_constant_of(op1);
  if (!c) return 0;
  if (split_operand_in_regs(op0, SPLIT_REGS_SSE, true)) return classify_sse_constant(c) != 0;
  if (split_operand_in_regs(op0, SPLIT_REGS_X87, true)) return classify_387_constant(c) != 0;
  return 1;
}

namespace {

// The mode of the and that tests the low BITS bits of x, and in
// *narrowed (when asked) x in that mode: a memory operand is read in the
// narrowest mode that holds the bits, a widening SUBREG gives way to its
// register when that holds them, and an HImode test of at most 8 bits is
// made in QImode.
machine_mode bit_test_mode(rtx x, uint32_t bits, rtx *narrowed) {
  machine_mode mode = mode_of(x);
  if (code_of(x) == MEM && !volatile_flag(x) && bits <= 64) {
    mode = smallest_mode_for_size(bits, MODE_INT);
    if (narrowed) x = offset_mem_address(x, mode, 0, true, true);
  } else if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG &&
             mode_size(mode_of(subreg_inner(x))) < mode_size(mode) && mode_bitsize(mode_of(subreg_inner(x))) >= bits) {
    x = subreg_inner(x);
    mode = mode_of(x);
  }
  if (mode == HI && bits <= 8) {
    if (narrowed) x = gen_lowpart(QI, x);
    mode = QI;
  }
  if (narrowed) *narrowed = x;
  return mode;
}

// Whether the and in mode of a mask of the low BITS bits has the sign
// of a field ending at bit BITS - 1: that bit when the field fills its
// own mode, else none.
bool bit_test_sign_agrees(machine_mode mode, uint32_t bits, bool field_fills_mode) {
  return field_fills_mode ? bits == mode_bitsize(mode) : bits < mode_bitsize(mode);
}

}  // namespace

int split_bit_test_keeps_sign_p(rtx pattern) {
  if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
  if (code_of(pattern) != SET || code_of(set_src(pattern)) != COMPARE) return 0;
  rtx field = rtx_op(set_src(pattern), 0);
  if (code_of(field) != ZERO_EXTRACT || code_of(rtx_op(field, 1)) != CONST_INT ||
      code_of(rtx_op(field, 2)) != CONST_INT)
    return 0;
  rtx x = rtx_op(field, 0);
  machine_mode field_mode = mode_of(field), mode = mode_of(x);
  if (mode_class_of(field_mode) != MODE_INT || mode_class_of(mode) != MODE_INT) return 0;
  int32_t length = int_value(rtx_op(field, 1)), position = int_value(rtx_op(field, 2));
  if (length < 0 || position < 0 || length > 64 || position > 64) return 0;
  uint32_t bits = uint32_t(length + position);
  if (uint32_t(length) > mode_bitsize(field_mode)) return 0;
  bool fills = uint32_t(length) == mode_bitsize(field_mode);
  if (!bit_test_sign_agrees(bit_test_mode(x, bits, nullptr), bits, fills)) return 0;
  // Until reload is done a pseudo register may yet become memory, and a
  // SUBREG a register of the SUBREG's mode, each tested in its own way.
  if (!reload_done) {
    rtx reg = code_of(x) == SUBREG ? subreg_inner(x) : x;
    if (code_of(x) == SUBREG && !bit_test_sign_agrees(mode == HI && bits <= 8 ? QI : mode, bits, fills)) return 0;
    if (code_of(reg) == REG && !hard_regno_p(reg_number(reg)) && bits <= 64 &&
        !bit_test_sign_agrees(smallest_mode_for_size(bits, MODE_INT), bits, fills))
      return 0;
  }
  return 1;
}

int split_narrow_lea_p(const rtx *operands, std::initializer_list<int> listed) {
  machine_mode m = mode_of(operands[0]);
  if (m != QI && m != HI) return 0;
  if (tune_mask_p(tune_partial_reg_stall) && !opt_size) return 0;
  for (int n : listed)
    if (mode_of(operands[n]) != m && mode_of(operands[n]) != VOID) return 0;
  return 1;
}

// ---------------------------------------------------------------------
// Preparations.

namespace {

rtx arg(rtx *operands, std::initializer_list<int> args, size_t i) {
  assert(i < args.size());
  return operands[args.begin()[i]];
}

int int_arg(std::initializer_list<int> args, size_t i) {
  assert(i < args.size());
  return args.begin()[i];
}

void emit_set(rtx dest, rtx src) { emit_insn(ix86_set(dest, src)); }

}  // namespace

// Operand N (a flags comparison) in mode M; reversed when asked, and the
// rule declines when the reversed test is no flags comparison.
expand_outcome split_prep_flags_test(rtx *operands, std::initializer_list<int> args) {
  int n = int_arg(args, 0);
  rtx x = copy_rtx(operands[n]);
  put_mode(x, machine_mode(int_arg(args, 1)));
  if (int_arg(args, 2)) {
    machine_mode flags = mode_of(rtx_op(x, 0));
    rtx_code code = code_of(x);
    put_code(x, flags == CCFP || flags == CCFPU ? reverse_condition_maybe_unordered(code) : reverse_condition(code));
    if (!flags_comparison_operator(x, VOID)) return EXPAND_FAIL;
  }
  operands[n] = x;
  return EXPAND_BODY;
}

expand_outcome split_prep_long_move(rtx *operands, std::initializer_list<int>) {
  ix86_split_long_move(operands);
  return EXPAND_DONE;
}

// Operand N, a constant-pool reference, becomes the constant.
expand_outcome split_prep_pool_constant(rtx *operands, std::initializer_list<int> args) {
  rtx &op = operands[int_arg(args, 0)];
  op = pool_constant_of(op);
  return EXPAND_BODY;
}

// Slot D receives the low part in mode M of operand S.
expand_outcome split_prep_lowpart(rtx *operands, std::initializer_list<int> args) {
  operands[int_arg(args, 0)] = gen_lowpart(machine_mode(int_arg(args, 1)), arg(operands, args, 2));
  return EXPAND_BODY;
}

// Slot N, a QImode register, is cleared with its upper bytes kept.  A
// plain byte store of zero is an insn only where the tuning allows
// partial-register writes (`*movstrictqi_1`); elsewhere the clear is the
// exclusive-or form (`*movstrictqi_xor`), which changes the flags that the
// split insn clobbered anyway.
expand_outcome split_prep_low_byte_clear(rtx *operands, std::initializer_list<int> args) {
  if (!tune_mask_p(tune_partial_reg_stall)) return EXPAND_BODY;
  rtx part = arg(operands, args, 0);
  emit_insn(ix86_parallel(ix86_set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, part), const_int_0), ix86_flags_clobber()));
  return EXPAND_DONE;
}

// Triples (S, L, H): the DImode or double-word operand S splits into its
// low word in slot L and its high word in slot H; every S is read first.
expand_outcome split_prep_di_words(rtx *operands, std::initializer_list<int> args) {
  assert(args.size() % 3 == 0 && args.size() <= 9);
  int n = int(args.size() / 3);
  rtx sources[3], low[3], high[3];
  for (int i = 0; i < n; i++) sources[i] = operands[int_arg(args, 3 * i)];
  ix86_split_di_words(sources, n, low, high);
  for (int i = 0; i < n; i++) {
    operands[int_arg(args, 3 * i + 1)] = low[i];
    operands[int_arg(args, 3 * i + 2)] = high[i];
  }
  return EXPAND_BODY;
}

// The sign extension of register operand 1 into the memory words 3 and 4
// through the clobbered register 2; cltd when the registers allow it.
expand_outcome split_prep_sign_extend_to_memory(rtx *operands, std::initializer_list<int>) {
  emit_set(operands[3], operands[1]);
  rtx source = operands[1];
  bool cltd = code_of(operands[1]) == REG && reg_number(operands[1]) == 0 && code_of(operands[2]) == REG &&
              reg_number(operands[2]) == 1 && (opt_size || tune_mask_p(tune_use_cltd));
  if (!cltd) {
    emit_set(operands[2], operands[1]);
    source = operands[2];
  }
  emit_insn(gen_ashrsi3_31(operands[2], source, int_rtx(31)));
  emit_set(operands[4], operands[2]);
  return EXPAND_DONE;
}

// The same into the register words 3 and 4.
expand_outcome split_prep_sign_extend_in_registers(rtx *operands, std::initializer_list<int>) {
  if (!split_same_hard_reg_p(operands[3], operands[1])) emit_set(operands[3], operands[1]);
  rtx source = operands[3];
  bool low_in_ax = code_of(operands[3]) == REG && reg_number(operands[3]) == 0;
  if (!low_in_ax || !(opt_size || tune_mask_p(tune_use_cltd))) {
    if (!split_same_hard_reg_p(operands[4], operands[1])) emit_set(operands[4], operands[1]);
    source = operands[4];
  }
  emit_insn(gen_ashrsi3_31(operands[4], source, int_rtx(31)));
  return EXPAND_DONE;
}

// The DImode shift CODE of operands 0-2, with the scratch in slot S (-1:
// none).
expand_outcome split_prep_di_shift(rtx *operands, std::initializer_list<int> args) {
  int slot = int_arg(args, 1);
  rtx scratch = slot >= 0 ? operands[slot] : nullptr;
  switch (rtx_code(int_arg(args, 0))) {
    case ASHIFT:
      ix86_emit_di_shift_left(operands, scratch);
      break;
    case ASHIFTRT:
      ix86_emit_di_shift_right_arith(operands, scratch);
      break;
    default:
      ix86_emit_di_shift_right_logical(operands, scratch);
      break;
  }
  return EXPAND_DONE;
}

// The listed operands become their SImode low parts.
expand_outcome split_prep_si_low_parts(rtx *operands, std::initializer_list<int> args) {
  for (int n : args) operands[n] = gen_lowpart(SI, operands[n]);
  return EXPAND_BODY;
}

// Constant operand N (a shift count) becomes 2 to its power, in SImode.
expand_outcome split_prep_power_of_two(rtx *operands, std::initializer_list<int> args) {
  rtx &op = operands[int_arg(args, 0)];
  uint32_t count = uint32_t(int_value(op));
  uint32_t power = count < 32 ? uint32_t(1) << count : 0;
  op = gen_int_for_mode(int32_t(power), SI);
  return EXPAND_BODY;
}

// The dividend's sign for the division: cltd from ax, or a copy shifted
// right by 31; slot 4 receives the register to shift.
expand_outcome split_prep_sign_extend_dividend(rtx *operands, std::initializer_list<int>) {
  bool in_ax = code_of(operands[1]) == REG && reg_number(operands[1]) == 0;
  if (tune_mask_p(tune_use_cltd) || opt_size) {
    if (!in_ax) report_internal_abort("insn-emit.c", 4100, "gen_split_1003");
    operands[4] = operands[1];
  } else {
    emit_set(in_ax ? operands[3] : operands[0], operands[1]);
    operands[4] = operands[3];
  }
  return EXPAND_BODY;
}

// The test of bits P up to P + L of operand 0 (L in operand 1, P in
// operand 2) as an and with a mask in the narrowest mode that holds them;
// slot 3 receives the and.
expand_outcome split_prep_narrow_bit_test(rtx *operands, std::initializer_list<int>) {
  uint32_t length = uint32_t(int_value(operands[1])), position = uint32_t(int_value(operands[2]));
  uint32_t bits = length + position;
  rtx x;
  machine_mode mode = bit_test_mode(operands[0], bits, &x);
  uint64_t field = length >= 64 ? ~uint64_t(0) : (uint64_t(1) << length) - 1;
  uint64_t mask = position >= 64 ? 0 : field << position;
  operands[3] = gen_rtx_fmt_ee(AND, mode, x, gen_int_for_mode(int32_t(uint32_t(mask)), mode));
  return EXPAND_BODY;
}

// Constant operand K masked with the mode mask of operand M's mode.
expand_outcome split_prep_mode_mask(rtx *operands, std::initializer_list<int> args) {
  rtx &op = operands[int_arg(args, 0)];
  uint32_t value = uint32_t(int_value(op)) & mode_mask(mode_of(arg(operands, args, 1)));
  op = gen_int_for_mode(int32_t(value), SI);
  return EXPAND_BODY;
}

// The operation of operator 3 on operands 1 and 2 in SImode; a shift
// keeps its count.
expand_outcome split_prep_promote_operator(rtx *operands, std::initializer_list<int>) {
  rtx_code code = code_of(operands[3]);
  operands[0] = gen_lowpart(SI, operands[0]);
  operands[1] = gen_lowpart(SI, operands[1]);
  if (code != ASHIFT) operands[2] = gen_lowpart(SI, operands[2]);
  operands[3] = gen_rtx_fmt_ee(code, SI, operands[1], operands[2]);
  return EXPAND_BODY;
}

expand_outcome split_prep_epilogue(rtx *, std::initializer_list<int> args) {
  ix86_expand_epilogue(int_arg(args, 0));
  return EXPAND_DONE;
}

// The floating branch of operator 0 on operands 1 and 2 to the targets 3
// and 4, with the status-word scratch in slot S (-1: none).
expand_outcome split_prep_fp_branch(rtx *operands, std::initializer_list<int> args) {
  int slot = int_arg(args, 0);
  ix86_emit_fp_branch_jumps(code_of(operands[0]), operands[1], operands[2], operands[3], operands[4],
                            slot >= 0 ? operands[slot] : nullptr);
  return EXPAND_DONE;
}

// The conversion of operand 1 to the integer mode of operand 0 under the
// truncating control word: slots 2 and 3 take the saved and the
// truncating control word, and a register result goes through the slot of
// its mode.
expand_outcome split_prep_fix_truncate(rtx *operands, std::initializer_list<int>) {
  machine_mode mode = mode_of(operands[0]);
  operands[2] = assign_386_stack_local(HI, 1);
  operands[3] = assign_386_stack_local(HI, 2);
  static rtx (*const to_memory[])(rtx, rtx, rtx, rtx) = {gen_fix_truncdi_memory, gen_fix_truncsi_memory,
                                                          gen_fix_trunchi_memory};
  static rtx (*const through_memory[])(rtx, rtx, rtx, rtx, rtx) = {
      gen_fix_truncdi_nomemory, gen_fix_truncsi_nomemory, gen_fix_trunchi_nomemory};
  int m = mode == DI ? 0 : mode == SI ? 1 : 2;
  if (pred_memory(operands[0], VOID)) {
    emit_insn(to_memory[m](operands[0], operands[1], operands[2], operands[3]));
  } else {
    operands[4] = assign_386_stack_local(mode, 0);
    emit_insn(through_memory[m](operands[0], operands[1], operands[2], operands[3], operands[4]));
  }
  return EXPAND_DONE;
}

// Register operand 1 converted to the floating mode of operand 0 from
// the stack.
expand_outcome split_prep_float_through_memory(rtx *operands, std::initializer_list<int>) {
  machine_mode mode = mode_of(operands[1]);
  operands[2] = ix86_force_to_memory(mode, operands[1]);
  emit_set(operands[0], gen_rtx_fmt_e(FLOAT, mode_of(operands[0]), operands[2]));
  ix86_release_forced_memory(mode);
  return EXPAND_DONE;
}

// Operator 3 on operands 1 and 2, where integer operand N (1 or 2) is
// converted from the stack.
expand_outcome split_prep_float_operand_through_memory(rtx *operands, std::initializer_list<int> args) {
  int n = int_arg(args, 0);
  machine_mode mode = mode_of(operands[n]);
  operands[4] = ix86_force_to_memory(mode, operands[n]);
  rtx converted = gen_rtx_fmt_e(FLOAT, mode_of(operands[0]), operands[4]);
  rtx a = n == 1 ? converted : operands[1], b = n == 2 ? converted : operands[2];
  emit_set(operands[0], gen_rtx_fmt_ee(code_of(operands[3]), mode_of(operands[3]), a, b));
  ix86_release_forced_memory(mode);
  return EXPAND_DONE;
}

// Slot 2: the SImode register that holds the sign of floating register
// operand 0 kept in integer registers.
expand_outcome split_prep_sign_word(rtx *operands, std::initializer_list<int>) {
  rtx op = operands[0];
  switch (mode_of(op)) {
    case SF:
      operands[2] = gen_rtx_REG(SI, hard_number(op));
      break;
    case DF: {
      rtx low, high;
      ix86_split_di_words(&op, 1, &low, &high);
      operands[2] = high;
      break;
    }
    default:
      operands[2] = gen_rtx_REG(SI, hard_number(op) + 2);
      break;
  }
  return EXPAND_BODY;
}

// Operand 0, a floating value in memory, becomes the byte that holds its
// sign (of operand 1's size; the 80-bit formats keep it in byte 9).
expand_outcome split_prep_sign_byte(rtx *operands, std::initializer_list<int>) {
  int size = int(mode_size(mode_of(operands[1])));
  if (size >= 12) size = 10;
  operands[0] = offset_mem_address(operands[0], QI, size - 1, true, true);
  return EXPAND_BODY;
}

// Operands C and D trade places when operands A and B match.
expand_outcome split_prep_swap_if_matching(rtx *operands, std::initializer_list<int> args) {
  if (operands_match_p(arg(operands, args, 0), arg(operands, args, 1))) {
    rtx t = operands[int_arg(args, 2)];
    operands[int_arg(args, 2)] = operands[int_arg(args, 3)];
    operands[int_arg(args, 3)] = t;
  }
  return EXPAND_BODY;
}

// The SSE conditional move of operand 2 or 3 against the zero: the compare
// mask in operand 0 (slot 1, the compare in operand 0's mode, written in
// the direction the SSE compares have), then the mask (slot 6) anded with
// the value that is not zero (slot 7).
expand_outcome split_prep_sse_move_or_zero(rtx *operands, std::initializer_list<int>) {
  machine_mode mode = mode_of(operands[0]);
  rtx_code code = code_of(operands[1]);
  rtx test = gen_rtx_fmt_ee(code, mode, operands[4], operands[5]);
  if (!sse_comparison_operator(test, VOID)) {
    rtx t = operands[4];
    operands[4] = operands[5];
    operands[5] = t;
    code = swap_condition(code);
  }
  rtx whole = gen_rtx_SUBREG(TI, operands[0], 0);
  if (const0_operand(operands[2], mode)) {
    operands[7] = operands[3];
    operands[6] = gen_rtx_fmt_e(NOT, TI, whole);
  } else {
    operands[7] = operands[2];
    operands[6] = whole;
  }
  operands[1] = gen_rtx_fmt_ee(code, mode, operands[0], operands[5]);
  return EXPAND_BODY;
}

// A conditional move on an SSE comparison of operands 4 and 5 whose
// destination is no SSE register: the comparison swapped into the
// pending pair and expanded as a floating conditional move.  The rule
// declines when that expansion does (the insn stays).
expand_outcome split_prep_fp_move_by_compare(rtx *operands, std::initializer_list<int>) {
  ix86_set_pending_compare(operands[5], operands[4]);
  operands[1] = gen_rtx_fmt_ee(swap_condition(code_of(operands[1])), mode_of(operands[1]), operands[5], operands[4]);
  return ix86_expand_fp_movcc(operands) ? EXPAND_DONE : EXPAND_FAIL;
}

// The SSE conditional move by a mask: operand 4 becomes the mask of the
// comparison (in operand 0's mode), operand 2 the bits it selects,
// operand 4 then those of operand 3, and their union goes to operand 0
// from slots 6 and 7.  Equal values would have been no conditional move.
expand_outcome split_prep_sse_move_by_mask(rtx *operands, std::initializer_list<int>) {
  if (operands_match_p(operands[2], operands[3])) report_internal_abort("insn-emit.c", 4101, "gen_split_1231");
  rtx test = copy_rtx(operands[1]);
  put_mode(test, mode_of(operands[0]));
  operands[1] = test;
  bool into_mask = operands_match_p(operands[0], operands[4]);
  operands[6] = into_mask ? operands[4] : operands[2];
  operands[7] = into_mask ? operands[2] : operands[4];
  return EXPAND_BODY;
}
