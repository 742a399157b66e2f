// Moves and arithmetic: the operands that expansion hands to the move,
// arithmetic, logic, shift and unary expanders are brought into a shape
// that one insn pattern accepts, and that insn is emitted.
#include "target-i386/i386-expand-internal.h"

// The size of a push of a value of the mode: pushes move the stack by an
// even number of bytes.
static unsigned push_rounded_size(machine_mode mode) { return (mode_size(mode) + 1) & ~1u; }

void ix86_expand_scalar_move(machine_mode mode, rtx *operands) {
  bool strict = reload_running || reload_done;
  rtx dest = operands[0];
  rtx src = operands[1];

  // No insn moves memory to memory; only a push of a whole number of
  // stack units may take a memory source.
  if (code_of(dest) == MEM && code_of(src) == MEM &&
      (push_rounded_size(mode) != mode_size(mode) || !pred_push(dest, mode)))
    src = put_value_in_reg(mode, src);

  if (pred_push(dest, mode) && !general_no_elim_operand(src, mode))
    src = copy_to_mode_reg(mode, src);

  // Floating constants are loaded from the constant pool while pseudos
  // and the pool may still be used.
  if (float_mode_p(mode) && !strict && code_of(src) == CONST_DOUBLE && pred_register(dest, mode))
    src = validate_mem_address(place_constant_in_pool(mode, src));

  operands[1] = src;
  emit_insn(ix86_set(dest, src));
}

void ix86_expand_vector_mode_move(machine_mode mode, rtx *operands) {
  rtx dest = operands[0];
  rtx src = operands[1];
  if (ix86_before_reload_p()) {
    if (pred_register(dest, mode) && constant_p(src)) {
      rtx pool = place_constant_in_pool(mode, src);
      rtx address = gen_reg_rtx(SI);
      emit_move_insn(address, mem_address(pool));
      src = gen_rtx_MEM(mode, address);
    }
    // Only the TImode move takes a constant, its zero, as an operand; the
    // zero of a vector mode is a const_vector that no vector move accepts.
    bool zero_operand = src == mode_constants[0][mode] && mode_class_of(mode) == MODE_INT;
    if (!pred_register(dest, mode) && !pred_register(src, mode) && !zero_operand) {
      emit_move_insn(dest, put_value_in_reg(mode, src));
      return;
    }
  }
  operands[1] = src;
  emit_insn(ix86_set(dest, src));
}

void ix86_expand_clear(rtx reg) {
  if (!reload_done) report_internal_abort("i386.c", 20010, "ix86_expand_clear");
  // Clearing the whole register needs no operand-size prefix.
  if (mode_size(mode_of(reg)) < 4) reg = gen_rtx_REG(SI, reg_number(reg));
  rtx clear = ix86_set(reg, const_int_0);
  // The exclusive-or form is shorter but changes the flags.
  if (!tune_mask_p(tune_zero_with_mov) || opt_size)
    clear = ix86_parallel(clear, ix86_flags_clobber());
  emit_insn(clear);
}

void ix86_expand_binary_operator(rtx_code code, machine_mode mode, rtx *operands) {
  rtx dest = operands[0];
  rtx src1 = operands[1];
  rtx src2 = operands[2];
  bool commutative = rtx_class(code) == 'c';

  // The operand that equals the destination goes first, an immediate
  // second.
  if (commutative && (rtx_equal_p(dest, src2) || pred_immediate(src1, mode))) {
    rtx t = src1;
    src1 = src2;
    src2 = t;
  }

  // A memory destination must be one of the sources.
  int matching = 0;
  if (code_of(dest) == MEM) {
    if (rtx_equal_p(dest, src1))
      matching = 1;
    else if (commutative && rtx_equal_p(dest, src2))
      matching = 2;
    else
      dest = gen_reg_rtx(mode);
  }

  // At most one memory source.
  if (code_of(src1) == MEM && code_of(src2) == MEM) {
    if (matching != 2)
      src2 = put_value_in_reg(mode, src2);
    else
      src1 = put_value_in_reg(mode, src1);
  }

  // A constant or unmatched memory first source of a non-commutative
  // operation needs a register.
  if ((constant_p(src1) || (matching == 0 && code_of(src1) == MEM)) && !commutative)
    src1 = put_value_in_reg(mode, src1);

  // When optimising, memory operands are left for the combiner to fold.
  if (opt_level && !no_new_pseudos) {
    if (code_of(dest) == MEM) dest = gen_reg_rtx(mode);
    if (code_of(src1) == MEM) src1 = put_value_in_reg(mode, src1);
    if (code_of(src2) == MEM) src2 = put_value_in_reg(mode, src2);
  }

  operands[1] = src1;
  operands[2] = src2;
  rtx op = ix86_set(dest, gen_rtx_fmt_ee(code, mode, src1, src2));
  if (reload_running) {
    // Reload makes additions only, which it emits as lea: no flags.
    if (code != PLUS) report_internal_abort("i386.c", 20020, "ix86_expand_binary_operator");
    emit_insn(op);
  } else {
    emit_insn(ix86_parallel(op, ix86_flags_clobber()));
  }
  if (dest != operands[0]) emit_move_insn(operands[0], dest);
}

void ix86_expand_unary_operator(rtx_code code, machine_mode mode, rtx *operands) {
  rtx dest = operands[0];
  rtx src = operands[1];

  bool matching = false;
  if (code_of(dest) == MEM) {
    if (rtx_equal_p(dest, src))
      matching = true;
    else
      dest = gen_reg_rtx(mode);
  }
  if (!matching && code_of(src) == MEM) src = put_value_in_reg(mode, src);

  if (opt_level && !no_new_pseudos) {
    if (code_of(dest) == MEM) dest = gen_reg_rtx(mode);
    if (code_of(src) == MEM) src = put_value_in_reg(mode, src);
  }

  operands[1] = src;
  rtx op = ix86_set(dest, gen_rtx_fmt_e(code, mode, src));
  if (reload_running && code != NOT)
    report_internal_abort("i386.c", 20030, "ix86_expand_unary_operator");
  // Complement leaves the flags alone.
  if (code == NOT)
    emit_insn(op);
  else
    emit_insn(ix86_parallel(op, ix86_flags_clobber()));
  if (dest != operands[0]) emit_move_insn(operands[0], dest);
}
