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
  if (code_of(operand) == REG && reg_number(operand) >= 29 && reg_number(operand) <= 36)
    report_internal_abort("i386.c", 20310, "ix86_split_to_parts");
  if (size < 2 || size > 3) report_internal_abort("i386.c", 20311, "ix86_split_to_parts");

  // Constants of the pool split into immediates.
  if (code_of(operand) == MEM && code_of(mem_address(operand)) == SYMBOL_REF &&
      symbol_pool_p(mem_address(operand)))
    operand = pool_constant_of_address(mem_address(operand));

  if (code_of(operand) == MEM && !offsettable_mem_strict(operand)) {
    // Only a push may be addressed so: each part is one push.
    if (!pred_push(operand, VOID)) report_internal_abort("i386.c", 20312, "ix86_split_to_parts");
    operand = copy_rtx(operand);
    put_mode(operand, SI);
    parts[0] = parts[1] = parts[2] = operand;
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
  // re-addressed word by word.
  if (push && code_of(operands[1]) == MEM && reg_overlap_mentioned_p(stack_pointer_reg, operands[1])) {
    if (nparts == 3) part[1][1] = change_address(part[1][1], SI, mem_address(part[1][2]));
    part[1][0] = change_address(part[1][0], SI, mem_address(part[1][1]));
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

// The register for the fix-up of a variable count: a new pseudo while
// they may be made, else the scratch; null when neither.
static rtx fixup_register(rtx scratch) {
  if (!ix86_cmove_available_p()) return nullptr;
  if (!no_new_pseudos) return gen_reg_rtx(SI);
  return scratch;
}

static rtx count_rtx(int count) { return gen_rtx_CONST_INT(VOID, count); }

void ix86_emit_di_shift_left(rtx *operands, rtx scratch) {
  rtx low[2], high[2];
  if (code_of(operands[2]) == CONST_INT) {
    int count = int_value(operands[2]) & 63;
    ix86_split_di_words(operands, 2, low, high);
    if (count >= 32) {
      emit_move_insn(high[0], low[1]);
      emit_move_insn(low[0], const_int_0);
      if (count > 32) emit_insn(gen_ashlsi3(high[0], high[0], count_rtx(count - 32)));
    } else {
      if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
      emit_insn(gen_x86_shld_1(high[0], low[0], count_rtx(count)));
      emit_insn(gen_ashlsi3(low[0], low[0], count_rtx(count)));
    }
    return;
  }
  if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
  ix86_split_di_words(operands, 1, low, high);
  emit_insn(gen_x86_shld_1(high[0], low[0], operands[2]));
  emit_insn(gen_ashlsi3(low[0], low[0], operands[2]));
  // The word shifts took the count modulo 32.
  if (rtx zero = fixup_register(scratch)) {
    emit_move_insn(zero, const_int_0);
    emit_insn(gen_x86_shift_adj_1(high[0], low[0], operands[2], zero));
  } else {
    emit_insn(gen_x86_shift_adj_2(high[0], low[0], operands[2]));
  }
}

void ix86_emit_di_shift_right_arith(rtx *operands, rtx scratch) {
  rtx low[2], high[2];
  if (code_of(operands[2]) == CONST_INT) {
    int count = int_value(operands[2]) & 63;
    ix86_split_di_words(operands, 2, low, high);
    if (count >= 32) {
      emit_move_insn(low[0], high[1]);
      // The high word becomes the sign.
      if (!reload_done) {
        emit_insn(gen_ashrsi3(high[0], low[0], count_rtx(31)));
      } else {
        emit_move_insn(high[0], low[0]);
        emit_insn(gen_ashrsi3(high[0], high[0], count_rtx(31)));
      }
      if (count > 32) emit_insn(gen_ashrsi3(low[0], low[0], count_rtx(count - 32)));
    } else {
      if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
      emit_insn(gen_x86_shrd_1(low[0], high[0], count_rtx(count)));
      emit_insn(gen_ashrsi3(high[0], high[0], count_rtx(count)));
    }
    return;
  }
  if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
  ix86_split_di_words(operands, 1, low, high);
  emit_insn(gen_x86_shrd_1(low[0], high[0], operands[2]));
  emit_insn(gen_ashrsi3(high[0], high[0], operands[2]));
  if (rtx sign = fixup_register(scratch)) {
    emit_move_insn(sign, high[0]);
    emit_insn(gen_ashrsi3(sign, sign, count_rtx(31)));
    emit_insn(gen_x86_shift_adj_1(low[0], high[0], operands[2], sign));
  } else {
    emit_insn(gen_x86_shift_adj_3(low[0], high[0], operands[2]));
  }
}

void ix86_emit_di_shift_right_logical(rtx *operands, rtx scratch) {
  rtx low[2], high[2];
  if (code_of(operands[2]) == CONST_INT) {
    int count = int_value(operands[2]) & 63;
    ix86_split_di_words(operands, 2, low, high);
    if (count >= 32) {
      emit_move_insn(low[0], high[1]);
      emit_move_insn(high[0], const_int_0);
      if (count > 32) emit_insn(gen_lshrsi3(low[0], low[0], count_rtx(count - 32)));
    } else {
      if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
      emit_insn(gen_x86_shrd_1(low[0], high[0], count_rtx(count)));
      emit_insn(gen_lshrsi3(high[0], high[0], count_rtx(count)));
    }
    return;
  }
  if (!rtx_equal_p(operands[0], operands[1])) emit_move_insn(operands[0], operands[1]);
  ix86_split_di_words(operands, 1, low, high);
  emit_insn(gen_x86_shrd_1(low[0], high[0], operands[2]));
  emit_insn(gen_lshrsi3(high[0], high[0], operands[2]));
  if (rtx zero = fixup_register(scratch)) {
    emit_move_insn(zero, const_int_0);
    emit_insn(gen_x86_shift_adj_1(low[0], high[0], operands[2], zero));
  } else {
    emit_insn(gen_x86_shift_adj_2(low[0], high[0], operands[2]));
  }
}
