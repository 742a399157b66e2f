// The preparations of the expanders of block moves and clears, string
// length, the single string steps and the string compare.
#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-gen.h"
#include "target-i386/insn-prep.h"

// Block operations, or the library routine.
expand_outcome prepare_movstrsi(rtx *operands) {
  // A false result becomes FAIL, which leaves the operation to the library routine.
  return ix86_expand_block_copy(operands[0], operands[1], operands[2], operands[3]) ? EXPAND_DONE : EXPAND_FAIL;
}
// The DImode name takes the same operand array, so it shares the SImode preparation unchanged.
expand_outcome prepare_movstrdi(rtx *operands) { return prepare_movstrsi(operands); }
expand_outcome prepare_clrstrsi(rtx *operands) {
  return ix86_expand_block_clear(operands[0], operands[1], operands[2]) ? EXPAND_DONE : EXPAND_FAIL;
}
expand_outcome prepare_clrstrdi(rtx *operands) { return prepare_clrstrsi(operands); }
expand_outcome prepare_strlensi(rtx *operands) {
  return ix86_expand_string_length(operands[0], operands[1], operands[2], operands[3]) ? EXPAND_DONE
                                                                                       : EXPAND_FAIL;
}
expand_outcome prepare_strlendi(rtx *operands) { return prepare_strlensi(operands); }

// Single string steps: one string insn where that is quick or small,
// else a load, a store and the pointer increments.
static bool single_string_insn_p() { return tune_mask_p(tune_single_stringop) || opt_size; }

// Adds size to the pointer register in place. An x86 add overwrites the flags, so the set is
// emitted with their clobber, and no flags value can be kept live across a step.
static void emit_pointer_increment(rtx pointer, machine_mode pointer_mode, int size) {
  emit_insn(ix86_set_clobbering_flags(pointer, gen_rtx_fmt_ee(PLUS, pointer_mode, pointer, int_rtx(size))));
}

// mode is the element moved and pointer_mode the width of the addresses: HI with DI copies 2 bytes
// and adds 2 to each 64-bit pointer.
static expand_outcome string_move_step(rtx *operands, machine_mode mode, machine_mode pointer_mode,
                                       rtx (*single)(rtx, rtx, rtx, rtx)) {
  if (single_string_insn_p()) {
    // The pointers are passed twice because the one insn both addresses memory through them and
    // leaves them advanced.
    emit_insn(single(operands[0], operands[1], operands[0], operands[1]));
    return EXPAND_DONE;
  }
  // The element passes through a new register, since an ordinary x86 move cannot go from memory to
  // memory.
  rtx t = gen_reg_rtx(mode);
  emit_insn(ix86_set(t, gen_rtx_MEM(mode, operands[1])));
  emit_insn(ix86_set(gen_rtx_MEM(mode, operands[0]), t));
  // Both increments follow the load and the store, which use the pointers' old values; advancing
  // earlier would access the next element.
  emit_pointer_increment(operands[0], pointer_mode, int(mode_size(mode)));
  emit_pointer_increment(operands[1], pointer_mode, int(mode_size(mode)));
  return EXPAND_DONE;
}

// Like the move step, but the value is already in operands[1], so no temporary is needed and only
// the destination pointer advances.
static expand_outcome string_store_step(rtx *operands, machine_mode mode, machine_mode pointer_mode,
                                        rtx (*single)(rtx, rtx, rtx)) {
  if (single_string_insn_p()) {
    emit_insn(single(operands[0], operands[0], operands[1]));
    return EXPAND_DONE;
  }
  emit_insn(ix86_set(gen_rtx_MEM(mode, operands[0]), operands[1]));
  emit_pointer_increment(operands[0], pointer_mode, int(mode_size(mode)));
  return EXPAND_DONE;
}

