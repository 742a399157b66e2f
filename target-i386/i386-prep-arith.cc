// The preparations of the expanders of integer arithmetic, logic, shifts
// and rotates, negation and absolute value, the double-word shifts and
// their adjustment, bit fields, find-first-set and square roots.
#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-gen.h"
#include "target-i386/insn-prep.h"

// Integer arithmetic, logic, shifts and rotates; negation, absolute
// value and complement.
#define QUELM_BINARY(NAME, CODE, MODE)             \
  expand_outcome prepare_##NAME(rtx *operands) {   \
    ix86_expand_binary_operator(CODE, MODE, operands); \
    return EXPAND_DONE;                            \
  }
#define QUELM_UNARY(NAME, CODE, MODE)              \
  expand_outcome prepare_##NAME(rtx *operands) {   \
    ix86_expand_unary_operator(CODE, MODE, operands); \
    return EXPAND_DONE;                            \
  }
#include "target-i386/i386-expand-operators.def"
#undef QUELM_BINARY
#undef QUELM_UNARY

// 37 operations of two operands, 12 of one.
#define QUELM_BINARY(NAME, CODE, MODE) +1
#define QUELM_UNARY(NAME, CODE, MODE) +1
constexpr int operator_expander_count = 0
#include "target-i386/i386-expand-operators.def"
    ;
#undef QUELM_BINARY
#undef QUELM_UNARY
static_assert(operator_expander_count == 49, "49 operator expanders");

// The unsigned HImode divide takes the high half of the dividend, zero,
// in a register of its own.
expand_outcome prepare_udivmodhi4(rtx *operands) {
  rtx high = gen_reg_rtx(HI);
  emit_insn(ix86_set(high, const_int_0));
  operands[4] = high;
  return EXPAND_BODY;
}

// Floating negation and absolute value through SSE: an exclusive-or or
// and-not with the sign mask.
static expand_outcome sign_mask_operation(rtx_code code, machine_mode mode, rtx *operands, bool sse,
                                          rtx (*memory_form)(rtx, rtx), rtx (*register_form)(rtx, rtx, rtx)) {
  if (!sse) {
    ix86_expand_unary_operator(code, mode, operands);
    return EXPAND_DONE;
  }
  if (pred_memory(operands[0], VOID) && rtx_equal_p(operands[0], operands[1])) {
    emit_insn(memory_form(operands[0], operands[1]));
    return EXPAND_DONE;
  }
  rtx mask = mode == SF ? gen_lowpart(SF, gen_int_for_mode(truncate_to_mode_width(int32_t(0x80000000u), SI), SI))
                        : gen_lowpart(DF, immed_double_const(0, int32_t(0x80000000u), DI));
  rtx dest = operands[0];
  operands[1] = put_value_in_reg(mode, operands[1]);
  operands[0] = put_value_in_reg(mode, operands[0]);
  rtx reg = gen_reg_rtx(mode);
  emit_move_insn(reg, mask);
  emit_insn(register_form(operands[0], operands[1], reg));
  if (dest != operands[0]) emit_move_insn(dest, operands[0]);
  return EXPAND_DONE;
}

static bool sse_any() { return target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2); }

expand_outcome prepare_negsf2(rtx *operands) {
  return sign_mask_operation(NEG, SF, operands, sse_any(), gen_negsf2_memory, gen_negsf2_ifs);
}
expand_outcome prepare_abssf2(rtx *operands) {
  return sign_mask_operation(ABS, SF, operands, sse_any(), gen_abssf2_memory, gen_abssf2_ifs);
}
expand_outcome prepare_negdf2(rtx *operands) {
  return sign_mask_operation(NEG, DF, operands, target_flag_p(MASK_SSE2), gen_negdf2_memory, gen_negdf2_ifs);
}
expand_outcome prepare_absdf2(rtx *operands) {
  return sign_mask_operation(ABS, DF, operands, target_flag_p(MASK_SSE2), gen_absdf2_memory, gen_absdf2_ifs);
}

// Double-word shifts by a register count keep a scratch for the splitter
// when conditional moves can do the fix-up.
static expand_outcome double_word_shift(rtx_code code, rtx *operands, rtx (*with_scratch)(rtx, rtx, rtx)) {
  if (ix86_cmove_available_p() && !pred_immediate(operands[2], QI))
    emit_insn(with_scratch(operands[0], operands[1], operands[2]));
  else
    ix86_expand_binary_operator(code, DI, operands);
  return EXPAND_DONE;
}

expand_outcome prepare_ashldi3(rtx *operands) { return double_word_shift(ASHIFT, operands, gen_ashldi3_1); }
expand_outcome prepare_ashrdi3(rtx *operands) { return double_word_shift(ASHIFTRT, operands, gen_ashrdi3_1); }
expand_outcome prepare_lshrdi3(rtx *operands) { return double_word_shift(LSHIFTRT, operands, gen_lshrdi3_1); }

