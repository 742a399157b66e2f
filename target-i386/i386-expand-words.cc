// Double words: DImode and the 8-, 12- and 16-byte floating values are
// handled as SImode words, lowest address first.  Long moves are ordered
// so that no source word is overwritten before it is read; DImode shifts
// become word shifts with a fix-up for counts of 32 and more.
#include "target-i386/i386-expand-internal.h"

void ix86_split_di_words(rtx *operands, int n, rtx *low, rtx *high) {
  while (n--) {
    rtx op = operands[n];
    if (code_of(op) == MEM) {
      low[n] = offset_mem_address(op, SI, 0, true, true);
      high[n] = offset_mem_address(op, SI, 4, true, true);
    } else {
      machine_mode inner = mode_of(op) == VOID ? DI : mode_of(op);
      low[n] = simplify_gen_subreg(SI, op, inner, 0);
      high[n] = simplify_gen_subreg(SI, op, inner, 4);
    }
  }
}

// The target image of a floating constant in 32-bit words, low word
// first.
static void floating_constant_words(rtx x, machine_mode mode, uint32_t words[4]) {
  real_value value = const_double_real_value(x);
  if (mode == DF)
    real_to_target_df_words(value, words);
  else if (target_flag_p(MASK_128BIT_LONG_DOUBLE))
    real_to_target_tf_words(value, words);
  else
    real_to_target_xf_words(value, words);
}

int ix86_split_to_parts(rtx operand, rtx *parts, machine_mode mode) {
  int size = mode == TF ? 3 : int(mode_size(mode) / 4);
  if (code_of(operand) == REG && mmx_regno_p(reg_number(operand)))
    report_internal_abort("i386.c", 20310, "ix86_split_to_parts");
  if (size < 2 || size > 3) report_internal_abort("i386.c", 20311, "ix86_split_to_parts");

  // Constants of the pool split into immediates.
  if (code_of(operand) == MEM && code_of(mem_address(operand)) == SYMBOL_REF &&
      symbol_pool_p(mem_address(operand)))
    operand = pool_constant_of_address(mem_address(operand));

  if (code_of(operand) == MEM && !offsettable_mem_strict(operand)) {
    // Only a push may be addressed so: each part is one push.
    if (!pred_push(operand, VOID)) report_internal_abort("i386.c", 20312, "ix86_split_to_parts");
    // Each part is a push insn of its own and gets its own MEM.
    for (int i = 0; i < size; i++) {
      parts[i] = copy_rtx(operand);
      put_mode(parts[i], SI);
    }
    return size;
  }

  if (mode == DI) {
    ix86_split_di_words(&operand, 1, &parts[0], &parts[1]);
    return size;
  }

  if (code_of(operand) == REG) {
    if (!reload_done) report_internal_abort("i386.c", 20313, "ix86_split_to_parts");
    for (int i = 0; i < size; i++) parts[i] = gen_rtx_REG(SI, reg_number(operand) + i);
  } else if (offsettable_mem_strict(operand)) {
    operand = offset_mem_address(operand, SI, 0, true, true);
    parts[0] = operand;
    for (int i = 1; i < size; i++) parts[i] = offset_mem_address(operand, SI, 4 * i, true, true);
  } else if (code_of(operand) == CONST_DOUBLE) {
    uint32_t words[4] = {0, 0, 0, 0};
    floating_constant_words(operand, mode, words);
    for (int i = 0; i < size; i++) parts[i] = gen_int_for_mode(int32_t(words[i]), SI);
  } else {
    report_internal_abort("i386.c", 20314, "ix86_split_to_parts");
  }
  return size;
}

