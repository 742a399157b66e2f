// The preparations of the expanders of moves, the reload output move,
// extensions, truncations and the SSE conversions to integers.  Each
// works on the expander's operand array and ends it: DONE (what it
// emitted is the expansion), FAIL, or BODY (the expander's pattern is
// built from the array next).
#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-gen.h"
#include "target-i386/insn-prep.h"

// Moves.
#define QUELM_MOVE(NAME, MODE, ROUTINE)          \
  expand_outcome prepare_##NAME(rtx *operands) { \
    ROUTINE(MODE, operands);                     \
    return EXPAND_DONE;                          \
  }
QUELM_MOVE(movqi, QI, ix86_expand_scalar_move)
QUELM_MOVE(movhi, HI, ix86_expand_scalar_move)
QUELM_MOVE(movsi, SI, ix86_expand_scalar_move)
QUELM_MOVE(movdi, DI, ix86_expand_scalar_move)
QUELM_MOVE(movsf, SF, ix86_expand_scalar_move)
QUELM_MOVE(movdf, DF, ix86_expand_scalar_move)
QUELM_MOVE(movxf, XF, ix86_expand_scalar_move)
QUELM_MOVE(movtf, TF, ix86_expand_scalar_move)
QUELM_MOVE(movti, TI, ix86_expand_vector_mode_move)
QUELM_MOVE(movv4sf, V4SF, ix86_expand_vector_mode_move)
QUELM_MOVE(movv4si, V4SI, ix86_expand_vector_mode_move)
QUELM_MOVE(movv2si, V2SI, ix86_expand_vector_mode_move)
QUELM_MOVE(movv4hi, V4HI, ix86_expand_vector_mode_move)
QUELM_MOVE(movv8qi, V8QI, ix86_expand_vector_mode_move)
QUELM_MOVE(movv2sf, V2SF, ix86_expand_vector_mode_move)
#undef QUELM_MOVE

// Operand 1 in a register of the mode when both operands are memory.
static expand_outcome source_in_register_if_both_memory(rtx *operands, machine_mode mode) {
  if (both_memory(operands)) operands[1] = put_value_in_reg(mode, operands[1]);
  return EXPAND_BODY;
}

expand_outcome prepare_movstricthi(rtx *operands) { return source_in_register_if_both_memory(operands, HI); }
expand_outcome prepare_movstrictqi(rtx *operands) { return source_in_register_if_both_memory(operands, QI); }

// The byte output of a reload goes through the scratch unless the value
// is in a byte register.
expand_outcome prepare_reload_outqi(rtx *operands) {
  if (reg_overlap_mentioned_p(operands[2], operands[0]))
    report_internal_abort("insn-emit.c", 3001, "gen_reload_outqi");
  if (!byte_reg_operand(operands[1], QI)) {
    emit_insn(gen_movqi(operands[2], operands[1]));
    emit_insn(gen_movqi(operands[0], operands[2]));
  } else {
    emit_insn(gen_movqi(operands[0], operands[1]));
  }
  return EXPAND_DONE;
}

// Extensions.
expand_outcome prepare_zero_extendhisi2(rtx *operands) {
  if (tune_mask_p(tune_zero_extend_with_and) && !opt_size) {
    operands[1] = put_value_in_reg(HI, operands[1]);
    emit_insn(gen_zero_extendhisi2_and(operands[0], operands[1]));
    return EXPAND_DONE;
  }
  return EXPAND_BODY;
}

expand_outcome prepare_zero_extendsidi2(rtx *operands) {
  emit_insn(gen_zero_extendsidi2_32(operands[0], operands[1]));
  return EXPAND_DONE;
}

expand_outcome prepare_extendsfdf2(rtx *operands) { return source_in_register_if_both_memory(operands, SF); }
expand_outcome prepare_extendsfxf2(rtx *operands) { return source_in_register_if_both_memory(operands, SF); }
expand_outcome prepare_extendsftf2(rtx *operands) { return source_in_register_if_both_memory(operands, SF); }
expand_outcome prepare_extenddfxf2(rtx *operands) { return source_in_register_if_both_memory(operands, DF); }
expand_outcome prepare_extenddftf2(rtx *operands) { return source_in_register_if_both_memory(operands, DF); }

// Truncations through the x87 clobber the function's stack temporary of
// the narrow mode.
static expand_outcome truncation_through_stack(rtx *operands, machine_mode mode) {
  operands[2] = assign_386_stack_local(mode, 0);
  return EXPAND_BODY;
}

expand_outcome prepare_truncdfsf2(rtx *operands) {
  if (target_flag_p(MASK_80387)) return truncation_through_stack(operands, SF);
  emit_insn(gen_truncdfsf2_sse_only(operands[0], operands[1]));
  return EXPAND_DONE;
}
expand_outcome prepare_truncxfsf2(rtx *operands) { return truncation_through_stack(operands, SF); }
expand_outcome prepare_trunctfsf2(rtx *operands) { return truncation_through_stack(operands, SF); }
expand_outcome prepare_truncxfdf2(rtx *operands) { return truncation_through_stack(operands, DF); }
expand_outcome prepare_trunctfdf2(rtx *operands) { return truncation_through_stack(operands, DF); }

// Floating to SImode through SSE, into a register.
static expand_outcome fix_through_sse(rtx *operands, rtx (*generator)(rtx, rtx)) {
  rtx target = code_of(operands[0]) == REG ? operands[0] : gen_reg_rtx(SI);
  emit_insn(generator(target, operands[1]));
  if (target != operands[0]) emit_move_insn(operands[0], target);
  return EXPAND_DONE;
}

expand_outcome prepare_fix_truncdfsi2(rtx *operands) {
  if (target_flag_p(MASK_SSE2)) return fix_through_sse(operands, gen_fix_truncdfsi_sse);
  return EXPAND_BODY;
}
expand_outcome prepare_fix_truncsfsi2(rtx *operands) {
  if (target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2)) return fix_through_sse(operands, gen_fix_truncsfsi_sse);
  return EXPAND_BODY;
}