// The fix-up of a double-word shift by a variable count without
// conditional moves: when bit 5 of the count is set, the low half moves
// into the high half (operand 0) and the low half (operand 1) becomes
// zero, or the sign for an arithmetic right shift.
static expand_outcome shift_adjust_by_jump(rtx *operands, bool sign) {
  rtx label = new_code_label();
  emit_insn(gen_testqi_ccz_1(operands[2], gen_rtx_CONST_INT(VOID, 32)));
  rtx jump = emit_jump_insn(ix86_conditional_jump(ix86_flags_test(EQ, CCZ), label));
  jump_label(jump) = label;
  emit_move_insn(operands[0], operands[1]);
  if (sign)
    emit_insn(gen_ashrsi3_31(operands[1], operands[1], gen_rtx_CONST_INT(VOID, 31)));
  else
    emit_move_insn(operands[1], const_int_0);
  emit_label(label);
  label_uses(label) = 1;
  return EXPAND_DONE;
}

expand_outcome prepare_x86_shift_adj_2(rtx *operands) { return shift_adjust_by_jump(operands, false); }
expand_outcome prepare_x86_shift_adj_3(rtx *operands) { return shift_adjust_by_jump(operands, true); }

// Bit fields: only the second byte of a register, which the high byte
// registers reach.
static bool second_byte_p(rtx width, rtx position, rtx holder) {
  return code_of(width) == CONST_INT && int_value(width) == 8 && code_of(position) == CONST_INT &&
         int_value(position) == 8 && pred_register(holder, VOID);
}

expand_outcome prepare_extv(rtx *operands) {
  return second_byte_p(operands[2], operands[3], operands[1]) ? EXPAND_BODY : EXPAND_FAIL;
}
expand_outcome prepare_extzv(rtx *operands) {
  return second_byte_p(operands[2], operands[3], operands[1]) ? EXPAND_BODY : EXPAND_FAIL;
}
expand_outcome prepare_insv(rtx *operands) {
  return second_byte_p(operands[1], operands[2], operands[0]) ? EXPAND_BODY : EXPAND_FAIL;
}

// Find first set bit: the bit number plus one, 0 for 0.
expand_outcome prepare_ffssi2(rtx *operands) {
  rtx t1 = gen_reg_rtx(SI);
  rtx t2 = gen_reg_rtx(SI);
  if (ix86_cmove_available_p()) {
    // bsf leaves the zero flag set for 0: take -1 then.
    emit_move_insn(t2, const_int_m1);
    emit_insn(gen_ffssi_1(t1, operands[1]));
    emit_insn(ix86_set(t1, gen_rtx_fmt_eee(IF_THEN_ELSE, SI, ix86_flags_test(EQ, CCZ), t2, t1)));
    emit_insn(gen_addsi3(t1, t1, const_int_1));
  } else if (tune_processor == PROCESSOR_PENTIUM && !opt_size && target_flag_p(MASK_80387)) {
    // The lowest set bit as a power of two converted to double: its
    // biased exponent less 1022 is the bit number plus one.
    rtx label = new_code_label();
    rtx slot = assign_386_stack_local(DI, 0);
    rtx low, high;
    ix86_split_di_words(&slot, 1, &low, &high);
    rtx value = gen_reg_rtx(DF);
    emit_move_insn(t1, const_int_0);
    emit_cmp_and_jump_insns(operands[1], const_int_0, EQ, nullptr, SI, 1, label);
    emit_move_insn(high, t1);
    emit_insn(gen_subsi3(t1, t1, operands[1]));
    emit_insn(gen_andsi3(t1, t1, operands[1]));
    emit_move_insn(low, t1);
    emit_insn(gen_floatdidf2(value, slot));
    emit_move_insn(gen_rtx_MEM(DF, mem_address(slot)), value);
    emit_move_insn(t1, high);
    emit_insn(gen_lshrsi3(t1, t1, int_rtx(20)));
    emit_insn(gen_subsi3(t1, t1, int_rtx(1022)));
    emit_label(label);
    label_uses(label) = 1;
  } else {
    // bsf | -(x == 0), plus one.
    emit_move_insn(t2, const_int_0);
    emit_insn(gen_ffssi_1(t1, operands[1]));
    emit_insn(ix86_set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_lowpart(QI, t2)),
                       gen_rtx_fmt_ee(EQ, QI, ix86_flags_reg(CCZ), const_int_0)));
    emit_insn(gen_negsi2(t2, t2));
    emit_insn(gen_iorsi3(t1, t1, t2));
    emit_insn(gen_addsi3(t1, t1, const_int_1));
  }
  emit_move_insn(operands[0], t1);
  return EXPAND_DONE;
}

// The x87 square root takes a register only.
expand_outcome prepare_sqrtsf2(rtx *operands) {
  if (!(fpmath_units & FPMATH_SSE)) operands[1] = put_value_in_reg(SF, operands[1]);
  return EXPAND_BODY;
}
expand_outcome prepare_sqrtdf2(rtx *operands) {
  if (!(target_flag_p(MASK_SSE2) && (fpmath_units & FPMATH_SSE))) operands[1] = put_value_in_reg(DF, operands[1]);
  return EXPAND_BODY;
}