void ix86_split_long_move(rtx *operands) {
  machine_mode mode = mode_of(operands[0]);
  bool push = pred_push(operands[0], VOID);
  if (code_of(operands[0]) == MEM && !push && !offsettable_mem_strict(operands[0]))
    report_internal_abort("i386.c", 20320, "ix86_split_long_move");

  rtx part[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  int nparts = ix86_split_to_parts(operands[1], part[1], mode);
  ix86_split_to_parts(operands[0], part[0], mode);

  // Each push moves the stack pointer: a source addressed from it is
  // re-addressed word by word.  The words' insns must not share the
  // address, which later passes may rewrite in one insn only.
  if (push && code_of(operands[1]) == MEM && reg_overlap_mentioned_p(stack_pointer_reg, operands[1])) {
    if (nparts == 3) part[1][1] = change_address(part[1][1], SI, copy_rtx(mem_address(part[1][2])));
    part[1][0] = change_address(part[1][0], SI, copy_rtx(mem_address(part[1][1])));
  }

  // Destination words that the source address uses.
  int collisions = 0;
  if (code_of(part[0][0]) == REG && code_of(part[1][0]) == MEM) {
    rtx address = mem_address(part[1][0]);
    for (int i = 0; i < nparts; i++)
      if (reg_overlap_mentioned_p(part[0][i], address)) collisions++;
    if (collisions == 1 && nparts == 3 && reg_overlap_mentioned_p(part[0][1], address)) {
      // Load the colliding middle word last.
      rtx t = part[0][1];
      part[0][1] = part[0][2];
      part[0][2] = t;
      t = part[1][1];
      part[1][1] = part[1][2];
      part[1][2] = t;
    } else if (collisions > 1) {
      // Address the source through the last destination word.
      collisions = 1;
      emit_insn(ix86_set(part[0][nparts - 1], address));
      part[1][0] = change_address(part[1][0], SI, part[0][nparts - 1]);
      part[1][1] = offset_mem_address(part[1][0], SI, 4, true, true);
      if (nparts == 3) part[1][2] = offset_mem_address(part[1][0], SI, 8, true, true);
    }
  }

  if (push) {
    // The highest word goes first; a TFmode push moves the stack by 16
    // bytes although only 12 carry the value.
    if (nparts == 3) {
      if (mode == TF) emit_insn(gen_addsi3(stack_pointer_reg, stack_pointer_reg, gen_rtx_CONST_INT(VOID, -4)));
      emit_move_insn(part[0][2], part[1][2]);
    }
    emit_move_insn(part[0][1], part[1][1]);
    emit_move_insn(part[0][0], part[1][0]);
    return;
  }

  auto same_reg = [](rtx a, rtx b) {
    return code_of(a) == REG && code_of(b) == REG && reg_number(a) == reg_number(b);
  };
  bool reverse = (same_reg(part[0][0], part[1][1]) || (nparts == 3 && same_reg(part[0][0], part[1][2]))) ||
                 (collisions > 0 && reg_overlap_mentioned_p(part[0][0], mem_address(part[1][0])));
  for (int i = 0; i < nparts; i++) {
    int k = reverse ? nparts - 1 - i : i;
    operands[2 + i] = part[0][k];
    operands[5 + i] = part[1][k];
  }
  for (int i = 0; i < nparts; i++) emit_move_insn(operands[2 + i], operands[5 + i]);
}

// The three DImode shifts in terms of the word that receives the bits
// shifted out of the other ("fill": the high word of a left shift, the
// low word of a right shift) and the word that is only shifted ("out").
struct di_shift {
  bool left;
  bool arithmetic;
  rtx (*double_shift)(rtx, rtx, rtx);  // shld or shrd: fill from out
  rtx (*word_shift)(rtx, rtx, rtx);    // the shift of one word
};

static rtx count_rtx(int count) { return gen_rtx_CONST_INT(VOID, count); }

static void emit_di_shift(const di_shift &shift, rtx *operands, rtx scratch) {
  rtx low[2], high[2];
  rtx *fill = shift.left ? high : low;
  rtx *out = shift.left ? low : high;
  if (code_of(operands[2]) == CONST_INT) {
    int count = int_value(operands[2]) & 63;
    ix86_split_di_words(operands, 2, low, high);
    if (count >= 32) {
      emit_move_insn(fill[0], out[1]);
      if (!shift.arithmetic) {
        emit_move_insn(out[0], const_int_0);
      } else if (!reload_done) {
        // The high word becomes the sign.
        emit_insn(gen_ashrsi3(out[0], fill[0], count_rtx(31)));
      } else {
        emit_move_insn(out[0], fill[0]);
        emit_insn(gen_ashrsi3(out[0], out[0], count_rtx(31)));
      }
      if (count > 32) emit_insn(shift.word_shift(fill[0], fill[0], count_rtx(count - 32)));
    } else {
      if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
      emit_insn(shift.double_shift(fill[0], out[0], count_rtx(count)));
      emit_insn(shift.word_shift(out[0], out[0], count_rtx(count)));
    }
    return;
  }

  if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
  ix86_split_di_words(operands, 1, low, high);
  emit_insn(shift.double_shift(fill[0], out[0], operands[2]));
  emit_insn(shift.word_shift(out[0], out[0], operands[2]));

  // The word shifts took the count modulo 32: counts of 32 to 63 move the
  // out word into the fill word and clear the out word (or give it the
  // sign), by conditional moves from a register holding that value when
  // there is one, else by a test and a jump.
  rtx value = nullptr;
  if (ix86_cmove_available_p()) value = !no_new_pseudos ? gen_reg_rtx(SI) : scratch;
  if (value) {
    if (shift.arithmetic) {
      emit_move_insn(value, high[0]);
      emit_insn(gen_ashrsi3(value, value, count_rtx(31)));
    } else {
      emit_move_insn(value, const_int_0);
    }
    emit_insn(gen_x86_shift_adj_1(fill[0], out[0], operands[2], value));
  } else if (shift.arithmetic) {
    emit_insn(gen_x86_shift_adj_3(fill[0], out[0], operands[2]));
  } else {
    emit_insn(gen_x86_shift_adj_2(fill[0], out[0], operands[2]));
  }
}

void ix86_emit_di_shift_left(rtx *operands, rtx scratch) {
  emit_di_shift({true, false, gen_x86_shld_1, gen_ashlsi3}, operands, scratch);
}
void ix86_emit_di_shift_right_arith(rtx *operands, rtx scratch) {
  emit_di_shift({false, true, gen_x86_shrd_1, gen_ashrsi3}, operands, scratch);
}
void ix86_emit_di_shift_right_logical(rtx *operands, rtx scratch) {
  emit_di_shift({false, false, gen_x86_shrd_1, gen_lshrsi3}, operands, scratch);
}