// In these calls the first mode is the element's and the second the pointers'. The rex64 forms
// differ in their DI pointers and add a DI element; each generator must agree with both modes.
expand_outcome prepare_strmovsi(rtx *o) { return string_move_step(o, SI, SI, gen_strmovsi_1); }
expand_outcome prepare_strmovhi(rtx *o) { return string_move_step(o, HI, SI, gen_strmovhi_1); }
expand_outcome prepare_strmovqi(rtx *o) { return string_move_step(o, QI, SI, gen_strmovqi_1); }
expand_outcome prepare_strmovdi_rex64(rtx *o) { return string_move_step(o, DI, DI, gen_strmovdi_rex_1); }
expand_outcome prepare_strmovsi_rex64(rtx *o) { return string_move_step(o, SI, DI, gen_strmovsi_rex_1); }
expand_outcome prepare_strmovhi_rex64(rtx *o) { return string_move_step(o, HI, DI, gen_strmovhi_rex_1); }
expand_outcome prepare_strmovqi_rex64(rtx *o) { return string_move_step(o, QI, DI, gen_strmovqi_rex_1); }
expand_outcome prepare_strsetsi(rtx *o) { return string_store_step(o, SI, SI, gen_strsetsi_1); }
expand_outcome prepare_strsethi(rtx *o) { return string_store_step(o, HI, SI, gen_strsethi_1); }
expand_outcome prepare_strsetqi(rtx *o) { return string_store_step(o, QI, SI, gen_strsetqi_1); }
expand_outcome prepare_strsetdi_rex64(rtx *o) { return string_store_step(o, DI, DI, gen_strsetdi_rex_1); }
expand_outcome prepare_strsetsi_rex64(rtx *o) { return string_store_step(o, SI, DI, gen_strsetsi_rex_1); }
expand_outcome prepare_strsethi_rex64(rtx *o) { return string_store_step(o, HI, DI, gen_strsethi_rex_1); }
expand_outcome prepare_strsetqi_rex64(rtx *o) { return string_store_step(o, QI, DI, gen_strsetqi_rex_1); }

// String compare: repz cmpsb, then -1, 0 or 1 from the unsigned flags.
expand_outcome prepare_cmpstrsi(rtx *operands) {
  // The result is built through its low byte and then widened, so it needs a register; a
  // destination of another kind gets the value by a move at the end.
  rtx result = code_of(operands[0]) == REG ? operands[0] : gen_reg_rtx(SI);
  // The string insn advances its address registers, so it works on copies and the addresses inside
  // the operands keep their values.
  rtx address1 = copy_to_mode_reg(SI, mem_address(operands[1]));
  rtx address2 = copy_to_mode_reg(SI, mem_address(operands[2]));
  rtx count = ix86_count_to_pointer_reg(operands[3]);
  // Clears the direction flag so that the compare walks upward through memory; it has to come
  // before the string insn.
  emit_insn(gen_cld());
  if (code_of(operands[3]) == CONST_INT) {
    // With a count of zero repz cmpsb compares nothing and sets no flags, so the known answer 0 is
    // stored directly and the flags are never read.
    if (int_value(operands[3]) == 0) {
      emit_move_insn(operands[0], const_int_0);
      return EXPAND_DONE;
    }
    // A constant other than zero guarantees at least one byte compared, so the flags need no
    // setting beforehand.
    emit_insn(gen_cmpstrqi_nz_1(address1, address2, count, operands[4], address1, address2, count));
  } else {
    // A zero count leaves the flags of this compare: equal.
    emit_insn(gen_cmpsi_1(count, count));
    // Nothing that changes the flags may come between the compare of count with itself and this
    // insn, or a zero count would give a stray result.
    emit_insn(gen_cmpstrqi_1(address1, address2, count, operands[4], address1, address2, count));
  }
  rtx low = gen_lowpart(QI, result);
  // This runs prepare_cmpintqi below, which reads the flags just left by the string insn, so no
  // flag-changing insn may be put in between.
  emit_insn(gen_cmpintqi(low));
  // The extension must be signed: the byte 0xff has to become -1, where a zero extension would
  // give 255.
  emit_move_insn(result, gen_rtx_fmt_e(SIGN_EXTEND, SI, low));
  if (result != operands[0]) emit_move_insn(operands[0], result);
  return EXPAND_DONE;
}

// (above) - (below) of the flags of a string compare.
expand_outcome prepare_cmpintqi(rtx *operands) {
  // Each test gives 0 or 1 in a byte. Above gives 1 - 0 = 1, below gives 0 - 1 = -1, and equal
  // gives 0 - 0 = 0.
  rtx above = gen_reg_rtx(QI);
  rtx below = gen_reg_rtx(QI);
  emit_insn(ix86_set(above, gen_rtx_fmt_ee(GTU, QI, ix86_flags_reg(CC), const_int_0)));
  emit_insn(ix86_set(below, gen_rtx_fmt_ee(LTU, QI, ix86_flags_reg(CC), const_int_0)));
  // The subtraction clobbers the flags, so it comes after both tests have read them.
  emit_insn(ix86_set_clobbering_flags(operands[0], gen_rtx_fmt_ee(MINUS, QI, above, below)));
  return EXPAND_DONE;
}
